/*
 * Checks the decoding of a video picture by picture, and its playback by a component that follows
 * the engine's clock. The decoder tests open files directly, both the whole trailer and copies
 * spoiled on purpose. The player tests run on an offscreen scene, where simulated frames of a
 * sixtieth of a second drive preparation, playback, looping and failure, and the callbacks leave
 * their counts in the fixture.
 */
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "support/folders.h"
#include "support/offscreen_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

using Engine::VideoDecoder;
using Engine::VideoPlayer;

/// The trailer the build bakes: 384 by 240, 24 pictures a second, 4 seconds.
std::filesystem::path Trailer()
{
    return Testing::BuildDirectory() / "baked" / "backend" / "content" / "promo" / "paper_harbour.mp4";
}

// The process number in the name keeps test programs that run at the same time from writing to
// each other's files.
std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("quillo-video-" + std::to_string(::getpid()) + "-" + name);
}

/// The first `bytes` bytes of the trailer, or junk when `bytes` is 0.
std::filesystem::path Broken(const std::string& name, std::size_t bytes)
{
    std::ifstream in(Trailer(), std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A count beyond the end of the trailer would give the whole file, so the counts used must be
    // smaller than it.
    content = bytes == 0 ? std::string(5000, 'x') : content.substr(0, bytes);
    std::filesystem::path file = Scratch(name);
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before its path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

TEST(VideoDecoder, DecodesEveryPictureOfTheBakedTrailerInOrderAndRewinds)
{
    std::string error;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(Trailer(), error);
    ASSERT_NE(decoder, nullptr) << error;
    const VideoDecoder::Info& info = decoder->GetInfo();
    EXPECT_EQ(info.size, Engine::Vec2i(384, 240));
    EXPECT_DOUBLE_EQ(info.frameRate, 24.0);
    // 24 pictures a second for 4 seconds make 96.
    EXPECT_EQ(info.frameCount, 96);
    EXPECT_NEAR(info.duration, 4.0, 0.05);
    EXPECT_FALSE(info.hasAudio);

    VideoDecoder::Frame frame;
    VideoDecoder::Frame first;
    int count = 0;
    while (decoder->Next(frame)) {
        EXPECT_EQ(frame.index, count);
        EXPECT_NEAR(frame.time, count / 24.0, 1e-6);
        // Four bytes a pixel with no padding between rows: 384 * 240 * 4 = 368640.
        ASSERT_EQ(frame.rgba.size(), 384u * 240u * 4u);
        if (count == 0) {
            // A copy is kept, because the same frame is filled again on each pass.
            first = frame;
        }
        ++count;
    }
    EXPECT_EQ(count, 96);
    // Next also returns false when decoding fails; the empty error shows that this was the real
    // end.
    EXPECT_TRUE(decoder->Error().empty()) << decoder->Error();
    // The top left is the pale blue sky, opaque.
    EXPECT_GT(first.rgba[2], first.rgba[0]);
    EXPECT_EQ(first.rgba[3], 255);

    ASSERT_TRUE(decoder->Rewind());
    ASSERT_TRUE(decoder->Next(frame));
    EXPECT_EQ(frame.index, 0);
    // After rewinding, the first picture must come out byte for byte as before, with nothing left
    // over from the later ones.
    EXPECT_EQ(frame.rgba, first.rgba);
}

TEST(VideoDecoder, ABrokenFileIsRefusedOrEndsWithAnError)
{
    struct Case {
        const char* name;
        std::filesystem::path file;
    };
    const Case cases[] = {
        {"missing", Scratch("missing.mp4")},
        {"junk", Broken("junk.mp4", 0)},
        {"header only", Broken("header.mp4", 600)},
        {"cut short", Broken("short.mp4", 40000)},
    };
    for (const Case& test : cases) {
        std::string error;
        std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(test.file, error);
        if (decoder == nullptr) {
            // A file refused at opening must say why.
            EXPECT_FALSE(error.empty()) << test.name;
            continue;
        }
        // Opened: it may give some pictures, but never all of them, and never crashes.
        VideoDecoder::Frame frame;
        int count = 0;
        // The limit ends the loop even if a spoiled file kept giving pictures; it lies above the
        // trailer's 96, so the check below can still fail.
        while (decoder->Next(frame) && count < 200) {
            ++count;
        }
        EXPECT_LT(count, 96) << test.name;
        std::filesystem::remove(test.file);
    }
}

class VideoPlayerTest : public Testing::OffscreenScene {
protected:
    VideoPlayerTest() : OffscreenScene({0, 0, 5}) {}

    VideoPlayer* NewPlayer(const std::filesystem::path& file)
    {
        VideoPlayer* player = Engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->SetUrl("file://" + file.string());
        // All players of a test report to the same counters, so a test with two players sees their
        // sum.
        player->PrepareCompleted = [this] { ++prepared; };
        player->LoopPointReached = [this] { ++loops; };
        player->ErrorReceived = [this](const std::string& error) { errors.push_back(error); };
        return player;
    }

    void Frames(int count)
    {
        // The cast is unchecked: the clock installed by the scene has to be a simulated one.
        auto& clock = static_cast<Engine::SimulatedClock&>(Engine::Time::GetClock());
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 60.0);
            Engine::World::RunFrame(false);
        }
    }

    int prepared = 0;
    int loops = 0;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PlaysIntoATextureAtItsOwnPaceAndLoops)
{
    VideoPlayer* player = NewPlayer(Trailer());
    player->SetLooping(true);
    player->Play();
    // Play on a player that is not prepared starts the preparation; playback follows within the
    // next frames.
    EXPECT_EQ(player->GetState(), VideoPlayer::State::Preparing);
    Frames(2);
    ASSERT_EQ(prepared, 1);
    ASSERT_TRUE(player->IsPlaying());
    ASSERT_NE(player->GetTexture(), nullptr);
    EXPECT_EQ(player->GetTexture()->Size(), Engine::Vec2i(384, 240));
    EXPECT_EQ(player->GetFrameCount(), 96);

    Frames(60); // one second: 24 pictures on
    EXPECT_NEAR(static_cast<double>(player->GetFrame()), 24, 1);
    EXPECT_EQ(loops, 0);
    // By now 2 + 60 + 190 = 252 frames have passed, or 4.2 seconds. That is one end of the 4
    // second trailer and about five pictures into the second pass, hence the bound of 12 below.
    Frames(3 * 60 + 10);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_LT(player->GetFrame(), 12);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, PlaysOnceWithoutLoopingAndABrokenFileReportsAnError)
{
    VideoPlayer* once = NewPlayer(Trailer());
    once->Play();
    // Five seconds run past the end of the 4 second trailer.
    Frames(5 * 60);
    // The callback also comes at the end of a video that does not loop.
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->GetState(), VideoPlayer::State::Idle);
    EXPECT_NE(once->GetTexture(), nullptr); // the last picture stays

    const std::filesystem::path junk = Broken("player-junk.mp4", 0);
    VideoPlayer* broken = NewPlayer(junk);
    broken->Play();
    Frames(3);
    EXPECT_EQ(broken->GetState(), VideoPlayer::State::Failed);
    // One failure gives one report, though the world runs for three frames.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(broken->GetTexture(), nullptr);
    std::filesystem::remove(junk);
}

} // namespace
