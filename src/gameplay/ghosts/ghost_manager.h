#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/math/vector.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "gameplay/ghosts/ghost_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZRGameplay {

/// Records a moving object's pose and gameplay events at a fixed frame rate, saves the run as a small binary file, and
/// hands out the packaged runs of a level in a shuffled order.
class GhostManager final : public ZRCore::Utils::MonoSingleton<GhostManager> {
public:
    static constexpr std::string_view STORE_PATH = "GhostData/";
    static constexpr std::string_view FILE_EXTENSION = ".bytes";
    using Frame = GhostFrame;
    using GhostData = ZRGameplay::GhostData;
    static constexpr int FRAME_SIZE = GhostData::FRAME_SIZE;
    static constexpr int HEADER_SIZE = GhostData::HEADER_SIZE;

    static std::string FileName(const std::string& id, int n) { return "Track_l" + id + "_g" + std::to_string(n); }

    void SetFrameRate(float framesPerSecond) { m_frameRate = framesPerSecond; }
    void SetRubberBandingOnPlay(bool on) { m_useRubberBandingOnPlay = on; }
    static bool RubberBandingOnPlay();

    void StartRecording(Engine::Vec3 position, Engine::Quat rotation);
    void Record(Engine::Vec3 position, Engine::Quat targetRotation);
    void RecordEvent(int event) { m_pendingEvents.push_back(event); }
    void FinishRecording(const std::string& id);
    /// Writes the run under the data folder's "Resources/GhostData/", numbered after the runs already there; the path
    /// written, or none after a logged failure.
    std::optional<std::string> SaveGhostData(const std::string& id);
    const std::vector<Frame>& RecordedFrames() const { return m_ghostDataList; }
    bool IsRecording() const { return m_record; }
    float FinishingTime() const { return m_finishingTime; }

    static bool GhostFileExists(const std::string& id, int n);
    static int FileCount(const std::string& id);
    void BuildRandomisedListOfFilenamesForLevel(const std::string& id);
    const std::vector<std::string>& RandomisedFileNames() const { return m_randomisedFileNames; }
    std::optional<GhostData> LoadRandomGhostData();
    /// A packaged run; none, with the failure logged, when it cannot be opened or read.
    static std::optional<GhostData> LoadGhostData(const std::string& fileName);

private:
    void Init() override { m_record = false; }
    /// Seconds since the scene was loaded, on the game clock.
    static float Now();

    float m_frameRate = 30;
    bool m_useRubberBandingOnPlay = false;
    bool m_record = false;
    std::vector<int> m_pendingEvents;
    std::vector<Frame> m_ghostDataList;
    float m_nextFrameTime = 0;
    float m_frameDuration = 0;
    Frame m_lastRecordedPosition;
    float m_lastRecordedPositionTime = 0;
    float m_finishingTime = -1;
    float m_recordingStartTime = 0;
    std::vector<std::string> m_randomisedFileNames;
    int m_nextRandomFileNameIndex = 0;
};

/// The object a ghost run drives.
class IGhostPlayerInterface {
public:
    virtual ~IGhostPlayerInterface() = default;
    virtual void SetRecordData(Engine::Vec3 position, Engine::Quat rotation) = 0;
    virtual void TriggerEvent(int recordedEvent) = 0;
    virtual void Finish() = 0;
    virtual bool IsMoving() = 0;
    virtual float RubberbandingValue() = 0;
};

/// Plays one run back into its driven object: interpolated poses, recorded events, a blend in from the object's own
/// start position, and time stretched by rubber banding.
class GhostPlayer final : public Engine::Component {
public:
    static constexpr float DEFAULT_LERP_TIME = 3;

    static void Describe(Engine::Schema<GhostPlayer>& schema)
    {
        schema.Field("m_topSpeedModifier", &GhostPlayer::m_topSpeedModifier)
            .Field("m_lerpTime", &GhostPlayer::m_lerpTime)
            .Field("m_fixedUpdate", &GhostPlayer::m_fixedUpdate);
    }

    void StartPlayBack();
    void StartPlayback(GhostManager::GhostData data);
    void RegisterAiController(IGhostPlayerInterface* controller) { m_aiController = controller; }
    void SetSpeedModifier(float modifier) { m_topSpeedModifier = modifier; }
    void SetFixedUpdate(bool on) { m_fixedUpdate = on; }
    /// Back to the start of the run, from where the object now stands.
    void Restart();
    /// One step of `seconds`; the component's fixed or late update passes its own step time.
    void Step(float seconds);
    bool HasRun() const { return m_ghostData.has_value(); }
    float GetTime() const { return m_time; }

private:
    void OnCreate() override;
    void OnStart() override { Restart(); }
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void HandleRestart() { Restart(); }

    IGhostPlayerInterface* m_aiController = nullptr;
    std::optional<GhostManager::GhostData> m_ghostData;
    Engine::Vec3 m_initialPos{0};
    float m_rubberBandSpeedControl = 1;
    float m_time = 0;
    int m_lastFrame = -1; ///< the last frame whose events have fired
    float m_topSpeedModifier = 1;
    float m_lerpTime = DEFAULT_LERP_TIME;
    bool m_fixedUpdate = true;
    bool m_doRubberBanding = false;
};

} // namespace ZRGameplay
