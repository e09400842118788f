#include "game/characters/configurable_character.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/scene/field_readers.h"
#include "game/game_fixture.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using ConfigEnums::Gender;
using Testing::GameTest;
constexpr const char* HEAD = "Spine/Chest/Head/";

/// The shared generator's next number, had it made `draws` draws since it was seeded with `seed`.
int NextAfter(int seed, int draws)
{
    Engine::RandomGenerator reference(static_cast<std::uint32_t>(seed));
    for (int i = 0; i < draws; ++i) {
        reference.NextBits();
    }
    return reference.Range(0, 1 << 30);
}

TEST_F(GameTest, ASeedGivesOneLookInThirtySixDrawsWhateverTheDescription)
{
    MaleCharacterDescription random;
    random.VFX = "RANDOM";
    random.RightHandAccesories = "RANDOM";
    MaleCharacterDescription fixed;
    for (std::string_view slot : fixed.GetSlotNames()) {
        *fixed.Find(slot) = std::string(fixed.GetValues(slot).back());
    }
    FemaleCharacterDescription female;
    for (const auto& configure : std::vector<std::function<ConfigurableCharacter&()>>{
             [&]() -> ConfigurableCharacter& { return Dress(random); },
             [&]() -> ConfigurableCharacter& { return Dress(fixed); },
             [&]() -> ConfigurableCharacter& { return Dress(female); }}) {
        Engine::Random::InitState(42);
        const auto first = LookOf(configure());
        EXPECT_EQ(Engine::Random::Range(0, 1 << 30), NextAfter(42, 36));
        Engine::Random::InitState(42);
        EXPECT_EQ(LookOf(configure()), first);
    }
}

TEST_F(GameTest, TheShownChildIsTheAppliedValue)
{
    Engine::Random::InitState(7);
    ConfigurableCharacter& rig = Dress(MaleCharacterDescription{});
    const auto look = LookOf(rig);
    const std::pair<const char*, std::string> slots[] = {
        {"Spine/Chest/ClothesTop", "ClothingTop"}, {"Spine/Hips/ClothesBottom", "ClothingBottom"},
        {"Spine/Chest/Head/Hats", "Hat"},          {"Spine/Chest/Head/Hair", "HairStyle"},
        {"Spine/Chest/Head/Beards", "Beard"},      {"Spine/Chest/Head/Faces/Default", "Face"},
    };
    for (const auto& [path, slot] : slots) {
        const std::string value = look.at(slot);
        EXPECT_EQ(Shown(rig, path), value == "NONE" ? std::vector<std::string>{} : std::vector<std::string>{value})
            << slot;
    }
    EXPECT_EQ(rig.GetHatParent(), rig.GetGameObject().Find("Spine/Chest/Head/Hats"));
    EXPECT_EQ(rig.Gender(), Gender::MALE);
}

TEST_F(GameTest, NoneIsDrawnForClothesAndFacesButEmptiesOtherSlots)
{
    FemaleCharacterDescription none;
    for (std::string_view slot : none.GetSlotNames()) {
        *none.Find(slot) = "NONE";
    }
    for (int seed = 0; seed < 20; ++seed) {
        Engine::Random::InitState(seed);
        ConfigurableCharacter& rig = Dress(none);
        EXPECT_EQ(Shown(rig, "Spine/Chest/ClothesTop").size(), 1u);
        EXPECT_EQ(Shown(rig, "Spine/Hips/ClothesBottom").size(), 1u);
        EXPECT_TRUE(Shown(rig, "Spine/Chest/Head/Hats").empty());
        const std::vector<std::string> face = Shown(rig, "Spine/Chest/Head/Faces/Default");
        ASSERT_EQ(face.size(), 1u);
        for (const char* expression : {"Happy", "Sad", "Surprised", "Angry"}) {
            EXPECT_EQ(Shown(rig, std::string(HEAD) + "Faces/" + expression), face);
        }
    }
}

TEST_F(GameTest, HeightPlaysItsSpineState)
{
    const std::pair<const char*, std::string_view> cases[] = {
        {"TALL", ConfigurableCharacter::ANIM_SPINE_TALL},   {"MEDIUM", ConfigurableCharacter::ANIM_SPINE_DEFAULT},
        {"SMALL", ConfigurableCharacter::ANIM_SPINE_SHORT}, {"", ConfigurableCharacter::ANIM_SPINE_SHORT},
        {"tall", ConfigurableCharacter::ANIM_SPINE_SHORT},  {"GIANT", ConfigurableCharacter::ANIM_SPINE_SHORT},
    };
    for (const auto& [height, state] : cases) {
        MaleCharacterDescription description;
        description.Height = height;
        EXPECT_EQ(Dress(description).GetHeightState(), state) << height;
    }
}

TEST_F(GameTest, ColoursAreFoundByTheirUpperCaseNameOrFallBackToTheFirst)
{
    MaleCharacterDescription description;
    description.ClothingTop = "SWEATER_MALE";
    description.TopClothesColor = "RED_STRIPES";
    description.BottomClothesColor = "red";
    description.HairColor = "HAIR_RED";
    description.HairStyle = "AFRO";
    description.Eyebrow = "EYEBROWS_THICK";
    ConfigurableCharacter& rig = Dress(description);
    const auto material = [&](std::string_view path) {
        return MaterialName(rig.GetGameObject().Find(path)->GetComponent<Engine::MeshRenderer>()->GetMaterial());
    };
    EXPECT_EQ(material("Spine/Chest/ClothesTop/SWEATER_MALE"), "RED_STRIPES");
    EXPECT_EQ(material("Spine/Chest/Head/Hair/AFRO"), "HAIR_RED");
    EXPECT_EQ(material("Spine/Chest/Head/Eyebrows/EYEBROWS_THICK"), "HAIR_RED");
    // The bottom list starts with teal: a lower-case value matches nothing.
    EXPECT_EQ(LookOf(rig).at("BottomClothesColor"), "TEAL");
}

TEST_F(GameTest, OnlyAWrittenSmellIsSmelly)
{
    MaleCharacterDescription smelly;
    smelly.VFX = "VFX-SMELLY";
    EXPECT_TRUE(Dress(smelly).IsSmelly());

    MaleCharacterDescription random;
    random.VFX = "RANDOM";
    int seed = 0;
    for (; seed < 500; ++seed) {
        Engine::Random::InitState(seed);
        ConfigurableCharacter& rig = Dress(random);
        if (LookOf(rig).at("VFX") == "VFX-SMELLY") {
            EXPECT_EQ(Shown(rig, std::string(HEAD) + "Effects"), std::vector<std::string>{"VFX-SMELLY"});
            EXPECT_FALSE(rig.IsSmelly());
            break;
        }
    }
    EXPECT_LT(seed, 500);
}

TEST_F(GameTest, UnknownLooksLeaveTheirSlotEmpty)
{
    MaleCharacterDescription description;
    description.Hat = "TOPHAT";
    description.Glases = "glassesclassic";
    ConfigurableCharacter& rig = Dress(description);
    EXPECT_TRUE(Shown(rig, std::string(HEAD) + "Hats").empty());
    EXPECT_TRUE(Shown(rig, std::string(HEAD) + "Glasses").empty());
}

TEST_F(GameTest, ThePrisonerOutfitStaysOnAndEffectsHideForTheLevelCompleteScreen)
{
    ConfigurableCharacter& rig = Dress(FemaleCharacterDescription{});
    rig.ConfigureAsPrisioner();
    rig.ConfigureFemale(FemaleCharacterDescription{}, *m_materials);
    Engine::GameObject& root = rig.GetGameObject();
    EXPECT_FALSE(root.Find("Spine/Chest/ClothesTop")->IsActiveSelf());
    EXPECT_FALSE(root.Find("Spine/Hips/ClothesBottom")->IsActiveSelf());
    EXPECT_TRUE(root.Find("Spine/PrisonerOutfit")->IsActiveSelf());

    rig.OnLevelCompleteScreenOpen();
    EXPECT_FALSE(root.Find("Spine/Chest/Head/Effects")->IsActiveSelf());
    rig.OnLevelCompleteScreenClose();
    EXPECT_TRUE(root.Find("Spine/Chest/Head/Effects")->IsActiveSelf());
}

TEST_F(GameTest, DescriptionsReadTheirSlotsAndRefuseOthers)
{
    Engine::LoadContext context("LevelData/Test.json", nullptr);
    MaleCharacterDescription male;
    Engine::FieldReader<MaleCharacterDescription>::Read(nlohmann::json{{"Hat", "CAP"}, {"Beard", "MOUSTACHE"}}, male,
                                                        context);
    EXPECT_EQ(male.Hat, "CAP");
    EXPECT_EQ(male.Beard, "MOUSTACHE");
    EXPECT_EQ(male.Face, "RANDOM");
    EXPECT_EQ(male.VFX, "NONE");
    FemaleCharacterDescription female;
    EXPECT_THROW(
        Engine::FieldReader<FemaleCharacterDescription>::Read(nlohmann::json{{"Beard", "MOUSTACHE"}}, female, context),
        Engine::AssetError);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

TEST_F(GameTest, TheSelectorOffersEveryColourOfTheTablesInTheirOrder)
{
    const auto names = [](const MaterialList& list) {
        std::vector<std::string> found{"RANDOM"};
        for (const CharacterMaterial& material : list) {
            found.push_back(MaterialName(material));
            EXPECT_NO_THROW(Engine::Material::FromJson(*Engine::Assets::LoadJson(material.GetPath())))
                << material.GetPath();
        }
        return found;
    };
    const auto table = [](auto values) { return std::vector<std::string>(values.begin(), values.end()); };
    EXPECT_EQ(names(m_materials->GetHairColors()), table(CharacterDescription::HairColorValues));
    EXPECT_EQ(names(m_materials->GetTopClothingColors()), table(CharacterDescription::TopClothingColorValues));
    EXPECT_EQ(names(m_materials->GetBottomClothingColors()), table(CharacterDescription::BottomClothingColorValues));
    EXPECT_EQ(names(m_materials->GetSkinColors()), table(CharacterDescription::SkinColorValues));
}

} // namespace
} // namespace Game
