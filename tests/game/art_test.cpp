/*
 * Checks the packaged art against what the game asks of it: meshes, materials and templates load,
 * and named animation states and looks exist and differ from each other. Other tests work on
 * geometry: they rebuild meshes from their JSON, compute bounds and project points through the
 * desk camera read from the main scene, or compare the depth of a mesh's parts. Most loops name
 * the asset at hand with a scoped trace, so that a failure tells which file caused it. Several
 * tests hold fixed names and counts, which have to change together with the art.
 */
#include "game_fixture.h"

#include "game/characters/officers.h"
#include "game/extras/vip_scene.h"
#include "game/parade/suspect_manager.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/controller.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/game_object.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace Testing {
namespace {

namespace fs = std::filesystem;

// A missing file ends in an exception too, since the empty input that results is not valid JSON.
nlohmann::json Read(const fs::path& file)
{
    std::ifstream stream(file);
    return nlohmann::json::parse(stream);
}

/// The packaged files below `folder`, as asset paths without extension.
std::vector<std::string> PackagedJson(const std::string& folder)
{
    const fs::path& root = Engine::Paths::AssetsDirectory();
    std::vector<std::string> paths;
    // Walks subfolders as well and throws if the folder does not exist. The order of the entries
    // is not defined, so callers must not rely on it.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (entry.path().extension() == ".json") {
            // The path is made relative to the assets folder, loses its extension and gets forward
            // slashes, which is the form that Load takes: Templates/Sets/Office.json becomes
            // "Templates/Sets/Office".
            paths.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
        }
    }
    return paths;
}

/// The colour records that dress hair and clothes share the folder with the drawing materials.
bool IsColourRecord(const std::string& path)
{
    // The closing slash limits each match to the folder itself, so a file whose name merely begins
    // with "Hair" is still tested as a material.
    return path.starts_with("Materials/Characters/Clothes/") || path.starts_with("Materials/Characters/Hair/") ||
           path.starts_with("Materials/Characters/Skin/");
}

using ArtTest = GameTest;

TEST_F(ArtTest, EveryMeshAndMaterialBuilds)
{
    const fs::path& root = Engine::Paths::AssetsDirectory();
    for (const std::string& mesh : PackagedJson("Meshes")) {
        SCOPED_TRACE(mesh);
        // A mesh that builds without an error but has no triangles fails as well, as it would draw
        // nothing.
        EXPECT_GT(Engine::MeshBuilder::Build(Read(root / (mesh + ".json"))).TriangleCount(), 0u);
    }
    for (const std::string& material : PackagedJson("Materials")) {
        // The colour records are not drawing materials, so they are not put through the material
        // reader.
        if (!IsColourRecord(material)) {
            SCOPED_TRACE(material);
            EXPECT_NO_THROW(Engine::Material::FromJson(Read(root / (material + ".json"))));
        }
    }
}

TEST_F(ArtTest, EveryRigAndSetLoads)
{
    std::vector<std::string> templates = PackagedJson("Templates/Characters");
    for (const std::string& set : PackagedJson("Templates/Sets")) {
        templates.push_back(set);
    }
    // Guards against a test that passes because the folders were almost empty and the loop had
    // little to load.
    EXPECT_GE(templates.size(), 7u);
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        // Stays null when loading throws, so that the clean-up below is skipped and the loop goes
        // on to the next template.
        Engine::GameObject* copy = nullptr;
        EXPECT_NO_THROW(copy = Engine::Assets::Load<Engine::Template>(path)->Instantiate());
        if (copy != nullptr) {
            // Each copy goes before the next is made, so that the templates are tried one at a
            // time.
            Engine::GameObject::DestroyImmediate(copy);
        }
    }
}

/// The office's desk camera as the main scene places it, at the 9:16 framing that narrower screens keep by opening
/// the view.
Engine::Camera DeskCamera()
{
    // Searches depth first and calls itself through the captured reference, which is why it needs
    // a written type: a lambda declared with auto could not name itself. It returns the first
    // match as a pointer into the document it was given, or null.
    const std::function<const nlohmann::json*(const nlohmann::json&)> find =
        [&find](const nlohmann::json& objects) -> const nlohmann::json* {
        for (const auto& object : objects) {
            // An object without a name counts as having an empty one and does not throw.
            if (object.value("name", "") == "CamDesk") {
                return &object;
            }
            if (object.contains("children")) {
                if (const nlohmann::json* found = find(object.at("children"))) {
                    return found;
                }
            }
        }
        return nullptr;
    };
    // Has to stay a named variable: the pointer found below points into it. The camera copies its
    // values, so nothing refers to the document after the return.
    const nlohmann::json scene = Read(Engine::Paths::AssetsDirectory() / "Scenes/MainScene.json");
    const nlohmann::json* desk = find(scene.at("objects"));
    if (desk == nullptr) {
        // A fatal gtest assertion works only in functions that return nothing, so a helper that
        // returns a camera throws instead, and gtest reports that as a failure of the test.
        throw std::runtime_error("the office's desk camera is not in the main scene");
    }
    const auto vector = [](const nlohmann::json& json) {
        return Engine::Vec3{json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
    };
    Engine::Camera camera;
    camera.position = vector(desk->at("position"));
    camera.rotation = Engine::FromEuler(vector(desk->at("rotation")));
    // Reads the first entry of the list, so the component with the field of view has to stay first
    // on that object. A missing key throws here and does not fall back on a default.
    camera.fieldOfView = desk->at("components")[0].at("m_fieldOfView").get<float>();
    return camera;
}

/// The box around each part of the mesh that `renderer` draws, in its object's own space.
std::vector<Engine::Bounds> PartBounds(const Engine::MeshRenderer& renderer)
{
    // The mesh is read again from its file, because the bounds of single parts are wanted and the
    // builder is asked for one mesh at a time.
    const nlohmann::json mesh = Read(Engine::Paths::AssetsDirectory() / (renderer.GetMesh().GetPath() + ".json"));
    std::vector<Engine::Bounds> parts;
    for (const auto& part : mesh.at("parts")) {
        // Each part is wrapped in a mesh document of its own and built alone. The results keep the
        // order of the file, so an index in a failure message is the part's place in the "parts"
        // list.
        nlohmann::json alone = nlohmann::json::object();
        alone["parts"] = nlohmann::json::array();
        alone["parts"].push_back(part);
        parts.push_back(Engine::MeshBuilder::Build(alone).ComputeBounds());
    }
    return parts;
}

/// Each level bought shows something: every piece of furniture an office level adds stands in the desk camera's view.
TEST_F(ArtTest, EveryOfficeLevelAddsSomethingTheDeskCameraSees)
{
    const fs::path& root = Engine::Paths::AssetsDirectory();
    const Engine::Camera camera = DeskCamera();

    Engine::GameObject* office = Keep(Engine::Assets::Load<Engine::Template>("Templates/Sets/Office")->Instantiate());
    const Engine::GameObject* upgrades = office->Find("Upgrades");
    ASSERT_NE(upgrades, nullptr);
    // One object for each piece of furniture. The count catches a piece that was dropped from the
    // set, and has to be changed when one is added.
    EXPECT_EQ(upgrades->GetChildCount(), 12);
    for (const auto& piece : upgrades->GetChildren()) {
        SCOPED_TRACE(piece->GetName());
        const auto* renderer = piece->GetComponent<Engine::MeshRenderer>();
        // Stops the test here, because the mesh path is read from the renderer next.
        ASSERT_NE(renderer, nullptr);
        // The bounds come from the mesh in its own space and are then moved into the world, where
        // the camera stands.
        const Engine::Bounds bounds = Engine::MeshBuilder::Build(Read(root / (renderer->GetMesh().GetPath() + ".json")))
                                          .ComputeBounds()
                                          .Transformed(piece->GetTransform().GetLocalToWorld());
        // The foot of what stands, or the lowest point of what hangs, at the 9:16 framing that narrower screens
        // keep by opening the view.
        const Engine::Vec3 foot{bounds.Center().x, bounds.min.y, bounds.Center().z};
        const Engine::Vec2 screen{540, 960};
        const std::optional<Engine::Vec2> seen = camera.WorldToScreenPoint(foot, screen);
        // Without a projected point there are no coordinates to compare, so the test ends here.
        ASSERT_TRUE(seen.has_value());
        // The point must lie strictly inside the 540 by 960 screen: (270, 100) passes, (545, 100)
        // does not.
        EXPECT_GT(seen->x, 0.0f);
        EXPECT_LT(seen->x, screen.x);
        EXPECT_GT(seen->y, 0.0f);
        EXPECT_LT(seen->y, screen.y);
    }
}

/// Between cases the office reads as a wall up to the top of the screen: the corner where the back wall meets the
/// ceiling lies above the desk camera's view, so the ceiling's unlit underside never shows as a band along the top.
TEST_F(ArtTest, TheDeskCameraSeesTheOfficeWallUpToTheTopOfTheScreen)
{
    const Engine::Camera camera = DeskCamera();
    const Engine::GameObject* office =
        Keep(Engine::Assets::Load<Engine::Template>("Templates/Sets/Office")->Instantiate());
    const Engine::GameObject* room = office->Find("Room");
    ASSERT_NE(room, nullptr);
    const auto* renderer = room->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The two parts are recognised by their shape and place, so the test keeps working when the
    // parts of the mesh change order.
    std::optional<Engine::Bounds> ceiling;
    std::optional<Engine::Bounds> backWall;
    for (const Engine::Bounds& local : PartBounds(*renderer)) {
        const Engine::Bounds part = local.Transformed(room->GetTransform().GetLocalToWorld());
        // The ceiling is the part whose underside is highest: of parts that begin at heights 0, 0
        // and 3, it is the last. Walls begin lower, even where they reach as high.
        if (!ceiling || part.min.y > ceiling->min.y) {
            ceiling = part;
        }
        // The back wall is the tall part that spans the room from side to side and stands furthest from the camera.
        const Engine::Vec3 size = part.Size();
        // The height rules out flat parts such as a floor, and the comparison of width and depth
        // rules out side walls: a part 6 wide, 3 high and 0.1 deep qualifies, one 0.1 wide, 3 high
        // and 5 deep does not. Of those left, the one reaching furthest along z wins.
        if (size.y > 2 && size.x > size.z && (!backWall || part.max.z > backWall->max.z)) {
            backWall = part;
        }
    }
    // Both must have been found before they are read. If the room's shape changes so much that
    // neither rule matches, the test fails here.
    ASSERT_TRUE(ceiling && backWall);
    // The point where the ceiling's underside meets the near face of the back wall, straight ahead
    // of the camera from side to side.
    const Engine::Vec3 corner{camera.position.x, ceiling->min.y, backWall->min.z};
    const std::optional<Engine::Vec2> seen = camera.WorldToScreenPoint(corner, Engine::Vec2{540, 960});
    ASSERT_TRUE(seen.has_value());
    // Projected heights count down from the top of the screen, so a negative one lies above it.
    EXPECT_LT(seen->y, 0.0f) << "the ceiling shows along the top of the office view";
}

/// The parole desk's name board shows the prisoner's number on a clean face: no part of the board stands out in front
/// of the face that the number is written on.
TEST_F(ArtTest, NothingOfTheParoleNameBoardStandsBeforeItsFace)
{
    const Engine::GameObject* desk =
        Keep(Engine::Assets::Load<Engine::Template>("Templates/Sets/ParoleDesk")->Instantiate());
    const Engine::GameObject* board = desk->Find("NameBoard");
    ASSERT_NE(board, nullptr);
    const Engine::GameObject* text = board->Find("Text");
    ASSERT_NE(text, nullptr);
    const auto* renderer = board->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The parts are in the board's own space, and so is the local position of the text below the
    // board, so the two can be compared without any transform.
    const std::vector<Engine::Bounds> parts = PartBounds(*renderer);

    // The face is the front-most part behind the middle of the text; the camera looks at it along +z.
    const Engine::Vec3 written = text->GetTransform().GetLocalPosition();
    // Points into the list of parts, which therefore must not change while the pointer is in use.
    const Engine::Bounds* face = nullptr;
    for (const Engine::Bounds& part : parts) {
        // A part is behind the text if it covers the text's position in x and y and begins at a
        // greater z, further from the camera. A part that begins at exactly the text's depth does
        // not count.
        const bool behind = written.x >= part.min.x && written.x <= part.max.x && written.y >= part.min.y &&
                            written.y <= part.max.y && part.min.z > written.z;
        // Of the parts behind the text, the one with the smallest z is nearest to the camera. With
        // the text at -0.06 and parts that begin at -0.05 and 0, the face is the one at -0.05.
        if (behind && (face == nullptr || part.min.z < face->min.z)) {
            face = &part;
        }
    }
    ASSERT_NE(face, nullptr) << "the number is written on a part of the board";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Engine::Bounds& part = parts[i];
        // The comparisons are strict, so parts that only touch the face's edge do not overlap it.
        // A rim around the face may therefore stand further forward.
        const bool overFace = part.min.x < face->max.x && part.max.x > face->min.x && part.min.y < face->max.y &&
                              part.max.y > face->min.y;
        // The address tells the face from its neighbours, even from one with the same bounds.
        if (&part != face && overFace) {
            // A part may begin at the same depth as the face, but not nearer to the camera.
            EXPECT_GE(part.min.z, face->min.z) << "part " << i << " of the board stands before its face";
        }
    }
}

/// Every state that the people and the dog are asked to play is there, with a motion of its own, and every rig and
/// pose carries the animator that plays them.
TEST_F(ArtTest, EveryStateThePeopleAndTheDogPlayHasItsOwnMotion)
{
    // The game's own constants are used where there are some, so a state renamed there is looked
    // up here under its new name. The remaining states are written out and have to be kept in step
    // by hand.
    std::vector<std::string_view> people(Game::Suspect::IDLE_ANIMS.begin(), Game::Suspect::IDLE_ANIMS.end());
    for (std::string_view state : std::initializer_list<std::string_view>{"Character_Arrested_Innocent",
                                                                          "Character_Arrested_Guilty",
                                                                          "innocentold",
                                                                          "monstermash",
                                                                          "Character_StepBack",
                                                                          "Character_StepBack_Slide",
                                                                          "Character_Peek",
                                                                          "gru",
                                                                          "Character_Idle_Desk",
                                                                          "Walk",
                                                                          "Character_StepFoward",
                                                                          "Character_Arrested_Idle",
                                                                          "Character_Arrested_Innocent_Idle",
                                                                          "CharacterMugshot",
                                                                          "Character_Sad_Innocent",
                                                                          "Character_Angry_Guilty",
                                                                          "Character_Happy",
                                                                          Game::Witness::ANIM_SEATED,
                                                                          Game::Witness::ANIM_WALK_IN,
                                                                          Game::PoliceOfficer::ANIM_AT_DESK,
                                                                          Game::PoliceOfficer::ANIM_IDLE_01,
                                                                          Game::PoliceOfficer::ANIM_IDLE_02,
                                                                          Game::PoliceOfficer::ANIM_STEP_FORWARD,
                                                                          Game::PoliceOfficer::ANIM_STEP_BACK,
                                                                          Game::VIPSceneUnlock::ANIM_POSE}) {
        people.push_back(state);
    }
    const std::vector<std::string_view> dog = {"Arm_Dog|Turn_180_L", "Arm_Dog|Turn_180_R", "Arm_Dog|idle_1",
                                               "Arm_Dog|idle_2",     "Arm_Dog|idle_3",     "DogWalk-Static"};
    // The lists are held by pointer and not copied; both outlive the loop.
    const std::pair<const char*, const std::vector<std::string_view>*> controllers[] = {
        {"Animations/Characters/Person", &people}, {"Animations/Dog/Dog", &dog}};
    for (const auto& [path, states] : controllers) {
        const auto controller = Engine::Assets::Load<Engine::AnimatorController>(path);
        // Motions are told apart by address: two states that use the same loaded clip add one
        // entry.
        std::set<const Engine::AnimationClip*> clips;
        for (std::string_view state : *states) {
            SCOPED_TRACE(std::string(path) + ": " + std::string(state));
            // Only the first layer is searched, so a state that exists in another layer alone
            // counts as missing.
            const auto& layer = controller->GetLayers().front();
            const int found = layer.FindState(state);
            // A negative index means that no state has the name. The test must stop, because the
            // index is used on the next line.
            ASSERT_GE(found, 0);
            const Engine::AnimationClip* clip = layer.states[static_cast<std::size_t>(found)].clip.get();
            ASSERT_NE(clip, nullptr);
            // A clip of no length would be present but show no motion.
            EXPECT_GT(clip->GetLength(), 0.0f);
            clips.insert(clip);
        }
        // The list may name a state more than once, so the clips are compared with the distinct
        // names: 30 entries with 28 different names need 28 clips.
        std::set<std::string_view> distinct(states->begin(), states->end());
        EXPECT_EQ(clips.size(), distinct.size()) << path << ": two states share one motion";
    }
    for (const char* rig :
         {"Templates/Characters/MaleRig", "Templates/Characters/FemaleRig", "Templates/Characters/OfficerMale",
          "Templates/Characters/OfficerFemale", "Templates/Characters/VIPPoseMale",
          "Templates/Characters/VIPPoseFemale", "Templates/Characters/Dog"}) {
        SCOPED_TRACE(rig);
        Engine::GameObject* copy = Engine::Assets::Load<Engine::Template>(rig)->Instantiate();
        // The animator may sit on the root or further down, since the search takes in the
        // children.
        EXPECT_NE(copy->GetComponentInChildren<Engine::Animator>(), nullptr);
        Engine::GameObject::DestroyImmediate(copy);
    }
}

/// Every look of every slot draws something of its own, so that no value shows as an empty slot.
TEST_F(ArtTest, EveryLookHasItsOwnMesh)
{
    for (auto gender : {Game::ConfigEnums::Gender::MALE, Game::ConfigEnums::Gender::FEMALE}) {
        Game::ConfigurableCharacter& rig = MakeRig(gender);
        // Paths from the rig's root to the objects that hold the looks, one child for each look. A
        // slot added to the rig has to be added here to be covered.
        for (const char* slot : {"Spine/Chest/ClothesTop", "Spine/Hips/ClothesBottom", "Spine/Chest/Neck",
                                 "Spine/Chest/Head/Hair", "Spine/Chest/Head/Hats", "Spine/Chest/Head/Glasses",
                                 "Spine/Chest/Head/Noses", "Spine/Chest/Head/Eyebrows", "Spine/Chest/Head/Effects",
                                 "Spine/Chest/Head/Beards", "Spine/Chest/Head/Ponytails"}) {
            // Looks are compared by the path of their mesh, not by its shape: two files with the
            // same content would count as different.
            std::set<std::string> meshes;
            const auto& looks = rig.GetGameObject().Find(slot)->GetChildren();
            for (const auto& look : looks) {
                const auto* renderer = look->GetComponent<Engine::MeshRenderer>();
                // Each look has to carry a renderer itself; one on an object further down does not
                // count. The test stops here, as the mesh is read next.
                ASSERT_NE(renderer, nullptr) << slot << "/" << look->GetName();
                meshes.insert(renderer->GetMesh().GetPath());
            }
            // Ten looks that share one mesh between two of them give nine paths, and the slot
            // fails.
            EXPECT_EQ(meshes.size(), looks.size()) << slot;
        }
    }
}

/// A dressed person of the row: the body, clothes, hair, a hat, glasses and a marked face.
TEST_F(ArtTest, ADressedPersonStaysInItsTriangleBudget)
{
    const fs::path& root = Engine::Paths::AssetsDirectory();
    for (auto gender : {Game::ConfigEnums::Gender::MALE, Game::ConfigEnums::Gender::FEMALE}) {
        const bool female = gender == Game::ConfigEnums::Gender::FEMALE;
        Game::ConfigurableCharacter& rig = MakeRig(gender);
        Engine::GameObject& root_ = rig.GetGameObject();
        // One chosen look for each slot, with the names that differ between the two rigs picked by
        // gender. Slots that are not listed keep the state in which the rig was made.
        const std::map<std::string, std::string> look = {
            {"Spine/Chest/ClothesTop", female ? "SHIRT_FEMALE" : "SHIRT_MALE"},
            {"Spine/Hips/ClothesBottom", female ? "TROUSERS_FEMALE" : "TROUSERS_MALE"},
            {"Spine/Chest/Head/Hair", female ? "LONG_BOB" : "SHORT_MIDDLEPART"},
            {"Spine/Chest/Head/Hats", "CAP"},
            {"Spine/Chest/Head/Glasses", "GLASSESCLASSIC"},
            {"Spine/Chest/Head/Noses", "NOSE_ROUND"},
            {"Spine/Chest/Head/Eyebrows", "EYEBROWS_MED"},
            {"Spine/Chest/Head/Beards", "NONE"},
            {"Spine/Chest/Head/Ponytails", "NONE"},
            {"Spine/Chest/Neck", "NONE"},
            {"Spine/Chest/Head/Effects", "NONE"},
            {"Spine/Chest/RightArm/RightHand/Accessories", "NONE"},
            {"Spine/Chest/Head/Faces/Default", "FRECKLES"},
        };
        for (const auto& [slot, value] : look) {
            for (const auto& child : root_.Find(slot)->GetChildren()) {
                // Turns on the child with the chosen name and turns off its siblings. A name that
                // matches no child leaves the whole slot off, which lowers the total without any
                // other sign, so renamed looks have to be renamed here too.
                child->SetActive(child->GetName() == value);
            }
        }
        std::size_t triangles = 0;
        // Runs after all the slots are set, because the total is meant to hold the chosen looks
        // and not the others on the rig.
        for (const auto* renderer : root_.GetComponentsInChildren<Engine::MeshRenderer>(false)) {
            const std::string& mesh = renderer->GetMesh().GetPath();
            // Counted for each renderer, so a mesh used twice, as for a left and a right side,
            // adds its triangles twice, just as it is drawn.
            triangles += Engine::MeshBuilder::Build(Read(root / (mesh + ".json"))).TriangleCount();
        }
        // The lower bound shows that a person was really put together; without it a rig that draws
        // almost nothing would pass the budget.
        EXPECT_GT(triangles, 1500u);
        // The limit holds for one person with this set of looks. Heavier looks in the same slots
        // are not measured here.
        EXPECT_LT(triangles, 3300u) << (female ? "female" : "male");
    }
}

} // namespace
} // namespace Testing
