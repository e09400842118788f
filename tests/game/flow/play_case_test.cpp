#include "game/flow/play_fixture.h"

#include "game/extras/office_upgrades.h"
#include "game/flow/money.h"
#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/levels/game_buckets.h"
#include "game/levels/level_manager.h"
#include "game/outcomes/parole.h"
#include "game/parade/suspect_manager.h"

#include "gameplay/settings/kit_settings.h"

#include "core/facade/ostrel.h"
#include "platform/services.h"
#include "standins/device_standins.h"

#include "engine/cameras/virtual_camera.h"
#include "engine/graphics/camera_component.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Game::BucketGameplay;
using Testing::PlayCase;
using ZRCore::Ostrel;

TEST_F(PlayCase, AWrongArrestPaysNothingAndTheReplayedCaseIsWonAndPaidOnce)
{
    OpenFirstCase();
    EXPECT_FALSE(Ostrel::GetBool(BucketGameplay::OFFICER_GENDER, true)) << "him is saved as false";
    ASSERT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J01");

    const auto canvasWidth = [this] { return CanvasPoint(1, 0).x - CanvasPoint(0, 0).x; };
    const auto sparkling = [] {
        for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
            if (Engine::GameObject* sparkles = root->Find("LevelCompleteScreen/Safe/Success/Sparkles")) {
                return sparkles->IsActiveInHierarchy();
            }
        }
        return false;
    };
    m_host->Step(3.5);
    const float firstWidth = canvasWidth();
    ASSERT_GT(firstWidth, 300);

    // The first case's culprit stands second in the row: the first suspect is innocent.
    Statements();
    ArrestTheOneInFront();
    EXPECT_TRUE(Shows("Failure/Stamp/Text"));
    EXPECT_EQ(Game::Money::GetPending(), 0);
    EXPECT_EQ(Game::Money::GetBalance(), 0);
    EXPECT_FALSE(sparkling());
    const Engine::Vec2 replay = Where("PickAgain/Replay");
    Tap(replay);
    Tap(replay);
    m_host->Step(0.5);
    EXPECT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J01") << "the same case is replayed";
    m_host->Step(3.5);
    EXPECT_NEAR(canvasWidth(), firstWidth, 1) << "the replay's notepad comes up at the size of the first";

    Statements();
    SwipeOneAlong();
    ASSERT_TRUE(Shows("ChooseGuilty/Title"));
    Tap(Middle());
    m_host->Step(0.6);
    Tap("ChooseGuilty/Arrest");
    m_host->Step(1);
    EXPECT_FALSE(Shows("ChooseGuilty/Title")) << "the parade's words go with the arrest";
    EXPECT_FALSE(Shows("ChooseGuilty/Hint"));
    m_host->Step(1.5);
    ASSERT_TRUE(Shows("Success/Stamp"));
    EXPECT_EQ(Game::Money::GetPending(), 100) << "startingReward + scalingReward x 0";
    m_host->Step(3);
    EXPECT_TRUE(sparkling()) << "a won case sparkles round its stamp";
    const Engine::Vec2 collect = Where("Success/Collect");
    Tap(collect);
    Tap(collect);
    m_host->Step(0.5);
    EXPECT_EQ(Game::Money::GetBalance(), 100);
    EXPECT_EQ(Game::Money::GetPending(), 0);
    EXPECT_EQ(Game::Progress::GetCurrentLevel(), 1);
    EXPECT_EQ(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST), std::vector<std::string>{"J01"});
    EXPECT_TRUE(Ostrel::GetBool(BucketGameplay::LEVEL_COMPLETED, false, ZRCore::SaveData::SubKey("J01")));

    m_host->Step(6);
    m_host->Step(4); // the progress reward fills its bar and closes itself
    ASSERT_TRUE(Shows("StartScreen/Safe/Play")) << "the jail hands back to the office";
    EXPECT_EQ(Game::Money::GetBalance(), 100);

    // The next case comes from the choice of three; a second file pressed at once starts nothing more.
    Tap("Safe/Play");
    m_host->Step(0.5);
    const Engine::Vec2 second = Where("PickCase/File1");
    Tap("PickCase/File0");
    Tap(second);
    ASSERT_NE(Game::LevelManager::Instance()->GetCurrentLevel(), nullptr);
    EXPECT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J02");
}

TEST_F(PlayCase, TheMotorAnswersTapsLightlyChoicesAndAWrongVerdictFirmlyAndAWonCaseWithABurst)
{
    auto* motor = static_cast<Standins::HapticsStandIn*>(Platform::GetServices().haptics);
    ASSERT_NE(motor, nullptr);
    constexpr int LIGHT = 1;
    constexpr int MEDIUM = 2;
    constexpr int HEAVY = 3;
    const auto count = [motor](std::size_t from, int type) {
        return std::count(motor->m_pulses.begin() + static_cast<std::ptrdiff_t>(from), motor->m_pulses.end(), type);
    };
    OpenFirstCase();
    m_host->Step(3.5);
    std::size_t from = motor->m_pulses.size();
    Statements();
    EXPECT_GE(count(from, LIGHT), 2 + 2) << "each statement's next button and each sketch's strokes";
    from = motor->m_pulses.size();
    ArrestTheOneInFront(); // the first case's first suspect is innocent
    ASSERT_TRUE(Shows("Failure/Stamp/Text"));
    EXPECT_GE(count(from, LIGHT), 1) << "the suspect stepping forward";
    EXPECT_EQ(count(from, MEDIUM), 3) << "the choice, the arrest and the wrong verdict";

    Tap("PickAgain/Replay");
    m_host->Step(4);
    from = motor->m_pulses.size();
    HearEveryStatement();
    ASSERT_NO_FATAL_FAILURE(ArrestTheCulpritAndCollect());
    EXPECT_GE(count(from, MEDIUM), 2 + 15) << "the choice and the arrest, then a burst for the won case";
    EXPECT_EQ(count(from, HEAVY), 1) << "the right verdict";
}

TEST_F(PlayCase, BackClosesTheOpenPopUpAndTheCaseChoice)
{
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    DeclineOffers();

    Tap("Safe/SettingsButton");
    m_host->Step(1);
    ASSERT_TRUE(Shows("PopUp-Settings/Panel/Close"));
    m_host->Back();
    m_host->Step(1);
    EXPECT_FALSE(Shows("PopUp-Settings")) << "the device's back closes the pop-up";
    EXPECT_TRUE(Shows("StartScreen/Safe/Play"));

    Tap("Safe/Play");
    m_host->Step(0.5);
    ASSERT_TRUE(Shows("PickCase/File0"));
    m_host->Back();
    m_host->Step(0.5);
    EXPECT_FALSE(Shows("PickCase/File0")) << "and the case choice";
    EXPECT_TRUE(Shows("StartScreen/Safe/Play"));
}

/// The first case won as the fourth completion, which the shipped settings follow with a parole case whose prisoner
/// should stay in jail.
class Parole : public PlayCase {
protected:
    void WinTheFourthCase()
    {
        OpenFirstCase();
        Statements();
        SwipeOneAlong();
        ArrestTheOneInFront();
        ASSERT_TRUE(Shows("Success/Stamp"));
        Ostrel::SetInt(BucketGameplay::PAROLE_LEVELS, 3); // three cases won already
        m_host->Step(3);
        Tap("Success/Collect");
        m_host->Step(0.5);
        EXPECT_EQ(Game::Money::GetBalance(), m_caseReward);
        m_host->Step(5 + 4 + 2.5); // the jail, the progress reward, the walk to the parole desk
    }
    std::string Shown(const std::string& suffix)
    {
        for (const Desktop::LookItem& item : m_host->Look()) {
            if (item.path.ends_with(suffix)) {
                return item.text;
            }
        }
        return "";
    }
    /// What the first case pays.
    std::int64_t m_caseReward = 100;
};

TEST_F(Parole, TheFourthCaseBringsAParoleCaseWhoseRightCallPaysOnce)
{
    WinTheFourthCase();
    ASSERT_TRUE(Shows("Folder/Paper/Case")) << "the jail hands over to the parole desk";
    EXPECT_TRUE(Game::LevelManager::Instance()->CompletedLevels().empty())
        << "the prisoner is out of the jail while judged";
    EXPECT_EQ(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST), std::vector<std::string>{"J01"})
        << "but stays stored until the decision";
    const Engine::GameObject* witness = Engine::Scenes::FindInLoaded("Witness");
    ASSERT_NE(witness, nullptr);
    EXPECT_FALSE(witness->IsActiveSelf()) << "the witness has gone home";
    m_host->Shot((m_data / "parole.png").string());
    // The fourth completion's prisoner should stay: keeping them is right and pays half the last reward.
    const Engine::Vec2 keep = Where("Folder/Keep");
    Tap(keep);
    // The folder's stamp comes down on the paper under the statements, not over them.
    m_host->Step(0.25);
    const auto rectOf = [](const std::string& path) {
        const Engine::GameObject* object =
            Engine::Scenes::FindInLoaded("UICanvas/ParoleWidget/Safe/Folder/Paper/" + path);
        return object != nullptr ? object->GetComponent<Engine::RectTransform>()->GetScreenRect() : Engine::Rect{};
    };
    ASSERT_FALSE(rectOf("Stamp").IsEmpty());
    for (const char* statement : {"Statement0", "Statement1", "Statement2"}) {
        EXPECT_TRUE(rectOf("Stamp").Intersection(rectOf(statement)).IsEmpty()) << "the stamp covers " << statement;
    }
    Tap(Where("Folder/Release"));
    m_host->Step(6);
    ASSERT_TRUE(Shows("Result/Claim"));
    EXPECT_EQ(Shown("Card/Money"), "+$50");
    EXPECT_FALSE(Shows("Card/Mult")) << "a badge without a subscription";
    const Engine::Vec2 claim = Where("Result/Claim");
    Tap(claim);
    Tap(claim);
    m_host->Step(1);
    EXPECT_EQ(Game::Money::GetBalance(), 150);
    EXPECT_EQ(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST), std::vector<std::string>{"J01"})
        << "kept in jail";
    EXPECT_EQ(Ostrel::GetInt(BucketGameplay::PAROLE_LEVELS, -1), 4);
    // The second tap fell through to the office's play button, where the case choice now shows.
    EXPECT_TRUE(Shows("StartScreen/Safe/PickCase/File0"));
}

using Testing::PlayCase;

/// The name of the virtual camera that drives the view now.
std::string View()
{
    const Engine::VirtualCamera* best = Engine::VirtualCamera::FindBest();
    if (best == nullptr) {
        return "none";
    }
    const Engine::GameObject& object = best->GetGameObject();
    return object.GetName() == "Lens" ? object.GetParent()->GetName() : object.GetName();
}

TEST_F(PlayCase, TheCameraTransitionsMoveTheViewAndTheOfficeTakesItBack)
{
    // The glass in front of the row slides down out of sight as the view reaches the row, and is back at each reset.
    const auto glassHeight = [] {
        Engine::GameObject* glass = Engine::Scenes::FindInLoaded("ParadeRoom/Glass");
        return glass != nullptr ? glass->GetTransform().GetLocalPosition().y : 1.0f;
    };
    OpenFirstCase();
    m_host->Step(1);
    EXPECT_EQ(View(), "CamWitness");
    EXPECT_FLOAT_EQ(glassHeight(), 0);
    Statements();
    EXPECT_EQ(View(), "CamPick") << "the row after the last statement";
    EXPECT_LT(glassHeight(), -15);
    ArrestTheOneInFront();
    EXPECT_EQ(View(), "CamCloseUp") << "the arrested suspect";
    Tap(Where("PickAgain/Replay"));
    m_host->Step(0.5);
    EXPECT_EQ(View(), "CamWitness") << "the replay starts at the witness";
    EXPECT_FLOAT_EQ(glassHeight(), 0);
    Statements();
    EXPECT_EQ(View(), "CamPick") << "the pick transition plays again after its reset";
    SwipeOneAlong();
    ArrestTheOneInFront();
    m_host->Step(3);
    Tap("Success/Collect");
    m_host->Step(1);
    EXPECT_EQ(View(), "CamJail");
    ASSERT_TRUE(WaitFor("StartScreen/Safe/Play"));
    EXPECT_EQ(View(), "CamDesk") << "every transition is released at the office";
}

/// The camera that a virtual camera's pose makes: the player's eye while that view is live.
Engine::Camera CameraAt(const Engine::CameraPose& pose)
{
    Engine::Camera camera;
    camera.position = pose.position;
    camera.rotation = pose.rotation;
    camera.fieldOfView = pose.fieldOfView;
    return camera;
}

/// Where the witness's head shows on the screen, top (with any hat) and chin, in points from the top.
std::pair<float, float> WitnessHeadOnScreen(Engine::Vec2i size)
{
    Engine::GameObject* witness = Engine::Scenes::FindInLoaded("Witness");
    const Engine::VirtualCamera* view = Engine::VirtualCamera::FindBest();
    if (witness == nullptr || view == nullptr) {
        return {-1, -1};
    }
    Engine::GameObject* head = nullptr;
    for (const char* rig : {"Male", "Female"}) {
        Engine::GameObject* person = witness->Find(rig);
        if (person != nullptr && person->IsActiveSelf()) {
            head = person->Find("Spine/Chest/Head");
        }
    }
    if (head == nullptr) {
        return {-1, -1};
    }
    const Engine::CameraPose pose = view->GetPose();
    const Engine::Camera camera = CameraAt(pose);
    // Over the head bone: the skull's crown at 0.6 and the tallest hat at 0.85; the chin lies at the bone.
    const Engine::Vec3 bone = head->GetTransform().GetPosition();
    const Engine::Vec2 screen(size);
    const auto top = camera.WorldToScreenPoint(bone + Engine::Vec3(0, 0.85f, 0), screen);
    const auto chin = camera.WorldToScreenPoint(bone, screen);
    return {top ? top->y : -1, chin ? chin->y : -1};
}

/// How far right the witness's face reaches on the screen, in points: the head's middle, 0.3 over the bone, and its
/// radius of 0.34 towards the screen's right.
float WitnessFaceRightOnScreen(Engine::Vec2i size)
{
    Engine::GameObject* witness = Engine::Scenes::FindInLoaded("Witness");
    const Engine::VirtualCamera* view = Engine::VirtualCamera::FindBest();
    Engine::GameObject* head = nullptr;
    for (const char* rig : {"Male", "Female"}) {
        Engine::GameObject* person = witness != nullptr ? witness->Find(rig) : nullptr;
        if (person != nullptr && person->IsActiveSelf()) {
            head = person->Find("Spine/Chest/Head");
        }
    }
    if (head == nullptr || view == nullptr) {
        return -1;
    }
    const Engine::CameraPose pose = view->GetPose();
    const Engine::Camera camera = CameraAt(pose);
    const Engine::Vec3 edge =
        head->GetTransform().GetPosition() + Engine::Vec3(0, 0.3f, 0) + pose.rotation * Engine::RIGHT * 0.34f;
    const auto seen = camera.WorldToScreenPoint(edge, Engine::Vec2(size));
    return seen ? seen->x : -1;
}

/// How high the witness's tallest hat reaches on the screen, in points from the top: the witness is dressed in it, and
/// the corners of its mesh are seen through the view. -1 without a witness, a view or the hat.
float WitnessTallestHatTopOnScreen(Engine::Vec2i size)
{
    Engine::GameObject* witness = Engine::Scenes::FindInLoaded("Witness");
    const Engine::VirtualCamera* view = Engine::VirtualCamera::FindBest();
    Engine::GameObject* hats = nullptr;
    for (const char* rig : {"Male", "Female"}) {
        Engine::GameObject* person = witness != nullptr ? witness->Find(rig) : nullptr;
        if (person != nullptr && person->IsActiveSelf()) {
            hats = person->Find("Spine/Chest/Head/Hats");
        }
    }
    if (hats == nullptr || view == nullptr) {
        return -1;
    }
    Engine::GameObject* tallest = nullptr;
    for (const auto& hat : hats->GetChildren()) {
        hat->SetActive(hat->GetName() == "WITCHESHAT");
        tallest = hat->GetName() == "WITCHESHAT" ? hat.get() : tallest;
    }
    const auto* renderer = tallest != nullptr ? tallest->GetComponent<Engine::MeshRenderer>() : nullptr;
    const Engine::Mesh* mesh = renderer != nullptr ? renderer->GetMesh().Get() : nullptr;
    if (mesh == nullptr) {
        return -1;
    }
    const Engine::Bounds& bounds = mesh->GetBounds();
    const Engine::Camera camera = CameraAt(view->GetPose());
    float top = static_cast<float>(size.y);
    for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vec3 local((corner & 1) != 0 ? bounds.max.x : bounds.min.x,
                                 (corner & 2) != 0 ? bounds.max.y : bounds.min.y,
                                 (corner & 4) != 0 ? bounds.max.z : bounds.min.z);
        const auto seen = camera.WorldToScreenPoint(tallest->GetTransform().TransformPoint(local), Engine::Vec2(size));
        top = seen ? std::min(top, seen->y) : -1;
    }
    return top;
}

/// The witness's head, hat and all, shows whole between the top of the screen and the notepad.
class WitnessView : public PlayCase {
protected:
    void ExpectWholeHead(const char* what)
    {
        m_host->Step(4);
        ASSERT_EQ(View(), "CamWitness");
        const auto [top, chin] = WitnessHeadOnScreen(m_size);
        EXPECT_GT(top, 0) << what << ": the head goes out of the top of the screen";
        EXPECT_GT(WitnessTallestHatTopOnScreen(m_size), 0)
            << what << ": the tallest hat goes out of the top of the screen";
        EXPECT_LT(chin, CanvasPoint(0, 1).y) << what << ": the face goes under the notepad";
        Engine::GameObject* bubble =
            Engine::Scenes::FindInLoaded("UICanvas/GameScreen/Safe/Cards/StatementCard/Bubble");
        ASSERT_NE(bubble, nullptr);
        EXPECT_LT(WitnessFaceRightOnScreen(m_size), bubble->GetComponent<Engine::RectTransform>()->GetScreenRect().x)
            << what << ": the statement covers the face";
    }
};

class NarrowWitnessView : public WitnessView {
protected:
    void SetUp() override { Start({450, 1000}); }
};

TEST_F(WitnessView, TheFirstTwoWitnessesShowTheirWholeHeads)
{
    OpenFirstCase();
    ExpectWholeHead("the first case");
    WinCase();
    ASSERT_TRUE(WaitUntilPressable("StartScreen/Safe/Play"));
    NextCase();
    ExpectWholeHead("the second case, whose witness would be drawn tall");
}

TEST_F(NarrowWitnessView, TheFirstWitnessShowsTheWholeHead)
{
    OpenFirstCase();
    ExpectWholeHead("the first case at 450x1000");
}

/// A window wider than it is tall: the statements keep to the side of the notepad, where they can be read, and the
/// office's play button keeps to the middle at its own width.
class WideWitnessView : public PlayCase {
protected:
    void SetUp() override { Start({1280, 720}); }
};

TEST_F(WideWitnessView, TheStatementStaysBesideTheNotepadAndThePlayButtonInTheMiddle)
{
    OpenFirstCase();
    WinCase();
    ASSERT_TRUE(WaitUntilPressable("StartScreen/Safe/Play"));
    const Engine::GameObject* play = Engine::Scenes::FindInLoaded("UICanvas/StartScreen/Safe/Play");
    ASSERT_NE(play, nullptr);
    const Engine::Rect button = play->GetComponent<Engine::RectTransform>()->GetScreenRect();
    EXPECT_NEAR(button.x + button.width / 2, 640, 1) << "the play button left the middle";
    EXPECT_LT(button.width, 400) << "the play button stretched across the office";
    NextCase();
    m_host->Step(4);
    const auto screenRect = [](const char* path) {
        Engine::GameObject* object = Engine::Scenes::FindInLoaded(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetComponent<Engine::RectTransform>()->GetScreenRect() : Engine::Rect{};
    };
    const Engine::Rect bubble = screenRect("UICanvas/GameScreen/Safe/Cards/StatementCard/Bubble");
    for (const char* part : {"UICanvas/GameScreen/Safe/Notepad/Paper", "UICanvas/GameScreen/Safe/Notepad/Toolbar",
                             "UICanvas/GameScreen/Safe/Notepad/HeightGender"}) {
        EXPECT_TRUE(bubble.Intersection(screenRect(part)).IsEmpty()) << "the statement runs under " << part;
    }
}

/// Where the top of a person's tallest hat shows through the view, in points from the top: 0.85 of the head's own
/// height above the head bone, whatever the person's size (the crown of the skull is at 0.64).
float HatTopOnScreen(const Game::Suspect& person, Engine::Vec2i size, float above = 0.85f)
{
    const Engine::VirtualCamera* view = Engine::VirtualCamera::FindBest();
    Engine::GameObject* head = person.GetActiveCharacter()->GetGameObject().Find("Spine/Chest/Head");
    if (view == nullptr || head == nullptr) {
        return -1;
    }
    const Engine::CameraPose pose = view->GetPose();
    const Engine::Camera camera = CameraAt(pose);
    const Engine::Vec3 top =
        head->GetTransform().GetPosition() + Engine::Vec3(0, above * head->GetTransform().GetLossyScale().y, 0);
    const auto seen = camera.WorldToScreenPoint(top, Engine::Vec2(size));
    return seen ? seen->y : -1;
}

/// The culprit of the second case, who is tall, keeps clear of the texts over the row, the close-up and the verdict.
class CloseUpView : public PlayCase {
protected:
    void ExpectHeadUnderTheTexts()
    {
        OpenFirstCase();
        WinCase();
        ASSERT_TRUE(WaitUntilPressable("StartScreen/Safe/Play"));
        NextCase();
        HearEveryStatement();
        ASSERT_EQ(Game::LevelManager::Instance()->GetCurrentLevel()->GetId(), "J02");
        for (int i = CulpritIndex(); i > 0; --i) {
            SwipeOneAlong();
        }
        // The lower edge of a panel of the interface, in points from the top.
        const auto bottomOf = [this](const std::string& path) {
            Engine::GameObject* panel = Engine::Scenes::FindInLoaded(path);
            const auto* rect = panel != nullptr ? panel->GetComponent<Engine::RectTransform>() : nullptr;
            EXPECT_NE(rect, nullptr) << path;
            return rect != nullptr ? static_cast<float>(m_size.y) - rect->GetScreenRect().y : 0.0f;
        };
        const Game::Suspect* culprit = Row()->Solution();
        ASSERT_NE(culprit, nullptr);
        ASSERT_EQ(culprit->GetActiveCharacter()->GetHeightState(), "Spine_Tall");
        Tap(Middle());
        m_host->Step(0.6);
        // Stepped forward, nearer the camera, the head stays under the question and clear of the hint under it.
        EXPECT_GT(HatTopOnScreen(*culprit, m_size),
                  bottomOf("UICanvas/GameScreen/Safe/ChooseGuilty/Hint") + 0.01f * static_cast<float>(m_size.y))
            << "stepped forward, the head touches the hint";
        Tap("ChooseGuilty/Arrest");
        ASSERT_EQ(Row()->Arrested(), culprit);
        // The view has settled on the culprit, under the question that is still asked.
        m_host->Step(1.5);
        ASSERT_EQ(View(), "CamCloseUp");
        EXPECT_GT(HatTopOnScreen(*culprit, m_size), bottomOf("UICanvas/GameScreen/Safe/ChooseGuilty/Hint"))
            << "the head is in the title";
        // And the verdict is stamped over the head, not on it.
        m_host->Step(1);
        ASSERT_TRUE(Shows("Success/Stamp"));
        EXPECT_GT(HatTopOnScreen(*culprit, m_size), bottomOf("UICanvas/LevelCompleteScreen/Safe/Success/Stamp"))
            << "the stamp is on the head";
    }
};

class NarrowCloseUpView : public CloseUpView {
protected:
    void SetUp() override { Start({450, 1000}); }
};

TEST_F(CloseUpView, ATallCulpritStaysUnderTheTexts)
{
    ExpectHeadUnderTheTexts();
}

TEST_F(NarrowCloseUpView, ATallCulpritStaysUnderTheTexts)
{
    ExpectHeadUnderTheTexts();
}

// Each officer of the first choice steps towards the camera when picked, and stays whole in the picture, cap and all,
// with the shoes clear of the buttons under them.
TEST_F(PlayCase, ThePickedOfficerStaysInThePicture)
{
    for (const char* pick : {"Safe/Him", "Safe/Her"}) {
        Tap(pick);
        m_host->Step(1);
        ASSERT_EQ(View(), "CamChooseGender");
        const Engine::CameraPose pose = Engine::VirtualCamera::FindBest()->GetPose();
        const Engine::Camera camera = CameraAt(pose);
        const std::string model =
            pick == std::string("Safe/Him") ? "ChooseGender/MaleModel" : "ChooseGender/FemaleModel";
        Engine::GameObject* head = Engine::Scenes::FindInLoaded(model + "/Rig/Spine/Chest/Head");
        ASSERT_NE(head, nullptr) << model;
        // The head's middle, 0.3 above the bone, and the cap's brim 0.45 to either side of it.
        const Engine::Vec3 middle = head->GetTransform().TransformPoint({0, 0.3f, 0});
        const Engine::Vec3 side = pose.rotation * Engine::RIGHT * (0.45f * head->GetTransform().GetLossyScale().x);
        for (const Engine::Vec3& edge : {middle - side, middle + side}) {
            const auto seen = camera.WorldToScreenPoint(edge, Engine::Vec2(m_size));
            ASSERT_TRUE(seen.has_value()) << model;
            EXPECT_GT(seen->x, 0) << model << " is cut at the left";
            EXPECT_LT(seen->x, static_cast<float>(m_size.x)) << model << " is cut at the right";
        }
        // The soles, on the floor under the hips and 0.1 towards the camera at the toes, stay over the buttons.
        Engine::GameObject* hips = Engine::Scenes::FindInLoaded(model + "/Rig/Spine/Hips");
        ASSERT_NE(hips, nullptr) << model;
        Engine::Vec3 toes = hips->GetTransform().GetPosition();
        toes.y = Engine::Scenes::FindInLoaded(model)->GetTransform().GetPosition().y;
        toes -= pose.rotation * Engine::FORWARD * 0.1f;
        const auto soles = camera.WorldToScreenPoint(toes, Engine::Vec2(m_size));
        ASSERT_TRUE(soles.has_value()) << model;
        const Engine::Rect button = Engine::Scenes::FindInLoaded("UICanvas/ChooseGenderScreen/" + std::string(pick))
                                        ->GetComponent<Engine::RectTransform>()
                                        ->GetScreenRect();
        EXPECT_LT(soles->y,
                  static_cast<float>(m_size.y) - (button.y + button.height) - 0.02f * static_cast<float>(m_size.y))
            << model << "'s shoes touch the buttons";
    }
}

TEST_F(PlayCase, TheShippedSettingsReachTheGameAndPaceItsRewards)
{
    const Game::GameplaySettings settings = Game::Tuning::Gameplay();
    ASSERT_TRUE(settings.present);
    EXPECT_EQ(settings.rewards.startingReward, 100);
    EXPECT_EQ(settings.rewards.scalingReward, 20);
    EXPECT_EQ(settings.rewards.paroleRewardPercentage, 50);
    EXPECT_FLOAT_EQ(settings.gpuDrawingBrushSize, 6.0f / 512) << "the document counts the brush in canvas pixels";
    EXPECT_TRUE(settings.audioEnabled);
    EXPECT_TRUE(settings.pickAgain);

    // The first office level can be paid within three cases, without any multiplier.
    const auto reward = [&](int level) {
        return settings.rewards.startingReward + settings.rewards.scalingReward * level;
    };
    ASSERT_FALSE(Game::ProjectUpgrades::IsAtLevelCap()) << "the office is registered from its settings";
    EXPECT_LE(Game::ProjectUpgrades::GetCost(), reward(0) + reward(1) + reward(2));

    // An outfit every three or four cases: the bar fills by each case's share until it is full.
    const std::optional<ZRGameplay::ProgressRewardOptions> progress = ZRGameplay::KitSettings::ProgressReward();
    ASSERT_TRUE(progress && progress->isEnabled);
    std::vector<int> outfitsAt;
    for (int level = 0, bar = 0; level < 12; ++level) {
        const std::vector<std::int32_t> overrides =
            progress->progressTowardsRewardOverride.value_or(std::vector<std::int32_t>{});
        bar += level < static_cast<int>(overrides.size()) ? overrides[static_cast<std::size_t>(level)]
                                                          : progress->progressTowardsRewardDefault;
        if (bar >= 100) {
            outfitsAt.push_back(level + 1);
            bar = 0;
        }
    }
    EXPECT_EQ(outfitsAt, (std::vector<int>{3, 7, 11}));

    // A parole case every four or five cases, and the sequence starts again after its last.
    Game::ParoleSystem* parole = nullptr;
    for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
        parole = parole != nullptr ? parole : root->GetComponent<Game::ParoleSystem>();
    }
    ASSERT_NE(parole, nullptr);
    std::vector<int> due;
    for (int completion = 1; completion <= 20; ++completion) {
        if (parole->IsParoleLevel()) {
            due.push_back(completion);
        }
    }
    EXPECT_EQ(due, (std::vector<int>{4, 9, 14, 18})) << "one completion count after another";
}

// The booth's camera looks each prisoner in the face, whatever their height, build or hat.
TEST_F(Parole, TheMugshotShowsEveryPrisonerFromTheFront)
{
    WinTheFourthCase();
    ASSERT_TRUE(Shows("Folder/Paper/Case"));
    Game::ParoleSystem* parole = nullptr;
    Engine::GameObject* booth = nullptr;
    for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
        parole = parole != nullptr ? parole : root->GetComponent<Game::ParoleSystem>();
        booth = root->GetName() == "MugshotBooth" ? root : booth;
    }
    ASSERT_NE(parole, nullptr);
    ASSERT_NE(booth, nullptr);
    auto* camera = booth->Find("Camera")->GetComponent<Engine::CameraComponent>();
    Engine::GameObject* spawn = booth->Find("Spawn");
    ASSERT_NE(camera, nullptr);
    const Engine::Vec2 photo{256, 320};

    Game::LevelManager* levels = Game::LevelManager::Instance();
    for (int number = 1; number <= 30; ++number) {
        const std::string id = (number < 10 ? "J0" : "J") + std::to_string(number);
        const Game::LevelManager::Level level = levels->SearchByName(id);
        ASSERT_NE(level, nullptr) << id;
        levels->ReturnPrisonerToJail(level);
        ASSERT_TRUE(parole->StartParoleCase()) << id;
        m_host->Step(0.1);
        ASSERT_EQ(spawn->GetChildCount(), 1) << id << ": one sitter at a time";
        auto* sitter = spawn->GetChildren().front()->GetComponent<Game::Suspect>();
        ASSERT_NE(sitter, nullptr);
        ASSERT_NE(sitter->GetActiveCharacter(), nullptr);
        Engine::GameObject* head = sitter->GetActiveCharacter()->GetHatParent();
        ASSERT_NE(head, nullptr);
        const Engine::Vec3 mount = head->GetTransform().GetPosition();
        const std::optional<Engine::Vec2> seen = camera->GetView().WorldToScreenPoint(mount, photo);
        ASSERT_TRUE(seen.has_value()) << id;
        // The head's hat mount sits under the face: in the lower part of the photo, for short and tall alike, so that
        // the face fills its middle.
        const std::string who = id + " (" + level->m_heightGenderClues.back() + ")";
        EXPECT_NEAR(seen->x, photo.x / 2, photo.x * 0.05) << who;
        EXPECT_GT(seen->y, photo.y * 0.65) << who;
        EXPECT_LT(seen->y, photo.y * 0.85) << who;
    }
}

// The prisoner's reaction is seen whole: the name board on the desk stays under the chin of even a short prisoner.
TEST_F(Parole, TheNameBoardStaysUnderThePrisonersChin)
{
    WinTheFourthCase();
    ASSERT_TRUE(Shows("Folder/Keep"));
    Tap("Folder/Keep");
    m_host->Step(0.9); // the folder has closed, and the view starts to pull back from the desk
    Engine::GameObject* seat = Engine::Scenes::FindInLoaded("ParoleDesk/PrisonerSeat");
    Engine::GameObject* board = Engine::Scenes::FindInLoaded("ParoleDesk/NameBoard/Text");
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(board, nullptr);
    const auto* prisoner = seat->GetComponentInChildren<Game::Suspect>();
    ASSERT_NE(prisoner, nullptr);
    ASSERT_EQ(prisoner->GetActiveCharacter()->GetHeightState(), "Spine_Short") << "the first case's culprit";
    const Engine::CameraPose pose = Engine::VirtualCamera::FindBest()->GetPose();
    const Engine::Camera camera = CameraAt(pose);
    const Engine::Vec2 screen(m_size);
    // The chin lies at the head bone; the board's top edge 0.11 over its text's middle.
    const auto chin = camera.WorldToScreenPoint(
        prisoner->GetActiveCharacter()->GetGameObject().Find("Spine/Chest/Head")->GetTransform().GetPosition(), screen);
    const auto top = camera.WorldToScreenPoint(board->GetTransform().GetPosition() + Engine::Vec3(0, 0.11f, 0), screen);
    ASSERT_TRUE(chin && top);
    EXPECT_LT(chin->y, top->y) << "the board hides the prisoner's mouth";
}

// At the desk the view is framed by the prisoner's height: a tall prisoner's head, hat and all, stays in the picture
// over the folder and while the decision is made, and over the result as large as the desk showed it.
TEST_F(Parole, ATallPrisonersHeadStaysInThePicture)
{
    OpenFirstCase();
    Statements();
    SwipeOneAlong();
    ArrestTheOneInFront();
    Ostrel::SetInt(BucketGameplay::PAROLE_LEVELS, 3);
    m_host->Step(3);
    Tap("Success/Collect");
    m_host->Step(0.5);
    // The oldest in jail is the second case's culprit, who is tall.
    Game::LevelManager* levels = Game::LevelManager::Instance();
    const Game::LevelManager::Level first = levels->GetLevelDataForParole();
    levels->ReturnPrisonerToJail(levels->SearchByName("J02"));
    levels->ReturnPrisonerToJail(first);
    m_host->Step(5 + 4 + 2.5);
    ASSERT_TRUE(Shows("Folder/Keep"));
    Engine::GameObject* seat = Engine::Scenes::FindInLoaded("ParoleDesk/PrisonerSeat");
    ASSERT_NE(seat, nullptr);
    const auto* prisoner = seat->GetComponentInChildren<Game::Suspect>();
    ASSERT_NE(prisoner, nullptr);
    ASSERT_EQ(prisoner->GetActiveCharacter()->GetHeightState(), "Spine_Tall");
    EXPECT_GT(HatTopOnScreen(*prisoner, m_size), 0) << "over the folder";
    // The head's height on the screen, from the chin to the crown of the skull.
    const auto headHeight = [&] {
        return HatTopOnScreen(*prisoner, m_size, 0.0f) - HatTopOnScreen(*prisoner, m_size, 0.64f);
    };
    const float atTheDesk = headHeight();
    Tap("Folder/Keep");
    m_host->Step(0.9);
    EXPECT_GT(HatTopOnScreen(*prisoner, m_size), 0) << "at the decision";
    m_host->Step(5.5);
    ASSERT_TRUE(Shows("Result/Claim"));
    // Over the result the whole hat shows, clear of the top edge, and the face over the card.
    EXPECT_GT(HatTopOnScreen(*prisoner, m_size), 0.02f * static_cast<float>(m_size.y)) << "over the result";
    const Engine::GameObject* card = Engine::Scenes::FindInLoaded("UICanvas/ParoleWidget/Safe/Result/Card");
    ASSERT_NE(card, nullptr);
    const Engine::Rect cardRect = card->GetComponent<Engine::RectTransform>()->GetScreenRect();
    EXPECT_LT(HatTopOnScreen(*prisoner, m_size, 0.0f), static_cast<float>(m_size.y) - (cardRect.y + cardRect.height))
        << "the face is under the result card";
    EXPECT_GT(headHeight(), 0.8f * atTheDesk) << "the result shows the prisoner far smaller than the desk did";
}

// The open folder takes a stamp at every tap on its paper, one at a time, until the decision; the case's end takes
// the ink away.
TEST_F(Parole, TheFolderTakesStampsUntilTheDecision)
{
    WinTheFourthCase();
    ASSERT_TRUE(Shows("Folder/Paper/Case"));
    Engine::GameObject* screen = Engine::Scenes::FindInLoaded("UICanvas/ParoleWidget");
    ASSERT_NE(screen, nullptr);
    const Engine::Ref<Game::ParoleWidget> widget = screen->GetComponent<Game::ParoleWidget>();
    ASSERT_TRUE(widget);
    const Engine::Vec2 paper = Where("Folder/Paper/Case");
    Tap(paper);
    EXPECT_EQ(widget->StampCount(), 1U);
    EXPECT_TRUE(widget->IsStamping());
    Tap(paper + Engine::Vec2(20, 0));
    EXPECT_EQ(widget->StampCount(), 1U) << "not while the last stamp is coming down";
    m_host->Step(0.5);
    Tap(paper + Engine::Vec2(20, 0));
    EXPECT_EQ(widget->StampCount(), 2U) << "as often as the player likes";
    m_host->Step(0.5);
    m_host->Shot((m_data / "parole-stamps.png").string());
    Tap("Folder/Keep");
    EXPECT_EQ(widget->StampCount(), 2U) << "the decision is no stamp";
    m_host->Step(0.5);
    Tap(paper);
    EXPECT_EQ(widget->StampCount(), 2U) << "nor does the folder take any after it";
    m_host->Step(5.5);
    ASSERT_TRUE(Shows("Result/Claim"));
    Tap("Result/Claim");
    EXPECT_TRUE(!widget || widget->StampCount() == 0) << "the ink goes with the case";
}

// A wrong call pays nothing, and its card says what came of it once the prisoner's reaction has played.
TEST_F(Parole, AWrongCallSaysWhatCameOfItAndPaysNothing)
{
    WinTheFourthCase();
    ASSERT_TRUE(Shows("Folder/Release"));
    Tap("Folder/Release");
    // The folder closes (0.5 s and 0.3 s), the view pulls back (0.5 s), and the reaction has 3.5 s to itself.
    m_host->Step(4.7);
    EXPECT_FALSE(Shows("Result/")) << "the result came in over the reaction";
    m_host->Step(0.2);
    EXPECT_TRUE(Shows("Card/Title"));
    EXPECT_FALSE(Shows("Result/Continue")) << "the button comes with the intro, not before the card";
    m_host->Step(1);
    ASSERT_TRUE(Shows("Result/Continue"));
    EXPECT_FALSE(Shows("Result/Claim"));
    EXPECT_EQ(Shown("Card/Title"), "Oh dear...");
    EXPECT_EQ(Shown("Card/Verdict"), "Back to mischief already! No reward this time.");
    Tap("Result/Continue");
    m_host->Step(1);
    EXPECT_EQ(Game::Money::GetBalance(), 100);
    EXPECT_TRUE(Ostrel::GetList<std::string>(BucketGameplay::LEVEL_COMPLETED_LIST).empty()) << "released";
}

/// The same for a subscriber, on a narrow screen: the store remembers the subscription from an earlier run.
class SubscribedParole : public Parole {
protected:
    void SetUp() override
    {
        m_offline = false;
        m_size = {450, 1000};
        m_caseReward = 2000;
        m_data = Testing::MakeTemporaryFolder("quillo-play");
        std::ofstream(m_data / "store_standin.json")
            << R"({"vip_monthly": {"transaction": "standin.1.1", "date": "1"}})";
        Launch();
        ASSERT_TRUE(Shows("ChooseGenderScreen/Safe/Him"));
        Game::GameplaySettings settings = Game::Tuning::Gameplay();
        settings.forcedFTUE = false;
        // A reward as long as a seasoned player's, so that the doubled amount has four figures beside the badge.
        settings.rewards.startingReward = 1000;
        settings.rewards.scalingReward = 0;
        Game::Tuning::SetGameplay(&settings);
    }
    Engine::Rect ScreenRect(const std::string& path)
    {
        const Engine::GameObject* object = Engine::Scenes::FindInLoaded("UICanvas/ParoleWidget/Safe/Result/" + path);
        return object != nullptr ? object->GetComponent<Engine::RectTransform>()->GetScreenRect() : Engine::Rect{};
    }
};

// A subscriber's right call shows the reward as won, then the badge brings in the doubled amount, which is paid.
TEST_F(SubscribedParole, ARightCallShowsTheBadgeAndDoublesTheRewardOnlyThen)
{
    WinTheFourthCase();
    ASSERT_TRUE(Ostrel::GetSubscribed());
    ASSERT_TRUE(Shows("Folder/Keep"));
    Tap("Folder/Keep");
    m_host->Step(4.9); // the intro has begun
    EXPECT_EQ(Shown("Card/Money"), "+$500") << "the reward as won comes first";
    EXPECT_FALSE(Shows("Card/Mult"));
    m_host->Step(1);
    EXPECT_EQ(Shown("Card/Money"), "+$1000");
    EXPECT_EQ(Shown("Mult/Text"), "x2");
    ASSERT_TRUE(Shows("Result/Claim"));

    // The badge sits on the card, clear of the amount and of the screen's edges.
    const Engine::Rect badge = ScreenRect("Card/Mult");
    const Engine::Rect card = ScreenRect("Card");
    const Engine::GameObject* money = Engine::Scenes::FindInLoaded("UICanvas/ParoleWidget/Safe/Result/Card/Money");
    ASSERT_NE(money, nullptr);
    const Engine::Rect amount = money->GetComponent<Engine::Text>()->GetDrawnScreenRect();
    EXPECT_FALSE(amount.IsEmpty());
    EXPECT_TRUE(badge.Intersection(amount).IsEmpty()) << "the badge covers the amount";
    EXPECT_EQ(badge.Intersection(card).width, badge.width) << "the badge leaves the card";
    EXPECT_GE(badge.x, 0);
    EXPECT_LE(badge.x + badge.width, static_cast<float>(m_size.x));

    Tap("Result/Claim");
    m_host->Step(1);
    EXPECT_EQ(Game::Money::GetBalance(), 2000 + 1000);
}

// However long the doubled amount, up to seven figures, it stands whole on the card beside the badge, the two
// centred together, and shown again and again the row stays where it was.
TEST_F(SubscribedParole, AnAmountOfAnyLengthSitsBesideTheBadge)
{
    WinTheFourthCase();
    Tap("Folder/Keep");
    m_host->Step(6);
    ASSERT_TRUE(Shows("Result/Claim"));
    const Engine::GameObject* screen = Engine::Scenes::FindInLoaded("UICanvas/ParoleWidget");
    ASSERT_NE(screen, nullptr);
    auto* widget = screen->GetComponent<Game::ParoleWidget>();
    const Engine::GameObject* money = Engine::Scenes::FindInLoaded("UICanvas/ParoleWidget/Safe/Result/Card/Money");
    ASSERT_NE(money, nullptr);
    for (const std::int64_t reward : {1, 4'999, 49'999, 499'999, 4'999'999, 1}) {
        SCOPED_TRACE(reward);
        widget->ShowResult(false, true, reward, "parole", [] {});
        m_host->Step(1.5);
        ASSERT_EQ(Shown("Card/Money"), "+$" + std::to_string(reward * 2));
        const Engine::Rect badge = ScreenRect("Card/Mult");
        const Engine::Rect card = ScreenRect("Card");
        const Engine::Rect amount = money->GetComponent<Engine::Text>()->GetDrawnScreenRect();
        ASSERT_FALSE(amount.IsEmpty());
        EXPECT_TRUE(badge.Intersection(amount).IsEmpty()) << "the badge covers the amount";
        EXPECT_LT(amount.x + amount.width, badge.x) << "the amount stands left of the badge";
        EXPECT_EQ(card.Intersection(amount).width, amount.width) << "the amount leaves the card";
        EXPECT_EQ(card.Intersection(badge).width, badge.width) << "the badge leaves the card";
        const float rowMiddle = (amount.x + badge.x + badge.width) / 2;
        EXPECT_NEAR(rowMiddle, card.x + card.width / 2, card.width * 0.04f) << "the row is off the card's middle";
    }
}

} // namespace
