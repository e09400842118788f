/*
 * Checks how the cache of promotion videos names its files, keeps its list on disk and lets old
 * entries go. The static helpers and the default expiry are tested on their own; the other tests
 * run on PromotionFixture, whose back end serves the videos, and wait with RunUntil for downloads
 * to end. Some go through the manager's cache and others build a second Cache over the same
 * folder, so what one writes the other can read. The list is written in the background, which is
 * why one test waits for the writer before it replaces the file.
 */
#include "core/utils/digests.h"
#include "engine/files/background_writer.h"
#include "engine/files/files.h"
#include "monetisation/crosspromo/cross_promotion_cache.h"
#include "monetisation/crosspromo/promotion_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Testing {
namespace {

using Cache = ZRCrossPromotion::CrossPromotion::CrossPromotionCache;

TEST(CrossPromotionCache, TakesOnlyAShortAlphanumericExtensionFromTheAddressPath)
{
    // What follows "?" or "#" must not count: the last dot of "clip.mp4?sig=a.b/c" would otherwise
    // give "b/c". Letter case is kept, so "MOV" does not become "mov".
    const std::pair<const char*, const char*> cases[] = {
        {"https://cdn.example/promo/paper.mp4", "mp4"},
        {"https://cdn.example/promo/clip.webm", "webm"},
        {"https://cdn.example/promo/clip.MOV", "MOV"},
        {"https://cdn.example/promo/clip.mp4?sig=a.b/c", "mp4"},
        {"https://cdn.example/promo/clip.mp4#t=1.5", "mp4"},
        // A dot in a folder name or the host, or no usable extension, gives the fixed one.
        {"https://cdn.example/v1.2/clip", "mp4"},
        {"https://cdn.example", "mp4"},
        {"https://cdn.example/clip.m/../../../etc", "mp4"},
        {"https://cdn.example/clip.toolong", "mp4"},
        {"https://cdn.example/clip.mp-4", "mp4"},
        {"https://cdn.example/clip.", "mp4"},
    };
    for (const auto& [url, format] : cases) {
        EXPECT_EQ(Cache::FormatOf(url), format) << url;
    }
    // The hash covers the whole address, query included, so the slashes and dots in "?x=/../y"
    // cannot turn into folders of the path, and the same clip with another query gets another
    // file.
    const std::filesystem::path file = Cache::VideoFile("https://cdn.example/clip.mp4?x=/../y", "mp4");
    EXPECT_EQ(file.filename().string(),
              "crossPromoCachedVideo" +
                  ZRCore::Utils::Encryption::CalculateMD5Hash("https://cdn.example/clip.mp4?x=/../y") + ".mp4");
}

class CrossPromotionCacheTest : public PromotionFixture {};

TEST_F(CrossPromotionCacheTest, DownloadsEachVideoOnceAndKeepsTheListAcrossStarts)
{
    StartPromotion();
    Cache& cache = m_manager->GetCache();
    // StartPromotion has already waited for both videos, so the list holds one record for each of
    // the two addresses.
    ASSERT_EQ(cache.GetKnownUrls().size(), 2u);
    for (const Cache::CacheRecord& record : cache.GetKnownUrls()) {
        EXPECT_EQ(record.format, "mp4");
        EXPECT_TRUE(std::filesystem::is_regular_file(Cache::VideoFile(record.URL, "mp4")));
    }
    const std::optional<std::string> path = cache.GetCachedVideo(PAPER_HARBOUR);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, Cache::VideoFile(PAPER_HARBOUR, "mp4").string());

    // Asking again, also twice in a row, neither downloads nor adds a record, and refreshes the time stamp, which a
    // start right after reads back although it is written in the background.
    m_clock->Advance(3600);
    // The clock counts milliseconds and a record's stamp counts seconds, hence the division. It is
    // read after the hour has passed, so it differs from the stamp of the first download.
    const std::int64_t refreshed = m_clock->GetUnixMilliseconds() / 1000;
    cache.CacheVideo(PAPER_HARBOUR);
    cache.CacheVideo(PAPER_HARBOUR);
    EXPECT_FALSE(cache.IsDownloading(PAPER_HARBOUR));
    Frames(10);
    EXPECT_EQ(cache.GetKnownUrls().size(), 2u);

    // A second cache stands for the next start of the game: Init has to find the two records and
    // the new stamp on disk.
    Cache again;
    again.Init();
    EXPECT_EQ(again.GetKnownUrls().size(), 2u);
    EXPECT_TRUE(again.IsVideoCached(TINY_LIGHTHOUSE, false));
    const auto record = std::find_if(again.GetKnownUrls().begin(), again.GetKnownUrls().end(),
                                     [](const Cache::CacheRecord& each) { return each.URL == PAPER_HARBOUR; });
    ASSERT_NE(record, again.GetKnownUrls().end());
    EXPECT_EQ(record->timeStamp, refreshed);
}

TEST_F(CrossPromotionCacheTest, AVideoAskedForTwiceDuringItsDownloadIsFetchedOnce)
{
    // StartPromotion is not called here, so no location asks for videos and the single record at
    // the end can come only from these requests.
    Cache cache;
    cache.CacheVideo(PAPER_HARBOUR);
    EXPECT_TRUE(cache.IsDownloading(PAPER_HARBOUR));
    cache.CacheVideo(PAPER_HARBOUR);
    ASSERT_TRUE(RunUntil([&cache] { return !cache.IsDownloading(PAPER_HARBOUR); }));
    ASSERT_EQ(cache.GetKnownUrls().size(), 1u);
    EXPECT_TRUE(cache.IsVideoCached(PAPER_HARBOUR, false));

    // A missing address is logged and leaves nothing behind; the next request tries again.
    cache.CacheVideo("https://cdn.quillo.example/promo/missing.mp4");
    // IsDownloading turns false after a failed download too, so the wait ends; the count, still 1,
    // then shows that no record was added.
    ASSERT_TRUE(RunUntil([&cache] { return !cache.IsDownloading("https://cdn.quillo.example/promo/missing.mp4"); }));
    EXPECT_EQ(cache.GetKnownUrls().size(), 1u);
}

TEST_F(CrossPromotionCacheTest, AMissingFileDropsItsRecordsAndADamagedListIsSkipped)
{
    StartPromotion();
    std::filesystem::remove(Cache::VideoFile(PAPER_HARBOUR, "mp4"));
    Cache& cache = m_manager->GetCache();
    // Asking for the path is what finds the file gone: the record is dropped, and of two records
    // the other one stays. GetVideoPath then has nothing to return either.
    EXPECT_FALSE(cache.GetCachedVideo(PAPER_HARBOUR).has_value());
    EXPECT_EQ(cache.GetKnownUrls().size(), 1u);
    EXPECT_FALSE(cache.GetVideoPath(PAPER_HARBOUR).has_value());

    struct Case {
        const char* name;
        const char* list;
        std::size_t kept;
    };
    // The third list starts with a number as its address; that entry is passed over and the good
    // one after it still loads, so one is kept. In the last list the format would become the end
    // of a file name, and "/../../x" would lead out of the folder, so the record is refused.
    const Case cases[] = {
        {"not JSON", "\x01garbage{", 0},
        {"not a list", R"({"URL": "x"})", 0},
        {"one bad record",
         R"([{"URL": 3}, {"URL": "https://cdn.quillo.example/promo/tiny_lighthouse.mp4", "timeStamp": 5, "format": "mp4"}])",
         1},
        {"a format that reaches outside", R"([{"URL": "u", "timeStamp": 5, "format": "/../../x"}])", 0},
    };
    Engine::Files::BackgroundWriter::Shared().Wait(); // the cache's own list lands first, and is then damaged
    for (const Case& test : cases) {
        ASSERT_TRUE(Engine::Files::WriteAtomically(Cache::ListFile(), std::string_view(test.list)));
        // A new reader for each list, so that records of one case cannot add to the count of the
        // next.
        Cache reader;
        reader.LoadListFromDisk();
        EXPECT_EQ(reader.GetKnownUrls().size(), test.kept) << test.name;
    }
}

TEST_F(CrossPromotionCacheTest, ExpiryComesFromTheSettingsWithAFloorOfThreeDaysAndOldVideosGo)
{
    Cache cache;
    // 604800000 ms / 1000 = 604800 s, which is seven days and above the floor, so the served value
    // is used unchanged.
    cache.CalculateExpireDate();
    EXPECT_EQ(cache.GetExpireTimeSeconds(), 604800); // the served 604800000 ms
    StartPromotion();
    Cache& kept = m_manager->GetCache();
    // Ten seconds past the expiry time, so both videos, stamped just before, are too old.
    m_clock->Advance(604800 + 10);
    m_now = m_clock->GetUnixMilliseconds();
    // Cleaning removes the record and the file together; a file left without a record would no
    // longer be found through the list.
    kept.CleanOutDates();
    EXPECT_TRUE(kept.GetKnownUrls().empty());
    EXPECT_FALSE(std::filesystem::exists(Cache::VideoFile(PAPER_HARBOUR, "mp4")));
}

TEST(CrossPromotionCacheRules, ExpiryWithoutSettingsIsThreeDays)
{
    // A plain TEST without the fixture: no client is started and no settings are served, so the
    // result is the floor itself.
    Cache cache;
    cache.CalculateExpireDate();
    EXPECT_EQ(cache.GetExpireTimeSeconds(), Cache::MIN_EXPIRE_TIME_SECONDS);
}

} // namespace
} // namespace Testing
