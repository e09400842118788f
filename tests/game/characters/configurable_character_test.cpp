/*
 * Dresses rigs from male and female descriptions and checks what comes out: which child of a slot
 * parent is shown, which material it carries, and how it moves with the bones. A look is settled
 * by the shared random generator, so a test that depends on a particular draw seeds it just before
 * dressing. Pose tests put the animator at a moment of a state, run a frame, and read transforms
 * after that. Other tests hold the asset side to the code's tables, so that slot children, colour
 * lists, meshes and animation states keep in step with them.
 */
#include "game/characters/configurable_character.h"
#include "game/flow/gameplay_events.h"

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_data.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "game/game_fixture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace Game {
namespace {

using ConfigEnums::Gender;
using Testing::GameTest;
// Relative to the rig's root and ending in a slash, so that a slot's name can be appended
// directly.
constexpr const char* HEAD = "Spine/Chest/Head/";

/// The shared generator's next number, had it made `draws` draws since it was seeded with `seed`.
int NextAfter(int seed, int draws)
{
    // A separate generator with the same seed, so that looking ahead leaves the shared one where
    // it is.
    Engine::RandomGenerator reference(static_cast<std::uint32_t>(seed));
    for (int i = 0; i < draws; ++i) {
        reference.NextBits();
    }
    // The bounds match the call in the test below. With a range this wide, two generators at
    // different positions are very unlikely to give the same number, so equality stands for an
    // equal count of draws.
    return reference.Range(0, 1 << 30);
}

// A slot that is written out must use up as many draws as one left to chance. Otherwise changing
// one person's description would shift the numbers for whatever is drawn after that person.
TEST_F(GameTest, ASeedGivesOneLookInThirtySixDrawsWhateverTheDescription)
{
    // VFX defaults to NONE, so it has to be set to RANDOM for this description to leave that slot
    // to chance too.
    MaleCharacterDescription random;
    random.VFX = "RANDOM";
    random.RightHandAccesories = "RANDOM";
    MaleCharacterDescription fixed;
    // The last entry of each slot's table is a ready value to write, which makes this the
    // description that fixes its slots where the first one leaves them to chance.
    for (std::string_view slot : fixed.GetSlotNames()) {
        *fixed.Find(slot) = std::string(fixed.GetValues(slot).back());
    }
    FemaleCharacterDescription female;
    // The explicit return type matters: a lambda without it would deduce a plain value and drop
    // the reference to the rig.
    for (const auto& configure : std::vector<std::function<ConfigurableCharacter&()>>{
             [&]() -> ConfigurableCharacter& { return Dress(random); },
             [&]() -> ConfigurableCharacter& { return Dress(fixed); },
             [&]() -> ConfigurableCharacter& { return Dress(female); }}) {
        Engine::Random::InitState(42);
        const auto first = LookOf(configure());
        // Drawn after both the dressing and LookOf, so reading a look must not draw either. This
        // call uses up a number itself, hence the new seeding before the second dressing.
        EXPECT_EQ(Engine::Random::Range(0, 1 << 30), NextAfter(42, 36));
        Engine::Random::InitState(42);
        EXPECT_EQ(LookOf(configure()), first);
    }
}

// Compares two views of one person: the value that LookOf reports for a slot and the children that
// are really shown under that slot's parent.
TEST_F(GameTest, TheShownChildIsTheAppliedValue)
{
    // A fixed seed keeps the drawn looks the same from run to run, so a failure can be repeated.
    Engine::Random::InitState(7);
    ConfigurableCharacter& rig = Dress(MaleCharacterDescription{});
    const auto look = LookOf(rig);
    // The parents are not named after the fields they serve, so the pairs are spelled out:
    // HairStyle lives under Hair, for instance, and Face under Faces/Default.
    const std::pair<const char*, std::string> slots[] = {
        {"Spine/Chest/ClothesTop", "ClothingTop"}, {"Spine/Hips/ClothesBottom", "ClothingBottom"},
        {"Spine/Chest/Head/Hats", "Hat"},          {"Spine/Chest/Head/Hair", "HairStyle"},
        {"Spine/Chest/Head/Beards", "Beard"},      {"Spine/Chest/Head/Faces/Default", "Face"},
    };
    for (const auto& [path, slot] : slots) {
        const std::string& value = look.at(slot);
        // NONE has no child of its own, so it must show nothing. Any other value must show exactly
        // one child of that name: CAP gives a list holding just CAP, and a second hat left on
        // would fail.
        EXPECT_EQ(Shown(rig, path), value == "NONE" ? std::vector<std::string>{} : std::vector<std::string>{value})
            << slot;
    }
    EXPECT_EQ(rig.GetHatParent(), rig.GetGameObject().Find("Spine/Chest/Head/Hats"));
    EXPECT_EQ(rig.Gender(), Gender::MALE);
}

// NONE means two things: for the top, the bottom and the face it still leads to a look being
// shown, while the hat slot stays empty.
TEST_F(GameTest, NoneIsDrawnForClothesAndFacesButEmptiesOtherSlots)
{
    FemaleCharacterDescription none;
    for (std::string_view slot : none.GetSlotNames()) {
        *none.Find(slot) = "NONE";
    }
    // Several seeds are tried because the clothes and the face are drawn here, and a single draw
    // could pass by luck.
    for (int seed = 0; seed < 20; ++seed) {
        Engine::Random::InitState(seed);
        ConfigurableCharacter& rig = Dress(none);
        EXPECT_EQ(Shown(rig, "Spine/Chest/ClothesTop").size(), 1u);
        EXPECT_EQ(Shown(rig, "Spine/Hips/ClothesBottom").size(), 1u);
        EXPECT_TRUE(Shown(rig, "Spine/Chest/Head/Hats").empty());
        const std::vector<std::string> face = Shown(rig, "Spine/Chest/Head/Faces/Default");
        // Stops the test unless exactly one face is shown, since the loop below takes this list as
        // the expected one.
        ASSERT_EQ(face.size(), 1u);
        for (const char* path : {"Spine/Chest/Head/Faces/Happy", "Spine/Chest/Head/Faces/Sad",
                                 "Spine/Chest/Head/Faces/Surprised", "Spine/Chest/Head/Faces/Angry"}) {
            // The expressions are separate parents with their own copies of the looks, so the
            // drawn face must be switched on in all five; otherwise the person would change face
            // with the mood.
            EXPECT_EQ(Shown(rig, path), face);
        }
    }
}

TEST_F(GameTest, HeightPlaysItsSpineState)
{
    // Heights are matched by their exact upper-case word. Whatever is not TALL or MEDIUM ends in
    // the short state: the empty string, the lower-case "tall" and the unknown "GIANT" all do.
    const std::pair<const char*, std::string_view> cases[] = {
        {"TALL", ConfigurableCharacter::ANIM_SPINE_TALL},   {"MEDIUM", ConfigurableCharacter::ANIM_SPINE_DEFAULT},
        {"SMALL", ConfigurableCharacter::ANIM_SPINE_SHORT}, {"", ConfigurableCharacter::ANIM_SPINE_SHORT},
        {"tall", ConfigurableCharacter::ANIM_SPINE_SHORT},  {"GIANT", ConfigurableCharacter::ANIM_SPINE_SHORT},
    };
    for (const auto& [height, state] : cases) {
        MaleCharacterDescription description;
        description.Height = height;
        ConfigurableCharacter& rig = Dress(description);
        EXPECT_EQ(rig.GetHeightState(), state) << height;
        // The height is held on the spine, so that hiding and showing the person keeps it.
        const float scale = state == ConfigurableCharacter::ANIM_SPINE_TALL ? ConfigurableCharacter::SPINE_SCALE_TALL
                            : state == ConfigurableCharacter::ANIM_SPINE_DEFAULT
                                ? 1.0f
                                : ConfigurableCharacter::SPINE_SCALE_SHORT;
        // Going inactive and active again is where a height held just by a playing animation could
        // be lost, so the scale is read after the round trip.
        rig.GetGameObject().SetActive(false);
        rig.GetGameObject().SetActive(true);
        EXPECT_FLOAT_EQ(rig.GetGameObject().Find("Spine")->GetTransform().GetLocalScale().y, scale) << height;
    }
}

/// Skin tone follows from the look without a draw: the same look always has the same tone, every tone appears among
/// people drawn at random, and every skin piece of a person shares one tone.
TEST_F(GameTest, EachLookHasOneSkinToneOfThree)
{
    // Collects the distinct names of the skin materials on one rig. Repeats fold together in the
    // set, so a size of one means that the skin pieces share a tone.
    const auto tones = [](ConfigurableCharacter& rig) {
        std::set<std::string> found;
        for (auto* renderer : rig.GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
            const std::string name = MaterialName(renderer->GetMaterial());
            if (name.starts_with("SKIN_")) {
                found.insert(name);
            }
        }
        return found;
    };
    std::set<std::string> seen;
    for (int seed = 0; seed < 40; ++seed) {
        Engine::Random::InitState(seed);
        const auto first = tones(Dress(FemaleCharacterDescription{}));
        // Has to stop the test on failure: an empty set would make the dereference of begin()
        // further down undefined.
        ASSERT_EQ(first.size(), 1u) << seed;
        // The same seed draws the same look again, and that look must bring back the same tone.
        Engine::Random::InitState(seed);
        EXPECT_EQ(tones(Dress(FemaleCharacterDescription{})), first) << seed;
        seen.insert(*first.begin());
    }
    // The size and the three names together pin the set down: no tone is missing and no fourth one
    // has slipped in.
    EXPECT_EQ(seen.size(), 3u);
    for (const char* tone : {"SKIN_01", "SKIN_02", "SKIN_03"}) {
        EXPECT_EQ(seen.count(tone), 1u) << tone;
    }
}

/// A top's sleeves take the top's colour, keep the colours of pieces that have their own, and turn with the arms.
TEST_F(GameTest, SleevesTakeTheTopsColourAndTurnWithTheArms)
{
    // This jacket is made of several pieces: the sleeves follow the chosen colour while the Inner
    // piece has its own. RED is chosen so that the two can be told apart.
    MaleCharacterDescription description;
    description.ClothingTop = "BIKERJACKET-HOODYYELLOW_MALE";
    description.TopClothesColor = "RED";
    ConfigurableCharacter& rig = Dress(description);
    Engine::GameObject& jacket = *rig.GetGameObject().Find("Spine/Chest/ClothesTop/BIKERJACKET-HOODYYELLOW_MALE");
    for (const char* sleeve : {"SleeveLeft", "SleeveRight"}) {
        EXPECT_EQ(MaterialName(jacket.Find(sleeve)->GetComponent<Engine::MeshRenderer>()->GetMaterial()), "RED");
    }
    EXPECT_NE(MaterialName(jacket.Find("Inner")->GetComponent<Engine::MeshRenderer>()->GetMaterial()), "RED");

    Engine::GameObject& arm = *rig.GetGameObject().Find("Spine/Chest/LeftArm");
    // The bone is turned by hand; the sleeve is a separate object under the jacket and takes over
    // the rotation during the frame, so nothing may be compared before RunFrame.
    arm.GetTransform().SetLocalRotation(Engine::FromEuler({70, 0, 20}));
    Engine::World::RunFrame(false);
    const Engine::Quat turned = jacket.Find("SleeveLeft")->GetTransform().GetLocalRotation();
    // Read after the frame rather than taken from the angles above, so the sleeve is held against
    // whatever rotation the arm ended up with.
    const Engine::Quat bone = arm.GetTransform().GetLocalRotation();
    // A quaternion and its negative are the same rotation, so the dot product may come out near 1
    // or near -1; its absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(turned, bone)), 1.0f, 1e-4f);
}

/// Seated, the legs swing forward and bend at the knee: trouser and shorts legs go with the thighs and a trouser's
/// shins with the shins, and standing they hang straight again. The prisoner's trousers too.
TEST_F(GameTest, TrouserLegsTurnWithTheLegs)
{
    // Builds a person wearing the given bottom and returns the rig's root. The prisoner's trousers
    // are not a value of the slot, so they come from ConfigureAsPrisioner on an ordinary rig.
    const auto dressed = [this](const std::string& bottom) -> Engine::GameObject& {
        if (bottom == "PrisonerBottom") {
            ConfigurableCharacter& rig = Dress(MaleCharacterDescription{});
            rig.ConfigureAsPrisioner();
            return rig.GetGameObject();
        }
        // The underscore is part of the test: TROUSERS_FEMALE also ends in MALE but not in _MALE,
        // so it goes on to the female description.
        if (bottom.ends_with("_MALE")) {
            MaleCharacterDescription description;
            description.ClothingBottom = bottom;
            return Dress(description).GetGameObject();
        }
        FemaleCharacterDescription description;
        description.ClothingBottom = bottom;
        return Dress(description).GetGameObject();
    };
    // Seated in the witness's chair, or standing.
    const auto pose = [](Engine::GameObject& root, bool seated) {
        // Takes the pose halfway through the clip. An ASSERT inside a lambda leaves just the
        // lambda, so after a failed Play the caller goes on with its own checks.
        ASSERT_TRUE(root.GetComponent<Engine::Animator>()->Play(
            seated ? "Character_Idle_Chair_Interviewee" : "Character_Idle_01", 0, 0.5f));
        Engine::World::RunFrame(false);
        const float swing = Engine::ToEuler(root.Find("Spine/Hips/LeftLeg")->GetTransform().GetLocalRotation()).x;
        // Compares two booleans, so it checks both ways: more than 60 degrees of swing is demanded
        // when seated and refused when standing.
        EXPECT_EQ(swing > 60, seated) << "the legs swing forward only when seated: " << swing;
    };
    for (const std::string bottom :
         {"TROUSERS_MALE", "SHORTS_MALE", "TROUSERS_FEMALE", "SHORTS_FEMALE", "PrisonerBottom"}) {
        SCOPED_TRACE(bottom);
        Engine::GameObject& root = dressed(bottom);
        Engine::World::RunFrame(false);
        // The prisoner's trousers hang beside the ClothesBottom parent, not under it, and so have
        // a path of their own.
        const std::string path =
            bottom == "PrisonerBottom" ? "Spine/Hips/PrisonerBottom" : "Spine/Hips/ClothesBottom/" + bottom;
        Engine::GameObject* worn = root.Find(path);
        ASSERT_NE(worn, nullptr);
        ASSERT_TRUE(worn->IsActiveInHierarchy());
        // Seated comes first, so the standing pass also shows that the legs swing back after
        // having been bent.
        for (bool seated : {true, false}) {
            pose(root, seated);
            for (const char* side : {"Left", "Right"}) {
                const Engine::GameObject* leg = worn->Find(std::string("Leg") + side);
                ASSERT_NE(leg, nullptr) << side;
                const Engine::GameObject& thigh = *root.Find(std::string("Spine/Hips/") + side + "Leg");
                // Takes the same local point on the piece and on the bone and measures how far
                // apart the two lie in the world. A piece that follows its bone gives nearly zero,
                // wherever the pose has put them.
                const auto apart = [](const Engine::GameObject& piece, const Engine::GameObject& bone, float y) {
                    return glm::length(piece.GetTransform().TransformPoint({0, y, 0}) -
                                       bone.GetTransform().TransformPoint({0, y, 0}));
                };
                // The trouser leg stays on the thigh inside it, and its hem at the shin.
                EXPECT_LT(apart(*leg, thigh, -0.15f), 1e-3f) << side << (seated ? " seated" : " standing");
                const Engine::GameObject* shin = leg->Find("Shin");
                // Shorts have no shin piece, so its absence is itself checked, and the knee
                // comparison below is skipped because there is nothing to compare.
                if (bottom.starts_with("SHORTS")) {
                    EXPECT_EQ(shin, nullptr) << "shorts end above the knee";
                    continue;
                }
                // The knee is a child of the thigh bone, just as Shin is a child of the trouser
                // leg: each chain bends at the same joint.
                const Engine::GameObject* knee = thigh.Find(std::string(side) + "Knee");
                ASSERT_NE(shin, nullptr) << side;
                ASSERT_NE(knee, nullptr) << side;
                EXPECT_LT(apart(*shin, *knee, -0.17f), 1e-3f) << side << (seated ? " seated" : " standing");
            }
        }
    }
}

/// The lowest point that the pieces below `slot` draw, in the rig's space.
float LowestPointBelow(const Engine::GameObject& slot)
{
    // Stays at this huge value when nothing below the slot has a renderer, so callers should pass
    // a slot that is known to draw something.
    float lowest = 1e30f;
    for (const auto* renderer : slot.GetComponentsInChildren<Engine::MeshRenderer>()) {
        // The points come from the mesh's JSON file, built afresh on each call and placed by the
        // renderer's current transform. Play a pose and run a frame first, or the result describes
        // the pose before it.
        std::ifstream file(Engine::Paths::AssetsDirectory() / (renderer->GetMesh().GetPath() + ".json"));
        const Engine::MeshData mesh = Engine::MeshBuilder::Build(nlohmann::json::parse(file));
        const Engine::Mat4 toWorld = renderer->GetGameObject().GetTransform().GetLocalToWorld();
        for (const Engine::Vec3& point : mesh.positions) {
            // The fourth component of 1 makes the matrix apply its translation as well. The height
            // is a world height, so a caller that wants a length must subtract another world
            // height from it.
            lowest = std::min(lowest, Engine::Vec3(toWorld * Engine::Vec4(point, 1)).y);
        }
    }
    return lowest;
}

/// A skirt or a coat hangs to the knees standing; seated, its lap goes forward with the thighs and its waist stays on
/// the seat, so that neither hangs down through the chair: the seat is 0.13 thick below the seated hips, and only the
/// hem that falls over its front edge reaches lower.
TEST_F(GameTest, SkirtsAndCoatsLieOverTheLapWhenSeated)
{
    struct Case {
        bool female;
        const char* top;
        const char* bottom;
        const char* slot; // the long piece's slot
    };
    // The coat is tried over both trousers and a skirt, because its lap must clear the seat
    // whatever is worn beneath. Only the named slot is measured, so the piece beneath does not
    // count.
    for (const Case& worn : {Case{true, "SHIRT_FEMALE", "SKIRT_FEMALE", "Spine/Hips/ClothesBottom"},
                             Case{true, "COAT_FEMALE", "TROUSERS_FEMALE", "Spine/Chest/ClothesTop"},
                             Case{true, "COAT_FEMALE", "SKIRT_FEMALE", "Spine/Chest/ClothesTop"},
                             Case{false, "COAT_MALE", "TROUSERS_MALE", "Spine/Chest/ClothesTop"}}) {
        SCOPED_TRACE(std::string(worn.top) + " over " + worn.bottom);
        Engine::GameObject* root = nullptr;
        // The two description types are unrelated choices of Dress, so each branch builds its own;
        // the pointer carries the rig's root out, since a reference could not be set later.
        if (worn.female) {
            FemaleCharacterDescription description;
            description.ClothingTop = worn.top;
            description.ClothingBottom = worn.bottom;
            root = &Dress(description).GetGameObject();
        } else {
            MaleCharacterDescription description;
            description.ClothingTop = worn.top;
            description.ClothingBottom = worn.bottom;
            root = &Dress(description).GetGameObject();
        }
        const Engine::GameObject& slot = *root->Find(worn.slot);
        auto* animator = root->GetComponent<Engine::Animator>();
        for (bool seated : {false, true}) {
            ASSERT_TRUE(animator->Play(seated ? "Character_Idle_Chair_Interviewee" : "Character_Idle_01", 0, 0.5f));
            Engine::World::RunFrame(false);
            // How far below the hips it reaches, at the default height.
            const float hips = root->Find("Spine/Hips")->GetTransform().GetPosition().y;
            // Dividing by the spine's scale takes the person's height out, so one limit serves
            // tall and short. A hem 0.342 below the hips of a spine scaled to 1.14 gives a reach
            // of 0.342 / 1.14 = 0.30.
            const float reach = (hips - LowestPointBelow(slot)) / root->Find("Spine")->GetTransform().GetLocalScale().y;
            if (seated) {
                // The same limit of 0.28 is used from both sides: standing, the hem must pass it,
                // and seated, it must not. A stiff piece that ignores the pose would fail one of
                // the two.
                EXPECT_LT(reach, 0.28f) << "it hangs down through the seat";
            } else {
                EXPECT_GT(reach, 0.28f) << "it stops short of the knees";
            }
        }
    }
}

/// Whoever sits, witness, officer or prisoner, of any height, holds the thighs forward, the shins down and the feet on
/// the floor: all the while at the desk and in the witness's chair, and the prisoner before and after a hop of joy.
TEST_F(GameTest, SeatedPeopleBendTheirKneesAndKeepTheirFeetOnTheFloor)
{
    FemaleCharacterDescription skirt;
    skirt.ClothingBottom = "SKIRT_FEMALE";
    // Moments are fractions of a state's length. The idles are sampled along the way, the one-off
    // reactions at the start and just before the end, where the person has to be sitting properly
    // again.
    const std::vector<std::pair<const char*, std::vector<float>>> states = {
        {"Character_Idle_Chair_Interviewee", {0, 0.25f, 0.5f, 0.75f}},
        {"Character_Idle_Chair_Cop", {0, 0.25f, 0.5f, 0.75f}},
        {"Character_Idle_Desk", {0, 0.25f, 0.5f, 0.75f}},
        {"Character_Happy", {0, 0.999f}},
        {"Character_Sad_Innocent", {0, 0.5f, 0.999f}},
        {"Character_Angry_Guilty", {0, 0.5f, 0.999f}},
    };
    // Both rigs are dressed before the loop begins, and the list holds pointers because an
    // initializer list cannot hold references.
    for (ConfigurableCharacter* rig : {&Dress(MaleCharacterDescription{}), &Dress(skirt)}) {
        Engine::GameObject& root = rig->GetGameObject();
        for (const auto& [state, moments] : states) {
            for (const float height : {0.86f, 1.0f, 1.14f}) {
                // Sets the spine's scale directly instead of dressing anew for each height. The
                // legs hang below the spine, so their length changes with it, and the feet must
                // still meet the floor.
                root.Find("Spine")->GetTransform().SetLocalScale(Engine::Vec3{height});
                for (const float at : moments) {
                    SCOPED_TRACE(fmt::format("{} at {} of height {}", state, at, height));
                    ASSERT_TRUE(root.GetComponent<Engine::Animator>()->Play(state, 0, at));
                    Engine::World::RunFrame(false);
                    for (const char* side : {"Left", "Right"}) {
                        const Engine::GameObject& thigh = *root.Find(std::string("Spine/Hips/") + side + "Leg");
                        const Engine::GameObject* knee = thigh.Find(std::string(side) + "Knee");
                        ASSERT_NE(knee, nullptr) << side << " leg has no knee";
                        // The leg bones run along their local -y. Turned into the world this is a
                        // unit vector whose y tells the slope: 0 is level and -1 straight down.
                        const Engine::Vec3 along = thigh.GetTransform().GetRotation() * Engine::Vec3(0, -1, 0);
                        const Engine::Vec3 down = knee->GetTransform().GetRotation() * Engine::Vec3(0, -1, 0);
                        // A slope below 0.35 keeps the thigh within about 20 degrees of level,
                        // whether it points slightly up or down.
                        EXPECT_LT(std::abs(along.y), 0.35f) << side << " thigh is not forward";
                        // Below -0.9 the shin is within about 26 degrees of the vertical, which
                        // leaves room for feet set a little forward or back.
                        EXPECT_LT(down.y, -0.9f) << side << " shin does not hang down";
                        // The floor is at height 0. The check works in both directions: a foot
                        // that hovers fails just as one that sinks in does.
                        EXPECT_NEAR(LowestPointBelow(*knee), 0.0f, 0.015f) << side << " foot is off the floor";
                    }
                }
            }
        }
    }
}

/// No state of the people's animator, sitting down included, puts a foot through the floor: the dip of a step or a
/// stamp may press the soles in a little, never the shoe.
TEST_F(GameTest, NoMotionPutsAFootThroughTheFloor)
{
    // The states are read from the controller itself, so a state added to its first layer is
    // tested without a change here.
    const std::shared_ptr<const Engine::Json> controller = Engine::Assets::LoadJson("Animations/Characters/Person");
    Engine::GameObject& root = Dress(MaleCharacterDescription{}).GetGameObject();
    for (const auto& state : (*controller)["layers"][0]["states"]) {
        const std::string name = state["name"];
        // Twenty steps of 0.05 run from 0 to 0.95, so the exact end of the clip is left out.
        for (int step = 0; step < 20; ++step) {
            const float at = static_cast<float>(step) / 20;
            ASSERT_TRUE(root.GetComponent<Engine::Animator>()->Play(name, 0, at));
            Engine::World::RunFrame(false);
            for (const char* knee : {"Spine/Hips/LeftLeg/LeftKnee", "Spine/Hips/RightLeg/RightKnee"}) {
                const Engine::GameObject* shin = root.Find(knee);
                ASSERT_NE(shin, nullptr) << knee;
                // Wider than the limit for seated people, and one-sided: a foot may leave the
                // floor as high as it likes, for a hop or a step, but may dip by no more than
                // 0.04.
                EXPECT_GT(LowestPointBelow(*shin), -0.04f) << name << " at " << at << ": " << knee;
            }
        }
    }
}

// A colour has to match its name exactly; a value that matches none falls back to the first of its
// list, while an unknown hat or pair of glasses leaves its slot empty.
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
    // Eyebrows have no colour field set here: they are given the hair's colour, so a change to
    // hair colouring reaches them too.
    EXPECT_EQ(material("Spine/Chest/Head/Eyebrows/EYEBROWS_THICK"), "HAIR_RED");
    // The bottom list starts with teal: a lower-case value matches nothing.
    EXPECT_EQ(LookOf(rig).at("BottomClothesColor"), "TEAL");
}

// IsSmelly answers from what the description says, not from what is shown. A person who draws the
// smell by chance wears the effect and still does not count as smelly.
TEST_F(GameTest, OnlyAWrittenSmellIsSmelly)
{
    MaleCharacterDescription smelly;
    smelly.VFX = "VFX-SMELLY";
    EXPECT_TRUE(Dress(smelly).IsSmelly());

    MaleCharacterDescription random;
    random.VFX = "RANDOM";
    int seed = 0;
    // Looks for a seed that happens to draw the smell, instead of fixing one that a longer effects
    // table would make wrong. The first hit is checked and ends the search.
    for (; seed < 500; ++seed) {
        Engine::Random::InitState(seed);
        ConfigurableCharacter& rig = Dress(random);
        if (LookOf(rig).at("VFX") == "VFX-SMELLY") {
            EXPECT_EQ(Shown(rig, std::string(HEAD) + "Effects"), std::vector<std::string>{"VFX-SMELLY"});
            EXPECT_FALSE(rig.IsSmelly());
            break;
        }
    }
    // Without a hit the loop ends at 500 and the checks inside it have not run; this line turns
    // that case into a failure.
    EXPECT_LT(seed, 500);
}

// Both values are wrong in their own way, one naming no known hat and the other written in lower
// case. Neither is replaced by a drawn look.
TEST_F(GameTest, UnknownLooksLeaveTheirSlotEmpty)
{
    MaleCharacterDescription description;
    description.Hat = "TOPHAT";
    description.Glases = "glassesclassic";
    ConfigurableCharacter& rig = Dress(description);
    EXPECT_TRUE(Shown(rig, std::string(HEAD) + "Hats").empty());
    EXPECT_TRUE(Shown(rig, std::string(HEAD) + "Glasses").empty());
}

// A hat that covers the top of the head hides what would show through it (a fin, a fringe, an afro's dome), and the
// hair is whole again on a bare head or under a hat that leaves the top free.
TEST_F(GameTest, AHatHidesTheCrownOfTheHairUnderIt)
{
    // False means either a hidden crown or a hair without a Crown child. The bare-head check below
    // is what shows that the child exists, so keep it when adding a hair to the list.
    const auto crownShown = [&](const std::string& hair, const std::string& hat) {
        MaleCharacterDescription description;
        description.HairStyle = hair;
        description.Hat = hat;
        ConfigurableCharacter& rig = Dress(description);
        Engine::GameObject* crown = rig.GetGameObject().Find(std::string(HEAD) + "Hair/" + hair + "/Crown");
        return crown != nullptr && crown->IsActiveSelf();
    };
    for (const char* hair : {"MOHAWK", "AFRO", "SHORT_WEDGE", "SHORT_MIDDLEPART", "SHORT_TINTIN", "BEANIE"}) {
        EXPECT_TRUE(crownShown(hair, "NONE")) << hair;
        // The mask is not among the hats that switch the crown off, although it covers the head:
        // the crown's own active flag stays on.
        EXPECT_TRUE(crownShown(hair, "MASK")) << hair;
        for (const char* hat : {"CAP", "BOWLERHAT", "COWBOYHAT", "SLOUCHHAT", "BIKERHELMET", "SHOWERCAP"}) {
            EXPECT_FALSE(crownShown(hair, hat)) << hair << " under " << hat;
        }
    }
    // From here on the outcome depends on the pair and not on the hat alone: a bow hides the crown
    // of an afro and leaves that of a mohawk.
    EXPECT_FALSE(crownShown("MOHAWK", "HEADPHONES")) << "the band goes over the fin";
    EXPECT_TRUE(crownShown("MOHAWK", "BOW"));
    EXPECT_FALSE(crownShown("AFRO", "BOW")) << "the dome would swallow it";

    // One rig dressed again: a hat taken off gives the crown back.
    MaleCharacterDescription capped;
    capped.HairStyle = "MOHAWK";
    capped.Hat = "CAP";
    ConfigurableCharacter& rig = Dress(capped);
    capped.Hat = "NONE";
    // Configures the same rig a second time, because hiding is easy to get right once: the crown
    // has to be switched on again explicitly, or it would stay hidden from the cap before.
    rig.ConfigureMale(capped, *m_materials);
    EXPECT_TRUE(rig.GetGameObject().Find(std::string(HEAD) + "Hair/MOHAWK/Crown")->IsActiveSelf());
}

// Dressing a prisoner again must not bring the ordinary clothes back, so the order matters here:
// first the outfit, then the new description.
TEST_F(GameTest, ThePrisonerOutfitStaysOnAndEffectsHideForTheLevelCompleteScreen)
{
    ConfigurableCharacter& rig = Dress(FemaleCharacterDescription{});
    rig.ConfigureAsPrisioner();
    rig.ConfigureFemale(FemaleCharacterDescription{}, *m_materials);
    Engine::GameObject& root = rig.GetGameObject();
    // The whole slot parents are switched off, not the single looks, so whichever top or bottom
    // the second dressing picks stays out of sight.
    EXPECT_FALSE(root.Find("Spine/Chest/ClothesTop")->IsActiveSelf());
    EXPECT_FALSE(root.Find("Spine/Hips/ClothesBottom")->IsActiveSelf());
    EXPECT_TRUE(root.Find("Spine/PrisonerOutfit")->IsActiveSelf());

    // The rig is not called directly: it reacts to the event, hiding the parent of the effects
    // while the screen is open and showing it again on closing.
    Game::GameplayEvents::SendLevelCompleteScreenOpen();
    EXPECT_FALSE(root.Find("Spine/Chest/Head/Effects")->IsActiveSelf());
    Game::GameplayEvents::SendLevelCompleteScreenClose();
    EXPECT_TRUE(root.Find("Spine/Chest/Head/Effects")->IsActiveSelf());
}

TEST_F(GameTest, DescriptionsReadTheirSlotsAndRefuseOthers)
{
    Engine::LoadContext context("LevelData/Test.json", nullptr);
    MaleCharacterDescription male;
    // Slots missing from the JSON keep their defaults, and these differ: Face stays RANDOM while
    // VFX stays NONE, so an effect appears only when the data asks for it.
    Engine::FieldReader<MaleCharacterDescription>::Read(nlohmann::json{{"Hat", "CAP"}, {"Beard", "MOUSTACHE"}}, male,
                                                        context);
    EXPECT_EQ(male.Hat, "CAP");
    EXPECT_EQ(male.Beard, "MOUSTACHE");
    EXPECT_EQ(male.Face, "RANDOM");
    EXPECT_EQ(male.VFX, "NONE");
    FemaleCharacterDescription female;
    // The same Beard entry that the male description accepts is an error for the female one, so a
    // misplaced slot stops loading instead of being passed over.
    EXPECT_THROW(
        Engine::FieldReader<FemaleCharacterDescription>::Read(nlohmann::json{{"Beard", "MOUSTACHE"}}, female, context),
        Engine::AssetError);
}

} // namespace
} // namespace Game

namespace Game {
namespace {

// The lists of materials and the tables of names are kept apart, in assets and in code. Comparing
// them as vectors checks the order as well as the contents, so a swapped pair fails too.
TEST_F(GameTest, TheSelectorOffersEveryColourOfTheTablesInTheirOrder)
{
    const auto names = [](const MaterialList& list) {
        // The tables open with RANDOM, which has no material, so it is put in front by hand before
        // the two are compared.
        std::vector<std::string> found{"RANDOM"};
        for (const CharacterMaterial& material : list) {
            found.push_back(MaterialName(material));
            // Loading each file as well catches an entry whose name fits the table but whose
            // material is missing or cannot be read.
            EXPECT_NO_THROW(Engine::Material::FromJson(*Engine::Assets::LoadJson(material.GetPath())))
                << material.GetPath();
        }
        return found;
    };
    // Copies a table of any length into a vector of strings, so that it can be compared with the
    // names found.
    const auto table = [](auto values) { return std::vector<std::string>(values.begin(), values.end()); };
    EXPECT_EQ(names(m_materials->GetHairColors()), table(CharacterDescription::HairColorValues));
    EXPECT_EQ(names(m_materials->GetTopClothingColors()), table(CharacterDescription::TopClothingColorValues));
    EXPECT_EQ(names(m_materials->GetBottomClothingColors()), table(CharacterDescription::BottomClothingColorValues));
    EXPECT_EQ(names(m_materials->GetSkinColors()), table(CharacterDescription::SkinColorValues));
}

} // namespace
} // namespace Game

namespace Game {
namespace {

TEST_F(GameTest, ABodyLinkFollowsItsLinkerFromTheFirstStart)
{
    // In nlohmann's brace lists, a list made up of pairs that begin with a string becomes an
    // object, and any other list an array. The extra braces around the component are therefore
    // needed: they make an array with one object in it.
    const nlohmann::json node = {
        {"name", "Body"},
        {"children",
         {{{"name", "Link"}, {"active", false}},
          {{"name", "Linker"}, {"components", {{{"type", "BodyLinker"}, {"m_bodyLink", "Link"}}}}}}}};
    Engine::GameObject* body =
        Keep(Engine::SceneBuilder::Attach(Engine::SceneBuilder::Build(node, "body.json"), nullptr, nullptr));
    Engine::GameObject& link = *body->Find("Link");
    auto& linker = *body->Find("Linker")->GetComponent<BodyLinker>();
    // Switching the linker off and on before any frame has run must leave the link as it was
    // built, inactive.
    linker.SetEnabled(false);
    linker.SetEnabled(true);
    EXPECT_FALSE(link.IsActiveSelf()) << "an enable before the first start does nothing";
    m_clock->Advance(1.0 / 60);
    // The first frame starts the linker, and this start is what turns the link on. From then on,
    // enabling and disabling take effect at once, with no further frame.
    Engine::World::RunFrame(false);
    EXPECT_TRUE(link.IsActiveSelf());
    linker.SetEnabled(false);
    EXPECT_FALSE(link.IsActiveSelf());
    linker.SetEnabled(true);
    EXPECT_TRUE(link.IsActiveSelf());
}

} // namespace
} // namespace Game

namespace Game {
namespace {

/// The children of a slot parent, in order.
std::vector<std::string> Looks(const ConfigurableCharacter& rig, std::string_view path)
{
    // Keeps the order of the children, since the comparisons below are between vectors and a
    // reordered parent must fail.
    std::vector<std::string> names;
    for (const auto& child : rig.GetGameObject().Find(path)->GetChildren()) {
        names.push_back(child->GetName());
    }
    return names;
}

/// A table without its "RANDOM" and "NONE".
template <class Table>
std::vector<std::string> Offered(const Table& table)
{
    std::vector<std::string> names;
    for (std::string_view value : table) {
        // Neither word stands for a look: RANDOM asks for a draw and NONE for an empty slot, so no
        // child may bear these names.
        if (value != "RANDOM" && value != "NONE") {
            names.emplace_back(value);
        }
    }
    return names;
}

// The random looks depend on how many children each slot parent has: meshes go inside a look, never beside it.
TEST_F(GameTest, EverySlotParentHoldsOneChildPerLookOfItsTable)
{
    // Rigs as they are made, without a description, since only their children are looked at and
    // not what is shown.
    const ConfigurableCharacter& male = MakeRig(ConfigEnums::Gender::MALE);
    const ConfigurableCharacter& female = MakeRig(ConfigEnums::Gender::FEMALE);
    const std::string head = HEAD;
    for (const ConfigurableCharacter* rig : {&male, &female}) {
        EXPECT_EQ(Looks(*rig, "Spine/Chest/Neck"), Offered(GenderedDescription::NeckAccesoriesValues));
        EXPECT_EQ(Looks(*rig, head + "Noses"), Offered(GenderedDescription::NosesValues));
        EXPECT_EQ(Looks(*rig, head + "Eyebrows"), Offered(GenderedDescription::EyebrowsValues));
        EXPECT_EQ(Looks(*rig, head + "Glasses"), Offered(GenderedDescription::GlassesValues));
        EXPECT_EQ(Looks(*rig, head + "Hats"), Offered(GenderedDescription::HatsValues));
        // A face added to the table needs a child under all five expressions, or it would be
        // absent in some moods.
        for (const char* expression : {"Default", "Happy", "Sad", "Surprised", "Angry"}) {
            EXPECT_EQ(Looks(*rig, head + "Faces/" + expression), Offered(GenderedDescription::FacesValues));
        }
        EXPECT_EQ(Looks(*rig, head + "Effects"), Offered(GenderedDescription::VFXValues));
        EXPECT_EQ(Looks(*rig, "Spine/Chest/RightArm/RightHand/Accessories"),
                  Offered(GenderedDescription::RightHandAccesoriesValues));
    }
    // These tables differ between the two rigs: tops, bottoms and hair are listed per gender,
    // beards exist for men and ponytails for women.
    EXPECT_EQ(Looks(male, "Spine/Chest/ClothesTop"), Offered(MaleCharacterDescription::ClothesTopValues));
    EXPECT_EQ(Looks(male, "Spine/Hips/ClothesBottom"), Offered(MaleCharacterDescription::ClothesBottomValues));
    EXPECT_EQ(Looks(male, head + "Hair"), Offered(MaleCharacterDescription::HairStylesValues));
    EXPECT_EQ(Looks(male, head + "Beards"), Offered(MaleCharacterDescription::BeardsValues));
    EXPECT_EQ(Looks(female, "Spine/Chest/ClothesTop"), Offered(FemaleCharacterDescription::ClothesTopValues));
    EXPECT_EQ(Looks(female, "Spine/Hips/ClothesBottom"), Offered(FemaleCharacterDescription::ClothesBottomValues));
    EXPECT_EQ(Looks(female, head + "Hair"), Offered(FemaleCharacterDescription::HairStylesValues));
    EXPECT_EQ(Looks(female, head + "Ponytails"), Offered(FemaleCharacterDescription::PonyTailsValues));
}

/// A face look keeps its marks in every expression, save a smile: a grinning or happy face shows no smile while sad,
/// surprised or angry, so a kept prisoner's anger reads as anger.
TEST_F(GameTest, OnlyTheDefaultAndHappyFacesSmile)
{
    // Returns which of the two smiling looks carry a smile mesh under the given expression.
    const auto smiles = [](const ConfigurableCharacter& rig, const std::string& expression) {
        std::set<std::string> smiling;
        for (const char* face : {"GRIN", "HAPPY"}) {
            const Engine::GameObject* look =
                rig.GetGameObject().Find(std::string(HEAD) + "Faces/" + expression + "/" + face);
            // A missing look is reported and skipped, so the others are still examined. ASSERT
            // cannot be used here because it returns without a value, and this lambda returns a
            // set.
            if (look == nullptr) {
                ADD_FAILURE() << expression << "/" << face;
                continue;
            }
            for (const auto* renderer : look->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
                const std::string& mesh = renderer->GetMesh().GetPath();
                // A smile is known by the end of its mesh's path, so a new smile mesh under
                // another name has to be added here.
                if (mesh.ends_with("marks_grin") || mesh.ends_with("marks_happy")) {
                    smiling.insert(face);
                }
            }
        }
        return smiling;
    };
    for (const ConfigurableCharacter* rig :
         {&MakeRig(ConfigEnums::Gender::MALE), &MakeRig(ConfigEnums::Gender::FEMALE)}) {
        for (const char* expression : {"Default", "Happy"}) {
            // Demanding both smiles here guards the empty sets expected below: if the meshes were
            // renamed, this check would fail instead of the other passing for nothing.
            EXPECT_EQ(smiles(*rig, expression), (std::set<std::string>{"GRIN", "HAPPY"})) << expression;
        }
        for (const char* expression : {"Sad", "Surprised", "Angry"}) {
            EXPECT_TRUE(smiles(*rig, expression).empty()) << expression;
        }
    }
}

TEST_F(GameTest, EveryEyebrowClearsTheEyesAndShowsOverEveryPairOfGlasses)
{
    // A witness may tell the brows: no look may lay them over the eyes or tuck them behind a frame, so the brows stand
    // wholly above every frame, the disguise's too. Thin rings hide little of what they cross: the round rims may
    // touch the brows' lower edge, and the monocle may cross them.
    const auto bounds = [](const std::string& mesh) {
        // Bounds are in the mesh's own space, with no transform applied. Comparing brows with
        // frames and eyes this way relies on the pieces being modelled around a common origin.
        return Engine::MeshBuilder::Build(*Engine::Assets::LoadJson("Meshes/people/" + mesh)).ComputeBounds();
    };
    // The resting face is the one the row wears while the player looks for what the witness told.
    const float eyes = bounds("faces/expression_default").max.y;
    for (const char* brows : {"eyebrows_med", "eyebrows_thick", "eyebrows_thick_mono", "eyebrows_thin"}) {
        const Engine::Bounds brow = bounds(std::string("eyebrows/") + brows);
        // The lowest point of the brow against the highest point of the resting face's mesh: they
        // may not even touch.
        EXPECT_GT(brow.min.y, eyes) << brows << " reach down over the eyes";
        for (const char* glasses : {"3dglasses", "fakenoseglasses", "glassesclassic", "lensclassic"}) {
            const float frame = bounds(std::string("glasses/") + glasses).max.y;
            EXPECT_GT(brow.min.y, frame) << brows << " hide behind " << glasses;
        }
        const float rims = bounds("glasses/glasses_round").max.y;
        // At least three quarters of the brow's height must stand above the rims. For a brow from
        // 1.00 to 1.04, rims at 1.005 leave 0.035 of the required 0.03 and pass; rims at 1.02
        // leave 0.02 and fail.
        EXPECT_GT(brow.max.y - rims, (brow.max.y - brow.min.y) * 0.75f) << brows << " hide behind glasses_round";
    }
}

TEST_F(GameTest, FacesStayOnTheHeadAndNoPoseTurnsThemToTheCeiling)
{
    // As in the floor test, the states come from the controller's first layer, so new motions are
    // covered without a change here.
    const std::shared_ptr<const Engine::Json> controller = Engine::Assets::LoadJson("Animations/Characters/Person");
    MaleCharacterDescription male;
    male.Glases = "3DGLASSES";
    FemaleCharacterDescription female;
    female.Glases = "GLASSES_ROUND";
    for (ConfigurableCharacter* rig : {&Dress(male), &Dress(female)}) {
        Engine::GameObject& root = rig->GetGameObject();
        Engine::World::RunFrame(false);
        const Engine::GameObject& head = *root.Find("Spine/Chest/Head");
        std::vector<std::pair<const Engine::GameObject*, Engine::Vec3>> pieces;
        for (const char* slot : {"Glasses", "Eyebrows", "Noses", "Faces", "Hair"}) {
            const Engine::GameObject* piece = head.Find(slot);
            ASSERT_NE(piece, nullptr) << slot;
            // The rest position within the head is noted once, before any state is played, and
            // serves as the reference for all of them.
            pieces.emplace_back(piece, piece->GetTransform().GetLocalPosition());
        }
        for (const auto& state : (*controller)["layers"][0]["states"]) {
            const std::string name = state["name"];
            // An eighth is exact in binary, so the sum reaches 1.0 without rounding and the end of
            // the clip is sampled too, nine moments in all.
            for (float t = 0; t <= 1.0f; t += 0.125f) {
                ASSERT_TRUE(root.GetComponent<Engine::Animator>()->Play(name, 0, t));
                Engine::World::RunFrame(false);
                // The face looks along the head's -z: a head that hangs or nods may tip it down, but one thrown
                // back shows the ceiling its face, and the camera only the pieces standing off the brow.
                const Engine::Vec3 face = head.GetTransform().GetRotation() * Engine::Vec3(0, 0, -1);
                // The y of a unit vector is the sine of its angle above the horizon, so the limit
                // of about 0.34 lets the face rise by less than 20 degrees. Looking down has no
                // limit.
                EXPECT_LT(face.y, std::sin(glm::radians(20.0f))) << name << " at " << t;
                for (const auto& [piece, rest] : pieces) {
                    // Carries the noted position through the head's present transform and compares
                    // it with where the piece really is. A clip that moved a piece by itself,
                    // apart from the head, would open a gap here.
                    EXPECT_LT(
                        glm::length(piece->GetTransform().GetPosition() - head.GetTransform().TransformPoint(rest)),
                        1e-4f)
                        << piece->GetName() << " left the head in " << name;
                }
            }
        }
    }
}

} // namespace
} // namespace Game
