/*
 * Runs the score widgets against their real models in an offscreen window, with a silent audio
 * system behind the sound toggle and the typewriter. The fixture builds the models first: a stored
 * best score, an experience table, a coin counter and a canvas. Each test then attaches a template
 * or a piece of scene JSON to that canvas and changes the models. Widgets set themselves up at
 * their start, so a frame has to run between attaching one and reading its texts. Teardown goes
 * the other way round, objects first and the installed systems after them.
 */
#include "core/facade/umbrella.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/camera_component.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "gameplay/gameplay_types.h"
#include "gameplay/resources/resources_manager.h"
#include "gameplay/score/experience.h"
#include "gameplay/score/ranking.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/score/score_widgets.h"
#include "gameplay/widgets/sound_toggle_widget.h"
#include "gameplay/widgets/text_writer.h"
#include "kit_scene.h"
#include "services/audio/audio_manager.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace ZRGameplay {
namespace {

// Hands the audio manager its mixer, snapshot names and sound list. The fixture keeps it as a
// member, since the manager is given only a pointer to it.
class SilentMixer final : public ZRAudio::AudioManager::IDelegate {
public:
    std::shared_ptr<Engine::AudioMixer> GetAudioMixer() override { return mixer; }
    std::string GetAllSnapshot() override { return "All"; }
    std::string GetNoneSnapshot() override { return "None"; }
    std::string GetMusicSnapshot() override { return "Music"; }
    std::string GetSFXSnapshot() override { return "SFX"; }
    std::shared_ptr<const ZRAudio::AudioSoundList> GetAudioSoundList() override
    {
        return ZRAudio::AudioSoundList::Load("Audio/SoundList");
    }
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Load("Audio/Mixer");
};

/// The scoreboard of Templates/Kit: score, experience, coins, a live ranking and the sound toggle, drawn offscreen.
class ScoreBoardTest : public testing::Test {
protected:
    // The comma expression sets the video driver before the window is made, as SDL reads that
    // variable when its video starts. The renderer takes its size from the window, so the window
    // has to be declared, and thus built, before it.
    ScoreBoardTest()
        : window((setenv("SDL_VIDEODRIVER", "offscreen", 1),
                  Engine::WindowOptions{.size = {540, 960}, .offscreen = true, .samples = 0})),
          renderer(window.DrawableSize()),
          scene({ExperienceManager::CURRENT_LEVEL, ExperienceManager::CURRENT_XP})
    {
        Engine::Paths::SetAssetsDirectory(Testing::BuildDirectory() / "assets");
        Engine::Paths::SetBakedDirectory(Testing::BuildDirectory() / "baked");
        // Both registrations come before any template or JSON is built, because those name their
        // components by type.
        Engine::RegisterUiTypes();
        RegisterKitModuleTypes();
        sound = Engine::AudioSystem::Silent();
        // Only a raw pointer is installed and the fixture keeps the ownership, so the destructor
        // takes it out again before the system is freed.
        Engine::Audio::SetSystem(sound.get());
        audio.Initialise(&mixer);
        ZRCore::Umbrella::InitialiseAudioUmbrella(audio);
        Engine::Graphics::Install(renderer);
        Engine::GameObject::Create("Camera")->AddComponent<Engine::CameraComponent>();

        // Stored before anything asks for the score manager, so it finds a best of 50 to begin
        // with.
        Engine::Preferences::SetInt("bestScoreDetaulf", 50);
        Engine::GameObject* experience = Engine::GameObject::Create("Experience");
        // Each entry is the experience needed to leave a level and the reward that goes with it.
        // The first level ends at 100, the second at 250.
        experience->AddComponent<Experience>()->SetData(ExpData{{{100, 5}, {250, 7}, {500, 9}}});
        experience->AddComponent<ExperienceManager>();
        // Amounts added to an unregistered counter are ignored, so coins must exist before a test
        // adds some.
        ResourcesManager::Instance()->RegisterResource("coins");

        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    ~ScoreBoardTest() override
    {
        // The objects go while graphics and audio are still installed, as their components may use
        // both on the way out.
        for (Engine::GameObject* object : Engine::Scenes::GetActive().GetRoots()) {
            Engine::GameObject::DestroyImmediate(object);
        }
        Engine::Graphics::Uninstall();
        Engine::Audio::SetSystem(nullptr);
    }
    // Makes a ranked player with its points set. The ranking itself is sorted later, in a frame.
    RankedPlayer* Player(const char* name, int points, bool local = false)
    {
        RankedPlayer* player = Engine::GameObject::Create(name)->AddComponent<RankedPlayer>();
        player->Init(name, local);
        player->SetPoints(points);
        return player;
    }
    // Reads the text at a path below the panel of the board. A hidden object answers "(hidden)",
    // so one comparison covers both the visibility and the words.
    std::string Shown(const char* path)
    {
        Engine::GameObject* object = Engine::Scenes::GetActive().Find(std::string("Canvas/ScoreBoard/Panel/") + path);
        // An ASSERT can't be used in a function that returns a value, so a missing object is
        // reported here and then treated as hidden.
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr && object->IsActiveInHierarchy() ? object->GetComponent<Engine::Text>()->GetText()
                                                                  : "(hidden)";
    }

    // Members are destroyed in reverse order, so the renderer goes before the window it was made
    // for.
    Engine::Window window;
    Engine::Renderer renderer;
    Testing::KitScene scene;
    std::unique_ptr<Engine::AudioSystem> sound;
    SilentMixer mixer;
    ZRAudio::AudioManager audio;
    Engine::GameObject* canvas = nullptr;
};

TEST_F(ScoreBoardTest, EveryWidgetFollowsItsModelAndLetsGoWhenDestroyed)
{
    Player("Top", 40);
    Player("Alpha", 10);
    Player("Bravo", 10);
    RankedPlayer* me = Player("Me", 5, true);
    Player("Zed", 1);
    // Taken before the board exists, because other objects may be listening already. The counts
    // must come back to these values once it is gone.
    const int scoreListeners = ScoreManager::ScoreChanged.ListenerCount();
    const int rankingListeners = Ranking::RankingChanged.ListenerCount();
    Engine::GameObject* board = Engine::Assets::Load<Engine::Template>("Templates/Kit/ScoreBoard")->Instantiate(canvas);
    scene.Frame();
    EXPECT_EQ(Shown("Score"), "0");
    EXPECT_EQ(Shown("Best"), "50");
    EXPECT_EQ(Shown("SessionBest"), "0");
    // Levels count from 0 inside and are shown from 1, so a fresh player reads "Level 1" with
    // "Level 2" next.
    EXPECT_EQ(Shown("Level/This"), "Level 1 ");
    EXPECT_EQ(Shown("Level/Next"), "Level 2 ");
    // Equal points: the later name first; the local player, below the three, in the extra row at its place.
    EXPECT_EQ(Shown("Ranking/First/Name"), "Top");
    EXPECT_EQ(Shown("Ranking/Second/Name"), "Bravo");
    EXPECT_EQ(Shown("Ranking/Third/Name"), "Alpha");
    EXPECT_EQ(Shown("Ranking/Third/Points"), "10pts");
    EXPECT_EQ(Shown("Ranking/You/Name"), "Me");
    EXPECT_EQ(Shown("Ranking/You/Icon/Place"), "4");
    EXPECT_EQ(Shown("Sound/On"), "Sound on");

    ScoreManager::Instance()->AddScore(30);
    // 160 passes the first threshold of 100, and (160 - 100) / (250 - 100) = 0.4. With 30 more it
    // is 90 / 150 = 0.6.
    ExperienceManager::Instance()->GiveXP(160); // level 2 at 0.4, shown at once
    ExperienceManager::Instance()->GiveXP(30);  // 0.6, climbed towards
    ResourcesManager::Instance()->Add("coins", 10);
    // 5 + 100 = 105 puts the local player first. The extra row is then not needed and hides, and
    // Bravo slips from second to third.
    me->AddPoints(100);
    Engine::UiImage* bar =
        Engine::Scenes::GetActive().Find("Canvas/ScoreBoard/Panel/Level/Bar/Fill")->GetComponent<Engine::UiImage>();
    // Read before a frame has run: the level-up has set the bar at once, while the later gain
    // still waits to be animated.
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.4F);
    scene.Frame();
    EXPECT_EQ(Shown("Score"), "30");
    EXPECT_EQ(Shown("Level/This"), "Level 2 ");
    EXPECT_EQ(Shown("Ranking/First/Name"), "Me");
    EXPECT_EQ(Shown("Ranking/You/Name"), "(hidden)");
    EXPECT_EQ(Shown("Ranking/Third/Name"), "Bravo");
    std::vector<std::string> coins;
    for (int frame = 0; frame < 30; ++frame) {
        scene.Frame();
        // Keeps a value only when it differs from the last one, so a step that stays on screen for
        // several frames is listed once.
        if (coins.empty() || coins.back() != Shown("Coins/Amount")) {
            coins.push_back(Shown("Coins/Amount"));
        }
    }
    // Each step is a quarter of what is left, cut to a whole number and at least 1: 10 / 4 gives
    // 2, 8 / 4 gives 4, then 6 / 4 gives 5, and from there it goes by ones.
    EXPECT_EQ(coins, (std::vector<std::string>{"2", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.6F);

    Engine::Button* toggle =
        Engine::Scenes::GetActive().Find("Canvas/ScoreBoard/Panel/Sound")->GetComponent<Engine::Button>();
    // No frame runs between the press and the checks, so the toggle has to change both the audio
    // and its labels within the press.
    toggle->Press();
    EXPECT_FALSE(audio.GetMusicEnabled() || audio.GetSFXEnabled());
    EXPECT_EQ(Shown("Sound/On"), "(hidden)");
    EXPECT_EQ(Shown("Sound/Off"), "Sound off");

    Engine::World::RunFrame(true);
    // The picture is written for a person to look at. The test itself asks only that something was
    // drawn.
    renderer.ReadScreen().SavePng(Testing::BuildDirectory() / "score_board.png");
    EXPECT_GT(Engine::Graphics::LastFrameStats().drawCalls, 0);
    toggle->Press();
    EXPECT_TRUE(audio.GetMusicEnabled() && audio.GetSFXEnabled());

    Engine::GameObject::Destroy(board);
    // Destroy takes effect in a frame, unlike DestroyImmediate, so the listeners are counted after
    // this one.
    scene.Frame();
    EXPECT_EQ(ScoreManager::ScoreChanged.ListenerCount(), scoreListeners);
    EXPECT_EQ(Ranking::RankingChanged.ListenerCount(), rankingListeners);
    // Nothing but the board listens to these two events, so here the count has to fall to zero.
    EXPECT_EQ(ExperienceManager::XPChanged.ListenerCount(), 0);
    EXPECT_EQ(ResourcesManager::ResourceValueChanged.ListenerCount(), 0);
    // Raises the events once more: a listener left behind would now be called on a destroyed
    // widget.
    me->AddPoints(1);
    ExperienceManager::Instance()->GiveXP(10);
    scene.Frame(); // nothing left to reach a destroyed widget
}

TEST_F(ScoreBoardTest, AStaticLeaderboardMakesARowPerPlayerInRankingOrder)
{
    Player("Alpha", 10);
    Player("Top", 40);
    Player("Me", 10, true);
    scene.Frame(); // ranked late in the frame
    // The layout path "." makes the board its own container, so the rows become its direct
    // children, each made from the row template.
    Engine::GameObject* board = Engine::SceneBuilder::Attach(
        Engine::SceneBuilder::Build(nlohmann::json::parse(R"({"name": "Board", "components": [
            {"type": "RectTransform", "m_sizeDelta": [420, 300]}, {"type": "VerticalLayout", "m_spacing": 8},
            {"type": "RankingWidget", "m_cellModel": "Templates/Kit/RankingRow", "m_layout": "."}]})"),
                                    "test"),
        canvas, nullptr);
    scene.Frame(); // made at its start
    // Asserted, not expected, because the loop below reads three children by index.
    ASSERT_EQ(board->GetChildCount(), 3);
    std::vector<std::string> rows;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* row = board->GetChild(i);
        rows.push_back(row->Find("Icon/Place")->GetComponent<Engine::Text>()->GetText() + " " +
                       row->Find("Name")->GetComponent<Engine::Text>()->GetText() + " " +
                       row->Find("Points")->GetComponent<Engine::Text>()->GetText());
    }
    // Me and Alpha have 10 points each, and the later name goes first, as in the ranking of the
    // whole board.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Top 40pts", "2 Me 10pts", "3 Alpha 10pts"}));
    EXPECT_EQ(board->GetChild(1)->GetComponent<Engine::UiImage>()->GetColor(), Engine::Color::FromRgb(0xFFB62E))
        << "the local player's row stands out";
}

TEST_F(ScoreBoardTest, TheTypewritersVoiceSpeaksOnEveryOtherLetter)
{
    Engine::GameObject* object = Engine::GameObject::Create("Writer", canvas);
    auto* text = object->AddComponent<Engine::Text>();
    auto* writer = object->AddComponent<TextWriter>();
    writer->SetTextComponent(text);
    // Sound and pause are set before the text, because the first letter already speaks within
    // SetText, before any frame.
    writer->SetSound(true);
    writer->SetLetterPause(0.1F);
    Engine::AudioSource* voice = audio.GetChannel(ZRAudio::AudioManager::CHANNEL_SFX)->GetAudioSource();
    std::vector<bool> spoke;
    writer->SetText("abcd");
    for (int letter = 0; letter < 4; ++letter) {
        // Checks the clip by name as well, so another effect on the same channel isn't taken for
        // the voice.
        spoke.push_back(voice->IsPlaying() && voice->Clip() != nullptr && voice->Clip()->Name() == "Sounds/Talk");
        // Stopped after each look, or a clip longer than the pause would still be playing at the
        // next letter and count twice.
        audio.Stop(ZRAudio::AudioManager::CHANNEL_SFX);
        // Seven frames are meant to cover one pause of 0.1 seconds but not two, so each turn of
        // the loop sees exactly one new letter.
        scene.Frames(7);
    }
    EXPECT_EQ(text->GetText(), "abcd");
    EXPECT_EQ(spoke, (std::vector<bool>{true, false, true, false}));
}

/// The end of a run, as the game-over screen shows it: a new best plays its sound once and is kept.
TEST_F(ScoreBoardTest, TheGameOverWidgetMarksANewBestOrABestOfToday)
{
    // USE stands where a JSON true or false belongs, so the text can't be parsed until each case
    // has put its own value in.
    const std::string node = (R"({"name": "GameOver", "components": [
        {"type": "ScoreWidget", "m_where": 2, "m_score": "Score", "m_bestScore": "Best", "m_sessionBestScore": "Today",
         "m_suffix": " pts", "m_bestTag": "BestTag", "m_dailyBestTag": "TodayTag", "m_toDisableOnBest": ["Again"],
         "m_toDisableOnSessionBest": ["Calm"], "m_useUpdatedRecords": USE}],
        "children": [{"name": "Score", "components": [{"type": "Text"}]}, {"name": "Best", "components": [{"type": "Text"}]},
                     {"name": "Today", "components": [{"type": "Text"}]}, {"name": "BestTag"}, {"name": "TodayTag"},
                     {"name": "Again"}, {"name": "Calm"}]})");
    struct Case {
        int score;
        bool useUpdatedRecords;
        // In the order of the names read below: the best tag, today's tag, then the objects
        // switched off by a best and by a best of today.
        std::vector<bool> bestTodayAgainCalm;
        std::vector<std::string> scoreBestToday;
    };
    // A stored best of 50; each run leaves its own best of today behind for the next.
    const std::vector<Case> cases{
        {30, false, {false, true, true, false}, {"30 pts", "50 pts", "0 pts"}},
        {20, false, {false, false, true, true}, {"20 pts", "50 pts", "30 pts"}},
        {70, false, {true, false, false, false}, {"70 pts", "50 pts", "30 pts"}},
        {90, true, {true, false, false, false}, {"90 pts", "90 pts", "90 pts"}},
    };
    // 30 beats today's 0 but not 50, so only today's tag shows and Calm goes. 20 beats neither. 70
    // beats both: the best tag wins over today's, yet both Again and Calm go. The first three show
    // the records from before the run, while 90 runs with updated records and shows itself three
    // times.
    for (const Case& run : cases) {
        std::string text = node;
        text.replace(text.find("USE"), 3, run.useUpdatedRecords ? "true" : "false");
        // The score must be in place before the widget starts, since that is when it compares the
        // score and files it.
        ScoreManager::Instance()->SetScore(run.score);
        Engine::GameObject* widget = Engine::SceneBuilder::Attach(
            Engine::SceneBuilder::Build(nlohmann::json::parse(text), "test"), canvas, nullptr);
        scene.Frame(); // set up at its start
        std::vector<bool> shown;
        for (const char* name : {"BestTag", "TodayTag", "Again", "Calm"}) {
            shown.push_back(widget->Find(name)->IsActiveSelf());
        }
        EXPECT_EQ(shown, run.bestTodayAgainCalm) << run.score;
        std::vector<std::string> texts;
        for (const char* name : {"Score", "Best", "Today"}) {
            texts.push_back(widget->Find(name)->GetComponent<Engine::Text>()->GetText());
        }
        EXPECT_EQ(texts, run.scoreBestToday) << run.score;
        EXPECT_EQ(ScoreManager::Instance()->Score(), 0) << "the records are kept and the score starts over";
        Engine::GameObject::Destroy(widget);
        // Removes the widget before the next case, which attaches one of the same name.
        scene.Frame();
    }
    // 90 is the highest of the four runs and has replaced the 50 stored by the fixture.
    EXPECT_EQ(Engine::Preferences::GetInt("bestScoreDetaulf", 0), 90);
}

} // namespace
} // namespace ZRGameplay
