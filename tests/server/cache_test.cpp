/*
 * Tests how server objects survive between runs and how stored or received data is read back. A
 * cache takes objects, writes them as a snapshot in a container file, and a later cache loads the
 * newest snapshot, then the previous one, then the packaged cache. Other tests cover which of two
 * documents is kept, requests stored for replay, the shapes of a server answer, and login tokens.
 * The fixture gives each cache test its own folder, preferences and clock, and registers the
 * object types that loading and parsing look up by name.
 */
#include "core/json/json.h"
#include "core/server_object/server_object_registry.h"
#include "engine/files/files.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "server/auth_token_manager.h"
#include "server/cache_file.h"
#include "server/level_requests.h"
#include "server/object_types.h"
#include "server/records.h"
#include "server/response_object_handler.h"
#include "server/server_cache.h"
#include "support/folders.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>

namespace {

using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRServer::Requests::Product;
using ZRServer::Server::CacheItem;
using ZRServer::Server::Request;
using ZRServer::Server::ResponseObjectHandler;
using ZRServer::Server::ServerCache;
namespace CacheFile = ZRServer::Server::CacheFile;

class CacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = Testing::MakeTemporaryFolder("quillo-cache-test");
        Engine::Paths::SetDataDirectory(m_folder);
        Engine::Preferences::Open((m_folder / "preferences.json").string());
        Engine::Time::SetClock(std::make_shared<Engine::SimulatedClock>(1'800'000'000'000));
        // Objects are created from their object_type text, so the types have to be registered
        // before a cache loads or an answer is parsed. An unregistered type yields no object.
        ZRServer::Requests::RegisterServerObjectTypes();
        GameRequests::RegisterLevelTypes();
    }
    void TearDown() override
    {
        // Preferences may still be saving in the background, and the folder must not be removed
        // under that write.
        Engine::Preferences::WaitForSaves();
        std::filesystem::remove_all(m_folder);
    }

    static Table ProductTable(const std::string& id, std::int64_t updated)
    {
        return Table{{"object_id", id}, {"object_type", "product"}, {"updated_on", updated}, {"code", id + "-code"}};
    }

    /// A cache holding one product that is written to disk.
    static void StoreProduct(ServerCache& cache, const std::string& id, std::int64_t updated)
    {
        auto product = std::make_shared<Product>();
        product->ParseResponse(ProductTable(id, updated), true);
        // Marks the object for the snapshot; the tests that write and reload the cache rely on it.
        product->SetWriteToDisk();
        cache.SetObject(id, product);
    }

    std::filesystem::path m_folder;
};

TEST_F(CacheTest, ContainerRoundTripsAndRefusesDamagedFiles)
{
    const std::vector<std::uint8_t> bytes = CacheFile::EncodeContainer("{\"a\":1}");
    EXPECT_EQ(CacheFile::DecodeContainer(bytes, nullptr), "{\"a\":1}");

    std::string problem;
    // The header is whole but the stream ends six bytes early, so this has to be caught while
    // reading the stream and not by the length check.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 6);
    EXPECT_FALSE(CacheFile::DecodeContainer(cut, &problem));
    EXPECT_FALSE(problem.empty());
    // A length field far beyond any snapshot is refused before anything is allocated.
    std::vector<std::uint8_t> huge = bytes;
    // The first four bytes hold the unpacked length, lowest byte first. These values make
    // 0x7fffffff, the largest signed 32-bit number; setting the top bit of the fourth byte, as
    // below, makes the length negative. The last case is shorter than the length field itself.
    huge[0] = huge[1] = huge[2] = 0xff;
    huge[3] = 0x7f;
    EXPECT_FALSE(CacheFile::DecodeContainer(huge, &problem));
    std::vector<std::uint8_t> negative = bytes;
    negative[3] = 0x80;
    EXPECT_FALSE(CacheFile::DecodeContainer(negative, &problem));
    EXPECT_FALSE(CacheFile::DecodeContainer(std::vector<std::uint8_t>{1, 0}, &problem));
}

TEST_F(CacheTest, ADamagedLengthFieldCostsNoMoreMemoryThanTheStreamHolds)
{
    // A plausible length on a few bytes of stream: the snapshot is refused without first making room for all of it.
    std::vector<std::uint8_t> bytes = CacheFile::EncodeContainer("{\"a\":1}");
    // The largest length the limit allows, so it passes the range check and the refusal has to
    // come from the stream holding less than was claimed. The loop writes it lowest byte first.
    const auto claimed = static_cast<std::uint32_t>(CacheFile::MAX_SNAPSHOT_BYTES);
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(claimed >> (8 * i));
    }
    const auto peakKiB = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // This is the highest memory use of the process so far, a figure that never falls. The
        // difference therefore shows how far decoding pushed the peak, and the test allows less
        // than 16 MiB.
        return usage.ru_maxrss;
    };
    const long before = peakKiB();
    std::string problem;
    EXPECT_FALSE(CacheFile::DecodeContainer(bytes, &problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_LT(peakKiB() - before, 16 * 1024) << "KiB more at the peak";
}

TEST_F(CacheTest, AThreadedWriteNeverLandsOverALaterOneAndEndsBeforeItsCache)
{
    // The outcome depends on how the threads happen to be timed, so the race is run 20 times.
    for (int round = 0; round < 20; ++round) {
        {
            ServerCache cache(nullptr, m_folder);
            StoreProduct(cache, "older", 10);
            // True writes on a thread, false writes before returning. The threaded snapshot was
            // taken before the newer product was stored, so if it landed last the file would lack
            // that product.
            cache.WriteOutSerializeCache(true);
            StoreProduct(cache, "newer", 10);
            ASSERT_TRUE(cache.WriteOutSerializeCache(false));
        } // the threaded write ends before its cache goes
        const std::string last =
            *CacheFile::DecodeContainer(*Engine::Files::ReadAll(m_folder / "morva_cache.dat.gz1"), nullptr);
        ASSERT_NE(last.find("newer"), std::string::npos) << "round " << round;
    }
}

TEST_F(CacheTest, WritesAsideRotatesAndFallsBackToThePreviousSnapshot)
{
    {
        ServerCache cache(nullptr, m_folder);
        StoreProduct(cache, "first", 10);
        ASSERT_TRUE(cache.WriteOutSerializeCache(false));
        // The first write held one product and this one holds both. Writing again moves the
        // earlier file to gz2, so the two files can be told apart by whether the second product is
        // in them.
        StoreProduct(cache, "second", 10);
        ASSERT_TRUE(cache.WriteOutSerializeCache(false));
    }
    const auto gz1 = m_folder / "morva_cache.dat.gz1";
    const auto gz2 = m_folder / "morva_cache.dat.gz2";
    ASSERT_TRUE(std::filesystem::exists(gz2));
    const std::string previous = *CacheFile::DecodeContainer(*Engine::Files::ReadAll(gz2), nullptr);
    EXPECT_EQ(previous.find("second"), std::string::npos) << "gz2 holds the write before the last";

    // A file number set aside in the preferences is read first, once.
    Engine::Preferences::SetInt(ServerCache::FILE_TO_LOAD, 2);
    // The first cache follows the preference to gz2 and misses the second product. Loading resets
    // the preference to -1, so the next cache goes back to gz1 and finds it.
    for (const bool expectSecond : {false, true}) {
        ServerCache cache(nullptr, m_folder);
        cache.LoadCache();
        EXPECT_EQ(static_cast<bool>(cache.GetObject("second")), expectSecond);
    }
    EXPECT_EQ(Engine::Preferences::GetInt(ServerCache::FILE_TO_LOAD, 0), -1);

    // A newest file that does not decode, as a container or as a snapshot, costs nothing but itself.
    for (const std::vector<std::uint8_t>& broken :
         {std::vector<std::uint8_t>{9, 9, 9}, CacheFile::EncodeContainer("not json at all")}) {
        // The first content fails as a container; the second unpacks correctly but its text is not
        // JSON. Both must lead to gz2, and the second pass works only if the first left gz2 in
        // place.
        Engine::Files::WriteAtomically(gz1, broken);
        ServerCache cache(nullptr, m_folder);
        cache.LoadCache();
        EXPECT_TRUE(cache.GetObject("first"));
        EXPECT_FALSE(cache.GetObject("second"));
        EXPECT_TRUE(std::filesystem::exists(gz2)) << "the good previous snapshot is kept";
    }
}

TEST_F(CacheTest, BothSnapshotsBrokenFallBackToThePackagedCache)
{
    Engine::Files::WriteAtomically(m_folder / "morva_cache.dat.gz1", std::vector<std::uint8_t>{1, 2, 3});
    Engine::Files::WriteAtomically(m_folder / "morva_cache.dat.gz2", std::vector<std::uint8_t>{4, 5, 6});
    ServerCache cache(nullptr, m_folder);
    cache.LoadCache();
    EXPECT_TRUE(cache.GetObject("settings"));
    // The cast shows that the packaged entry was rebuilt as its registered type and not just kept
    // as raw data.
    EXPECT_TRUE(std::dynamic_pointer_cast<GameRequests::Level>(cache.GetObject("level_J01")->objectData));
    // A snapshot that cannot be read is removed, so the next start does not try it again.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "morva_cache.dat.gz1"));
}

TEST_F(CacheTest, OlderDocumentKeepsTheHeldOneAndOnlyRefreshesItsTime)
{
    ServerCache cache(nullptr, m_folder);
    StoreProduct(cache, "p", 20);
    auto older = std::make_shared<Product>();
    older->ParseResponse(ProductTable("p", 10), true);
    cache.SetObject("p", older);
    // The held document dates from 20, so one from 10 does not replace it, while one from 30 does.
    // After that the cache returns the very object it was given, not a copy.
    EXPECT_EQ(std::static_pointer_cast<Product>(cache.GetObject("p")->objectData)->updatedOn, 20);
    auto newer = std::make_shared<Product>();
    newer->ParseResponse(ProductTable("p", 30), true);
    cache.SetObject("p", newer);
    EXPECT_EQ(cache.GetObject("p")->objectData, newer);
}

TEST_F(CacheTest, AnObjectMadeOnTheDeviceIsTemporaryAndCachedUnderItsOwnId)
{
    ServerCache cache(nullptr, m_folder);
    const std::shared_ptr<ZRServer::Requests::Bank> first = cache.CreateServerObject<ZRServer::Requests::Bank>();
    const std::shared_ptr<ZRServer::Requests::Bank> second = cache.CreateServerObject<ZRServer::Requests::Bank>();
    EXPECT_TRUE(first->isTempObject);
    EXPECT_EQ(first->objectType, "bank");
    // The simulated clock stands still here, so an id made from its time alone would be the same
    // for both objects.
    EXPECT_NE(first->objectID, second->objectID);
    EXPECT_EQ(cache.GetObject(first->objectID)->objectData, first);
    EXPECT_EQ(cache.GetObject(second->objectID)->objectData, second);
}

TEST_F(CacheTest, ReplayedRequestKeepsItsTokenAndFreezeFlags)
{
    Request request;
    request.method = "PUT";
    request.endpoint = "gdpr";
    request.action = "consent";
    request.requestHash = "hash";
    request.requiresAuthToken = true;
    request.ignoreFrozenRequestsFlag = true;
    request.cacheToDisk = true;
    // An empty list must survive storage as an argument and not be dropped as if it were missing.
    request.requestData.args.Set("consent_list", List{});
    const Request restored = Request::FromStored(request.ToStored());
    EXPECT_EQ(restored.method, "PUT");
    EXPECT_EQ(restored.endpoint, "gdpr");
    EXPECT_EQ(restored.action, "consent");
    EXPECT_EQ(restored.requestHash, "hash");
    EXPECT_TRUE(restored.requiresAuthToken);
    EXPECT_TRUE(restored.ignoreFrozenRequestsFlag);
    // The one flag here that is not restored: it was set to true above, yet a request read back
    // from storage has it off.
    EXPECT_FALSE(restored.cacheToDisk);
    EXPECT_EQ(restored.requestData.time, request.requestData.time);
    EXPECT_TRUE(restored.requestData.args.Contains("consent_list"));
}

TEST_F(CacheTest, EnvelopeForms)
{
    ServerCache cache(nullptr, m_folder);
    struct Case {
        const char* name;
        const char* resources;
        // Hits follow the order list, while ids count the entries that became objects. An
        // unregistered type, or an order entry that is not text, gives 1 hit and 0 ids.
        int hits;
        int hitIds;
    };
    // A missing order list gives no hits, but an order of null falls back to the hits themselves.
    // A lone object named by object_id counts as one hit. Wrongly shaped parts must not make
    // parsing fail.
    for (const Case& c : {
             Case{"standard", R"({"hits":{"a":{"object_type":"product","object_id":"a"}},"order":["a"]})", 1, 1},
             Case{"no order", R"({"hits":{"a":{"object_type":"product","object_id":"a"}}})", 0, 0},
             Case{"null order", R"({"hits":{"a":{"object_type":"product","object_id":"a"}},"order":null})", 1, 1},
             Case{"unregistered", R"({"hits":{"a":{"object_type":"nothing","object_id":"a"}},"order":["a"]})", 1, 0},
             Case{"single object", R"({"object_id":"a","a":{"object_type":"product","object_id":"a"}})", 1, 1},
             Case{"wrong shapes", R"({"hits":[],"order":[1],"helper_objects":7,"extra_data":"x"})", 1, 0},
         }) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        ZRCore::Json::Value resources = JSON::JsonDecode(c.resources, ok);
        ASSERT_TRUE(ok);
        ResponseObjectHandler answer(*resources.As<Table>(), &cache);
        EXPECT_EQ(answer.GetNumHits(), c.hits);
        EXPECT_EQ(answer.GetNumHitIDs(), c.hitIds);
        // The count is one past the last valid index, so this checks that reading out of range
        // gives null.
        EXPECT_EQ(answer.GetHitFromIndex(c.hits), nullptr);
    }

    bool ok = false;
    const ZRCore::Json::Value resources = JSON::JsonDecode(
        R"({"hits":{},"order":[],"creation_key":"top","extra_data":{"creation_key":"extra"},
            "settings":{"gameID":"quillo"}})",
        ok);
    ResponseObjectHandler answer(*resources.As<Table>(), &cache);
    // When both places carry a creation key, the one in the extra data wins over the one at the
    // top level.
    EXPECT_EQ(answer.GetCreationKey(), "extra");
    EXPECT_TRUE(answer.GetHelperObject("settings")) << "a settings helper becomes the game document";
}

TEST(AuthToken, DamagedOrUnsafeRecordsCountAsNone)
{
    using ZRServer::Authentication::AuthTokenResponse;
    const auto good = AuthTokenResponse::FromJson(R"({"access_token":"a","refresh_token":"r","expires_in":300})");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->expires_in, 300);
    // Writing a token out and reading it back must keep it valid, as the same checks apply on the
    // way in.
    EXPECT_EQ(AuthTokenResponse::FromJson(good->ToJson())->access_token, "a");
    // Covers text that is not JSON, JSON that is not an object, a token of the wrong type, a
    // missing lifetime and an empty token. The last token contains a line break, which would split
    // a header line if it were sent in one. A caller sees no token in each case, never a partly
    // filled one.
    for (const char* text :
         {"", "garbage", "[1]", R"({"access_token":7,"expires_in":1})", R"({"access_token":"a"})",
          R"({"access_token":"","expires_in":1})", "{\"access_token\":\"a\\r\\nX: y\",\"expires_in\":1}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AuthTokenResponse::FromJson(text));
    }
}

} // namespace
