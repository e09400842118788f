/*
 * Sends requests through the queue handler to a local back end and checks what arrives, what is
 * kept on disk and which callbacks run. The first fixture starts the back end, copies its
 * connection values into configuration and maps its https hosts to loopback ports. Tests then
 * queue a request and run frames until an answer or event appears. Pausing or quitting makes the
 * handler write its cache file, which a second handler or a separate cache object reads back. The
 * cache fixture leaves the network out and feeds the reader good and damaged bytes.
 */
#include "core/utils/compression.h"
#include "engine/files/files.h"
#include "engine/net/network.h"
#include "platform/configuration.h"
#include "services/corerequests/core_requests_handler.h"
#include "services/services_fixture.h"
#include "standins/backend/local_backend.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace ZRCore::CoreRequests {
namespace {

/// The core queue against the in-process back end, over real HTTPS on loopback.
class CoreRequestsTest : public Testing::ServicesTest {
protected:
    void SetUp() override
    {
        Standins::Backend::BackendOptions options;
        options.dataDirectory = m_data / "backend";
        options.assetsDirectory = Engine::Paths::AssetsDirectory() / "backend";
        // The back end takes its time from the engine, so both sides agree on the time when frames
        // move the clock.
        options.clock = [] { return Engine::Time::NowUnixMilliseconds(); };
        m_backend = std::make_unique<Standins::Backend::LocalBackend>(std::move(options));
        m_backend->Start();
        // Configuration is global, so it is emptied before this back end's values go in; otherwise
        // a key set earlier could survive.
        Platform::Configuration::Clear();
        for (const auto& [key, value] : m_backend->GetConnection().ConfigValues()) {
            Platform::Configuration::Set(key, value);
        }
        Engine::WebSettings web;
        web.extraCertificate = m_backend->GetConnection().certificatePem;
        for (const auto& route : m_backend->GetConnection().routes) {
            if (route.protocol == "https") {
                // The key is the public host and port joined by a colon, so port 443 on host h is
                // looked up as "h:443" and leads to the loopback port. Requests can then keep
                // their normal addresses.
                web.routes[route.host + ":" + std::to_string(route.port)] = route.loopbackPort;
            }
        }
        Engine::Web::Configure(std::move(web));
        Engine::Web::SetClock([] { return Engine::Time::GetRealtimeSinceStartup(); });
        // Replies come over real sockets while frames run on simulated time. This predicate is
        // true for as long as a request is still being answered.
        Engine::World::AddSimulatedWait([] { return Engine::Web::RequestsBeingAnswered() > 0; });
        Engine::World::AddStep(Engine::FrameStep::Results, [] { Engine::Web::Poll(); });
        Engine::Network::SetReachable(true);
    }

    // The callbacks keep the raw pointer, so the vector must outlive the request. With null, both
    // callbacks stay unset. The "ok " and "error " prefixes record which of the two ran.
    CoreRequest AnalyticsBatch(const std::string& body, std::vector<std::string>* answers = nullptr)
    {
        CoreRequest request(RequestMethod::POST, "", Platform::Configuration::GetString("hosts.analytics"), body,
                            std::nullopt, {CoreRequestHeader(RequestHeader::CONTENT_TYPE, "application/json")}, nullptr,
                            nullptr, true);
        if (answers != nullptr) {
            request.successCallback = [answers](const std::string& text) { answers->push_back("ok " + text); };
            request.errorCallback = [answers](const std::string& text) { answers->push_back("error " + text); };
        }
        return request;
    }

    std::filesystem::path CacheFile() const { return m_data / CoreRequestsCache::FILE_NAME; }

    std::unique_ptr<Standins::Backend::LocalBackend> m_backend;
};

TEST_F(CoreRequestsTest, ARequestQueuedOfflineIsDeliveredAfterARestart)
{
    {
        // The inner scope destroys this handler before the next one is made, so the second can
        // know of the request from the cache file alone.
        CoreRequestsHandler handler;
        handler.Initialise();
        Engine::Network::SetReachable(false);
        handler.AddNewCoreRequest(AnalyticsBatch(R"({"event":"first"})"));
        Frames(2);
        EXPECT_EQ(handler.QueuedCount(), 1) << "nothing leaves while offline";
        handler.DoOnApplicationPause(true);
        EXPECT_TRUE(std::filesystem::exists(CacheFile()));
        handler.DoOnApplicationQuit();
    }
    EXPECT_TRUE(m_backend->ReceivedEvents().empty());

    Engine::Network::SetReachable(true);
    CoreRequestsHandler restarted;
    restarted.Initialise();
    Frames(0.2);
    EXPECT_TRUE(m_backend->ReceivedEvents().empty()) << "the first send waits for the ticker";
    ASSERT_TRUE(FramesUntil([&] { return !m_backend->ReceivedEvents().empty(); }));
    // Pause and quit were both called on the first handler, yet the event must arrive once and not
    // twice.
    ASSERT_EQ(m_backend->ReceivedEvents().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(m_backend->ReceivedEvents()[0])["event"], "first");
}

TEST_F(CoreRequestsTest, RequestsInFlightAtQuitAreKeptAndTheFileHoldsNoCredential)
{
    CoreRequestsHandler handler;
    handler.Initialise();
    // The header's value is empty and the configuration key says where to find it, so the stored
    // request needs to carry no more than the key.
    CoreRequestHeader password(RequestHeader::CUSTOM_HEADER, "", "password");
    password.configurationKey = "credentials.countryPassword";
    password.configurationBase64 = true;
    std::vector<std::string> answers;
    CoreRequest country(
        RequestMethod::GET, "", Platform::Configuration::GetString("hosts.country"), "", std::nullopt, {password},
        [&](const std::string& body) { answers.push_back(body); }, nullptr, true);
    handler.AddNewCoreRequest(country);
    // The queue is sent at once, without waiting for the ticker. No frame runs between here and
    // the quit, so the request is still in flight when the cache is written.
    handler.SendQueue();
    EXPECT_EQ(handler.InFlightCount(), 1);
    handler.DoOnApplicationQuit();

    const std::string stored = CoreRequestsCache(CacheFile()).Read().empty() ? "" : "kept";
    EXPECT_EQ(stored, "kept") << "a request in flight at quit is stored";
    const auto bytes = Engine::Files::ReadText(CacheFile());
    ASSERT_TRUE(bytes);
    // The file starts with a four-byte length, which substr(4) skips, and the rest is gzip data.
    // The helper takes Base64 text, so the raw bytes are encoded first.
    const auto payload = Utils::Compression::DecompressStringGZip(Utils::Base64::Encode(bytes->substr(4)));
    ASSERT_TRUE(payload);
    const std::string secret = Platform::Configuration::GetString("credentials.countryPassword");
    // Searching for an empty string succeeds at position 0, so the two checks below would mean
    // nothing without a real value. They look for it both plain and in Base64, since
    // configurationBase64 asks for the encoded form.
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(payload->find(secret), std::string::npos);
    EXPECT_EQ(payload->find(Utils::Base64::Encode(secret)), std::string::npos);

    // The password is filled in from configuration when it leaves: the back end accepts it.
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    // The handler is still alive after its quit call, so the request that was in flight can still
    // reach its success callback.
    EXPECT_EQ(nlohmann::json::parse(answers[0])["data"]["country"], "GB");
}

TEST_F(CoreRequestsTest, AFailedRequestCallsBackOnceAndWaitsForTheNextStart)
{
    CoreRequestsHandler handler;
    handler.Initialise();
    std::vector<std::string> answers;
    CoreRequest refused(
        RequestMethod::GET, "missing-page", Platform::Configuration::GetString("hosts.content"), "",
        AuthPayload{{"a", "1"}, {"b", std::nullopt}}, {},
        [&](const std::string& text) { answers.push_back("ok " + text); },
        [&](const std::string& text) { answers.push_back("error " + text); }, true);
    // The auth payload becomes the query string, and an entry without a value is written as null.
    EXPECT_EQ(refused.BuildAddress(), Platform::Configuration::GetString("hosts.content") + "missing-page?a=1&b=null");
    handler.AddNewCoreRequest(refused);
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    // The extra second gives a retry or a second callback time to show up before the answers are
    // counted.
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // the prefix.
    EXPECT_EQ(answers[0].rfind("error ", 0), 0u) << answers[0];
    EXPECT_EQ(handler.PendingCount(), 1) << "no retry within the run";
    EXPECT_TRUE(Logged("missing-page?a=***&b=***")) << "the auth payload is masked in the log";
    EXPECT_FALSE(Logged("a=1"));

    handler.DoOnApplicationPause(true);
    const std::vector<CoreRequest> stored = CoreRequestsCache(CacheFile()).Read();
    ASSERT_EQ(stored.size(), 1u);
    // The request read from the file cannot have the callbacks that the original holds, so
    // SameData has to match without them.
    EXPECT_TRUE(stored[0].SameData(refused)) << "it goes to the same address after a restart";
}

TEST_F(CoreRequestsTest, AMethodThatCannotBeSentEndsInTheErrorCallback)
{
    CoreRequestsHandler handler;
    handler.Initialise();
    std::vector<std::string> answers;
    // A request whose method cannot be sent must still come to an end for its caller: the error
    // callback runs, and runs once.
    handler.AddNewCoreRequest(CoreRequest(
        RequestMethod::PATCH, "", "https://cdn.quillo.example/", "", std::nullopt, {}, nullptr,
        [&](const std::string& text) { answers.push_back(text); }, false));
    Frames(1);
    EXPECT_EQ(answers.size(), 1u);
}

class CoreRequestsCacheTest : public Testing::ServicesTest {};

TEST_F(CoreRequestsCacheTest, EveryFieldReadsBackAndBrokenFilesCountAsAbsent)
{
    const std::filesystem::path file = m_data / "cache.dat.gz";
    CoreRequestsCache cache(file);
    // Reading an absent file gives an empty list and a log line, and must not create the file.
    EXPECT_TRUE(cache.Read().empty());
    EXPECT_TRUE(Logged("Read() Cache does not exist"));
    EXPECT_FALSE(std::filesystem::exists(file));

    // Between them the two requests cover the optional parts: one has a payload entry with no
    // value and no headers, the other a body and a custom header but no payload.
    const CoreRequest withPayload(RequestMethod::GET, "e", "https://a.example/", "", AuthPayload{{"k", std::nullopt}},
                                  {}, nullptr, nullptr, true);
    const CoreRequest withHeaders(RequestMethod::POST, "", "https://b.example/", "{\"x\":1}", std::nullopt,
                                  {CoreRequestHeader(RequestHeader::CUSTOM_HEADER, "v", "X-Name")}, nullptr, nullptr,
                                  true);
    ASSERT_TRUE(cache.Write({withPayload, withHeaders}));
    const std::vector<CoreRequest> read = cache.Read();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0].SameData(withPayload));
    EXPECT_TRUE(read[1].SameData(withHeaders));
    // An empty list is still written as a file. The damaged variants below are made from its
    // bytes, so the file has to exist at this point.
    ASSERT_TRUE(cache.Write({}));
    EXPECT_TRUE(cache.Read().empty());

    struct Case {
        const char* name;
        std::string bytes;
        // Tells whether Read removes the file. It does so when the length and gzip are sound but
        // the content is not a list; the cases that fail earlier leave the file in place.
        bool deleted;
    };
    const std::string good = *Engine::Files::ReadText(file);
    std::string longer = good;
    // The first byte is the low byte of the stored length, so a length of 2 would become 7 and no
    // longer match the payload.
    longer[0] = static_cast<char>(longer[0] + 5);
    // This decompresses without error to an object where a list is expected. The compressor
    // returns Base64 text, so it is decoded back to the raw bytes that the file holds.
    const std::string notAList = Utils::Base64::Decode(Utils::Compression::CompressStringGZip("{}")).value();
    // The last case gives its string an explicit size of 4, because the prefix contains zero bytes
    // and would otherwise end at the first of them. That prefix is the length 2, which matches
    // "{}". The "ab" case is shorter than the prefix itself.
    const Case cases[] = {
        {"damaged gzip", good.substr(0, 4) + "not gzip at all", false},
        {"length that lies", longer, false},
        {"no length", "ab", false},
        {"payload that does not decode", std::string("\x02\0\0\0", 4) + notAList, true},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before Read opens the file. The file is written afresh in each round, whatever the
        // previous round left.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        // Without clearing, a line logged by an earlier case could satisfy the check for this one.
        m_lines.clear();
        EXPECT_TRUE(cache.Read().empty()) << c.name;
        EXPECT_EQ(!std::filesystem::exists(file), c.deleted) << c.name;
        EXPECT_TRUE(Logged(c.deleted ? "Read() Failed to read cache: " : "GetCacheStream() Failed")) << c.name;
    }
}

TEST(CoreRequestsHandlerText, BeautifyRemovesQuotesAroundObjectsAndBackslashes)
{
    // The inner object arrives as an escaped string, as happens when JSON is nested in JSON. Its
    // outer quotes and the backslashes go, while the quotes around the names stay.
    EXPECT_EQ(CoreRequestsHandler::BeautifyJsonSubstring(R"({"a":"{\"b\":1}"})"), R"({"a":{"b":1}})");
}

} // namespace
} // namespace ZRCore::CoreRequests
