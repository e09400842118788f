/*
 * Tests image requests against a local HTTP server that runs on its own thread, while engine
 * frames are stepped by hand on the test thread. A request may be answered from memory, from a
 * file in the cache folder or by a download; the server's hit counts and the recorded callback
 * lines tell these apart. Heard keeps the pictures it receives, and a picture answers from memory
 * only while something keeps it alive. Tests therefore drop those pictures on purpose to force the
 * next source.
 */
#include <httplib.h>

#include "core/imagecache/web_image.h"
#include "engine/files/files.h"
#include "engine/net/web_request.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "engine/ui/bitmap.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZRCore::Utils::WebImage;
namespace fs = std::filesystem;

/// A 2 by 1 PNG.
std::string PngBytes()
{
    // The two pixels differ, the second having its first channel set.
    Engine::Bitmap bitmap({2, 1});
    bitmap.At(1, 0)[0] = 255;
    // The process id keeps test processes running side by side from sharing this file.
    const fs::path file = fs::temp_directory_path() / ("web_image_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(Engine::SavePng(bitmap, file.string()));
    const auto bytes = Engine::Files::ReadAll(file);
    fs::remove(file);
    return {bytes->begin(), bytes->end()};
}

/// Serves a picture, a text that is no picture and a missing page on loopback, counting the requests of each path.
class WebImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Engine time now moves by the steps that Frame makes instead of by real time.
        Engine::Time::SetClock(m_clock);
        // A new folder for each test, so a file cached by one cannot answer a request in another.
        m_cache = Testing::MakeTemporaryFolder("web_image_cache");
        Engine::Paths::SetCacheDirectory(m_cache);
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // This handler runs on the server's threads while Hits reads the counts from the test
            // thread.
            std::lock_guard lock(m_mutex);
            ++m_hits[request.path];
            if (request.path == "/picture.png") {
                response.set_content(m_png, "image/png");
            } else if (request.path == "/text") {
                response.set_content("hello", "text/plain");
            } else {
                response.status = 404;
            }
        });
        m_server.set_keep_alive_max_count(1); // so that stopping waits for no idle connection
        // The system picks a free port. Binding happens here and not in the thread, so the port is
        // known before a test builds its first address.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) { // a stop before the loop begins would be missed
            std::this_thread::yield();
        }
    }

    void TearDown() override
    {
        // Stop comes before join, because the thread sits in the listen loop until it is told to
        // stop. The join in turn must come before the members are destroyed, as the handler uses
        // the mutex, the counts and the picture bytes.
        m_server.stop();
        m_thread.join();
        fs::remove_all(m_cache);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    int Hits(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        // Looking up a path that was not requested inserts a 0, so this changes the map and needs
        // the lock like the handler does.
        return m_hits[path];
    }

    // Moves simulated time by a sixtieth of a second, runs one world frame, then polls the web
    // requests. StepUntil and Frames are built on it.
    void Frame()
    {
        m_clock->Advance(1.0 / 60);
        Engine::World::RunFrame(false);
        Engine::Web::Poll();
    }

    /// Runs frames until the condition holds, for at most two real seconds.
    template <class Condition>
    bool StepUntil(Condition condition)
    {
        // The limit is in real time because the server answers in real time; the simulated clock
        // says nothing about its progress.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            // Gives the server thread time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
        // Asked once more, so a condition met by the very last frame still counts as success.
        return condition();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    std::shared_ptr<Engine::SimulatedClock> m_clock = std::make_shared<Engine::SimulatedClock>(0);
    // Built with the fixture, before SetUp starts the server, and constant afterwards, so the
    // handler can read it without the lock.
    const std::string m_png = PngBytes();
    fs::path m_cache;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, int> m_hits;
};

/// What each waiter heard, in order: "ok", "cached" or the failure text.
struct Heard {
    std::vector<std::string> lines;
    // Holding these pointers keeps the pictures alive, which decides whether a later request can
    // be answered from memory.
    std::vector<std::shared_ptr<ZRCore::Utils::WebPicture>> pictures;

    WebImage::SuccessCallback Success(std::string who)
    {
        // Captures this, so the Heard object must outlive the requests given its callbacks. The
        // name is copied because the parameter is gone by the time of the call.
        return [this, who](const WebImage::ServerImage& image) {
            lines.push_back(who + (image.isCached ? " cached" : " ok"));
            pictures.push_back(image.texture);
        };
    }
    WebImage::FailedCallback Failure(std::string who)
    {
        return [this, who](const std::string& error) { lines.push_back(who + " " + error); };
    }
};

TEST_F(WebImageTest, DownloadsOnceThenAnswersFromMemoryAndFromDisk)
{
    Heard heard;
    const std::string url = Url("/picture.png");
    WebImage::Request(url, heard.Success("a"), heard.Failure("a"));
    // Made before a frame has run, so it joins the first request: two answers, but one hit on the
    // server.
    WebImage::Request(url, heard.Success("b"), heard.Failure("b"));
    ASSERT_TRUE(StepUntil([&] { return heard.lines.size() == 2; }));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"a ok", "b ok"}));
    EXPECT_EQ(Hits("/picture.png"), 1);
    EXPECT_EQ(heard.pictures[0]->Bitmap().size, Engine::Vec2i(2, 1));
    Frames(2); // the disk write
    const std::string file = WebImage::CacheFilePath(WebImage::GetHashCodeInt64(url));
    EXPECT_EQ(Engine::Files::ReadAll(file)->size(), m_png.size());

    float progress = 0;
    // No frame runs between this request and the checks below, so an answer from memory has to
    // arrive inside the call. A progress of -1 would mean that the report was not flagged as done.
    WebImage::Request(url, heard.Success("memory"), {}, [&](const WebImage::ProgressResponse& response) {
        progress = response.isDone ? response.progress : -1;
    });
    EXPECT_EQ(heard.lines.back(), "memory cached");
    EXPECT_EQ(progress, 1.0f);

    heard.pictures.clear(); // nothing keeps the picture alive now
    WebImage::Request(url, heard.Success("disk"));
    ASSERT_TRUE(StepUntil([&] { return heard.lines.size() == 4; }));
    // An answer from disk is not flagged as cached; the flag stands for memory. That the hit count
    // stays at 1 shows it was no download either.
    EXPECT_EQ(heard.lines.back(), "disk ok");
    EXPECT_EQ(Hits("/picture.png"), 1);
}

TEST_F(WebImageTest, EveryWaiterHearsAFailureAndNonImagesAreNotCached)
{
    struct Case {
        std::string path;
        std::string error;
    };
    // One case fails by its HTTP status, the other arrives with success but its body does not
    // decode as a picture.
    for (const Case& test : {Case{"/missing", "HTTP status 404"}, Case{"/text", "not an image"}}) {
        Heard heard;
        WebImage::Request(Url(test.path), heard.Success("a"), heard.Failure("a"), {}, "one");
        WebImage::Request(Url(test.path), heard.Success("b"), heard.Failure("b"), {}, "two");
        ASSERT_TRUE(StepUntil([&] { return heard.lines.size() == 2; })) << test.path;
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"a " + test.error, "b " + test.error}));
        // Gives a disk write the frames it would need before checking that there is no file.
        Frames(3);
        EXPECT_FALSE(fs::exists(WebImage::CacheFilePath(WebImage::GetHashCodeInt64(Url(test.path)))));
        // A later request downloads again.
        WebImage::Request(Url(test.path), heard.Success("c"), heard.Failure("c"));
        ASSERT_TRUE(StepUntil([&] { return heard.lines.size() == 3; }));
        // The failure was not remembered: one hit for the two joined requests and one for this
        // later one.
        EXPECT_EQ(Hits(test.path), 2);
    }
}

TEST_F(WebImageTest, CancellingOneWaiterLeavesTheOthers)
{
    Heard heard;
    const std::string url = Url("/picture.png");
    WebImage::Request(url, heard.Success("a"), heard.Failure("a"), {}, "screen");
    WebImage::Request(url, heard.Success("b"), heard.Failure("b"), {}, "banner");
    WebImage::Request(url, heard.Success("c"), heard.Failure("c"), {}, "screen");
    // Removes both waiters tagged "screen", a and c. The download they shared with b goes on for
    // b.
    WebImage::CancelRequest("screen");
    ASSERT_TRUE(StepUntil([&] { return !heard.lines.empty(); }));
    // A wrongly kept waiter might be answered a little later than b, so a few more frames run
    // before the comparison.
    Frames(3);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"b ok"});
    EXPECT_EQ(Hits("/picture.png"), 1);

    // With every waiter cancelled, nobody is called back, and a new request downloads again.
    heard.pictures.clear();
    // Memory, held pictures and cache folder are emptied together; anything left over could answer
    // the next request without the server.
    WebImage::ClearCache();
    fs::remove_all(m_cache);
    fs::create_directories(m_cache);
    WebImage::Request(url, heard.Success("d"), heard.Failure("d"), {}, "screen");
    WebImage::CancelRequest("screen");
    WebImage::Request(url, heard.Success("e"), heard.Failure("e"), {}, "banner");
    ASSERT_TRUE(StepUntil([&] { return heard.lines.size() == 2; }));
    Frames(3);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"b ok", "e ok"}));
}

TEST_F(WebImageTest, PassesOverGarbledAndStaleCacheFiles)
{
    const std::string url = Url("/picture.png");
    const std::string file = WebImage::CacheFilePath(WebImage::GetHashCodeInt64(url));
    struct Case {
        std::string bytes;
        int ageSeconds;
        bool downloads;
    };
    int expectedHits = 0;
    // The age limit lies between the last two cases: a file 4000 seconds old is still used, one
    // 5000 seconds old is downloaded again. The expected hits run 1, 1, 2.
    for (const Case& test : {Case{"garbage", 0, true}, Case{m_png, 4000, false}, Case{m_png, 5000, true}}) {
        SCOPED_TRACE(test.ageSeconds);
        ASSERT_TRUE(Engine::Files::WriteAtomically(file, test.bytes));
        // File age is measured against the real file clock, so the file is dated back instead of
        // advancing the simulated clock.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(test.ageSeconds));
        // Made anew in each round, so the pictures of the previous round are released and cannot
        // answer from memory in place of the file.
        Heard heard;
        WebImage::Request(url, heard.Success("a"), heard.Failure("a"));
        WebImage::Request(url, heard.Success("b"), heard.Failure("b"));
        ASSERT_TRUE(StepUntil([&] { return heard.lines.size() == 2; })) << test.ageSeconds;
        // A second request made while the file is read and decoded waits for that read: one answer for both.
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"a ok", "b ok"}));
        expectedHits += test.downloads ? 1 : 0;
        EXPECT_EQ(Hits("/picture.png"), expectedHits) << test.ageSeconds;
        Frames(3);
        // Whichever way the answer came, a complete picture file is left: the garbage has been
        // replaced, and the usable file was not damaged.
        EXPECT_EQ(Engine::Files::ReadAll(file)->size(), m_png.size());
    }
}

TEST_F(WebImageTest, LoadsAFileAndPrefixesRelativeUrls)
{
    Heard heard;
    const fs::path file = m_cache / "local.png";
    ASSERT_TRUE(Engine::Files::WriteAtomically(file, m_png));
    WebImage::LoadImageFromDisk("file://" + file.string(), heard.Success("file"), heard.Failure("file"));
    ASSERT_TRUE(Engine::Files::WriteAtomically(m_cache / "bad.png", std::string("garbage")));
    WebImage::LoadImageFromDisk((m_cache / "bad.png").string(), heard.Success("bad"), heard.Failure("bad"));
    Frames(2);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"file ok", "bad not an image"}));
    EXPECT_TRUE(fs::exists(m_cache / "bad.png")); // not ours to delete

    // The prefix ends in a slash and the request has none, so the two join to the path
    // /picture.png that the server knows.
    WebImage::SetPrefixURL(Url("/"));
    WebImage::Request("picture.png", heard.Success("relative"));
    ASSERT_TRUE(StepUntil([&] { return heard.lines.size() == 3; }));
    EXPECT_EQ(Hits("/picture.png"), 1);
}

TEST(WebImage, KeysSplitTheTextInHalves)
{
    // Each half hashes alone: a text and its two halves agree on the upper and lower words.
    const std::uint64_t whole = WebImage::GetHashCodeInt64("abcdef");
    // "abcdef" splits into "abc" and "def". "abcabc" has the same first half and so the same upper
    // word; "defdef" shares the second half, the lower word.
    EXPECT_EQ(whole >> 32, WebImage::GetHashCodeInt64("abcabc") >> 32);
    EXPECT_EQ(whole & 0xFFFFFFFFu, WebImage::GetHashCodeInt64("defdef") & 0xFFFFFFFFu);
    // Empty halves hash to 5381 + 5381 * 1566083941, wrapped.
    const std::uint32_t empty = 5381u + 5381u * 1566083941u;
    // Unsigned arithmetic wraps modulo 2^32 as intended. The cast to 64 bits must come before the
    // shift, since shifting a 32-bit value by 32 is undefined.
    EXPECT_EQ(WebImage::GetHashCodeInt64(""), (static_cast<std::uint64_t>(empty) << 32) | empty);
    EXPECT_NE(WebImage::GetHashCodeInt64("é"), WebImage::GetHashCodeInt64("e"));
}

} // namespace
