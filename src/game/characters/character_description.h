/*
 * Holds a person's look as strings, one public member per slot, in a chain of classes: height and
 * colours, then shared accessories, then the slot a single gender has. Code can use the members
 * directly or go by slot name through Find, GetSlotNames and GetValues, which dispatch to the
 * actual kind of description. The FieldReader specialisations at the end fill the two final
 * classes from level data. Slots are independent of each other: setting one never changes another.
 */
#pragma once

#include "engine/scene/schema.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Game {

/// A person's look as the level designers write it: one value per slot, each a look name, "RANDOM" (drawn when the
/// person is dressed) or "NONE" (nothing in that slot). The tables list what each slot offers; nothing checks a value
/// against them, and a value that matches no look leaves its slot empty.
class CharacterDescription {
public:
    // The tables below spell these words out again as literals, so a change here has to be made
    // there too.
    static constexpr std::string_view RANDOM = "RANDOM";
    static constexpr std::string_view NONE = "NONE";
    static constexpr std::string_view SMALL = "SMALL";
    static constexpr std::string_view MEDIUM = "MEDIUM";
    static constexpr std::string_view TALL = "TALL";

    // Colour tables have no "NONE": a colour is either named or drawn. Index 0 is "RANDOM", and
    // the real colours start at 1.
    static constexpr std::array<std::string_view, 7> HairColorValues{
        "RANDOM", "HAIR_BLACK", "HAIR_BLONDE", "HAIR_BROWN", "HAIR_BROWN_DARK", "HAIR_RED", "HAIR_GREY"};
    static constexpr std::array<std::string_view, 15> TopClothingColorValues{
        "RANDOM", "BLACK",  "BLUE", "BROWN", "BROWN_DARK",   "GREEN",         "GREY",       "ORANGE",
        "PINK",   "PURPLE", "RED",  "TEAL",  "BLUE_STRIPES", "GREEN_STRIPES", "RED_STRIPES"};
    // Ordered differently from the top colours: "BLACK" is at index 2 here and 1 there, so carry a
    // colour between them by name, not by index.
    static constexpr std::array<std::string_view, 15> BottomClothingColorValues{
        "RANDOM",        "TEAL", "BLACK",  "BLUE", "BLUE_STRIPES", "BROWN", "BROWN_DARK", "GREEN",
        "GREEN_STRIPES", "GREY", "ORANGE", "PINK", "PURPLE",       "RED",   "RED_STRIPES"};
    static constexpr std::array<std::string_view, 4> SkinColorValues{"RANDOM", "SKIN_01", "SKIN_02", "SKIN_03"};
    // Follows ConfigEnums::Height shifted by one: RANDOM, -1, is at index 0 and TALL, 2, at index
    // 3.
    static constexpr std::array<std::string_view, 4> HeightValues{"RANDOM", "SMALL", "MEDIUM", "TALL"};

    // Declaring the copy operations leaves the class without implicit moves, so moving a
    // description copies these four base strings.
    CharacterDescription() = default;
    CharacterDescription(const CharacterDescription&) = default;
    CharacterDescription& operator=(const CharacterDescription&) = default;
    // Virtual so that a male or female description can be deleted through a pointer to this class.
    virtual ~CharacterDescription() = default;

    /// Authoring hooks; the game has nothing to transfer or save.
    virtual void TransferData() {}
    virtual void SaveData() {}

    /// The value of a slot by its field name ("Hat", "TopClothesColor"), or null for a slot this kind has not.
    std::string* Find(std::string_view slot);
    const std::string* Find(std::string_view slot) const;
    /// Every slot's field name, in declaration order.
    virtual std::span<const std::string_view> GetSlotNames() const;
    /// The values a slot offers, "RANDOM" (and "NONE" for accessories) first; empty for an unknown slot.
    virtual std::span<const std::string_view> GetValues(std::string_view slot) const;

    // Starts as "RANDOM", so a level that leaves the slot out gets a drawn value. The name used in
    // level data is the text in the .cpp tables; renaming a member must leave that text alone, or
    // existing levels no longer load.
    std::string Height{RANDOM};
    std::string HairColor{RANDOM};
    std::string TopClothesColor{RANDOM};
    std::string BottomClothesColor{RANDOM};

protected:
    // The step to override for a new slot: test the class's own names, then pass the rest to the
    // base class's FindOwn. The slot also needs its place in GetSlotNames and GetValues, or it can
    // be read from a level but is not listed.
    virtual std::string* FindOwn(std::string_view slot);
};

/// The accessory slots that both genders share, after the four colour and height slots.
class GenderedDescription : public CharacterDescription {
public:
    // Accessory tables start with "RANDOM" and "NONE", so real looks begin at index 2.
    static constexpr std::array<std::string_view, 5> NeckAccesoriesValues{"RANDOM", "NONE", "BOWTIE", "SCARF",
                                                                          "GLASSES_POCKET"};
    // "CLOWNNOSE" comes after the looks that the Noses enumerations number. Adding at the end
    // keeps the earlier indices in step with those numbers; inserting in the middle would not.
    static constexpr std::array<std::string_view, 6> NosesValues{"RANDOM",     "NONE",       "NOSE_LONG",
                                                                 "NOSE_PRISM", "NOSE_ROUND", "CLOWNNOSE"};
    static constexpr std::array<std::string_view, 6> EyebrowsValues{
        "RANDOM", "NONE", "EYEBROWS_MED", "EYEBROWS_THICK", "EYEBROWS_THICK_MONO", "EYEBROWS_THIN"};
    static constexpr std::array<std::string_view, 8> GlassesValues{
        "RANDOM", "NONE", "GLASSESCLASSIC", "GLASSES_ROUND", "LENSCLASSIC", "FAKENOSEGLASSES", "MONOCLE", "3DGLASSES"};
    static constexpr std::array<std::string_view, 13> HatsValues{
        "RANDOM",     "NONE",       "BOWLERHAT",   "CAP",     "COWBOYHAT", "MASK",     "SLOUCHHAT",
        "HEADPHONES", "WITCHESHAT", "BIKERHELMET", "BANDAGE", "BOW",       "SHOWERCAP"};
    static constexpr std::array<std::string_view, 20> FacesValues{
        "RANDOM", "NONE",  "PLAIN", "MISSINGTEETH", "BRUISED", "BUCKTEETH", "CRAZY", "DRACULA", "FRECKLES", "GRIN",
        "HAPPY",  "MESSY", "ROSY",  "SCAR01",       "SCAR02",  "TIRED",     "DRUNK", "VANGRY",  "ASLEEP",   "COLD"};
    // These names join their parts with hyphens where most other tables use underscores; the
    // hyphen is part of the text.
    static constexpr std::array<std::string_view, 9> VFXValues{"RANDOM",     "NONE",          "VFX-ANGRY",
                                                               "VFX-ZZZ",    "VFX-RAINDROPS", "VFX-SMELLY",
                                                               "VFX-CRYING", "VFX-DIZZY",     "VFX-SHIVERING"};
    static constexpr std::array<std::string_view, 3> RightHandAccesoriesValues{"RANDOM", "NONE", "WRISTWATCH"};

    // The member is shared, but its values are not: each final class has its own ClothesTopValues,
    // and GetValues on this class alone gives an empty span for the slot.
    std::string ClothingTop{RANDOM};
    std::string ClothingBottom{RANDOM};
    std::string NeckAccesory{RANDOM};
    std::string Nose{RANDOM};
    std::string Eyebrow{RANDOM};
    std::string Glases{RANDOM};
    std::string HairStyle{RANDOM};
    std::string Hat{RANDOM};
    std::string Face{RANDOM};
    // Unlike the slots above, this one and RightHandAccesories start as "NONE", so a level that
    // leaves them out gets no effect and no wristwatch instead of a drawn one.
    std::string VFX{NONE};
    std::string RightHandAccesories{NONE};

    std::span<const std::string_view> GetValues(std::string_view slot) const override;

protected:
    // Finds the eleven members declared in this class and leaves height and colours to the base.
    std::string* FindOwn(std::string_view slot) override;
};

/// A woman's look: the shared slots and her ponytails.
class FemaleCharacterDescription final : public GenderedDescription {
public:
    // The jackets from index 6 on follow the tops that the female ClothesTop enumeration numbers.
    static constexpr std::array<std::string_view, 10> ClothesTopValues{"RANDOM",
                                                                       "NONE",
                                                                       "SHIRT_FEMALE",
                                                                       "TSHIRT_FEMALE",
                                                                       "SWEATER_FEMALE",
                                                                       "COAT_FEMALE",
                                                                       "VIP_JACKET_FEMALE",
                                                                       "BIKERJACKET-HOODYYELLOW_FEMALE",
                                                                       "BIKERJACKET-HOODYGREY_FEMALE",
                                                                       "BIKERJACKET-TSHIRTBLACK_FEMALE"};
    static constexpr std::array<std::string_view, 5> ClothesBottomValues{"RANDOM", "NONE", "TROUSERS_FEMALE",
                                                                         "SKIRT_FEMALE", "SHORTS_FEMALE"};
    // "SHORT_WEDGE" is at index 4 here and 3 in the male table, so an index is only good for the
    // gender it was taken from.
    static constexpr std::array<std::string_view, 8> HairStylesValues{
        "RANDOM",      "NONE",         "LONG_BOB",     "LONG_BOGLONGER",
        "SHORT_WEDGE", "LONG_NATURAL", "SHORT_HOCKEY", "SHORT_MIDDLEPART"};
    static constexpr std::array<std::string_view, 5> PonyTailsValues{"RANDOM", "NONE", "PIGTAILS", "PONYTAIL_HIGH",
                                                                     "PONYTAIL_LOW"};

    void TransferData() override {}
    void SaveData() override {}

    // Gives all sixteen names, inherited ones included, so a caller need not ask the base class as
    // well.
    std::span<const std::string_view> GetSlotNames() const override;
    std::span<const std::string_view> GetValues(std::string_view slot) const override;

    // Starts as "RANDOM", so a woman without ponytails has to be given "NONE" in the level.
    std::string Ponytails{RANDOM};

protected:
    std::string* FindOwn(std::string_view slot) override;
};

/// A man's look: the shared slots and his beard.
class MaleCharacterDescription final : public GenderedDescription {
public:
    // Shares no look name with the female table; only "RANDOM" and "NONE" are in both.
    static constexpr std::array<std::string_view, 11> ClothesTopValues{"RANDOM",
                                                                       "NONE",
                                                                       "SHIRT_MALE",
                                                                       "SWEATER_MALE",
                                                                       "TSHIRT_MALE",
                                                                       "SUITTIE",
                                                                       "COAT_MALE",
                                                                       "VIP_JACKET_MALE",
                                                                       "BIKERJACKET-HOODYYELLOW_MALE",
                                                                       "BIKERJACKET-HOODYGREY_MALE",
                                                                       "BIKERJACKET-TSHIRTBLACK_MALE"};
    static constexpr std::array<std::string_view, 4> ClothesBottomValues{"RANDOM", "NONE", "SHORTS_MALE",
                                                                         "TROUSERS_MALE"};
    // "AFRO" and "MOHAWK", at 9 and 10, lie beyond the numbered male hair styles, which end with
    // "LONG_NATURAL" at 8.
    static constexpr std::array<std::string_view, 11> HairStylesValues{
        "RANDOM",         "NONE",         "BEANIE", "SHORT_WEDGE", "SHORT_MIDDLEPART", "SHORT_TINTIN", "SHORT_HOCKEY",
        "SPECIAL_ZOMMEL", "LONG_NATURAL", "AFRO",   "MOHAWK"};
    static constexpr std::array<std::string_view, 8> BeardsValues{
        "RANDOM",     "NONE",           "BEARD_BIG", "BEARD_MOUSTACHE",
        "BEARD_THIN", "BEARD_THIN_ALT", "MOUSTACHE", "POLICE_MOUSTACHE"};

    void TransferData() override {}

    std::span<const std::string_view> GetSlotNames() const override;
    // Answers for clothing, hair style and beard itself and passes other slots up the chain.
    std::span<const std::string_view> GetValues(std::string_view slot) const override;

    // As with the other drawn slots, a clean-shaven man needs an explicit "NONE".
    std::string Beard{RANDOM};

protected:
    std::string* FindOwn(std::string_view slot) override;
};

} // namespace Game

namespace Engine {

/// A description is an object of slot values; slots left out keep their defaults, an unknown slot is an error.
template <>
struct FieldReader<Game::MaleCharacterDescription> {
    // Code that reads a field of this type has to include this header, so that the compiler sees
    // the specialisation before it uses the general template.
    static void Read(const Json& json, Game::MaleCharacterDescription& value, LoadContext& context);
};
template <>
struct FieldReader<Game::FemaleCharacterDescription> {
    // Works on the final class, so Find reaches Ponytails as well as the inherited slots.
    static void Read(const Json& json, Game::FemaleCharacterDescription& value, LoadContext& context);
};

} // namespace Engine
