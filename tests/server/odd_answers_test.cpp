// Answers the stand-in back end never gives: a server of the test's own, under the stand-in's name and certificate,
// answers the player's creation as each case asks.

#include "client_fixture.h"

#include "platform/crash_reporter.h"
#include "platform/services.h"
#include "server/server_events.h"
#include "services/sdk/firebase_manager.h"

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// Takes over the address of the player's creation from the back end that the base fixture starts.
// A test sets the answer first and then starts the client.
class OddAnswersTest : public Testing::ClientFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it creates the folder and starts the back end whose certificate
        // and key are read here, and it writes the configuration that the route below replaces.
        ClientFixture::SetUp();
        const std::string folder = (m_folder / "backend").string();
        m_server = std::make_unique<httplib::SSLServer>((folder + "/certificate.pem").c_str(),
                                                        (folder + "/private_key.pem").c_str());
        // Runs on the server's thread, not the test's. The status and body are plain members, so
        // they must be set before a client is started that can send a request.
        m_server->Post("/users", [this](const httplib::Request&, httplib::Response& response) {
            ++m_requests;
            response.status = m_status;
            response.set_content(m_body, "application/json");
        });
        // Binding before the thread starts makes the port known here, and the system picks a free
        // one.
        const int port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // Only the connection is redirected. The client still asks for the original host name, and
        // the certificate is checked against that name.
        Platform::Configuration::Set("routes.api.quillo.example:743", "127.0.0.1:" + std::to_string(port));
    }

    void TearDown() override
    {
        // The client is stopped while this server can still answer it. Stopping the server then
        // lets the listening call return, without which the join would wait forever.
        ClientFixture::TearDown();
        m_server->stop();
        m_thread.join();
    }

    /// The answer body in the back end's envelope around this inner answer.
    void Answer(int status, const std::string& inner)
    {
        // The inner answer travels as a JSON string inside JSON, so {"a":1} is sent as {\"a\":1}.
        // Only quotes are escaped, so `inner` must hold no backslashes or control characters.
        std::string escaped;
        for (const char c : inner) {
            escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
        }
        m_status = status;
        m_body = "{\"response\":\"" + escaped + "\"}";
    }

    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    // Counted on the server's thread and read by the test, hence atomic.
    std::atomic<int> m_requests{0};
    int m_status = 201;
    std::string m_body;
};

// The freeze flag arrives in the same answer as the player. Player and creation key must both be
// kept, although requests are frozen from then on.
TEST_F(OddAnswersTest, ACreatedPlayerThatFreezesRequestsIsStillStored)
{
    Answer(
        201,
        R"({"status":{"code":201},"resources":{"hits":{"p1":{"object_type":"player","object_id":"p1","country":"GB"}},"order":["p1"],"creation_key":"key1",)"
        R"("extra_data":{"freeze_requests":true}},"time":1800000000000})");
    m_start = StartClient();
    ASSERT_TRUE(RunUntil([this] { return m_start.plugin->HasPlayer(); }));
    EXPECT_EQ(m_start.plugin->GetPlayerID(), "p1");
    EXPECT_TRUE(m_start.Server().GetRequestsFrozen());
    EXPECT_EQ(Engine::Preferences::GetString("authCreationKey"), "key1");
}

TEST_F(OddAnswersTest, ACreationAnswerWithoutPlayerOrKeyFails)
{
    // The first answer has a player but no creation key, the second a key but no player; either
    // gap must fail the creation.
    for (
        const char* inner :
        {R"({"status":{"code":201},"resources":{"hits":{"p1":{"object_type":"player","object_id":"p1","country":"GB"}},"order":["p1"]}})",
         R"({"status":{"code":201},"resources":{"hits":{},"order":[],"creation_key":"key1"}})"}) {
        SCOPED_TRACE(inner);
        Answer(201, inner);
        int created = 0;
        // The subscription is identified by `this` and the number, so the same pair has to be
        // given to Unsubscribe.
        ZRServer::Events::ServerEvents::NewPlayer.Subscribe(
            this, 9, [&created](const ZRServer::Requests::Player&) { ++created; });
        m_start = StartClient();
        ASSERT_TRUE(RunUntil([this] { return m_requests > 0; }));
        // A count above 0 only shows that the request arrived. Sixty more frames, one simulated
        // second, give the client time to handle the answer, so that a missing player means
        // something.
        Frames(60);
        EXPECT_FALSE(m_start.plugin->HasPlayer());
        EXPECT_EQ(created, 0);
        // `created` lives for one pass of the loop only, so the callback must be gone before the
        // pass ends.
        ZRServer::Events::ServerEvents::NewPlayer.Unsubscribe(this, 9);
        Stop(m_start);
        // Reset after the client has stopped, so that the next pass waits for a request of its
        // own.
        m_requests = 0;
    }
}

TEST_F(OddAnswersTest, AWronglyTypedOrZeroStatusFailsTheRequest)
{
    // Each answer comes with HTTP status 201, so the failure has to come from the body: a zero
    // code, a code given as text, a status that is no table, resources given as a list, and a time
    // given as text.
    for (
        const char* inner : {
            R"({"status":{"code":0},"resources":{"hits":{"p1":{"object_type":"player","object_id":"p1","country":"GB"}},"order":["p1"],"creation_key":"k"}})",
            R"({"status":{"code":"201"},"resources":{"hits":{"p1":{"object_type":"player","object_id":"p1","country":"GB"}},"order":["p1"],"creation_key":"k"}})",
            R"({"status":"fine","resources":{"hits":{"p1":{"object_type":"player","object_id":"p1","country":"GB"}},"order":["p1"],"creation_key":"k"}})",
            R"({"status":{"code":201},"resources":[],"time":1})",
            R"({"status":{"code":201},"resources":{"hits":{"p1":{"object_type":"player","object_id":"p1","country":"GB"}},"order":["p1"],"creation_key":"k"},"time":"now"})",
        }) {
        SCOPED_TRACE(inner);
        Answer(201, inner);
        m_start = StartClient();
        ASSERT_TRUE(RunUntil([this] { return m_requests > 0; }));
        Frames(60);
        EXPECT_FALSE(m_start.plugin->HasPlayer());
        Stop(m_start);
        m_requests = 0;
    }
}

TEST_F(OddAnswersTest, ACertificateThatDoesNotNameTheHostIsAFailedConnection)
{
    // The stand-in's certificate names its own hosts only.
    Platform::Configuration::Set("hosts.backendLive", "https://elsewhere.example:743/");
    // The new host leads to the same local server, so the name is what differs from the other
    // tests.
    Platform::Configuration::Set("routes.elsewhere.example:743",
                                 Platform::Configuration::GetString("routes.api.quillo.example:743"));
    Answer(201, R"({"status":{"code":201},"resources":{"hits":{},"order":[],"creation_key":"k"}})");
    m_start = StartClient();
    // There is no event to wait for, so the client simply gets four simulated seconds.
    Frames(240);
    // The connection fails during the TLS handshake, before any HTTP request is sent, so the
    // handler is not reached.
    EXPECT_EQ(m_requests, 0);
    EXPECT_FALSE(m_start.plugin->HasPlayer());
    EXPECT_FALSE(m_start.Server().GetRequestQueue().empty()) << "the creation waits for a connection";
}

/// Keeps what reaches the crash reporter.
class RecordingReporter final : public Platform::CrashReporter {
public:
    // Answers within the call itself, so initialisation does not depend on a real service.
    void CheckDependencies(std::function<void(Status)> done) override { done(Status::Available); }
    void SetCollectionEnabled(bool) override {}
    void SetUserId(std::string_view) override {}
    void SetCustomKey(std::string_view, std::string_view) override {}
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void RecordException(std::string_view what) override { exceptions.emplace_back(what); }
    void LogEvent(std::string_view, const std::vector<std::pair<std::string, std::string>>&) override {}

    bool Logged(std::string_view text) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<std::string> lines;
    std::vector<std::string> exceptions;
};

TEST_F(OddAnswersTest, AFailedCreationAndAFailedCacheWriteReachTheCrashReporter)
{
    RecordingReporter reporter;
    // The services keep a plain pointer to this local object, which is why it is set back to null
    // at the end of the test.
    Platform::GetServices().crashReporter = &reporter;
    ZRCore::Firebase::FirebaseManager crashReports;
    ASSERT_TRUE(RunUntil([] { return ZRCore::Firebase::FirebaseManager::IsInitialised(); }));

    // Set directly instead of through Answer, because this error body has no envelope. Its
    // message, "broken", turns up in the log line expected below.
    m_status = 500;
    m_body = R"({"message":"broken","status":500})";
    m_start = StartClient();
    ASSERT_TRUE(RunUntil([&reporter] { return !reporter.exceptions.empty(); }));
    EXPECT_TRUE(reporter.Logged("NewPlayerError code: 500, status: broken"));
    EXPECT_EQ(reporter.exceptions, std::vector<std::string>{"NewPlayerError"});

    // A folder where the new snapshot must go leaves nothing to write it to.
    std::filesystem::create_directories(m_folder / "data" / "morva_cache.dat.gz0" / "in-the-way");
    m_start.Server().WriteOutCache(false);
    EXPECT_TRUE(reporter.Logged("WriteOutSerializeCache failed, vendorID: "));
    // The exception from the failed creation is still in the list, so only the last entry is
    // compared.
    EXPECT_EQ(reporter.exceptions.back(), "WriteOutSerializeCache");
    // TearDown would stop the client too, but only after `reporter` is destroyed. Stopping twice
    // does no harm, as the second call finds no object and returns.
    Stop(m_start);
    Platform::GetServices().crashReporter = nullptr;
}

} // namespace
