/*
 * Samples a moving object at a fixed frame rate, saves the samples under a free number, and plays
 * saved runs back through an interface. Recording begins with StartRecording, is fed by Record and
 * RecordEvent, and ends with FinishRecording, which saves. For random playback the list of names
 * must be built for a level first; a player then draws a run and steps along it until its last
 * frame. The manager holds the recording and the shuffled names, while each player holds its own
 * run, clock and last fired frame.
 */
#include "gameplay/ghosts/ghost_manager.h"

#include "core/logging/debugger.h"
#include "core/utils/list_extensions.h"
#include "engine/files/files.h"
#include "engine/files/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "services/gamecore/game_core_events.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <filesystem>

namespace ZRGameplay {
namespace {

using Debugging = ZRCore::Debugging::Debugger;

// A spherical interpolation despite its name; t is held to 0..1, so it never turns past either
// end.
Engine::Quat QuaternionLerp(Engine::Quat from, Engine::Quat to, float t)
{
    return Engine::Slerp(from, to, std::clamp(t, 0.0F, 1.0F));
}

} // namespace

bool GhostManager::RubberBandingOnPlay()
{
    GhostManager* manager = Instance();
    // With no manager in the scene, rubber banding counts as off.
    return manager != nullptr && manager->m_useRubberBandingOnPlay;
}

float GhostManager::Now()
{
    return static_cast<float>(Engine::Time::GetTime());
}

void GhostManager::StartRecording(Engine::Vec3 position, Engine::Quat rotation)
{
    m_ghostDataList.clear();
    m_pendingEvents.clear();
    m_frameDuration = 1 / m_frameRate;
    const float now = Now();
    m_lastRecordedPosition = {position, rotation, 0};
    m_lastRecordedPositionTime = now;
    // The starting pose is frame 0, so the first frame that Record adds is due one frame duration
    // later.
    m_ghostDataList.push_back({position, rotation, 0});
    m_record = true;
    m_nextFrameTime = now + m_frameDuration;
    m_recordingStartTime = now;
}

void GhostManager::Record(Engine::Vec3 position, Engine::Quat targetRotation)
{
    if (!m_record) {
        return;
    }
    const float now = Now();
    // One call may owe no frame or several. At 30 frames a second, a call 0.1 s after the start
    // owes frames at about 0.033, 0.067 and 0.1 s, with f near 1/3, 2/3 and 1, each interpolated
    // between the previous call's pose and this one.
    while (m_nextFrameTime <= now) {
        const float span = now - m_lastRecordedPositionTime;
        const float f = span > 0 ? (m_nextFrameTime - m_lastRecordedPositionTime) / span : 1;
        Frame frame;
        frame.position =
            m_lastRecordedPosition.position + (position - m_lastRecordedPosition.position) * std::clamp(f, 0.0F, 1.0F);
        frame.rotation = QuaternionLerp(m_lastRecordedPosition.rotation, targetRotation, f);
        for (int event : m_pendingEvents) {
            // Event 3 sets bit 3, which adds 8 to the mask. The remainder keeps the shift below
            // 32, where it is defined, so event 35 shares that bit.
            frame.frameEvent |= static_cast<std::int32_t>(1U << (static_cast<unsigned>(event) % 32U));
        }
        // Cleared inside the loop, so that when one call writes several frames only the first
        // carries the events.
        m_pendingEvents.clear();
        m_ghostDataList.push_back(frame);
        // Advanced from the previous due time and not from now, so late calls do not stretch the
        // spacing of the frames.
        m_nextFrameTime += m_frameDuration;
    }
    // Kept even when no frame was due, so that the next frame is interpolated from the latest
    // known pose.
    m_lastRecordedPosition = {position, targetRotation, 0};
    m_lastRecordedPositionTime = now;
}

void GhostManager::FinishRecording(const std::string& id)
{
    // Must be set before saving, because SaveGhostData writes it into the run.
    m_finishingTime = Now() - m_recordingStartTime;
    SaveGhostData(id);
}

std::optional<std::string> GhostManager::SaveGhostData(const std::string& id)
{
    const std::filesystem::path folder = Engine::Paths::DataDirectory() / "Resources" / "GhostData";
    std::string name;
    // Numbered past both the packaged runs and those already saved here, so that a second save keeps the first.
    for (int n = 0;; ++n) {
        name = FileName(id, n);
        // Stops at the first number free in both places: with run 0 packaged and run 1 saved here,
        // the new one becomes 2.
        if (!GhostFileExists(id, n) && !std::filesystem::exists(folder / (name + std::string(FILE_EXTENSION)))) {
            break;
        }
    }
    const std::filesystem::path path = folder / (name + std::string(FILE_EXTENSION));
    std::error_code failure;
    // With the error code passed in, a failure is reported below instead of thrown; a folder that
    // already exists is no failure.
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        Debugging::Error(failure.message() + "\n Cannot create file.");
        return std::nullopt;
    }
    Debugging::Log(path.string());
    GhostData data;
    data.m_fileName = name;
    data.m_recordingTime = m_finishingTime;
    data.m_frameRate = m_frameRate;
    data.m_frames = m_ghostDataList;
    const std::vector<std::uint8_t> bytes = data.Encode();
    std::string error;
    if (!Engine::Files::WriteAtomically(path, bytes, &error)) {
        Debugging::Error(error + "\n Cannot write to file.");
        return std::nullopt;
    }
    return path.string();
}

bool GhostManager::GhostFileExists(const std::string& id, int n)
{
    const std::string name = FileName(id, n);
    Debugging::Log(name);
    return Engine::Resources::Find(std::string(STORE_PATH) + name, {FILE_EXTENSION}).has_value();
}

int GhostManager::FileCount(const std::string& id)
{
    int count = 0;
    // Numbers must run on from 0 without a gap: with runs 0, 1 and 3 the count is 2.
    while (GhostFileExists(id, count)) {
        ++count;
    }
    return count;
}

void GhostManager::BuildRandomisedListOfFilenamesForLevel(const std::string& id)
{
    m_randomisedFileNames.clear();
    const int count = FileCount(id);
    for (int n = 0; n < count; ++n) {
        m_randomisedFileNames.push_back(FileName(id, n));
    }
    ZRCore::Utils::ListExtensions::Shuffle(m_randomisedFileNames);
    // Draws follow the new order from its start, so no name repeats until the whole list has been
    // used.
    m_nextRandomFileNameIndex = 0;
}

std::optional<GhostManager::GhostData> GhostManager::LoadRandomGhostData()
{
    if (m_randomisedFileNames.empty()) {
        return std::nullopt;
    }
    const std::string name = m_randomisedFileNames[static_cast<std::size_t>(m_nextRandomFileNameIndex)];
    // Three names are drawn as 0, 1, 2, 0; the check for an empty list above also keeps this
    // remainder from dividing by zero. The index moves on before loading, so a run that fails to
    // load does not block the next draw.
    m_nextRandomFileNameIndex = (m_nextRandomFileNameIndex + 1) % static_cast<int>(m_randomisedFileNames.size());
    return LoadGhostData(name);
}

std::optional<GhostManager::GhostData> GhostManager::LoadGhostData(const std::string& fileName)
{
    const std::string path = std::string(STORE_PATH) + fileName;
    const std::optional<std::vector<std::uint8_t>> bytes = Engine::Resources::ReadBytes(path, {FILE_EXTENSION});
    if (!bytes) {
        Debugging::Error("No run named " + path + "\n Cannot open file.");
        return std::nullopt;
    }
    std::optional<GhostData> data = GhostData::Decode(*bytes);
    if (!data) {
        Debugging::Error("The run " + path + " is damaged\n Cannot read from file.");
        return std::nullopt;
    }
    // The bytes do not hold the name, so it is filled in from the request.
    data->m_fileName = fileName;
    return data;
}

void GhostPlayer::OnCreate()
{
    Listen(ZRGameCore::Events::GameCoreEvents::GameRestarted, &GhostPlayer::HandleRestart);
}

void GhostPlayer::Restart()
{
    m_time = 0;
    // One before the first frame, so that the events of frame 0 fire too.
    m_lastFrame = -1;
    m_initialPos = GetTransform().GetPosition();
    // Read once here, so a change of the manager's setting reaches this player at its next
    // restart.
    m_doRubberBanding = GhostManager::RubberBandingOnPlay();
}

void GhostPlayer::StartPlayBack()
{
    if (GhostManager* manager = GhostManager::Instance()) {
        m_ghostData = manager->LoadRandomGhostData();
    }
}

void GhostPlayer::StartPlayback(GhostManager::GhostData data)
{
    // Replaces only the run; the clock and the last fired frame go back to the start in Restart.
    m_ghostData = std::move(data);
}

void GhostPlayer::OnFixedUpdate()
{
    // This test and its opposite in OnLateUpdate let just one of the two updates advance the
    // clock.
    if (m_fixedUpdate) {
        Step(Engine::Time::GetFixedDeltaTime());
    }
}

void GhostPlayer::OnLateUpdate()
{
    if (!m_fixedUpdate) {
        Step(Engine::Time::GetDeltaTime());
    }
}

void GhostPlayer::Step(float seconds)
{
    // The clock stands still while the driven object is not moving, so playback resumes where it
    // paused.
    if (!m_ghostData || m_aiController == nullptr || !m_aiController->IsMoving()) {
        return;
    }
    // A rubber band value of 1.2 with a modifier of 0.5 runs the clock at 0.6 of real speed.
    m_rubberBandSpeedControl = (m_doRubberBanding ? m_aiController->RubberbandingValue() : 1.0F) * m_topSpeedModifier;
    m_time += m_rubberBandSpeedControl * seconds;
    const std::vector<GhostManager::Frame>& frames = m_ghostData->m_frames;
    // The position in the run, counted in frames: 1.55 s at 30 frames a second is 46.5, halfway
    // from frame 46 to frame 47.
    const float p = m_time * m_ghostData->m_frameRate;
    const int b = static_cast<int>(std::floor(p));
    const float f = p - static_cast<float>(b);
    const int count = static_cast<int>(frames.size());
    // Interpolation needs frame b + 1, so a run of 10 frames plays while b is at most 8, and a run
    // of one frame or none ends at once. The run is dropped before Finish is called, so a new one
    // started from there would be kept.
    if (b < 0 || b >= count - 1) {
        m_ghostData.reset();
        m_aiController->Finish();
        return;
    }
    // Every frame up to the one being approached fires once, the first frame's and any a long step jumped over too.
    for (int frame = m_lastFrame + 1; frame <= b + 1; ++frame) {
        const auto mask = static_cast<std::uint32_t>(frames[static_cast<std::size_t>(frame)].frameEvent);
        for (int bit = 0; bit < 32; ++bit) {
            if ((mask >> static_cast<unsigned>(bit)) & 1U) {
                m_aiController->TriggerEvent(bit);
            }
        }
    }
    // Never moves back, so events do not fire again if a negative speed turns the clock back.
    m_lastFrame = std::max(m_lastFrame, b + 1);
    const GhostManager::Frame& from = frames[static_cast<std::size_t>(b)];
    const GhostManager::Frame& to = frames[static_cast<std::size_t>(b) + 1];
    Engine::Vec3 position = from.position + (to.position - from.position) * std::clamp(f, 0.0F, 1.0F);
    const Engine::Quat rotation = QuaternionLerp(from.rotation, to.rotation, f);
    // With the default 3 s, at 1.5 s on the run's clock the object is halfway between its own
    // start and the recorded position. Rotation is not blended. A blend time of 0 skips this, and
    // with it the division.
    if (m_time < m_lerpTime) {
        position = m_initialPos + (position - m_initialPos) * std::clamp(m_time / m_lerpTime, 0.0F, 1.0F);
    }
    m_aiController->SetRecordData(position, rotation);
}

} // namespace ZRGameplay
