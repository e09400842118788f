/*
 * Ties slot names, as they appear in level JSON, to the string members of a description and to the
 * values each slot offers. Reading walks the entries of a JSON object, asks Find for the member
 * behind each name and writes the text into it. Each class answers for its own slots and hands
 * other names to its base, so a search runs from the male or female class through
 * GenderedDescription to CharacterDescription and ends in null or an empty span. The name, value
 * and member tables are separate, so a new slot has to be entered in each.
 */
#include "game/characters/character_description.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace Game {
namespace {

// Beard stands between Hat and Face, where the female list has Ponytails; the other names are the
// same. Spellings such as "Glases" are keys and must match the tables below letter for letter. The
// size is written out: too many names fail to compile, too few leave empty names at the end.
constexpr std::array<std::string_view, 16> MALE_SLOTS{"Height",
                                                      "HairColor",
                                                      "TopClothesColor",
                                                      "BottomClothesColor",
                                                      "ClothingTop",
                                                      "ClothingBottom",
                                                      "NeckAccesory",
                                                      "Nose",
                                                      "Eyebrow",
                                                      "Glases",
                                                      "HairStyle",
                                                      "Hat",
                                                      "Beard",
                                                      "Face",
                                                      "VFX",
                                                      "RightHandAccesories"};
constexpr std::array<std::string_view, 16> FEMALE_SLOTS{"Height",
                                                        "HairColor",
                                                        "TopClothesColor",
                                                        "BottomClothesColor",
                                                        "ClothingTop",
                                                        "ClothingBottom",
                                                        "NeckAccesory",
                                                        "Nose",
                                                        "Eyebrow",
                                                        "Glases",
                                                        "HairStyle",
                                                        "Hat",
                                                        "Ponytails",
                                                        "Face",
                                                        "VFX",
                                                        "RightHandAccesories"};
constexpr std::array<std::string_view, 4> COMMON_SLOTS{"Height", "HairColor", "TopClothesColor", "BottomClothesColor"};

using Values = std::span<const std::string_view>;
using SlotValues = std::pair<std::string_view, Values>;

/// What a table of slots gives for one slot; none when the table does not name it.
template <class Entry, std::size_t N>
std::optional<typename Entry::second_type> Lookup(const Entry (&table)[N], std::string_view slot)
{
    // The comparison is exact and case-sensitive, so "hat" does not find "Hat".
    for (const auto& [name, value] : table) {
        if (name == slot) {
            return value;
        }
    }
    // An empty optional tells the caller that the name is unknown at this level, which is its cue
    // to ask the base class.
    return std::nullopt;
}

// Only slots present in the JSON are written, so an empty object changes nothing. Entries are
// stored as they are met, so an error midway leaves the earlier ones already changed.
template <class Description>
void ReadDescription(const Engine::Json& json, Description& value, Engine::LoadContext& context)
{
    if (!json.is_object()) {
        context.Fail("a description is an object of slot values");
    }
    for (const auto& [slot, text] : json.items()) {
        std::string* field = value.Find(slot);
        if (field == nullptr) {
            // Relies on Fail to leave the function, since the null field is written through below.
            context.Fail("a description has no slot \"" + slot + "\"");
        }
        // Pushed and popped around the conversion alone, so that an error in the value is reported
        // under its slot and the next entry starts at the same depth.
        context.PushPlace(slot);
        *field = Engine::JsonToString(text, context);
        context.PopPlace();
    }
}

} // namespace

// Not virtual itself: both overloads go through the virtual FindOwn, so a derived class has one
// method to override. The pointer leads into this object and lasts no longer than it does.
std::string* CharacterDescription::Find(std::string_view slot)
{
    return FindOwn(slot);
}

const std::string* CharacterDescription::Find(std::string_view slot) const
{
    // The cast lets the const overload share FindOwn, which only takes a member's address; the
    // result is const again for the caller.
    return const_cast<CharacterDescription*>(this)->FindOwn(slot);
}

std::span<const std::string_view> CharacterDescription::GetSlotNames() const
{
    // The span refers to a table that lives as long as the program, so callers may keep it.
    return COMMON_SLOTS;
}

std::span<const std::string_view> CharacterDescription::GetValues(std::string_view slot) const
{
    static constexpr SlotValues VALUES[] = {
        {"Height", HeightValues},
        {"HairColor", HairColorValues},
        {"TopClothesColor", TopClothingColorValues},
        {"BottomClothesColor", BottomClothingColorValues},
    };
    // The end of the chain for values: a name that no class knows gives an empty span.
    return Lookup(VALUES, slot).value_or(Values{});
}

std::string* CharacterDescription::FindOwn(std::string_view slot)
{
    // Pointers to members name a field without an object, so one constant table serves every
    // description.
    static constexpr std::pair<std::string_view, std::string CharacterDescription::*> SLOTS[] = {
        {"Height", &CharacterDescription::Height},
        {"HairColor", &CharacterDescription::HairColor},
        {"TopClothesColor", &CharacterDescription::TopClothesColor},
        {"BottomClothesColor", &CharacterDescription::BottomClothesColor},
    };
    const auto member = Lookup(SLOTS, slot);
    // The inner star unwraps the optional, and the outer expression applies the member pointer to
    // this object: "Height" gives the address of this object's Height.
    return member ? &(this->*(*member)) : nullptr;
}

// ClothingTop, ClothingBottom and HairStyle are missing here although their members are in this
// class, because their values differ by gender; the derived classes list them.
std::span<const std::string_view> GenderedDescription::GetValues(std::string_view slot) const
{
    static constexpr SlotValues VALUES[] = {
        {"NeckAccesory", NeckAccesoriesValues},
        {"Nose", NosesValues},
        {"Eyebrow", EyebrowsValues},
        {"Glases", GlassesValues},
        {"Hat", HatsValues},
        {"Face", FacesValues},
        {"VFX", VFXValues},
        {"RightHandAccesories", RightHandAccesoriesValues},
    };
    // Naming the base class matters: a plain GetValues call would dispatch back to the most
    // derived override and never end. The argument of value_or is evaluated even on a hit, and its
    // result is then dropped.
    return Lookup(VALUES, slot).value_or(CharacterDescription::GetValues(slot));
}

std::string* GenderedDescription::FindOwn(std::string_view slot)
{
    static constexpr std::pair<std::string_view, std::string GenderedDescription::*> SLOTS[] = {
        {"ClothingTop", &GenderedDescription::ClothingTop},
        {"ClothingBottom", &GenderedDescription::ClothingBottom},
        {"NeckAccesory", &GenderedDescription::NeckAccesory},
        {"Nose", &GenderedDescription::Nose},
        {"Eyebrow", &GenderedDescription::Eyebrow},
        {"Glases", &GenderedDescription::Glases},
        {"HairStyle", &GenderedDescription::HairStyle},
        {"Hat", &GenderedDescription::Hat},
        {"Face", &GenderedDescription::Face},
        {"VFX", &GenderedDescription::VFX},
        {"RightHandAccesories", &GenderedDescription::RightHandAccesories},
    };
    const auto member = Lookup(SLOTS, slot);
    // Names unknown here, such as "HairColor", go on to the base, which returns null if it has no
    // such slot either.
    return member ? &(this->*(*member)) : CharacterDescription::FindOwn(slot);
}

std::span<const std::string_view> FemaleCharacterDescription::GetSlotNames() const
{
    return FEMALE_SLOTS;
}

std::span<const std::string_view> FemaleCharacterDescription::GetValues(std::string_view slot) const
{
    static constexpr SlotValues VALUES[] = {
        {"ClothingTop", ClothesTopValues},
        {"ClothingBottom", ClothesBottomValues},
        {"HairStyle", HairStylesValues},
        {"Ponytails", PonyTailsValues},
    };
    // ClothesTopValues and the other tables above are this class's own; the male class has tables
    // with the same names and different contents.
    return Lookup(VALUES, slot).value_or(GenderedDescription::GetValues(slot));
}

std::string* FemaleCharacterDescription::FindOwn(std::string_view slot)
{
    // "Beard" falls through the whole chain to null, so a female description that sets it is
    // reported as having no such slot.
    return slot == "Ponytails" ? &Ponytails : GenderedDescription::FindOwn(slot);
}

std::span<const std::string_view> MaleCharacterDescription::GetSlotNames() const
{
    return MALE_SLOTS;
}

// For "HairColor" the search misses the four slots here and the eight in GenderedDescription, then
// finds the seven hair colours in CharacterDescription.
std::span<const std::string_view> MaleCharacterDescription::GetValues(std::string_view slot) const
{
    static constexpr SlotValues VALUES[] = {
        {"ClothingTop", ClothesTopValues},
        {"ClothingBottom", ClothesBottomValues},
        {"HairStyle", HairStylesValues},
        {"Beard", BeardsValues},
    };
    return Lookup(VALUES, slot).value_or(GenderedDescription::GetValues(slot));
}

std::string* MaleCharacterDescription::FindOwn(std::string_view slot)
{
    // The only slot a man has beyond the shared ones; "Ponytails" ends in null here.
    return slot == "Beard" ? &Beard : GenderedDescription::FindOwn(slot);
}

} // namespace Game

namespace Engine {

// Fills the object it is given and does not reset it first, so slots missing from the JSON keep
// what the object already held.
void FieldReader<Game::MaleCharacterDescription>::Read(const Json& json, Game::MaleCharacterDescription& value,
                                                       LoadContext& context)
{
    Game::ReadDescription(json, value, context);
}

void FieldReader<Game::FemaleCharacterDescription>::Read(const Json& json, Game::FemaleCharacterDescription& value,
                                                         LoadContext& context)
{
    Game::ReadDescription(json, value, context);
}

} // namespace Engine
