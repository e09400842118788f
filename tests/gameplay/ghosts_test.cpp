/*
 * Checks the life of a recorded run: sampled into frames at a fixed rate, encoded to bytes, saved
 * under a numbered name, loaded back and played onto a driven object. GhostManager does the
 * recording, the files and the playlist, while GhostPlayer steps through a run and reports to an
 * IGhostPlayerInterface, here the Driven stub. Events are held as bits in a frame's frameEvent and
 * come out of playback as plain event numbers. Saved and packaged runs share the name pattern
 * Track_l, level, _g, number.
 */
#include "engine/files/files.h"
#include "engine/scene/game_object.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "gameplay/ghosts/ghost_manager.h"
#include "kit_scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ZRGameplay {
namespace {

using Engine::Vec3;
using Frame = GhostManager::Frame;

/// A driven object that notes what the run tells it.
class Driven final : public IGhostPlayerInterface {
public:
    void SetRecordData(Vec3 p, Engine::Quat) override { position = p; }
    void TriggerEvent(int event) override { events.push_back(event); }
    void Finish() override { finished = true; }
    bool IsMoving() override { return true; }
    float RubberbandingValue() override { return 1; }

    Vec3 position{0};
    std::vector<int> events;
    bool finished = false;
};

class GhostsTest : public testing::Test {
protected:
    GhostsTest()
    {
        // Packaged runs come from a folder of this test's own.
        assets = scene.Data().PreferencesFile().parent_path() / "assets";
        std::filesystem::create_directories(assets / "GhostData");
        Engine::Paths::SetAssetsDirectory(assets);
    }
    // An ASSERT needs a function returning void, and a failure leaves just this helper: the
    // calling test carries on with its next line.
    void Package(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_TRUE(Engine::Files::WriteAtomically(assets / "GhostData" / (name + ".bytes"), bytes));
    }
    // Builds a run at 30 frames a second in which a frame's x equals its index, so a position read
    // back tells which frame it came from. The duration counts the gaps between frames: 61 frames
    // last 60 / 30 = 2 s.
    static GhostManager::GhostData Run(int frames)
    {
        GhostManager::GhostData data;
        data.m_frameRate = 30;
        data.m_recordingTime = static_cast<float>(frames - 1) / 30;
        for (int i = 0; i < frames; ++i) {
            data.m_frames.push_back({{static_cast<float>(i), 0, 0}, {1, 0, 0, 0}, 0});
        }
        return data;
    }

    Testing::KitScene scene;
    std::filesystem::path assets;
};

TEST_F(GhostsTest, AFileIsAHeaderAndEightFloatsAFrame)
{
    GhostManager::GhostData data = Run(61);
    data.m_frames[3].frameEvent = 40;
    const std::vector<std::uint8_t> bytes = data.Encode();
    // A 20-byte header and 61 frames of 8 floats, 32 bytes each: 20 + 1952 = 1972.
    EXPECT_EQ(bytes.size(), 1972U);
    const std::optional<GhostManager::GhostData> back = GhostManager::GhostData::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_frames.size(), 61U);
    EXPECT_EQ(back->m_frames[3].frameEvent, 40);
    EXPECT_FLOAT_EQ(back->m_frames[60].position.x, 60);
    EXPECT_FLOAT_EQ(back->m_frameRate, 30);
}

TEST_F(GhostsTest, ShortLongAndGarbledFilesAreNotPlayed)
{
    const std::vector<std::uint8_t> good = Run(3).Encode();
    std::vector<std::uint8_t> lying = good;
    lying[16] = 200; // a frame count far past the bytes there
    std::vector<std::uint8_t> negative = good;
    // Bytes 16 to 19 hold the frame count with the lowest byte first, so this sets its sign bit
    // and makes the count negative.
    negative[19] = 0x80;
    // In order: an empty file, one shorter than the header, one a byte short, the two false
    // counts, and one a byte too long. The size must match the count exactly, so surplus bytes are
    // refused as well.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {}, {1, 2, 3}, std::vector<std::uint8_t>(good.begin(), good.end() - 1), lying, negative, [&good] {
            auto longer = good;
            longer.push_back(0);
            return longer;
        }()};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        Package("Track_lbad_g" + std::to_string(i), bad[i]);
        EXPECT_FALSE(GhostManager::LoadGhostData("Track_lbad_g" + std::to_string(i))) << i;
    }
    // The log tells the two failures apart: a file that is there but malformed, and one that is
    // not there at all.
    EXPECT_TRUE(scene.Data().Logged("Cannot read from file."));
    EXPECT_FALSE(GhostManager::LoadGhostData("Track_lnone_g0"));
    EXPECT_TRUE(scene.Data().Logged("Cannot open file."));
}

TEST_F(GhostsTest, EventsLandInTheNextFrameWrittenAndSavesNumberOn)
{
    GhostManager* ghosts = GhostManager::Instance();
    const auto now = [] { return static_cast<float>(Engine::Time::GetTime()); };
    const float start = now();
    ghosts->StartRecording({0, 0, 0}, {1, 0, 0, 0});
    ghosts->RecordEvent(3);
    ghosts->RecordEvent(5);
    float x = 0;
    float before = start;
    // Record is called once a frame but stores a sample only when one is due, so the loop runs
    // until the second one is written.
    while (ghosts->RecordedFrames().size() < 2) {
        // Taken just before the frame, so that before and now() enclose the moment at which the
        // second sample was due.
        before = now();
        scene.Frame();
        x += 1;
        ghosts->Record({x, 0, 0}, {1, 0, 0, 0});
    }
    ASSERT_EQ(ghosts->RecordedFrames().size(), 2U);
    EXPECT_EQ(ghosts->RecordedFrames()[0].frameEvent, 0);
    // Events 3 and 5 were raised after frame 0 was stored, so both wait for frame 1 as bits: 8 +
    // 32 = 40.
    EXPECT_EQ(ghosts->RecordedFrames()[1].frameEvent, 40);
    // Written at its own time, between the last two samples.
    const float f = (start + 1.0F / 30 - before) / (now() - before);
    EXPECT_NEAR(ghosts->RecordedFrames()[1].position.x, x - 1 + f, 1e-3F);

    const std::optional<std::string> first = ghosts->SaveGhostData("12");
    const std::optional<std::string> second = ghosts->SaveGhostData("12");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(first->ends_with("Track_l12_g0.bytes"));
    // The second save takes the next number instead of overwriting the first file.
    EXPECT_TRUE(second->ends_with("Track_l12_g1.bytes"));
    EXPECT_EQ(std::filesystem::file_size(*first), 20U + 32U * 2U);
}

TEST_F(GhostsTest, PlaybackBlendsInFiresEveryFrameOnceAndFinishes)
{
    GhostManager::GhostData data = Run(40);
    // Each value is one bit, standing for the event of that bit's number: 1 is event 0, 4 is event
    // 2 and 2 is event 1.
    data.m_frames[0].frameEvent = 1; // the first frame's event
    data.m_frames[5].frameEvent = 4; // jumped over below
    data.m_frames[16].frameEvent = 2;
    Engine::GameObject* object = Engine::GameObject::Create("Ghost");
    GhostPlayer* player = object->AddComponent<GhostPlayer>();
    Driven driven;
    player->RegisterAiController(&driven);
    player->StartPlayback(data);
    player->Restart();
    player->SetSpeedModifier(2);
    player->Step(0.25F);                              // 0.5 s of the run at twice the speed
    EXPECT_NEAR(driven.position.x, 15.0F / 6, 1e-4F); // frame 15, a sixth of the way in
    // The order is that of the frames 0, 5 and 16. Frame 5 fires although the single step leaps
    // over it, and frame 16, just ahead of the position reached, has fired already.
    EXPECT_EQ(driven.events, (std::vector<int>{0, 2, 1}));
    // This moves on by 0.02 s, less than one frame, and must not fire frame 16 a second time.
    player->Step(0.01F);
    EXPECT_EQ(driven.events.size(), 3U);
    // The run lasts 39 / 30 = 1.3 s, so this step goes well past its end.
    player->Step(5);
    EXPECT_TRUE(driven.finished);
    EXPECT_FALSE(player->HasRun());
}

TEST_F(GhostsTest, APlaylistCyclesThroughTheLevelsRuns)
{
    GhostManager* ghosts = GhostManager::Instance();
    ghosts->BuildRandomisedListOfFilenamesForLevel("7");
    EXPECT_TRUE(ghosts->RandomisedFileNames().empty());
    EXPECT_FALSE(ghosts->LoadRandomGhostData());

    Package("Track_l7_g0", Run(2).Encode());
    Package("Track_l7_g1", Run(3).Encode());
    // Numbers are tried upwards from 0 until one is missing, so the absent g2 hides this run.
    Package("Track_l7_g3", Run(4).Encode()); // past a gap: not counted
    ghosts->BuildRandomisedListOfFilenamesForLevel("7");
    ASSERT_EQ(ghosts->RandomisedFileNames().size(), 2U);
    std::vector<std::size_t> sizes;
    sizes.reserve(3);
    for (int i = 0; i < 3; ++i) {
        sizes.push_back(ghosts->LoadRandomGhostData()->m_frames.size());
    }
    // The order is random, so the runs are told apart by their frame counts, 2 and 3. The third
    // load wraps round to the first run.
    EXPECT_EQ(sizes[0], sizes[2]);
    EXPECT_NE(sizes[0], sizes[1]);
}

} // namespace
} // namespace ZRGameplay
