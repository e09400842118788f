// Writes contact sheets of every look a person can wear, and pictures of the rooms, for people to look at.

#include "dressing.h"
#include "sheet.h"
#include "station.h"

#include "app/component_types.h"
#include "game/levels/level_data.h"
#include "game/parade/level_visualizer.h"

#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "engine/assets/assets.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/window/window.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>

namespace {

using namespace ContactSheet;
using Engine::GameObject;
using Engine::Json;

// The looks and poses commands open their window at this size, and WriteSheet lays its grid out in
// it, so a picture fills its cell exactly. Change the two together: a larger picture is cropped
// and a smaller one leaves background showing.
constexpr Engine::Vec2i CELL{220, 270};
constexpr Engine::Vec2i CASE_CELL{160, 230};
constexpr Engine::Vec2i PORTRAIT{256, 256};
constexpr Engine::Vec2i SCREEN{540, 960};

// Where a stage's camera stands and how it is turned: pitch, yaw and roll in that order. MakeStage
// copies the numbers into the template unchanged, so they are in the units that templates use.
struct View {
    Engine::Vec3 position;
    Engine::Vec3 rotation;
    float fieldOfView = 30;
};

// Figures stand at the origin and these cameras at negative z, looking along the axis. HEAD stands
// closer and higher than FULL, so the head fills the cell.
const View FULL{{0, 1.12f, -5.4f}, {1, 0, 0}, 26};
const View HEAD{{0, 1.56f, -2.6f}, {2, 0, 0}, 25};
// Moved to the side and turned back towards the figure: atan(1.1 / 2.0) is about 29 degrees, close
// to the yaw of 28. Move the camera and the yaw has to follow.
const View THREE_QUARTER{{-1.1f, 1.5f, -2.0f}, {6, 28, 0}, 26};

/// A camera and the two lights of the game's rooms.
GameObject* MakeStage(const View& view)
{
    // Json::array is spelled out because nlohmann/json turns a bare brace list of pairs that start
    // with a string into an object. The caller owns the stage and has to destroy it before making
    // the next, or two cameras and two sets of lights would share the world.
    const Json stage = {
        {"name", "Stage"},
        {"children",
         Json::array({
             {{"name", "Camera"},
              {"position", {view.position.x, view.position.y, view.position.z}},
              {"rotation", {view.rotation.x, view.rotation.y, view.rotation.z}},
              {"components",
               Json::array({{{"type", "Camera"}, {"m_fieldOfView", view.fieldOfView}, {"m_background", "#BFE0DC"}}})}},
             {{"name", "Key"},
              {"rotation", {40, 25, 0}},
              {"components",
               Json::array({{{"type", "Light"}, {"m_role", 0}, {"m_color", "#FFF1DC"}, {"m_intensity", 1.0}}})}},
             {{"name", "Fill"},
              {"rotation", {20, -140, 0}},
              {"components",
               Json::array({{{"type", "Light"}, {"m_role", 1}, {"m_color", "#BFD4FF"}, {"m_intensity", 0.45}}})}},
         })}};
    return Engine::Template("contact-sheet/stage", std::make_shared<Json>(stage)).Instantiate();
}

// Runs one frame of the whole world and reads the result back, so the picture holds whatever is
// alive at that moment. Callers therefore set up the stage and the figure first, and remove the
// figure before the next picture.
Engine::Image Snap(Engine::Renderer& renderer)
{
    Engine::World::RunFrame(true);
    Engine::Image picture = renderer.ReadScreen();
    return picture;
}

/// Draws a frame into `file` and says what it cost.
void SnapTo(Engine::Renderer& renderer, const std::filesystem::path& file)
{
    // The statistics are those of the last frame, so they are read straight after the snap, before
    // another frame can replace them.
    const Engine::Image picture = Snap(renderer);
    const Engine::RenderStats stats = Engine::Graphics::LastFrameStats();
    picture.SavePng(file);
    std::printf("%s: %d triangles, %d draw calls\n", file.c_str(), stats.triangles, stats.drawCalls);
}

// A label and a recipe for its figure. The figure is built only when its turn comes, so a sheet of
// hundreds of cells never has more than one of them in front of the camera.
struct Cell {
    std::string label;
    std::function<GameObject*()> make;
};

// Takes one picture a cell under a single stage, filling the grid row by row in the order of
// `cells`. Callers choose `columns` to match how their loops nest, so that a row or a column of
// the sheet has a meaning.
void WriteSheet(Engine::Renderer& renderer, const std::filesystem::path& file, const std::string& title,
                const View& view, const std::vector<Cell>& cells, int columns)
{
    GameObject* stage = MakeStage(view);
    ContactSheet::Sheet sheet(title, CELL, columns, static_cast<int>(cells.size()));
    int triangles = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        GameObject* figure = cells[i].make();
        sheet.Place(static_cast<int>(i), Snap(renderer), cells[i].label);
        // Keeps the heaviest cell rather than a sum, so the printed number tells what the
        // costliest single look takes to draw, stage included.
        triangles = std::max(triangles, Engine::Graphics::LastFrameStats().triangles);
        GameObject::Destroy(figure);
    }
    GameObject::Destroy(stage);
    // One more frame, not read back, runs between the last Destroy and whatever the next sheet
    // builds.
    Engine::World::RunFrame(false);
    sheet.Save(file);
    std::printf("%s: %zu looks, at most %d triangles a cell\n", file.c_str(), cells.size(), triangles);
}

// One cell for each child of the slot parent, the male rig's first and then the female rig's. Each
// look names just this one slot; the rest of the figure is the base look that Dress gives it.
std::vector<Cell> SlotCells(const std::string& parent, bool male, bool female, const Colours& colours = {})
{
    std::vector<Cell> cells;
    for (bool isFemale : {false, true}) {
        if ((isFemale && !female) || (!isFemale && !male)) {
            continue;
        }
        for (const std::string& value : ChildNames(isFemale, parent)) {
            // The rig is named only when both are on the sheet: SWEATER_MALE becomes "SWEATER_MALE
            // (M)" there, and stays bare on a sheet of one gender.
            const std::string label = (male && female) ? value + (isFemale ? " (F)" : " (M)") : value;
            // Captures by copy, since the recipe runs after this function has returned and its
            // locals are gone.
            cells.push_back({label, [=] { return Dress(isFemale, {{parent, value}}, colours); }});
        }
    }
    return cells;
}

// The names of a folder's entries without their last extension, which is how the assets are named
// elsewhere here. A missing folder throws, and main reports it.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Paths::AssetsDirectory() / folder)) {
        names.push_back(entry.path().stem().string());
    }
    // A directory is listed in no particular order; sorting keeps each name at the same place in
    // the sheet from one run to the next.
    std::sort(names.begin(), names.end());
    return names;
}

/// Tops and bottoms, and every clothing colour on each.
void WriteClothes(Engine::Renderer& renderer, const std::filesystem::path& out)
{
    WriteSheet(renderer, out / "tops.png", "Tops", FULL, SlotCells(TOP, true, true), 6);
    WriteSheet(renderer, out / "bottoms.png", "Bottoms", FULL, SlotCells(BOTTOM, true, true, {.top = "TEAL"}), 5);
    // The top colours come first and the bottom colours follow without a break, so the second
    // group may start in the middle of a row: with 10 colours in 7 columns it starts at index 10,
    // the fourth cell of the second row.
    std::vector<Cell> colours;
    for (const std::string& colour : Names("Materials/Characters/Clothes")) {
        colours.push_back({"top " + colour, [=] {
                               Colours c;
                               c.top = colour;
                               return Dress(false, {{TOP, "SWEATER_MALE"}}, c);
                           }});
    }
    for (const std::string& colour : Names("Materials/Characters/Clothes")) {
        colours.push_back({"bottom " + colour, [=] {
                               Colours c;
                               // The top stays grey in all these cells, so only the trousers
                               // differ from one picture to the next.
                               c.top = "GREY";
                               c.bottom = colour;
                               return Dress(true, {{BOTTOM, "TROUSERS_FEMALE"}, {TOP, "TSHIRT_FEMALE"}}, c);
                           }});
    }
    WriteSheet(renderer, out / "clothing-colours.png", "Clothing colours", FULL, colours, 7);
}

/// Hair styles and colours, hats, and every hair style under every hat.
void WriteHair(Engine::Renderer& renderer, const std::filesystem::path& out)
{
    WriteSheet(renderer, out / "hair.png", "Hair styles", HEAD, SlotCells(HAIR, true, true), 5);
    std::vector<Cell> hairColours;
    for (const std::string& colour : Names("Materials/Characters/Hair")) {
        hairColours.push_back({colour, [=] {
                                   Colours c;
                                   c.hair = colour;
                                   return Dress(false,
                                                {{HAIR, "SHORT_TINTIN"},
                                                 {BROWS, "EYEBROWS_THICK"},
                                                 {"Spine/Chest/Head/Beards", "BEARD_MOUSTACHE"}},
                                                c);
                               }});
    }
    WriteSheet(renderer, out / "hair-colours.png", "Hair colours", HEAD, hairColours, 6);
    WriteSheet(renderer, out / "hats.png", "Hats", HEAD, SlotCells("Spine/Chest/Head/Hats", true, false), 6);
    // Every hair style under every hat, as a random look may put them together.
    for (bool female : {false, true}) {
        const std::vector<std::string> hats = ChildNames(female, "Spine/Chest/Head/Hats");
        // Hats are the inner loop and their number is the column count, so each row is a hair
        // style and each column a hat. With 5 hats, the third style under the fourth hat is index
        // 2 * 5 + 3 = 13. Swap the loops and the grid loses that order.
        std::vector<Cell> worn;
        for (const std::string& hair : ChildNames(female, HAIR)) {
            for (const std::string& hat : hats) {
                worn.push_back({hair + " " + hat, [=] {
                                    return Dress(female, {{HAIR, hair}, {"Spine/Chest/Head/Hats", hat}}, {});
                                }});
            }
        }
        WriteSheet(renderer, out / (female ? "hats-on-hair-female.png" : "hats-on-hair-male.png"),
                   female ? "Hats on every hair style (F)" : "Hats on every hair style (M)", HEAD, worn,
                   static_cast<int>(hats.size()));
    }
}

/// Glasses, noses, eyebrows, beards, ponytails and the faces in each expression.
void WriteHeads(Engine::Renderer& renderer, const std::filesystem::path& out)
{
    WriteSheet(renderer, out / "glasses.png", "Glasses", HEAD, SlotCells("Spine/Chest/Head/Glasses", true, false), 6);
    // Every pair of glasses over every eyebrow style, under a hair style that leaves the brows clear.
    const std::vector<std::string> glasses = ChildNames(false, "Spine/Chest/Head/Glasses");
    // Laid out like the hats: a row for each eyebrow style, a column for each pair of glasses,
    // which holds only while glasses are the inner loop and give the column count.
    std::vector<Cell> browsBehind;
    for (const std::string& brows : ChildNames(false, BROWS)) {
        for (const std::string& pair : glasses) {
            browsBehind.push_back(
                {brows + " " + pair, [=] {
                     return Dress(false, {{HAIR, "SHORT_HOCKEY"}, {BROWS, brows}, {"Spine/Chest/Head/Glasses", pair}},
                                  {});
                 }});
        }
    }
    WriteSheet(renderer, out / "glasses-on-brows.png", "Glasses over every eyebrow style", HEAD, browsBehind,
               static_cast<int>(glasses.size()));
    // Four slots share one sheet, appended one after another. The ponytails come from the female
    // rig and the rest from the male one; as each call asks for one gender, no label carries a
    // mark.
    std::vector<Cell> head = SlotCells("Spine/Chest/Head/Noses", true, false);
    for (Cell& cell : SlotCells(BROWS, true, false)) {
        head.push_back(cell);
    }
    for (Cell& cell : SlotCells("Spine/Chest/Head/Beards", true, false)) {
        head.push_back(cell);
    }
    for (Cell& cell : SlotCells("Spine/Chest/Head/Ponytails", false, true)) {
        head.push_back(cell);
    }
    WriteSheet(renderer, out / "noses-brows-beards-ponytails.png", "Noses, eyebrows, beards, ponytails", HEAD, head, 6);
    // The same ponytails again, from beside the head, because the front view looks straight at the
    // face and hides much of what hangs behind it.
    WriteSheet(renderer, out / "ponytails-side.png", "Ponytails from the side", THREE_QUARTER,
               SlotCells("Spine/Chest/Head/Ponytails", false, true), 3);
    std::vector<Cell> faces;
    // The face names are read from the Default expression alone and then looked for under the
    // other four, so a face has to carry the same name under each expression. One that Default
    // lacks does not appear on the sheet.
    for (const std::string& face : ChildNames(false, std::string(FACES) + "/Default")) {
        for (const char* expression : {"Default", "Happy", "Sad", "Surprised", "Angry"}) {
            faces.push_back({face + " " + expression, [=] {
                                 // The length of the face's name picks the rig, which mixes the
                                 // genders yet gives the same result on each run: GRIN has four
                                 // letters, so it goes on the male rig. All five expressions of a
                                 // face share a rig. The expression is given twice, once to choose
                                 // the face in its slot and once to show that expression.
                                 return Dress(face.size() % 2 == 1, {{std::string(FACES) + "/" + expression, face}}, {},
                                              expression);
                             }});
        }
    }
    // Five expressions to a face and ten columns put two whole faces on each row.
    WriteSheet(renderer, out / "faces.png", "Faces in five expressions", HEAD, faces, 10);
}

/// Neckwear, effects, the watch, the prisoner's outfit, the skins and the heights.
void WriteRest(Engine::Renderer& renderer, const std::filesystem::path& out)
{
    std::vector<Cell> rest = SlotCells("Spine/Chest/Neck", true, false);
    for (Cell& cell : SlotCells("Spine/Chest/Head/Effects", true, false)) {
        rest.push_back(cell);
    }
    for (Cell& cell : SlotCells("Spine/Chest/RightArm/RightHand/Accessories", true, false)) {
        rest.push_back(cell);
    }
    for (bool female : {false, true}) {
        rest.push_back({female ? "PRISONER (F)" : "PRISONER (M)", [=] {
                            return Dress(female, {{"Spine/PrisonerOutfit", "ON"}}, {});
                        }});
    }
    for (const std::string& skin : Names("Materials/Characters/Skin")) {
        rest.push_back({skin, [=] {
                            Colours c;
                            c.skin = skin;
                            // One skin is shown on the female rig and the others on the male one,
                            // all in the base look.
                            return Dress(skin == "SKIN_02", {}, c);
                        }});
    }
    // A map goes through its keys in alphabetical order, so the cells come out as MEDIUM, SMALL,
    // TALL and not as written here.
    const std::map<std::string, float> heights = {{"SMALL", 0.86f}, {"MEDIUM", 1.0f}, {"TALL", 1.14f}};
    for (const auto& [name, height] : heights) {
        rest.push_back({name, [=, scale = height] {
                            GameObject* rig = Dress(false, {}, {});
                            // The slot paths used here all start at Spine, so scaling it carries
                            // the clothes, the head and what is worn on it along. TALL is 14
                            // percent larger than MEDIUM.
                            rig->Find("Spine")->GetTransform().SetLocalScale(Engine::Vec3{scale});
                            return rig;
                        }});
    }
    WriteSheet(renderer, out / "neck-effects-outfits-heights.png", "Neckwear, effects, watch, outfits, skin, heights",
               FULL, rest, 7);
}

// Writes all the sheets of looks into one folder, which is made first with any parents it lacks; a
// folder that exists is kept and files of the same names are replaced.
void WriteLooks(Engine::Renderer& renderer, const std::filesystem::path& out)
{
    std::filesystem::create_directories(out);
    WriteClothes(renderer, out);
    WriteHair(renderer, out);
    WriteHeads(renderer, out);
    WriteRest(renderer, out);
}

/// The officer of each gender in each outfit: one picture an outfit for the interface, and a sheet of them all.
void WriteOfficers(Engine::Renderer& renderer, const std::filesystem::path& out, Engine::Vec2i size)
{
    std::filesystem::create_directories(out);
    // `size` has to be the size of the window behind `renderer`, since the pictures are taken at
    // the one and laid out at the other; main passes PORTRAIT for both.
    const View portrait{{0, 1.3f, -3.6f}, {2, 0, 0}, 24};
    GameObject* stage = MakeStage(portrait);
    // The pictures are held until the end because the sheet needs their number when it is made,
    // and that is known only after both genders' outfits have been read.
    std::vector<std::pair<std::string, Engine::Image>> pictures;
    for (const char* gender : {"Male", "Female"}) {
        std::vector<std::string> outfits;
        // An officer made only to read the outfit names off its tops. It goes at once with
        // DestroyImmediate, because no frame runs between here and the first officer's picture and
        // it would otherwise risk standing in it.
        GameObject* probe =
            Engine::Assets::Load<Engine::Template>(std::string("Templates/Characters/Officer") + gender)->Instantiate();
        for (const auto& piece : probe->Find("Spine/Chest/OutfitTops")->GetChildren()) {
            outfits.push_back(piece->GetName());
        }
        GameObject::DestroyImmediate(probe);
        for (const std::string& outfit : outfits) {
            GameObject* officer =
                Engine::Assets::Load<Engine::Template>(std::string("Templates/Characters/Officer") + gender)
                    ->Instantiate();
            // One name selects the top, the bottom and the hat, so an outfit has to be called the
            // same under all three parents.
            for (const char* pieces :
                 {"Spine/Chest/OutfitTops", "Spine/Hips/OutfitBottoms", "Spine/Chest/Head/OutfitHats"}) {
                Show(*officer, pieces, outfit);
            }
            Engine::Image picture = Snap(renderer);
            // Compared as std::string so that the text is compared and not the pointers. The name
            // serves as both file name and label, with the gender in it so that the two rigs'
            // pictures do not overwrite each other.
            const std::string name = fmt::format("{}_{}", outfit, gender == std::string("Male") ? "male" : "female");
            picture.SavePng(out / (name + ".png"));
            pictures.emplace_back(name, std::move(picture));
            GameObject::Destroy(officer);
        }
    }
    GameObject::Destroy(stage);
    Engine::World::RunFrame(false);
    ContactSheet::Sheet sheet("Officer outfits", size, 10, static_cast<int>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        sheet.Place(static_cast<int>(i), pictures[i].second, pictures[i].first);
    }
    sheet.Save(out / "contact-sheet.png");
    std::printf("%s: %zu officer pictures\n", out.c_str(), pictures.size());
}

// One picture of a set from a view given by hand. The level matters only for a set with an
// Upgrades child; for others it is ignored, so the same command serves any template. No folder is
// made here for `file`.
void WriteSet(Engine::Renderer& renderer, const std::string& set, const View& view, const std::filesystem::path& file,
              std::optional<int> level)
{
    GameObject* stage = MakeStage(view);
    GameObject* room = Engine::Assets::Load<Engine::Template>(set)->Instantiate();
    if (level && room->Find("Upgrades") != nullptr) {
        ShowOfficeLevel(*room, *level);
    }
    Populate(*room);
    SnapTo(renderer, file);
    GameObject::Destroy(room);
    GameObject::Destroy(stage);
    Engine::World::RunFrame(false);
}

/// The whole station seen through each of its virtual cameras.
void WriteViews(Engine::Renderer& renderer, const std::string& set, const std::filesystem::path& out)
{
    std::filesystem::create_directories(out);
    GameObject* station = Engine::Assets::Load<Engine::Template>(set)->Instantiate();
    Populate(*station);
    // The station is built once and stays for all the views; only the stage is replaced, so that a
    // single camera is present in each picture. The template needs a Cameras child, while
    // GenderChoice may be absent.
    for (const auto& marker : station->Find("Cameras")->GetChildren()) {
        // The two officers of the first start stand in the office only while the gender is being chosen.
        if (GameObject* choice = station->Find("GenderChoice")) {
            choice->SetActive(marker->GetName() == "VirtualCameraChooseGender");
        }
        const Engine::Transform& place = marker->GetTransform();
        // A marker without a virtual camera still gives a view, with a field of view of 45. Its
        // rotation is turned into Euler angles because the stage's template takes angles.
        const auto* lens = marker->GetComponent<Engine::VirtualCamera>();
        const View view{place.GetPosition(), Engine::ToEuler(place.GetRotation()),
                        lens != nullptr ? lens->GetFieldOfView() : 45.0f};
        GameObject* stage = MakeStage(view);
        // The marker's name becomes the file name, so two markers of the same name would leave
        // only the later picture.
        SnapTo(renderer, out / (marker->GetName() + ".png"));
        GameObject::Destroy(stage);
    }
    GameObject::Destroy(station);
    Engine::World::RunFrame(false);
}

/// Every state of the people's animator, seen at the start, the middle and the end of a pass, standing or seated as
/// the state has them: so that a pose is judged in a picture, and nothing pokes through in any of them.
void WritePoses(Engine::Renderer& renderer, const std::filesystem::path& out)
{
    std::filesystem::create_directories(out);
    const auto controller = Engine::Assets::Load<Engine::AnimatorController>("Animations/Characters/Person");
    const View side{{-3.4f, 1.2f, -3.4f}, {4, 45, 0}, 30};
    std::vector<Cell> cells;
    // Only the first layer's states are shown, and the controller needs at least that one layer.
    // Three moments a state in nine columns put three states on each row.
    for (const Engine::AnimatorState& state : controller->GetLayers().front().states) {
        for (float at : {0.0f, 0.5f, 0.999f}) {
            // The last moment stops just short of 1, still inside the pass. Its label rounds 99.9
            // to "100%".
            cells.push_back({fmt::format("{} {:.0f}%", state.name, at * 100), [name = state.name, at] {
                                 Look look = {{HAIR, "SHORT_HOCKEY"}};
                                 for (const char* expression : {"Default", "Happy", "Sad", "Surprised", "Angry"}) {
                                     // The same face is set for every expression, so whichever one
                                     // the pose turns on, the figure wears GRIN.
                                     look[std::string(FACES) + "/" + expression] = "GRIN";
                                 }
                                 // An even length of the state's name picks the female rig:
                                 // Character_Happy has 15 letters and gets the male one. All three
                                 // moments of a state are thus on the same rig.
                                 GameObject* rig = Dress(name.size() % 2 == 0, look, {});
                                 ShowExpression(*rig, "Default");
                                 auto* animator = rig->GetComponent<Engine::Animator>();
                                 // Play sets the state and the moment, and an update of no time
                                 // applies that pose without moving on from it. The expression is
                                 // set before this, so the state has the last word on it.
                                 animator->Play(name, 0, at);
                                 animator->Update(0);
                                 return rig;
                             }});
        }
    }
    WriteSheet(renderer, out / "poses.png", "Poses", side, cells, 9);

    // Everything that follows the legs, in the seated states: a trouser leg bends at the knee with it, a lap or coat
    // tails lie over the thighs.
    const std::vector<std::pair<std::string, Look>> worn = {
        {"trousers (M)", {{BOTTOM, "TROUSERS_MALE"}}},
        {"shorts (M)", {{BOTTOM, "SHORTS_MALE"}}},
        {"coat (M)", {{TOP, "COAT_MALE"}}},
        {"prisoner (M)", {{"Spine/PrisonerOutfit", "ON"}}},
        {"skirt (F)", {{BOTTOM, "SKIRT_FEMALE"}}},
        {"coat (F)", {{TOP, "COAT_FEMALE"}, {BOTTOM, "SKIRT_FEMALE"}}},
    };
    // States are the outer loop and the clothes give the column count, so each row is a state and
    // each column an outfit. The men's coat in the third state is index 2 * 6 + 2 = 14.
    std::vector<Cell> seated;
    for (const char* state : {"Character_Idle_Chair_Interviewee", "Character_Idle_Chair_Cop", "Character_Happy"}) {
        for (const auto& [label, clothes] : worn) {
            seated.push_back({fmt::format("{} {}", state, label), [state, clothes] {
                                  Look look = clothes;
                                  look[HAIR] = "SHORT_HOCKEY";
                                  for (const char* expression : {"Default", "Happy", "Sad", "Surprised", "Angry"}) {
                                      look[std::string(FACES) + "/" + expression] = "GRIN";
                                  }
                                  // The rig follows from the first garment's name: COAT_MALE does
                                  // not end in FEMALE, SKIRT_FEMALE does. It reads `clothes` and
                                  // not `look`, where the added faces would sort before the skirt
                                  // and GRIN would pick the male rig. An entry of `worn` therefore
                                  // needs at least one garment.
                                  GameObject* rig = Dress(clothes.begin()->first != "Spine/PrisonerOutfit" &&
                                                              clothes.begin()->second.ends_with("FEMALE"),
                                                          look, {});
                                  auto* animator = rig->GetComponent<Engine::Animator>();
                                  animator->Play(state, 0, 0.5f);
                                  animator->Update(0);
                                  return rig;
                              }});
        }
    }
    WriteSheet(renderer, out / "seated.png", "Seated, in what follows the legs", side, seated,
               static_cast<int>(worn.size()));
}

/// Every case as the parade builds it: a row of the sheet a case, its people in row order, the culprit marked; the
/// statements go beside it in a text file, so that a case can be solved from the two alone.
void WriteCases(Engine::Renderer& renderer, const std::filesystem::path& out)
{
    std::filesystem::create_directories(out);
    constexpr int COLUMNS = 7;
    const std::vector<std::string> cases = Names("LevelData");
    // Each case takes a whole row, however few people it has, so the count is rows times columns
    // and not the number of people.
    ContactSheet::Sheet sheet("Cases", CASE_CELL, COLUMNS, static_cast<int>(cases.size()) * COLUMNS);
    std::FILE* text = std::fopen((out / "cases.txt").c_str(), "w");
    // The visualizer refers to the material selector by its name, so "Materials" has to read the
    // same in both places.
    const Json holder = {
        {"name", "Cases"},
        {"children",
         Json::array({{{"template", "Templates/Characters/MaterialSelector"}, {"name", "Materials"}},
                      {{"name", "Row"},
                       {"components", Json::array({{{"type", "LevelVisualizer"},
                                                    {"m_materialSelector", "Materials"},
                                                    {"m_maleTemplate", "Templates/Characters/MaleRig"},
                                                    {"m_femaleTemplate", "Templates/Characters/FemaleRig"}}})}}})}};
    GameObject* room = Engine::Template("contact-sheet/cases", std::make_shared<Json>(holder)).Instantiate();
    auto* visualizer = room->Find("Row")->GetComponent<Game::LevelVisualizer>();
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto level = Engine::Assets::Load<Game::LevelData>("LevelData/" + cases[c]);
        // One visualizer serves all the cases. The level goes in first, since Generate takes no
        // argument and builds from what has been set.
        visualizer->SetLevel(level);
        visualizer->Generate();
        const int innocents = static_cast<int>(level->males.size() + level->females.size());
        // A position past the end means the last place: with 4 innocents, position 9 becomes 4,
        // written as "culprit at 5 of 5". Positions count from 0 in the data and from 1 in the
        // text and labels.
        const int culprit = std::min(level->insertGuiltyAtPosition, innocents);
        std::fprintf(text, "%s (culprit at %d of %d)\n", cases[c].c_str(), culprit + 1, innocents + 1);
        for (const std::string& clue : level->m_drawingClues) {
            std::fprintf(text, "  - %s\n", clue.c_str());
        }
        // Up to and including `innocents`, as the culprit makes one more person than that. People
        // past the seventh get no picture, though the text still counts them.
        for (int i = 0; i <= innocents && i < COLUMNS; ++i) {
            // The row runs from x = 0 towards negative x, and a fresh stage follows it one spacing
            // at a time while the people stay where they are.
            const float x = -Game::LevelVisualizer::SPACING * static_cast<float>(i);
            GameObject* stage = MakeStage({{x, 1.1f, -4.6f}, {2, 0, 0}, 30});
            const std::string label = fmt::format("{} #{}{}", cases[c], i + 1, i == culprit ? " CULPRIT" : "");
            // The third case's fourth person goes to 2 * 7 + 3 = 17, and a short case leaves the
            // rest of its row empty instead of pulling the next case up.
            sheet.Place(static_cast<int>(c) * COLUMNS + i, Snap(renderer), label);
            GameObject::Destroy(stage);
        }
    }
    std::fclose(text);
    GameObject::Destroy(room);
    Engine::World::RunFrame(false);
    sheet.Save(out / "cases.png");
    std::printf("%s: %zu cases\n", (out / "cases.png").c_str(), cases.size());
}

/// Runs `draw` with a renderer on an offscreen window of the size, installed as the engine's graphics.
void Offscreen(Engine::Vec2i size, const std::function<void(Engine::Renderer&)>& draw)
{
    // The renderer is made after the window whose size it takes, and goes before it. It is
    // uninstalled while it still exists, so the engine is not left holding a dead one; anything
    // that draws has to happen inside `draw`.
    Engine::Window window({.size = size, .offscreen = true});
    Engine::Renderer renderer(window.DrawableSize());
    Engine::Graphics::Install(renderer);
    draw(renderer);
    Engine::Graphics::Uninstall();
}

// Prints to stderr and returns 2, so that a script can tell a wrong call from work that failed,
// for which main returns 1.
int Usage()
{
    std::fprintf(
        stderr, "usage: quillo-contact-sheet [--assets DIR] looks OUT_DIR\n"
                "       quillo-contact-sheet [--assets DIR] officers OUT_DIR\n"
                "       quillo-contact-sheet [--assets DIR] poses OUT_DIR\n"
                "       quillo-contact-sheet [--assets DIR] cases OUT_DIR\n"
                "       quillo-contact-sheet [--assets DIR] views TEMPLATE OUT_DIR\n"
                "       quillo-contact-sheet [--assets DIR] set TEMPLATE X Y Z PITCH YAW FOV OUT.png [OFFICE_LEVEL]\n");
    return 2;
}

} // namespace

// Reads an optional assets folder, then one command whose number of arguments has to match
// exactly; anything else prints the usage.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // The default lies beside the folder of the program itself, whatever the current folder is:
    // /opt/x/bin/tool gives /opt/x/assets.
    std::filesystem::path assets = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
    if (args.size() >= 2 && args[0] == "--assets") {
        assets = args[1];
        // Both words are removed so that the checks below count from the command. The option is
        // recognised only in front of it.
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        return Usage();
    }
    try {
        // The folder and the component types have to be in place before any command runs, because
        // all of them load templates and build components from the type names in them.
        Engine::Paths::SetAssetsDirectory(assets);
        ZRCore::RegisterComponentTypes();
        if (args[0] == "looks" && args.size() == 2) {
            Offscreen(CELL, [&](Engine::Renderer& renderer) { WriteLooks(renderer, args[1]); });
        } else if (args[0] == "cases" && args.size() == 2) {
            Offscreen(CASE_CELL, [&](Engine::Renderer& renderer) { WriteCases(renderer, args[1]); });
        } else if (args[0] == "poses" && args.size() == 2) {
            Offscreen(CELL, [&](Engine::Renderer& renderer) { WritePoses(renderer, args[1]); });
        } else if (args[0] == "views" && args.size() == 3) {
            Offscreen(SCREEN, [&](Engine::Renderer& renderer) { WriteViews(renderer, args[1], args[2]); });
        } else if (args[0] == "officers" && args.size() == 2) {
            Offscreen(PORTRAIT, [&](Engine::Renderer& renderer) { WriteOfficers(renderer, args[1], PORTRAIT); });
        } else if (args[0] == "set" && (args.size() == 9 || args.size() == 10)) {
            // The roll is always 0. A word that is not a number makes stof throw, which ends in
            // the message below and a return of 1.
            const View view{{std::stof(args[2]), std::stof(args[3]), std::stof(args[4])},
                            {std::stof(args[5]), std::stof(args[6]), 0},
                            std::stof(args[7])};
            const std::optional<int> level = args.size() == 10 ? std::optional<int>(std::stoi(args[9])) : std::nullopt;
            Offscreen(SCREEN, [&](Engine::Renderer& renderer) { WriteSet(renderer, args[1], view, args[8], level); });
        } else {
            return Usage();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillo-contact-sheet: %s\n", error.what());
        return 1;
    }
    return 0;
}
