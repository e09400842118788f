#include "game/characters/character_description.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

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

template <class Description>
void ReadDescription(const Engine::Json& json, Description& value, Engine::LoadContext& context)
{
    if (!json.is_object()) {
        context.Fail("a description is an object of slot values");
    }
    for (const auto& [slot, text] : json.items()) {
        std::string* field = value.Find(slot);
        if (field == nullptr) {
            context.Fail("a description has no slot \"" + slot + "\"");
        }
        context.PushPlace(slot);
        *field = Engine::JsonToString(text, context);
        context.PopPlace();
    }
}

} // namespace

std::string* CharacterDescription::Find(std::string_view slot)
{
    return FindOwn(slot);
}

const std::string* CharacterDescription::Find(std::string_view slot) const
{
    return const_cast<CharacterDescription*>(this)->FindOwn(slot);
}

std::span<const std::string_view> CharacterDescription::GetSlotNames() const
{
    return COMMON_SLOTS;
}

std::span<const std::string_view> CharacterDescription::GetValues(std::string_view slot) const
{
    if (slot == "Height") {
        return HeightValues;
    }
    if (slot == "HairColor") {
        return HairColorValues;
    }
    if (slot == "TopClothesColor") {
        return TopClothingColorValues;
    }
    if (slot == "BottomClothesColor") {
        return BottomClothingColorValues;
    }
    return {};
}

std::string* CharacterDescription::FindOwn(std::string_view slot)
{
    if (slot == "Height") {
        return &Height;
    }
    if (slot == "HairColor") {
        return &HairColor;
    }
    if (slot == "TopClothesColor") {
        return &TopClothesColor;
    }
    if (slot == "BottomClothesColor") {
        return &BottomClothesColor;
    }
    return nullptr;
}

std::span<const std::string_view> GenderedDescription::GetValues(std::string_view slot) const
{
    if (slot == "NeckAccesory") {
        return NeckAccesoriesValues;
    }
    if (slot == "Nose") {
        return NosesValues;
    }
    if (slot == "Eyebrow") {
        return EyebrowsValues;
    }
    if (slot == "Glases") {
        return GlassesValues;
    }
    if (slot == "Hat") {
        return HatsValues;
    }
    if (slot == "Face") {
        return FacesValues;
    }
    if (slot == "VFX") {
        return VFXValues;
    }
    if (slot == "RightHandAccesories") {
        return RightHandAccesoriesValues;
    }
    return CharacterDescription::GetValues(slot);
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
    for (const auto& [name, member] : SLOTS) {
        if (name == slot) {
            return &(this->*member);
        }
    }
    return CharacterDescription::FindOwn(slot);
}

std::span<const std::string_view> FemaleCharacterDescription::GetSlotNames() const
{
    return FEMALE_SLOTS;
}

std::span<const std::string_view> FemaleCharacterDescription::GetValues(std::string_view slot) const
{
    if (slot == "ClothingTop") {
        return ClothesTopValues;
    }
    if (slot == "ClothingBottom") {
        return ClothesBottomValues;
    }
    if (slot == "HairStyle") {
        return HairStylesValues;
    }
    if (slot == "Ponytails") {
        return PonyTailsValues;
    }
    return GenderedDescription::GetValues(slot);
}

std::string* FemaleCharacterDescription::FindOwn(std::string_view slot)
{
    return slot == "Ponytails" ? &Ponytails : GenderedDescription::FindOwn(slot);
}

std::span<const std::string_view> MaleCharacterDescription::GetSlotNames() const
{
    return MALE_SLOTS;
}

std::span<const std::string_view> MaleCharacterDescription::GetValues(std::string_view slot) const
{
    if (slot == "ClothingTop") {
        return ClothesTopValues;
    }
    if (slot == "ClothingBottom") {
        return ClothesBottomValues;
    }
    if (slot == "HairStyle") {
        return HairStylesValues;
    }
    if (slot == "Beard") {
        return BeardsValues;
    }
    return GenderedDescription::GetValues(slot);
}

std::string* MaleCharacterDescription::FindOwn(std::string_view slot)
{
    return slot == "Beard" ? &Beard : GenderedDescription::FindOwn(slot);
}

} // namespace Game

namespace Engine {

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
