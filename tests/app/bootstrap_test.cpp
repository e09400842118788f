#include "app/bootstrap.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "app/component_types.h"
#include "app/splash_screen_interface.h"
#include "core/events/core_events.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/json/json_serializer.h"
#include "core/savedata/buckets.h"
#include "core/savedata/temporary_data_directory.h"
#include "core/utils/compression.h"
#include "engine/net/network.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "platform/device.h"
#include "platform/services.h"
#include "services/device/device_settings.h"
#include "services/gamecore/load_manager.h"
#include "settings/game_settings_events.h"
#include "standins/device_standins.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace ZRCore {
namespace {

using Events::CoreEvents;
using SaveData::BucketRating;

// Shared at file level because the scene builder creates the components that write here, so a test
// has no way to hand them a list. Boot's own entries stay until a test calls clear().
std::vector<std::string> s_journal;

// Plays both the component that Bootstrap finds on an object and the back end it hands out. Boot
// makes two, A and B, and the name in front of each entry shows whose turn came first.
class FakeServer final : public ServerInterface, public IServer {
public:
    // Boot's JSON also sets m_handlePlayer, which is not listed here, so it has to come from the
    // base's fields.
    static void Describe(Engine::Schema<FakeServer>& schema)
    {
        DescribeBase(schema);
        schema.Field("m_name", &FakeServer::m_name);
    }
    IServer& GetServer() override { return *this; }
    // Looks at Umbrella::Core() at the moment of the call, so the journal proves that the core
    // section exists before a back end starts, not just by the end of the boot.
    void Initialise(ServerInterface&, Utils::DeviceSettingsManager*) override
    {
        s_journal.push_back(m_name + " init, core section " + (Umbrella::Core() ? "ready" : "missing"));
    }
    void DoOnApplicationPause(bool paused) override { s_journal.push_back(m_name + (paused ? " pause" : " resume")); }
    void DoOnApplicationQuit() override { s_journal.push_back(m_name + " quit"); }
    // Adds no buckets of its own; the entry is there to show that buckets are collected before
    // Initialise runs.
    SaveData::SaveDataManager::BucketList GetServerBuckets() override
    {
        s_journal.push_back(m_name + " buckets");
        return {};
    }
    // Returns the name, so that a caller's answer tells which of the two back ends was asked.
    std::string GetPlayerID() override { return m_name; }

    std::string m_name;
};

// The market counterpart of FakeServer. It records no quit, so the expected quit lists hold no
// market entry.
class FakeMarket final : public MarketInterface, public IMarket {
public:
    IMarket& GetMarketServer() override { return *this; }
    void Initialise(MarketInterface&) override { s_journal.push_back("market init"); }
    void DoOnApplicationPause(bool paused) override { s_journal.push_back(paused ? "market pause" : "market resume"); }
};

class FakeGameSaveData final : public Interface::SaveDataInterface {
public:
    // Appends one real bucket, whose key the first test then looks up in the core section to show
    // that the game's buckets reach the save data.
    void CreateProjectBuckets(SaveData::SaveDataManager::BucketList& bucketsToAdd) override
    {
        s_journal.emplace_back("game buckets");
        bucketsToAdd.push_back(std::make_unique<SaveData::PushNotificationsBucket>());
    }
};

/// An object of the ordered start, or of the main scene; it may raise a settings update when it wakes.
class Marker final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Marker>& schema)
    {
        schema.Field("m_name", &Marker::m_name).Field("m_raiseSettings", &Marker::m_raiseSettings);
    }
    // The entry is written before the event is raised. If the update started the second phase
    // again from in here, the repeated entries would follow this one in the journal.
    void OnEnable() override
    {
        s_journal.push_back(m_name + " enabled");
        if (m_raiseSettings) {
            ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
        }
    }

    std::string m_name;
    // Set for the "second" object in Boot alone, the one that m_sceneExecutionOrder wakes first.
    bool m_raiseSettings = false;
};

class BootstrapTest : public testing::Test {
protected:
    // Types are registered before a test calls Boot, because the JSON refers to components by type
    // name.
    void SetUp() override
    {
        RegisterComponentTypes();
        Engine::Types::Register<FakeServer>("FakeServer");
        Engine::Types::Register<FakeMarket>("FakeMarket");
        Engine::Types::Register<FakeGameSaveData>("FakeGameSaveData");
        Engine::Types::Register<Marker>("Marker");
        // The fixture and Engine::Time share this one clock, so advancing it in Frames moves the
        // engine's time as well.
        clock = std::make_shared<Engine::SimulatedClock>(0);
        Engine::Time::SetClock(clock);

        // The assets live inside the test's temporary directory, so the main scene is the tiny one
        // written here and not the packaged one.
        assets = data.PreferencesFile().parent_path() / "assets";
        std::filesystem::create_directories(assets / "Scenes");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything loads it. The scene's single Marker makes "main scene enabled"
        // the sign that the scene was let in.
        std::ofstream(assets / "Scenes" / "MainScene.json")
            << R"({"objects": [{"name": "Game", "components": [{"type": "Marker", "m_name": "main scene"}]}]})";
        Engine::Paths::SetAssetsDirectory(assets);

        // Numbers 1 to 4 are used here; tests that subscribe further with the same owner use 5 and
        // 6.
        CoreEvents::lowPriorityOnApplicationPause.Subscribe(this, 1, [](bool p) { Note(p, "low pause"); });
        CoreEvents::highPriorityOnApplicationPause.Subscribe(this, 2, [](bool p) { Note(p, "high pause"); });
        CoreEvents::highPriorityOnApplicationQuit.Subscribe(this, 3, [] { s_journal.emplace_back("high quit"); });
        CoreEvents::lowPriorityOnApplicationQuit.Subscribe(this, 4, [] { s_journal.emplace_back("low quit"); });
    }

    // The observer is set through a static function and would otherwise stay in place for the next
    // test.
    void TearDown() override { Bootstrap::SetStepObserver(nullptr); }

    // Puts the event's argument into the entry: Note(true, "low pause") writes "low pause
    // (paused)".
    static void Note(bool paused, const std::string& what)
    {
        s_journal.push_back(what + (paused ? " (paused)" : " (resumed)"));
    }

    /// A boot object with two back ends (the second handles the player), a market, the game's buckets and two
    /// objects for the ordered start; `extra` adds components to the boot object.
    static Engine::GameObject* Boot(const std::string& extra = "")
    {
        // `extra` lands in front of the first component, so a non-empty value must end with a
        // comma. "First" and "Second" are inactive, so their Markers stay silent until the second
        // phase wakes them. The order list names Second before First, the reverse of the children,
        // so the journal can tell list order from child order.
        const std::string text = R"({"name": "Boot", "components": [)" + extra + R"(
            {"type": "FakeMarket"}, {"type": "FakeGameSaveData"},
            {"type": "Bootstrap", "m_serverInterfaces": ["ServerA", "ServerB"], "m_marketInterface": ".",
             "m_saveDataInterface": ".", "m_sceneExecutionOrder": ["Second", "First"]}],
          "children": [
            {"name": "ServerA", "components": [{"type": "FakeServer", "m_name": "A"}]},
            {"name": "ServerB", "components": [{"type": "FakeServer", "m_name": "B", "m_handlePlayer": true}]},
            {"name": "First", "active": false, "components": [{"type": "Marker", "m_name": "first"}]},
            {"name": "Second", "active": false, "components": [{"type": "Marker", "m_name": "second",
                                                                 "m_raiseSettings": true}]}]})";
        // The first phase runs inside Attach: the object is in a scene from then on, and tests
        // read the journal as soon as this returns. Subscriptions meant to see the first phase
        // must therefore be made before Boot.
        return Engine::SceneBuilder::Attach(Engine::SceneBuilder::Build(Engine::Json::parse(text), "Boot"), nullptr,
                                            &Engine::Scenes::GetActive());
    }

    void Frames(double seconds)
    {
        // Runs 60 frames for a second, so 0.1 gives 6 and 1.5 gives 90. Rounding keeps the last
        // frame when the product falls just below a whole number.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
            // The clock moves before the frame runs, so the frame already sees the new time.
            clock->Advance(1.0 / 60);
            Engine::World::RunFrame(false);
        }
    }

    // Matches a whole entry, not a part of one: "first" does not find "first enabled".
    bool Journalled(const std::string& entry) const
    {
        return std::find(s_journal.begin(), s_journal.end(), entry) != s_journal.end();
    }

    // Holds the preferences file and the log for one test. Reopen followed by a fresh
    // SaveDataManager stands for the next start of the game.
    Testing::TemporaryDataDirectory data;
    std::filesystem::path assets;
    std::shared_ptr<Engine::SimulatedClock> clock;
};

TEST_F(BootstrapTest, TheFirstPhaseStartsTheServicesInOrder)
{
    // Subscribed before Boot because, without a splash, the event is sent while Boot is still
    // running.
    CoreEvents::OnSplashScreenCompleted.Subscribe(this, 5, [](bool fromSplash) {
        s_journal.push_back(fromSplash ? "splash completed" : "no splash");
        // Without a splash the event comes before localisation, and the second phase's sections never come.
        s_journal.push_back(std::string("game core and analytics ") +
                            (Umbrella::GameCore() && Umbrella::Analytics() ? "ready" : "missing") + ", localisation " +
                            (Umbrella::Localisation() ? "ready" : "missing"));
    });
    Engine::GameObject* boot = Boot();
    // Both back ends and the game hand over their buckets before any back end is initialised. A
    // comes before B, as in m_serverInterfaces, and the market follows them.
    EXPECT_EQ(s_journal,
              (std::vector<std::string>{"A buckets", "B buckets", "game buckets", "A init, core section ready",
                                        "B init, core section ready", "market init", "no splash",
                                        "game core and analytics ready, localisation missing"}));
    // Localisation was missing when the event came but is there once Boot has returned, so it is
    // made between the two.
    EXPECT_NE(Umbrella::Localisation(), nullptr);
    EXPECT_TRUE(!Umbrella::GDPR() && !Umbrella::Attribution() && !Umbrella::Ads() && !Umbrella::Audio() &&
                !Umbrella::Haptics() && !Umbrella::Rating());
    EXPECT_EQ(Bootstrap::GetInstance(), boot->GetComponent<Bootstrap>());
    // Boot attached the object to the active scene; the bootstrap has since moved it to the
    // persistent one.
    EXPECT_EQ(boot->GetScene(), &Engine::Scenes::GetPersistent());
    // The answer is B's because ServerB is the one with m_handlePlayer set.
    EXPECT_EQ(Umbrella::Core()->GetPlayerID(), "B");
    ASSERT_NE(Umbrella::Analytics(), nullptr);
    EXPECT_NE(Umbrella::Analytics()->EventValidator(), nullptr);
    EXPECT_TRUE(Bootstrap::GetInstance()->GetEventsQueue()->IsActive()); // no splash: the queue starts at once
    // The key belongs to the bucket that FakeGameSaveData added.
    EXPECT_TRUE(Umbrella::Core()->BucketKeyExists(SaveData::PushNotificationsBucket::PUSH_NOTIFICATION_ENABLED));

    // Without a splash the second phase never runs.
    Frames(1);
    EXPECT_FALSE(Journalled("first enabled"));

    // The boot scene loaded again starts nothing twice.
    s_journal.clear();
    // Held by a Ref and not a raw pointer, because the second boot object is destroyed: the Ref
    // then tests false, where a raw pointer would dangle.
    const Engine::Ref<Engine::GameObject> again = Boot();
    Frames(0.1);
    EXPECT_TRUE(s_journal.empty());
    EXPECT_EQ(Bootstrap::GetInstance(), boot->GetComponent<Bootstrap>());
    EXPECT_FALSE(again);
}

TEST_F(BootstrapTest, AValueSavedBeforeFocusLossIsInThePreferencesFileAtTheNextStart)
{
    Boot();
    // Gains focus first so that there is a focus to lose. The journal is cleared afterwards, which
    // drops whatever the gain recorded.
    Engine::World::SetFocus(true);
    Ostrel::SetBool(BucketRating::RATING_SHOWN, true);
    s_journal.clear();
    Engine::World::SetFocus(false);
    // The services pause between the two events, the market ahead of the back ends, which keep
    // their list order.
    EXPECT_EQ(s_journal, (std::vector<std::string>{"high pause (paused)", "market pause", "A pause", "B pause",
                                                   "low pause (paused)"}));

    // The file is read while the game is still running, so it was the pause that wrote the value
    // and not a quit.
    const nlohmann::json file = nlohmann::json::parse(data.ReadPreferencesFile());
    ASSERT_TRUE(file.contains("BUCKET_RATING"));
    bool success = false;
    // The bucket is stored as JSON text inside a JSON string, so it takes a second decode. That
    // gives a table whose "data" is gzip-compressed text, and unpacking it yields
    // {"RATING_SHOWN":1}: the bool true is kept as 1.
    const Json::Value envelope = Utils::JsonSerializer::JsonDecode(file["BUCKET_RATING"].get<std::string>(), success);
    ASSERT_TRUE(success && envelope.IsTable());
    EXPECT_EQ((*envelope.As<Json::Table>())["compressed"], Json::Value(true));
    EXPECT_EQ(Utils::Compression::DecompressStringGZip(*(*envelope.As<Json::Table>())["data"].As<std::string>()),
              std::optional<std::string>("{\"RATING_SHOWN\":1}"));

    // Resuming writes nothing.
    Ostrel::SetInt(BucketRating::RATING_SHOWN, 5);
    // The 5 set just above is still unsaved, so a resume that saved would change the file and fail
    // the comparison.
    Engine::World::SetFocus(true);
    EXPECT_EQ(nlohmann::json::parse(data.ReadPreferencesFile()), file);

    // The next start reads the file again into a fresh save-data manager.
    data.Reopen();
    // Initialised without a back end or extra buckets, so the rating bucket has to be one that the
    // manager knows by itself.
    SaveData::SaveDataManager next;
    next.Initialise(nullptr, {});
    EXPECT_TRUE(next.GetBool(BucketRating::RATING_SHOWN, SaveData::SubKey(), false));
}

// Save data adds no entry here, as no step observer is set, so the write is shown by the bucket's
// name turning up in the preferences file.
TEST_F(BootstrapTest, QuittingSavesBetweenTheQuitEvents)
{
    Boot();
    Ostrel::SetInt(BucketRating::RATING_SHOWN, 1);
    s_journal.clear();
    // This test never gave the game focus, so no pause entries come before the quit ones.
    Engine::World::Quit();
    EXPECT_EQ(s_journal, (std::vector<std::string>{"high quit", "A quit", "B quit", "low quit"}));
    EXPECT_NE(data.ReadPreferencesFile().find("BUCKET_RATING"), std::string::npos);
}

TEST_F(BootstrapTest, AnEventThatTheQuitFlushParksIsStoredForTheNextStart)
{
    Boot();
    // With no network the flushed event cannot be sent and is parked in local storage, where the
    // next start finds it.
    Engine::Network::SetReachable(false);
    // Counts what is already parked after the boot, so the check below holds whatever that number
    // is.
    const int pages = Umbrella::Core()->GetInt(SaveData::BucketAnalyticsProviderLocalStorage::ITEM_COUNT, 0);
    // Still open at quit: the quit flush closes it after save data has quit.
    Umbrella::Analytics()->AddEvent(std::make_unique<ZRAnalytics::Analytics::PlayerPopupSchema>("Quit"));
    Engine::World::Quit();

    data.Reopen();
    SaveData::SaveDataManager next;
    next.Initialise(nullptr, {});
    // Pages are numbered from 0, so the newest is stored - 1: with none parked before, the count
    // becomes 1 and the event is on page "0".
    const int stored = next.GetInt(SaveData::BucketAnalyticsProviderLocalStorage::ITEM_COUNT, SaveData::SubKey(), 0);
    EXPECT_EQ(stored, pages + 1);
    EXPECT_NE(next.GetString(SaveData::BucketAnalyticsProviderLocalStorage::ITEM_JSON,
                             SaveData::SubKey(std::to_string(stored - 1)), "")
                  .find("\"player_popup\""),
              std::string::npos);
}

TEST_F(BootstrapTest, SettingsBeforeTheLogoEndsStartTheSecondPhaseAndTheSceneWaitsForTheLogoAndTheCanvas)
{
    CoreEvents::OnSplashScreenCompleted.Subscribe(
        this, 5, [](bool fromSplash) { s_journal.push_back(fromSplash ? "splash completed" : "no splash"); });
    // Puts the splash component on the boot object itself, which is why it can be fetched from the
    // bootstrap below.
    Boot(R"({"type": "SplashScreenInterface", "m_splashLength": 2.0},)");
    auto* splash = Bootstrap::GetInstance()->GetComponent<SplashScreen::SplashScreenInterface>();
    s_journal.clear();

    Frames(0.5);
    EXPECT_TRUE(s_journal.empty());
    // Arrives at 0.5 s of a 2 s logo, so the second phase cannot have waited for the logo.
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // The second phase ran once, inside the update, in list order; the settings update that the second listed
    // object raises while it wakes runs nothing again.
    EXPECT_EQ(s_journal, (std::vector<std::string>{"second enabled", "first enabled"}));
    // The main scene starts to load as soon as the second phase has run; it is held back, not
    // delayed.
    EXPECT_TRUE(splash->IsSceneLoading());
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();

    // Brings the time to 1.5 s, still short of the 2.0 s logo. The next 0.6 s take it to 2.1 s,
    // and a further 0.1 s gives the waiting scene frames to come in.
    Frames(1.0);
    EXPECT_FALSE(Journalled("main scene enabled")); // the logo is still up
    EXPECT_FALSE(splash->HasSplashFinished());
    Frames(0.6);
    EXPECT_TRUE(splash->HasSplashFinished());
    Frames(0.1);
    EXPECT_TRUE(Journalled("main scene enabled"));
    EXPECT_FALSE(Journalled("splash completed")); // waits for the new scene's canvas
    EXPECT_FALSE(Bootstrap::GetInstance()->GetEventsQueue()->IsActive());

    ZRGameCore::Events::ZRLoadEvents::LoadScreenClosedEvent.Subscribe(
        this, 6, [] { s_journal.emplace_back("loading screen closed"); });
    // Sent twice to show that a later canvas change does not complete the splash again: the count
    // stays at 1.
    CoreEvents::SendOnCanvasChangedEvent();
    CoreEvents::SendOnCanvasChangedEvent();
    EXPECT_EQ(std::count(s_journal.begin(), s_journal.end(), "splash completed"), 1);
    // The splash lets go of the loading screen before it announces its end.
    EXPECT_EQ(std::vector<std::string>(s_journal.end() - 2, s_journal.end()),
              (std::vector<std::string>{"loading screen closed", "splash completed"}));
    // The queue was still inactive while the splash waited for the canvas, so it is the end of the
    // splash that starts it.
    EXPECT_TRUE(Bootstrap::GetInstance()->GetEventsQueue()->IsActive());
    // Covers both extra settings updates, the one the Marker raised and the one sent by hand after
    // it.
    EXPECT_EQ(std::count(s_journal.begin(), s_journal.end(), "second enabled"), 1);
}

// The reverse order of the test above: here the logo ends first and the settings come late, so the
// settings are what the scene waits for.
TEST_F(BootstrapTest, WithoutTheCanvasWaitTheSplashEndsWhenTheSceneIsLetIn)
{
    CoreEvents::OnSplashScreenCompleted.Subscribe(
        this, 5, [](bool fromSplash) { s_journal.push_back(fromSplash ? "splash completed" : "no splash"); });
    Boot(R"({"type": "SplashScreenInterface", "m_splashLength": 1.0, "m_waitForCanvasOverride": false},)");
    s_journal.clear();

    Frames(1.5); // the logo has ended; settings have not come
    EXPECT_TRUE(s_journal.empty());
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    Frames(0.1);
    // Completed in the step that lets the scene in, before its objects wake.
    const auto completed = std::find(s_journal.begin(), s_journal.end(), "splash completed");
    const auto woke = std::find(s_journal.begin(), s_journal.end(), "main scene enabled");
    // Both entries must exist before their positions are compared. If the scene had never woken,
    // `woke` would be end() and the comparison below would pass for the wrong reason.
    ASSERT_NE(completed, s_journal.end());
    ASSERT_NE(woke, s_journal.end());
    EXPECT_LT(completed, woke);
}

// No canvas event is sent here, so after a failed load the splash completes without waiting for
// one.
TEST_F(BootstrapTest, AMainSceneThatCannotLoadStillEndsTheSplash)
{
    CoreEvents::OnSplashScreenCompleted.Subscribe(this, 5, [](bool) { s_journal.emplace_back("splash completed"); });
    // SetUp writes no scene called "Nowhere", so the load is bound to fail.
    Boot(R"({"type": "SplashScreenInterface", "m_splashLength": 0.5, "m_mainSceneName": "Nowhere"},)");
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    Frames(1);
    EXPECT_TRUE(Journalled("splash completed"));
    EXPECT_TRUE(data.Logged("SplashScreenInterface: Nowhere could not be loaded"));
    // The events queue starts after a failed load as well, so it does not stay closed for the rest
    // of the run.
    EXPECT_TRUE(Bootstrap::GetInstance()->GetEventsQueue()->IsActive());
}

TEST_F(BootstrapTest, ThePauseAndQuitRelaysTellEveryServiceInOrder)
{
    Boot(R"({"type": "SplashScreenInterface", "m_splashLength": 0.5},)");
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent(); // the second phase makes the rest
    Frames(1);
    Bootstrap::SetStepObserver([](const char* step) { s_journal.emplace_back(step); });
    Engine::World::SetFocus(true);
    const std::vector<std::string> before = {"analytics suspend", "high-priority pause event"};
    const std::vector<std::string> services = {"usage statistics", "progress", "attribution", "analytics"};
    const std::vector<std::string> after = {"ads",     "market",        "market {}",         "remote settings",
                                            "consent", "core requests", "back-end plug-ins", "A {}",
                                            "B {}",    "social",        "crash reporter"};
    // Builds the expected list for one direction. Pause and resume run the same steps in the same
    // order, apart from one extra step each.
    const auto relay = [&](const std::string& what, bool paused) {
        std::vector<std::string> steps = before;
        steps.push_back(paused ? "high pause (paused)" : "high pause (resumed)");
        steps.insert(steps.end(), services.begin(), services.end());
        // Saving belongs to the pause alone, which fits the rule that resuming writes nothing.
        if (paused) {
            steps.emplace_back("save data");
        }
        for (const std::string& step : after) {
            // Cuts off the two braces and appends the word: "A {}" with "pause" becomes "A pause".
            steps.push_back(step.ends_with("{}") ? step.substr(0, step.size() - 2) + what : step);
        }
        if (!paused) {
            steps.emplace_back("session check");
        }
        steps.emplace_back("low-priority pause event");
        steps.push_back(paused ? "low pause (paused)" : "low pause (resumed)");
        return steps;
    };
    s_journal.clear();
    Engine::World::SetFocus(false);
    EXPECT_EQ(s_journal, relay("pause", true));
    s_journal.clear();
    Engine::World::SetFocus(true);
    EXPECT_EQ(s_journal, relay("resume", false));

    s_journal.clear();
    // The game is in focus here, so the journal first receives a whole pause relay and then the
    // quit relay.
    Engine::World::Quit();
    Bootstrap::SetStepObserver(nullptr);
    // Quitting in focus loses it first; the quit relay follows the pause.
    const auto quit = std::find(s_journal.begin(), s_journal.end(), "network time");
    // `quit` is dereferenced as a position below, so it has to be found first; std::prev then
    // steps back to the "analytics suspend" that opens the quit relay.
    ASSERT_NE(quit, s_journal.end());
    // Save data comes before analytics in this list. An event that analytics parks during its quit
    // flush is therefore added after save data's step, the case that
    // AnEventThatTheQuitFlushParksIsStoredForTheNextStart covers.
    EXPECT_EQ(std::vector<std::string>(std::prev(quit), s_journal.end()),
              (std::vector<std::string>{"analytics suspend", "network time", "high-priority quit event", "high quit",
                                        "save data", "analytics", "core requests", "back-end plug-ins", "A quit",
                                        "B quit", "bank", "low-priority quit event", "low quit"}));
}

TEST_F(BootstrapTest, TheSecondPhaseAddsASecondApplicationEventRelay)
{
    // Counts by name among the root objects of the persistent scene, so a relay parented to
    // another object would not be counted.
    const auto relays = [] {
        const std::vector<Engine::GameObject*> roots = Engine::Scenes::GetPersistent().GetRoots();
        return std::count_if(roots.begin(), roots.end(),
                             [](Engine::GameObject* root) { return root->GetName() == "AppDelegateLoudspeaker"; });
    };
    Boot(R"({"type": "SplashScreenInterface", "m_splashLength": 0.5},)");
    EXPECT_EQ(relays(), 1);
    // No frame runs between the two counts: the second relay is made inside the settings update.
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_EQ(relays(), 2);
}

TEST_F(BootstrapTest, WithoutABackEndTheFirstBootSendsThePlayerCreatedEventItself)
{
    Engine::Network::SetReachable(false); // the event is parked where the test can read it
    // Bootstrap stands alone, with no back end, market or save-data component, so nothing else
    // could send the event on its behalf.
    const std::string text = R"({"name": "Boot", "components": [{"type": "Bootstrap"}]})";
    Engine::SceneBuilder::Attach(Engine::SceneBuilder::Build(Engine::Json::parse(text), "Boot"), nullptr,
                                 &Engine::Scenes::GetActive());
    Frames(0.1);
    const int pages = Umbrella::Core()->GetInt(SaveData::BucketAnalyticsProviderLocalStorage::ITEM_COUNT, 0);
    int created = 0;
    for (int page = 0; page < pages; ++page) {
        // The core section takes the default before the sub-key, while SaveDataManager takes the
        // sub-key before the default.
        const std::string json = Umbrella::Core()->GetString(SaveData::BucketAnalyticsProviderLocalStorage::ITEM_JSON,
                                                             "", SaveData::SubKey(std::to_string(page)));
        created += json.find("\"player_created\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(created, 1);
}

/// A phone without the storage permission, whose player answers `allows`.
struct Phone {
    // The services keep a plain pointer to this object's member, so a Phone must be made before
    // Boot and must stay in place until the last frame has run.
    explicit Phone(bool allows)
    {
        permissions.m_desktop = false;
        permissions.m_playerAllows = allows;
        Platform::GetServices().permissions = &permissions;
    }
    ~Phone() { Platform::GetServices().permissions = nullptr; }
    Standins::PermissionsStandIn permissions;
};

TEST_F(BootstrapTest, TheStoragePermissionIsAskedForOnceBeforeTheFirstFrameWhateverTheAnswer)
{
    Phone phone(false);
    Boot();
    // Boot itself asks nothing; the request comes with the frames that follow.
    EXPECT_TRUE(phone.permissions.m_requests.empty()) << "asked before the first frame";
    Frames(0.1);
    // Comparing the whole list checks the number of requests too: six frames ran and one request
    // was made.
    EXPECT_EQ(phone.permissions.m_requests,
              std::vector<std::string>{std::string(Platform::Permissions::WRITE_EXTERNAL_STORAGE)});
    // The mark is set although the player refused, and it is what stops a later start from asking
    // again.
    EXPECT_EQ(Engine::Preferences::GetInt("permissions_asked"), 1);
    EXPECT_FALSE(Utils::DeviceSettings().HasStoragePermission()) << "the player refused";
}

TEST_F(BootstrapTest, AStoragePermissionAskedForOnAnEarlierStartIsNeverAskedForAgain)
{
    // Written before Boot to play the earlier start. The phone's player would allow the request,
    // so an empty list is not a matter of the answer.
    Engine::Preferences::SetInt("permissions_asked", 1);
    Phone phone(true);
    Boot();
    Frames(0.1);
    EXPECT_TRUE(phone.permissions.m_requests.empty());
}

TEST_F(BootstrapTest, ADesktopHasTheStoragePermissionAndIsNotAsked)
{
    // Left with its default settings, unlike Phone, which turns m_desktop off.
    Standins::PermissionsStandIn desktop;
    Platform::GetServices().permissions = &desktop;
    Boot();
    Frames(0.1);
    Platform::GetServices().permissions = nullptr;
    EXPECT_TRUE(desktop.m_requests.empty());
    EXPECT_EQ(Engine::Preferences::GetInt("permissions_asked"), 0) << "nothing was asked";
}

TEST_F(BootstrapTest, ALowMemoryWarningUnloadsUnreferencedAssets)
{
    Boot();
    // The result is dropped at once, so nothing refers to the template, yet it stays counted as
    // loaded until the warning comes.
    Engine::Assets::Load<Engine::Template>("Scenes/MainScene");
    EXPECT_EQ(Engine::Assets::LoadedCount(), 1);
    Bootstrap::GetInstance()->HandleRecievedMemoryWarning();
    EXPECT_EQ(Engine::Assets::LoadedCount(), 0);
}

} // namespace
} // namespace ZRCore
