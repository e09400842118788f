#pragma once

#include "engine/tasks/task.h"

#include <memory>

namespace Engine {
class WebRequest;
}

namespace ZRCore::LowEndDeviceTests {

/// Download bandwidth: a known test file fetched at a pause, timed.
class BandwidthTest final {
public:
    static constexpr int FILE_SIZE = 128000;
    static constexpr const char* FILE_PATH = "tolvar-resources/creative-performance-check/test-file-125KB";

    BandwidthTest();
    ~BandwidthTest();
    void SetEnabled(bool enabled) { m_isLowEndDeviceSupportTestEnabled = enabled; }
    void DoOnApplicationPause(bool paused);
    /// Bytes per second; 0 until measured.
    float GetDownloadSpeed() const { return m_downloadSpeed; }
    /// Records a finished download that took `seconds`; a time of 0 or less measures nothing.
    void Record(double seconds);

private:
    bool m_isLowEndDeviceSupportTestEnabled = false;
    bool m_running = false;
    float m_downloadTime = 0;
    float m_downloadSpeed = 0;
    std::unique_ptr<Engine::WebRequest> m_request;
};

/// The average frame rate over a stage.
class FramerateTest final {
public:
    FramerateTest();
    ~FramerateTest();
    void SetEnabled(bool enabled) { m_isLowEndDeviceSupportTestEnabled = enabled; }
    float GetAverageFPS() const { return m_averageFPS; }
    /// Adds one frame of `seconds`; a frame of no time is skipped.
    void Sample(double seconds);
    bool IsSampling() const { return m_sampler.IsRunning(); }

private:
    void HandleStageStarted();
    void HandleStageEnded();
    static Engine::Task Sampler(FramerateTest* test, std::weak_ptr<bool> alive);

    bool m_isLowEndDeviceSupportTestEnabled = false;
    int m_frameCount = 0;
    float m_fpsSum = 0;
    float m_averageFPS = 0;
    int m_screenRefreshRate = 60;
    Engine::TaskHandle m_sampler;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// Free disk and memory, measured at each pause.
class MemoryInfoTest final {
public:
    static constexpr int BYTES_SIZE = 1048576;
    void SetEnabled(bool enabled) { m_isLowEndDeviceSupportTestEnabled = enabled; }
    void DoOnApplicationPause(bool paused);
    int GetAvailableDiskSpaceInMB() const { return m_availableDiskSpaceInMB; }
    int GetAvailableRAMSpaceInMB() const { return m_availableRAMSpaceInMB; }

private:
    void Measure();
    bool m_isLowEndDeviceSupportTestEnabled = false;
    int m_availableDiskSpaceInMB = 0;
    int m_availableRAMSpaceInMB = 0;
};

} // namespace ZRCore::LowEndDeviceTests

namespace ZRCore::Utils {

/// The device's free memory and the storage the app writes to, in MB; 0 when the platform cannot say.
struct MemoryInfoUtils {
    /// Free plus cached memory, as the memory-information file reports them.
    static int GetAvailableRAMSpace();
    static int GetAvailableDiskSpace();
    static int GetTotalDiskSpace();
    static int GetOccupiedDiskSpace();
};

} // namespace ZRCore::Utils
