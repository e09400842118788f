/*
 * Runs a whole client against the fixture's back end and checks requests, cache, tokens, consents
 * and log masking from the outside. A typical test starts the client, sets a fault on the back end
 * or cuts the network, queues a request whose callbacks are recorded in an Outcome, and runs
 * frames until a condition holds or the time limit passes. Saved preferences and the cache file
 * outlive Stop, so a second StartClient in the same test picks up what the first one left.
 * Reachability, the log sink, the time scale and event subscriptions are shared by the process, so
 * the tests that change them put them back.
 */
#include "client_fixture.h"

#include "analytics/consent/gdpr_events.h"
#include "analytics/consent/gdpr_manager.h"
#include "core/facade/morva_server_access.h"
#include "core/facade/umbrella.h"
#include "core/utils/digests.h"
#include "engine/files/files.h"
#include "engine/storage/preferences.h"
#include "platform/services.h"
#include "server/cache_file.h"
#include "server/level_requests.h"
#include "server/object_types.h"
#include "server/player_handler.h"
#include "server/request_adapters.h"
#include "server/request_builders.h"
#include "server/response_object_handler.h"
#include "server/server_events.h"
#include "services/device/app_delegate_loudspeaker.h"
#include "settings/game_settings.h"
#include "settings/game_settings_events.h"
#include "settings/morva_game_settings.h"
#include "standins/device_standins.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Testing::ClientFixture;
using ZRCore::Json::Table;
using ZRServer::Server::ResponseObjectHandler;
using ZRServer::Server::Server;

/// Keeps what the level catalogue answers.
struct LevelCatalogue final : GameRequests::LevelServer::IDelegate {
    // Both lists are emptied on each answer, so they show the latest one while answers keeps the
    // total. The order object gives the sequence of ids, and each level is then looked up in the
    // same answer. An id without a level is skipped, which leaves the lists short and makes the
    // comparison with the packaged cases fail. A null response still counts as an answer.
    void GetLevelsSuccess(const ZRServer::Requests::Answer& response) override
    {
        ++answers;
        ids.clear();
        difficulties.clear();
        const auto order = response ? response->GetHelperObject<GameRequests::LevelOrder>() : nullptr;
        if (order && order->orderedLevelIDs) {
            for (const std::string& id : *order->orderedLevelIDs) {
                if (const auto level = response->GetHit<GameRequests::Level>(id)) {
                    ids.push_back(level->client_id);
                    difficulties.push_back(level->difficulty_order);
                }
            }
        }
    }
    void GetLevelsFail(const Table&) override { ++failures; }

    int answers = 0;
    int failures = 0;
    std::vector<std::string> ids;
    // Runs parallel to ids: entry i is the difficulty of level i.
    std::vector<int> difficulties;
};

/// Each packaged case, in the order of the case folder, with the difficulty its file gives.
void ExpectThePackagedCases(const LevelCatalogue& catalogue)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::BuildDirectory() / "assets" / "LevelData")) {
        files.push_back(entry.path());
    }
    // directory_iterator promises no order, so the paths are sorted here; the catalogue is thus
    // expected in the order of the file names.
    std::sort(files.begin(), files.end());
    std::vector<std::string> ids;
    std::vector<int> difficulties;
    for (const std::filesystem::path& file : files) {
        // The file name without its extension has to equal the level's client_id.
        ids.push_back(file.stem().string());
        std::ifstream stream(file);
        difficulties.push_back(nlohmann::json::parse(stream).at("Difficulty").get<int>());
    }
    // Without this check an empty folder would match an empty catalogue and the comparison would
    // pass. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(ids.empty()) << "no case is packaged";
    EXPECT_EQ(catalogue.ids, ids);
    EXPECT_EQ(catalogue.difficulties, difficulties);
}

/// The outcome of one request queued by a test.
struct Outcome {
    // Empty until the failure callback runs, so a test can tell "no error" from an error with code
    // 0.
    std::optional<int> errorCode;
    std::shared_ptr<ResponseObjectHandler> answer;
    int finished = 0;
    int cached = 0;

    // A cached answer alone is no end: it can be handed over while the request itself is still
    // waiting for the back end.
    bool Ended() const { return errorCode || finished > 0; }
};

// Routes the three callbacks of one request into outcome. They hold it by reference, so it has to
// live as long as they can still be called. They may also run before this function returns, as
// with a fresh cached answer or a refused path. Tests that need the back end's own reply leave
// cacheTime at 0; those that probe the cache pass a large one.
void Queue(Server& server, ZRServer::Server::Request request, Outcome& outcome, std::int64_t cacheTime = 0)
{
    server.QueueRequest(
        std::move(request), "test",
        [&outcome](const Table& error) {
            // The pointer is null when the table holds no 32-bit integer under "code"; -999 then
            // marks an error that came without a usable code.
            const std::int32_t* code = error["code"].As<std::int32_t>();
            outcome.errorCode = code ? *code : -999;
        },
        [&outcome](const std::shared_ptr<ResponseObjectHandler>& answer) {
            ++outcome.finished;
            outcome.answer = answer;
        },
        [&outcome](const std::shared_ptr<ResponseObjectHandler>&) { ++outcome.cached; }, cacheTime, -1);
}

ZRServer::Server::Request SettingsRequest()
{
    // The plain read that many tests send. Two calls build identical requests, and the test of
    // shared sends depends on that.
    ZRServer::Requests::BaseOptions options;
    ZRServer::Server::Request request =
        ZRServer::Requests::MakeRequest("GET", "games-settings", std::nullopt, std::nullopt, options);
    // Ties the request to the access token, which the test of refused tokens needs in order to
    // meet a 401.
    request.requiresAuthToken = true;
    return request;
}

class ServerTest : public ClientFixture {
protected:
    /// A first start that has created its player and holds a token.
    void StartWithPlayer()
    {
        // Waits for the player and the token, since the token is fetched by requests of its own
        // and the tests queue authorised requests straight after this. The ASSERT ends only this
        // function, not the test that called it.
        m_start = StartClient();
        ASSERT_TRUE(RunUntil([this] {
            return m_start.plugin->HasPlayer() && !m_start.Server().GetAuthTokenManager().GetAccessToken().empty();
        }));
    }
};

TEST_F(ServerTest, FirstStartCreatesPlayerTakesTokenAndReceivesSettingsOverHttps)
{
    int updates = 0;
    // Subscribed before the client starts, so that an update during the start can't be missed.
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this, 1, [&updates] { ++updates; });
    m_start = StartClient();
    ZRCore::GameSettingsAccess* settings = ZRCore::Umbrella::GameSettings();
    ASSERT_NE(settings, nullptr);
    // Before any player exists the first read already gives the packaged settings.
    ASSERT_NE(settings->GetGameSettings(), nullptr);
    EXPECT_FALSE(m_start.plugin->HasPlayer());

    // The second argument is the limit in simulated seconds, tighter here than the default.
    ASSERT_TRUE(RunUntil([&updates] { return updates > 0; }, 2.0)) << "settings within the logo's 2 s";
    EXPECT_TRUE(m_start.plugin->HasPlayer());
    EXPECT_FALSE(m_start.Server().GetAuthTokenManager().GetAccessToken().empty());
    EXPECT_TRUE(settings->HasRemoteSettings());
    const auto document = ZRCore::Umbrella::MorvaGameSettings()->GetMorvaGameSettings();
    ASSERT_TRUE(document && document->gameplaySettings);
    EXPECT_TRUE(document->gameplaySettings->audioEnabled);
    // The packaged document carries updatedOn 1, as the offline test checks, so only a larger
    // value shows that another one took its place.
    EXPECT_GT(document->updatedOn, 1) << "the served document replaced the packaged one";
    EXPECT_EQ(settings->GetABGroupText(), "default");

    LevelCatalogue catalogue;
    GameRequests::LevelServer(&catalogue).GetLevels();
    // The first answer is the cached catalogue, which arrives inside the call, and the second is
    // the back end's. Waiting for two makes sure the comparison sees the lists the later answer
    // filled.
    ASSERT_TRUE(RunUntil([&catalogue] { return catalogue.answers >= 2; }));
    ExpectThePackagedCases(catalogue);
    // The handler refers to the local counter, so it has to be gone before the test returns.
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this, 1);
}

TEST_F(ServerTest, WritesAskedForInOneFrameShareOneSnapshotTakenTheNextFrame)
{
    StartWithPlayer();
    ASSERT_TRUE(RunUntil([] { return ZRCore::Umbrella::MorvaServer() != nullptr; }));
    int snapshots = 0;
    // A snapshot is seen only through its log line, so this text has to match what the server
    // writes, letter for letter.
    ZRCore::Debugging::Debugger::SetSink([&snapshots](std::string_view line) {
        snapshots += line.find("WriteOutSerializeCache() - threaded: True") != std::string_view::npos ? 1 : 0;
    });
    for (int ask = 0; ask < 3; ++ask) {
        ZRCore::Umbrella::MorvaServer()->WriteOutCache();
    }
    EXPECT_EQ(snapshots, 0) << "the asking frame builds no snapshot";
    // A change made later in the same frame is in the snapshot all the same.
    auto product = std::make_shared<ZRServer::Requests::Product>();
    product->ParseResponse(ZRCore::Json::Table{{"object_id", "late_product"},
                                               {"object_type", "product"},
                                               {"updated_on", std::int64_t{5}},
                                               {"code", "late-code"}},
                           true);
    product->SetWriteToDisk();
    m_start.Server().GetServerCache().SetObject("late_product", product);
    // The two frames let the postponed write run. Three asks must then show as one log line, not
    // three.
    Frames(2);
    EXPECT_EQ(snapshots, 1);
    std::optional<std::string> text;
    EXPECT_TRUE(RunUntil(
        [this, &text] {
            // The write runs on its own thread, so the file is read again on each pass until the
            // late product's code turns up. A missing file or one that can't be decoded just
            // counts as not yet there.
            const auto bytes = Engine::Files::ReadAll(m_folder / "data" / "morva_cache.dat.gz1");
            text = bytes ? ZRServer::Server::CacheFile::DecodeContainer(*bytes, nullptr) : std::nullopt;
            return text && text->find("late-code") != std::string::npos;
        },
        0.5));
    // The sink refers to the local counter and must not outlive it.
    ZRCore::Debugging::Debugger::SetSink(nullptr);
}

TEST_F(ServerTest, SecondStartIsTheSamePlayer)
{
    StartWithPlayer();
    const std::string playerId = m_start.plugin->GetPlayerID();
    const std::string installId = m_start.plugin->GetInstallID();
    // What this run saved is all the second start has to find its player by.
    Stop(m_start);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "data" / "morva_cache.dat.gz1"));

    int created = 0;
    // Subscribed between the two runs, so only events of the second start are counted.
    ZRServer::Events::ServerEvents::NewPlayer.Subscribe(this, 2,
                                                        [&created](const ZRServer::Requests::Player&) { ++created; });
    int fetched = 0;
    ZRServer::Events::ServerEvents::GotPlayer.Subscribe(this, 3,
                                                        [&fetched](const ZRServer::Requests::Player&) { ++fetched; });
    m_start = StartClient();
    // Both ids are read straight after StartClient returns, before the test waits for any answer,
    // so they come from what was saved and not from the player fetched later.
    EXPECT_EQ(m_start.plugin->GetPlayerID(), playerId);
    EXPECT_EQ(m_start.plugin->GetInstallID(), installId);
    EXPECT_FALSE(m_start.Server().IsNewVersion());
    ASSERT_TRUE(RunUntil([&fetched] { return fetched > 0; }));
    // This count says something only after the wait above: once the player has been fetched, the
    // start has settled on the existing one.
    EXPECT_EQ(created, 0);
    EXPECT_EQ(m_start.plugin->GetPlayerGeoLocation(), "GB");
    ZRServer::Events::ServerEvents::NewPlayer.Unsubscribe(this, 2);
    ZRServer::Events::ServerEvents::GotPlayer.Unsubscribe(this, 3);
}

TEST_F(ServerTest, OfflineFirstStartLivesOnThePackagedCache)
{
    // Cut before the start, so that nothing can be fetched and the settings and levels have to
    // come from the package.
    Engine::Network::SetReachable(false);
    m_start = StartClient();
    const auto view = ZRCore::Umbrella::GameSettings()->GetGameSettings();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Audio && view->UserConsentForms && view->UserConsentForms->GDPR);
    const auto document = ZRCore::Umbrella::MorvaGameSettings()->GetMorvaGameSettings();
    ASSERT_TRUE(document->gameplaySettings && document->gameplaySettings->rewards);
    EXPECT_GT(document->gameplaySettings->gpuDrawingBrushSize, 0);
    EXPECT_EQ(document->updatedOn, 1);

    LevelCatalogue catalogue;
    GameRequests::LevelServer(&catalogue).GetLevels();
    // Read without running a frame, which is what shows that the answer came inside the call.
    EXPECT_EQ(catalogue.answers, 1) << "the cached catalogue arrives inside the call";
    ExpectThePackagedCases(catalogue);
    // 120 frames leave the client time to make a player it should not have while offline.
    Frames(120);
    EXPECT_FALSE(m_start.plugin->HasPlayer());
    Engine::Network::SetReachable(true);
}

TEST_F(ServerTest, KnownStatusesPauseRetryRedirectOrFail)
{
    StartWithPlayer();

    // What one status must do: stop the whole queue, or fail the one request.
    struct Case {
        int status;
        bool paused;
        bool failed;
    };
    // 404 and 409 go to the caller as an error and leave the queue running. The other four pause
    // the queue, and the request that met them then gets neither an error nor an answer.
    for (const Case& c : {Case{404, false, true}, Case{409, false, true}, Case{503, true, false},
                          Case{428, true, false}, Case{423, true, false}, Case{426, true, false}}) {
        SCOPED_TRACE(c.status);
        // Taken anew in each round, because a paused case ends with a new client and the old
        // reference would then point to a server that is gone.
        Server& server = m_start.Server();
        // With times at 1 the fault answers a single request; later ones get the normal reply.
        m_backend->SetFault("/games-settings", {.status = c.status, .times = 1});
        Outcome outcome;
        Queue(server, SettingsRequest(), outcome);
        // The result isn't checked here, since the two kinds of case end the wait in different
        // ways; the expectations below tell them apart.
        RunUntil([&] { return outcome.Ended() || server.IsQueuePaused(); });
        // The extra frames give a late callback, or a pause that lifts by itself, time to show
        // before the checks.
        Frames(40);
        EXPECT_EQ(server.IsQueuePaused(), c.paused);
        EXPECT_EQ(outcome.errorCode.has_value(), c.failed);
        if (c.failed) {
            EXPECT_EQ(*outcome.errorCode, c.status);
        }
        EXPECT_EQ(outcome.finished, 0);
        // 426 pauses like the others and also asks for a forced upgrade.
        if (c.status == 426) {
            EXPECT_TRUE(m_start.plugin->ForceUpgradeRequested());
        }
        // Only a restart lifts these pauses.
        if (c.paused) {
            // Stop runs while outcome is still in scope, so the unanswered request can't outlive
            // the object its callbacks write to.
            Stop(m_start);
            StartWithPlayer();
        }
        m_backend->ClearFaults();
    }
}

TEST_F(ServerTest, ProcessingCoolsDownAndRedirectMovesToTheTestHost)
{
    StartWithPlayer();
    Server& server = m_start.Server();
    m_backend->SetFault("/games-settings", {.status = 202, .times = 1});
    Outcome processing;
    // The 202 pauses the queue, and after the cool-down the same request goes out again without
    // the caller's help. The fault is used up by then, so the second reply is the real one.
    Queue(server, SettingsRequest(), processing);
    ASSERT_TRUE(RunUntil([&server] { return server.IsQueuePaused(); }));
    const double pausedAt = SimulatedSeconds();
    // The limit of 40 has to stay above PROCESSING_COOL_DOWN, or the wait would end before the
    // request is sent again.
    ASSERT_TRUE(RunUntil([&processing] { return processing.finished > 0; }, 40));
    EXPECT_GE(SimulatedSeconds() - pausedAt, Server::PROCESSING_COOL_DOWN);

    // A redirect with a known player cools down too; without one it moves to the test host at once.
    Stop(m_start);
    // Without the saved player id the next start has to create a player, which sends it to /users
    // and so to the 421.
    Engine::Preferences::DeleteKey("authPlayerId");
    m_backend->SetFault("/users", {.status = 421, .times = 1});
    m_start = StartClient();
    ASSERT_TRUE(RunUntil([this] { return m_start.plugin->HasPlayer(); }));
    // The reference taken above belongs to the stopped client, so the server is asked for again
    // through m_start. The live flag, the environment and the base address all have to reflect the
    // move.
    EXPECT_FALSE(m_start.Server().IsCurrentEnvironmentLive());
    EXPECT_EQ(m_start.Server().GetEnvironment(), Server::ServerEnviromentID::UAT);
    EXPECT_EQ(m_start.Server().GetBaseURI(), Platform::Configuration::GetString("hosts.backendTest"));
}

TEST_F(ServerTest, GarbageLateAndSilentAnswers)
{
    StartWithPlayer();
    Server& server = m_start.Server();

    m_backend->SetFault("/games-settings", {.garbage = true, .times = 1});
    Outcome garbage;
    Queue(server, SettingsRequest(), garbage);
    ASSERT_TRUE(RunUntil([&garbage] { return garbage.Ended(); }));
    // The status was 200 and only the body could not be read, so the error callback carries 200.
    // An error code here does not imply a failing HTTP status.
    EXPECT_EQ(garbage.errorCode, 200);

    m_backend->SetFault("/games-settings", {.delayMs = 3000, .times = 1});
    Outcome late;
    Queue(server, SettingsRequest(), late);
    ASSERT_TRUE(RunUntil([&late] { return late.Ended(); }));
    // A reply that takes 3000 ms still counts as a normal answer; the request is not given up in
    // the meantime.
    EXPECT_EQ(late.finished, 1);
    EXPECT_GE(SimulatedSeconds(), 3.0);

    m_backend->SetFault("/games-settings", {.silent = true, .times = 1});
    Outcome silent;
    Queue(server, SettingsRequest(), silent);
    // With no reply at all, the request must neither fail nor finish during 300 frames; it simply
    // stays open.
    Frames(300);
    EXPECT_FALSE(silent.Ended());
    m_backend->ClearFaults();
}

TEST_F(ServerTest, IdenticalRequestsShareOneSendAndFreshCacheAnswersGetsOnly)
{
    StartWithPlayer();
    Server& server = m_start.Server();
    Outcome first;
    Outcome second;
    Queue(server, SettingsRequest(), first);
    Queue(server, SettingsRequest(), second);
    ASSERT_TRUE(RunUntil([&] { return first.Ended() && second.Ended(); }));
    ASSERT_TRUE(first.answer);
    // Compares pointers, not contents: both callers were handed the very same answer object, which
    // two separate sends would not give.
    EXPECT_EQ(first.answer, second.answer);

    // A fresh cached answer answers a read inside the call.
    Outcome cachedRead;
    Queue(server, SettingsRequest(), cachedRead, 60'000);
    // Checked before any frame runs, so the answer can only have come from the cache.
    EXPECT_EQ(cachedRead.finished, 1);

    // A write is never answered from the cache, however fresh its last answer.
    ZRServer::Requests::PlayersRequest::UpdateOptions update;
    // Both writes are built from the same options and ask for the same cache time as the read
    // above, so being a write is what keeps the second one away from the stored answer.
    update.m_countryCode = "FR";
    const std::string playerId = m_start.plugin->GetPlayerID();
    Outcome firstWrite;
    Queue(server, ZRServer::Requests::MakeRequest("PUT", "users", playerId, std::nullopt, update), firstWrite, 60'000);
    ASSERT_TRUE(RunUntil([&] { return firstWrite.Ended(); }));
    EXPECT_EQ(firstWrite.finished, 1);
    Outcome secondWrite;
    Queue(server, ZRServer::Requests::MakeRequest("PUT", "users", playerId, std::nullopt, update), secondWrite, 60'000);
    // Read before any frame runs, when a cached answer would already have shown. The real answer
    // follows in the wait below.
    EXPECT_EQ(secondWrite.finished, 0) << "not answered from the cache";
    EXPECT_EQ(secondWrite.cached, 0);
    ASSERT_TRUE(RunUntil([&] { return secondWrite.Ended(); }));
    EXPECT_EQ(secondWrite.finished, 1);
}

TEST_F(ServerTest, AnswerFromTheFutureIsStale)
{
    Engine::Network::SetReachable(false);
    m_start = StartClient();
    Server& server = m_start.Server();
    Outcome probe;
    ZRServer::Server::Request request = SettingsRequest();
    request.forceDoRequest = true;
    // Queued only to learn the key under which the cache files this request, hence the null
    // callbacks. The same request object is used again below, because the stored answer is found
    // only if the key matches.
    const std::string key = server.QueueRequest(request, "", nullptr, nullptr, nullptr, 0, -1);
    // An empty answer stamped 3'600'000 ms, one hour, ahead of the server's time.
    auto future = std::make_shared<ResponseObjectHandler>(
        std::vector<std::shared_ptr<ZRServer::Requests::ServerObjectBase>>{},
        std::vector<std::shared_ptr<ZRServer::Requests::ServerObjectBase>>{}, &server.GetServerCache(),
        server.GetServerAdjustedEpochTimeMills() + 3'600'000);
    server.GetServerCache().AddRequest(key, future);
    // The age works out as now - (now + 3'600'000) = -3'600'000 ms, which a bare comparison would
    // find below the limit of 1'000'000'000 and so fresh. It has to be treated as stale instead:
    // handed to the cache callback, but not taken as the final answer.
    Queue(server, request, probe, 1'000'000'000);
    EXPECT_EQ(probe.finished, 0);
    EXPECT_EQ(probe.cached, 1);
    Engine::Network::SetReachable(true);
}

TEST_F(ServerTest, PathPartsAreEscapedAndDotSegmentsRefused)
{
    Engine::Network::SetReachable(false);
    m_start = StartClient();
    Server& server = m_start.Server();
    const std::string base = server.GetBaseURI();
    // Within a part, the space, slash and question mark become %20, %2F and %3F, so an id can
    // neither add a path level nor begin a query.
    EXPECT_EQ(server.CreateAuthURLPrefix("products", "a b/c?d", "purchase"), base + "products/a%20b%2Fc%3Fd/purchase");
    // The endpoint itself isn't escaped: its slash separates two path levels and has to stay.
    EXPECT_EQ(server.CreateAuthURLPrefix("inventory/consume", std::nullopt, std::nullopt), base + "inventory/consume");
    // The dots would be read as steps within the path, and a line break could end the request line
    // and begin a header, so these parts are refused rather than escaped.
    for (const char* part : {"..", ".", "x\r\nHost: elsewhere"}) {
        SCOPED_TRACE(part);
        EXPECT_FALSE(server.CreateAuthURLPrefix("users", std::string(part), std::nullopt));
        Outcome outcome;
        ZRServer::Requests::BaseOptions options;
        ZRServer::Server::Request request =
            ZRServer::Requests::MakeRequest("GET", "users", std::string(part), std::nullopt, options);
        request.forceDoRequest = true;
        Queue(server, std::move(request), outcome);
        // The refusal reaches the error callback inside the call, since no frame has run and the
        // network is down.
        EXPECT_EQ(outcome.errorCode, Server::NO_CODE_RETURNED);
    }
    Engine::Network::SetReachable(true);
}

TEST_F(ServerTest, TheHashedAdvertisingIdAndThePushTokenReachThePlayer)
{
    Standins::AdvertisingIdStandIn advertising;
    advertising.m_id = "ab12cd34-0000-4000-8000-000000000000";
    // Set before the client starts, because the new player asks for the id during the start.
    Platform::GetServices().advertisingId = &advertising;
    ZRCore::Utils::DeviceSettingsManager device;
    m_start = StartClient(&device);
    ZRServer::Player::PlayerHandler& handler = *m_start.plugin->GetPlayerHandler();
    // The id above is in lower case and the hash is taken from its upper-case form, so the client
    // has to convert the id before hashing. A hash of the text as it stands would not match.
    const std::string hash = ZRCore::Utils::Encryption::CalculateMD5Hash("AB12CD34-0000-4000-8000-000000000000");
    EXPECT_TRUE(RunUntil([&handler, &hash] {
        // The player is null until it has been created, so it is tested before its field is read.
        // The wait further down can skip the test, as a player exists by then.
        return handler.GetPlayer() && handler.GetPlayer()->advertisingID == hash;
    })) << "the new player asks the device for its id and sends it hashed";

    Engine::GameObject* relayObject = Engine::GameObject::Create("AppDelegateLoudspeaker");
    auto* relay = relayObject->AddComponent<ZRCore::Utils::AppDelegateLoudspeaker>();
    relay->_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification("push-token-1");
    EXPECT_TRUE(RunUntil([&handler] { return handler.GetPlayer()->pushNotificationToken == "push-token-1"; }));
    Engine::GameObject::Destroy(relayObject);
    // The services hold a plain pointer to a local object, so it is cleared before that object
    // goes.
    Platform::GetServices().advertisingId = nullptr;
}

/// The consent statuses queued for the back end since `before` was taken, as {consent id, status}.
std::vector<std::pair<std::string, std::string>> ConsentsQueuedSince(const Server& server,
                                                                     const std::vector<std::string>& before)
{
    std::vector<std::pair<std::string, std::string>> sent;
    // Entries are told apart by key alone, so a request whose key was already queued is left out
    // even if it was asked for again. The caller therefore has to give each update a key of its
    // own.
    for (const auto& [key, item] : server.GetRequestQueue()) {
        if (item->request.endpoint != "gdpr" || std::find(before.begin(), before.end(), key) != before.end()) {
            continue;
        }
        // The pointer is null when there is no such list, which then counts as empty. The reads
        // inside the loop take for granted that each element is a table holding both texts.
        const ZRCore::Json::List* list = item->request.requestData.args["consent_list"].As<ZRCore::Json::List>();
        for (const ZRCore::Json::Value& element : list ? *list : ZRCore::Json::List{}) {
            const Table& table = *element.As<Table>();
            sent.emplace_back(*table["consent_id"].As<std::string>(), *table["status"].As<std::string>());
        }
    }
    return sent;
}

TEST_F(ServerTest, ConsentRecordsAreReconciledWithTheBackEnd)
{
    StartWithPlayer();
    ZRGDPR::GDPR::GDPRManager gdpr;
    ZRCore::Umbrella::InitialiseGDPRUmbrella(&gdpr);
    int revocations = 0;
    // The value passed with the event is ignored: each call counts as one revocation.
    ZRGDPR::GDPREvents::GDPRCanTrackEvent.Subscribe(this, 1, [&revocations](bool) { ++revocations; });

    struct Case {
        const char* name;
        std::optional<Table> element; // the back end's record for "1.0", none for no record at all
        bool agreed;
        std::vector<std::pair<std::string, std::string>> sent;
        int revoked;
    };
    const auto element = [](const char* status, std::int64_t deviceTime) {
        return Table{{"consent_id", "1.0"}, {"status", status}, {"device_time", deviceTime}};
    };
    // The updates run at times 1001 to 1006, so a device_time of 100 is older than all of them and
    // 5000 is later. A differing answer is sent only if it is the newer one: the refusal at 1002
    // replaces the consent from 100, but the one at 1003 does not replace the consent from 5000.
    // An equal answer isn't sent again. A withdrawal by the back end wins over agreed = true:
    // nothing is sent and the event is raised once. A record for another consent counts as none.
    const std::vector<Case> cases = {
        {"no record yet", std::nullopt, true, {{"1.0", "consented"}}, 0},
        {"an older consent now refused", element("consented", 100), false, {{"1.0", "refused"}}, 0},
        {"a consent from a later moment", element("consented", 5000), false, {}, 0},
        {"the same answer again", element("refused", 100), false, {}, 0},
        {"withdrawn by the back end", element("admin_revoked", 100), true, {}, 1},
        {"only another consent on record",
         Table{{"consent_id", "device_constent"}, {"status", "consented"}, {"device_time", 100}},
         false,
         {{"1.0", "refused"}},
         0},
    };
    std::int64_t now = 1000;
    for (const Case& test : cases) {
        ++now; // each update its own request
        std::shared_ptr<ZRServer::Requests::GDPRConsentRecord> record;
        if (test.element) {
            record = std::make_shared<ZRServer::Requests::GDPRConsentRecord>();
            record->ParseResponse(Table{{"object_id", "gdpr"},
                                        {"object_type", "gdpr_consent_record"},
                                        {"consents", ZRCore::Json::List{*test.element}}},
                                  true);
        }
        // Set in each round, also to null, so that the record of the previous case can't decide
        // this one.
        m_start.plugin->SetConsentRecord(record);
        // The queue still holds requests from earlier rounds, so its keys are noted before the
        // update and left out of the comparison.
        std::vector<std::string> before;
        for (const auto& [key, item] : m_start.Server().GetRequestQueue()) {
            before.push_back(key);
        }
        revocations = 0;
        m_start.plugin->UpdateGDPRConsentRecord("1.0", test.agreed, now);
        // Checked without running a frame, while the new request is still in the queue.
        EXPECT_EQ(ConsentsQueuedSince(m_start.Server(), before), test.sent) << test.name;
        EXPECT_EQ(revocations, test.revoked) << test.name;
    }
    ZRGDPR::GDPREvents::GDPRCanTrackEvent.Unsubscribe(this, 1);
    // The umbrella was given the address of the local gdpr, so it has to let go before the test
    // returns.
    ZRCore::Umbrella::ResetAnalyticsSections();
}

TEST_F(ServerTest, LogsCarryNoCredentials)
{
    const std::string url = "https://api.quillo.example:743/games-settings?install_id=abc&request_data_hash="
                            "SIG%2Bnature%3D&auth_player_id=p1";
    const std::string redacted = Server::RedactForLog(url);
    EXPECT_EQ(redacted.find("SIG"), std::string::npos);
    // Only the credential is to be masked; harmless parameters stay readable in the log.
    EXPECT_NE(redacted.find("install_id=abc"), std::string::npos);
    // The answer is JSON packed as text inside JSON, so the quotes around the key and its value
    // are preceded by backslashes. Masking has to recognise the name in that form too.
    const std::string answer =
        R"({"response":"{\"resources\":{\"creation_key\":\"SECRETKEY\"},\"status\":{\"code\":201}}"})";
    EXPECT_EQ(Server::RedactForLog(answer).find("SECRETKEY"), std::string::npos);
    EXPECT_EQ(Server::RedactForLog("Authorization: Bearer TOKEN123").find("TOKEN123"), std::string::npos);
    EXPECT_EQ(Server::RedactForLog(R"({"google_play_receipt":"RECEIPT"})").find("RECEIPT"), std::string::npos);
}

TEST(RedactForLog, MasksWhatTheExpressionForCredentialsMasks)
{
    // The masking scans once instead of running an expression over whole answers; it must mask exactly what this
    // expression does, over texts built from the pieces that matter: names, separators, quotes, escapes and values.
    const std::regex keys(
        R"re(((?:request_data_hash|creation_key|authCreationKey|access_token|refresh_token|client_secret|password|google_play_receipt|payload|receipt|Bearer)(?:\\?"?\s*[:=]\s*\\?"?|%22%3A%22|\s+)))re"
        R"re([^"&,\s}\\]+)re",
        std::regex::icase);
    // Names appear in mixed case and the encoded separator in both cases, because the expression
    // ignores case. The pieces without a name, such as "x" and "{", build texts around the
    // matches.
    const std::vector<std::string> pieces = {"password",
                                             "PassWord",
                                             "bearer",
                                             "Bearer",
                                             "receipt",
                                             "google_play_receipt",
                                             "creation_key",
                                             "authCreationKey",
                                             "payload",
                                             "access_token",
                                             "request_data_hash",
                                             "x",
                                             "AbC9",
                                             "=",
                                             ":",
                                             " ",
                                             "\t",
                                             "\"",
                                             "\\",
                                             "&",
                                             ",",
                                             "}",
                                             "%22%3A%22",
                                             "%22%3a%22",
                                             "%2B",
                                             "{"};
    // The standard fixes the sequence of this generator for a given seed, so a failing text comes
    // up again on any platform.
    std::mt19937 random(7);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        // random() % 9 gives 0 to 8 and the loop counts down through 0, so a text has 1 to 9
        // pieces and is never empty.
        for (int count = static_cast<int>(random() % 9); count >= 0; --count) {
            text += pieces[random() % pieces.size()];
        }
        SCOPED_TRACE(text);
        EXPECT_EQ(Server::RedactForLog(text), std::regex_replace(text, keys, "$1***"));
    }
}

TEST_F(ServerTest, TokenManagerWaitsForAPlayerAndARefusedRefreshFallsBackToThePassword)
{
    // An install id without a player: no token is asked for with empty credentials.
    Engine::Preferences::SetString("authInstallId", "an-install");
    // Offline, the start can't create the missing player, so the state of an install id alone
    // lasts until the check.
    Engine::Network::SetReachable(false);
    m_start = StartClient();
    EXPECT_FALSE(m_start.Server().GetAuthTokenManager().IsActivated());
    Stop(m_start);
    Engine::Network::SetReachable(true);

    // An answer that is no token record is asked for again after a second, not at once.
    m_backend->SetFault("/realms/", {.garbage = true, .times = 1});
    StartWithPlayer();
    EXPECT_GE(SimulatedSeconds(), 1.5);
    const std::string first = m_start.Server().GetAuthTokenManager().GetAccessToken();
    // The refresh grant is refused once; the password grant then gives a new token.
    m_backend->SetFault("/realms/", {.status = 400, .times = 1});
    // Nothing asks for a renewal here: the wait is for the token's own countdown to run out, so
    // the limit of 320 lies just above the 300 checked below.
    ASSERT_TRUE(RunUntil(
        [this, &first] {
            const std::string token = m_start.Server().GetAuthTokenManager().GetAccessToken();
            // An empty token doesn't count as a new one; otherwise a refusal that cleared the old
            // token would end the wait too early.
            return !token.empty() && token != first;
        },
        320));
    EXPECT_GT(SimulatedSeconds(), 300);
}

TEST_F(ServerTest, ARefusedTokenIsRenewedOnceAndTheRequestSentAgain)
{
    StartWithPlayer();
    int refusals = 0;
    int tokenRequests = 0;
    // Both counts rest on the wording of log lines; adding the comparison adds 1 for each line
    // that contains the text.
    ZRCore::Debugging::Debugger::SetSink([&refusals, &tokenRequests](std::string_view line) {
        refusals += line.find("HTTP status: 401") != std::string_view::npos;
        tokenRequests += line.find("Sending token request") != std::string_view::npos;
    });
    ZRServer::Authentication::AuthTokenManager& tokens = m_start.Server().GetAuthTokenManager();
    const std::string first = tokens.GetAccessToken();

    // Game time stands still while the calendar runs on: the token lapses at the back end before its countdown ends.
    Engine::Time::SetTimeScale(0);
    // The condition never holds, so this just lets 400 seconds go by.
    RunUntil([] { return false; }, 400);
    Engine::Time::SetTimeScale(1);
    // Guards the setup: had the token been renewed during the wait, the request below would meet
    // no 401 and the test would prove nothing.
    ASSERT_EQ(tokens.GetAccessToken(), first);
    ASSERT_EQ(tokenRequests, 0);

    Outcome renewed;
    Queue(m_start.Server(), SettingsRequest(), renewed);
    ASSERT_TRUE(RunUntil([&renewed] { return renewed.Ended(); }));
    // Behind this single answer lie two sends: the first is refused with 401, one token request
    // follows, and the second send succeeds. The caller notices none of it.
    EXPECT_EQ(renewed.finished, 1) << renewed.errorCode.value_or(0);
    EXPECT_FALSE(renewed.errorCode);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(tokenRequests, 1);
    EXPECT_NE(tokens.GetAccessToken(), first);

    // A token that is refused again after its renewal is an error for the caller, not a loop.
    m_backend->SetFault("/games-settings", {.status = 401, .times = 2});
    refusals = 0;
    tokenRequests = 0;
    Outcome refused;
    Queue(m_start.Server(), SettingsRequest(), refused);
    ASSERT_TRUE(RunUntil([&refused] { return refused.Ended(); }));
    EXPECT_EQ(refused.errorCode, 401);
    EXPECT_EQ(refused.finished, 0);
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(tokenRequests, 1);
    // The sink refers to the two local counters and must not outlive them.
    ZRCore::Debugging::Debugger::SetSink(nullptr);
}

TEST_F(ServerTest, JournalAnswerBankAndInventoryReachTheCacheFile)
{
    StartWithPlayer();
    ZRServer::Requests::PartialOnlineData::PartialOnlineDataOptions options;
    // One journal entry that adds 25 coins; the currency's name is what the cache file is searched
    // for at the end.
    options.m_data.push_back({1, false, "add", 25, "a reward", "coins"});
    // Names the kinds of object wanted back in the answer, the bank among them, so that it can
    // reach the cache and then the file.
    options.m_returnedTypes = std::vector<std::string>{"bank", "base_inventory"};
    Outcome outcome;
    ZRServer::Server::Request request =
        ZRServer::Requests::MakeRequest("POST", "partial-online-data", std::nullopt, std::nullopt, options);
    request.requiresAuthToken = true;
    Queue(m_start.Server(), std::move(request), outcome);
    ASSERT_TRUE(RunUntil([&outcome] { return outcome.Ended(); }));
    ASSERT_EQ(outcome.finished, 1) << outcome.errorCode.value_or(0);
    // Without a pause, the file holds the bank the journal produced once a later save, the journal's own, is done;
    // a write on its own thread may still be moving the newest file into place.
    ASSERT_TRUE(Engine::Preferences::Save());
    std::optional<std::string> text;
    ASSERT_TRUE(RunUntil(
        [this, &text] {
            const auto bytes = Engine::Files::ReadAll(m_folder / "data" / "morva_cache.dat.gz1");
            text = bytes ? ZRServer::Server::CacheFile::DecodeContainer(*bytes, nullptr) : std::nullopt;
            return text && text->find("\"bank\"") != std::string::npos;
        },
        0.5));
    // text still holds the file in which the wait found the bank, and the ASSERT above makes sure
    // it has a value.
    EXPECT_NE(text->find("\"coins\""), std::string::npos);
}

TEST_F(ServerTest, ANewVersionKeepsTheBankAndTheLevels)
{
    StartWithPlayer();
    Stop(m_start);
    // A saved version that differs from the running one is what makes the next start count as a
    // new version.
    Engine::Preferences::SetString("authGameEditionVersion", "0.9");
    // Offline, so the level and the settings found below can't have been fetched again by this
    // start.
    Engine::Network::SetReachable(false);
    m_start = StartClient();
    EXPECT_TRUE(m_start.Server().IsNewVersion());
    EXPECT_TRUE(m_start.Server().GetObjectFromCache<GameRequests::Level>("level_J01"));
    EXPECT_TRUE(m_start.Server().GetObjectFromCache<ZRMorva::MorvaGameSettings>("settings"));
    Engine::Network::SetReachable(true);
}

TEST_F(ServerTest, AnOverriddenUrlIsFetchedAsItStands)
{
    StartWithPlayer();
    const std::string content = Platform::Configuration::GetString("hosts.content");
    // Each row gives a path, the expected number of finishes and the expected error: an existing
    // file finishes once without an error, a missing one fails with 404.
    for (const auto& [path, finished, error] : {std::tuple{"offers/home.png", 1, std::optional<int>()},
                                                std::tuple{"offers/none.png", 0, std::optional(404)}}) {
        SCOPED_TRACE(path);
        ZRServer::Server::Request request;
        // The full address is given here, and neither endpoint nor arguments are set.
        request.urlOverride = content + path;
        Outcome outcome;
        Queue(m_start.Server(), std::move(request), outcome);
        ASSERT_TRUE(RunUntil([&outcome] { return outcome.Ended(); }));
        EXPECT_EQ(outcome.finished, finished);
        EXPECT_EQ(outcome.errorCode, error);
        // Null in both cases: a plain file isn't turned into a response object, so a caller has to
        // judge success by which callback ran and not by the answer.
        EXPECT_EQ(outcome.answer, nullptr);
    }
}

/// Counts what a bank adapter hands its delegate.
struct BankAnswers final : ZRServer::Requests::BankServer::IDelegate {
    void GetBankSuccess(const ZRServer::Requests::Answer&) override { ++answers; }
    void GetBankCacheSuccess(const ZRServer::Requests::Answer&) override { ++answers; }
    void GetBankFail() override { ++answers; }
    void GetCurrenciesSuccess(std::vector<std::shared_ptr<ZRServer::Requests::Currency>>) override { ++answers; }
    void GetCurrenciesFail() override { ++answers; }

    // Success, cached answer and failure all add to this one counter, so zero means that the
    // delegate was not called in any way.
    int answers = 0;
};

TEST_F(ServerTest, AnAnswerThatArrivesAfterItsAdapterHasGoneIsDropped)
{
    StartWithPlayer();
    BankAnswers kept;
    ZRServer::Requests::BankServer living(&kept);
    living.GetBank(0);
    // Shows first that the bank does answer, so that a zero count later can't be put down to
    // requests that never work.
    ASSERT_TRUE(RunUntil([&kept] { return kept.answers > 0; }));

    BankAnswers dropped;
    auto gone = std::make_unique<ZRServer::Requests::BankServer>(&dropped);
    gone->GetBank(0);
    gone->GetCurrencies();
    // The adapter goes while its two requests are open. dropped stays alive, so a callback that
    // still got through would be counted.
    gone.reset();
    living.GetBank(0);
    // Read after the call, as GetBank may already have answered from the cache inside it; only an
    // answer that comes later ends the wait.
    const int before = kept.answers;
    // Waiting for no requests in flight makes sure the replies meant for the destroyed adapter
    // have come in as well. The ten frames after it give them time to be passed on, so that the
    // zero is a real result.
    ASSERT_TRUE(RunUntil([&] { return kept.answers > before && Engine::Web::RequestsInFlight() == 0; }));
    Frames(10);
    EXPECT_EQ(dropped.answers, 0);
}

} // namespace
