/*
 * Gathers performance figures for weak devices: download speed, average frame rate over a stage,
 * and free disk space and memory. The three tests ignore their pause and stage events until
 * SetEnabled switches them on. Going to the background starts the timed download and the storage
 * measurement, while stage events start and stop a coroutine that samples frame times. Results
 * stay in members until a later measurement replaces them, so the getters give the latest figure
 * or the initial 0.
 */
#include "services/stats/low_end_device_tests.h"

#include "core/debug/meminfo.h"
#include "core/logging/debugger.h"
#include "core/singletons/coroutine_helper.h"
#include "engine/net/web_request.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "platform/configuration.h"
#include "platform/device.h"
#include "platform/services.h"
#include "services/gamecore/game_core_events.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace ZRCore::LowEndDeviceTests {

using Debugging::Debugger;
using Debugging::SharedSystems::Systems;
using ZRGameCore::Events::GameCoreEvents;

// The constructor and destructor are defined here because the header only forward-declares
// WebRequest, and the unique_ptr needs the full type to delete it.
BandwidthTest::BandwidthTest() = default;
BandwidthTest::~BandwidthTest() = default;

void BandwidthTest::DoOnApplicationPause(bool paused)
{
    if (!paused || !m_isLowEndDeviceSupportTestEnabled || m_running) {
        return;
    }
    const std::string host = Platform::Configuration::GetString("hosts.content");
    if (host.empty()) {
        return;
    }
    // Set before Send, so that the callback's reset comes later even if the callback runs at once.
    m_running = true;
    const double started = Engine::Time::GetRealtimeSinceStartup();
    m_request = std::make_unique<Engine::WebRequest>("GET", host + FILE_PATH);
    m_request->Send([this, started](Engine::WebRequest& request) {
        if (!request.Succeeded()) {
            // The marker stays: no further download starts in this run.
            Debugger::Log("[LowEndDeviceTests] Error during file download:  " +
                              (request.Error().empty() ? std::to_string(request.Status()) : request.Error()),
                          Systems::CORE);
            return;
        }
        Record(Engine::Time::GetRealtimeSinceStartup() - started);
        m_running = false;
    });
}

void BandwidthTest::Record(double seconds)
{
    if (seconds <= 0) {
        return; // no time to divide by
    }
    m_downloadTime = static_cast<float>(seconds);
    // The speed rests on the fixed FILE_SIZE, not on the number of bytes received: 128000 bytes in
    // 0.5 seconds give 256000 bytes per second.
    m_downloadSpeed = static_cast<float>(FILE_SIZE / seconds);
    Debugger::Log(fmt::format("[LowEndDeviceTests] Download Time : {}, Download Speed: {} bytes per second",
                              m_downloadTime, m_downloadSpeed),
                  Systems::CORE);
}

FramerateTest::FramerateTest()
{
    GameCoreEvents::GameStageStarted.Subscribe(this, &FramerateTest::HandleStageStarted);
    GameCoreEvents::GameStageCompleted.Subscribe(this, &FramerateTest::HandleStageEnded);
    GameCoreEvents::GameStageFailed.Subscribe(this, &FramerateTest::HandleStageEnded);
    // Without a device service the refresh rate keeps its default of 60, which then caps the
    // average.
    if (Platform::DeviceFacts* device = Platform::GetServices().device) {
        m_screenRefreshRate = device->GetRefreshRate();
    }
}

FramerateTest::~FramerateTest()
{
    GameCoreEvents::GameStageStarted.Unsubscribe(this, &FramerateTest::HandleStageStarted);
    GameCoreEvents::GameStageCompleted.Unsubscribe(this, &FramerateTest::HandleStageEnded);
    GameCoreEvents::GameStageFailed.Unsubscribe(this, &FramerateTest::HandleStageEnded);
    m_sampler.Stop();
}

void FramerateTest::HandleStageStarted()
{
    if (!m_isLowEndDeviceSupportTestEnabled) {
        return;
    }
    m_fpsSum = 0;
    m_frameCount = 0;
    m_sampler.Stop(); // a second start must not leave two samplers running
    if (Utils::CoroutineHelper* host = Utils::CoroutineHelper::Instance()) {
        m_sampler = host->Run(Sampler(this, m_alive));
    }
}

// Static, with the test passed as a plain pointer: the weak pointer to m_alive tells a resumed
// coroutine whether the test still exists. The check is repeated inside the loop because the test
// can be destroyed during either wait.
Engine::Task FramerateTest::Sampler(FramerateTest* test, std::weak_ptr<bool> alive)
{
    while (!alive.expired()) {
        co_await Engine::EndOfFrame();
        if (alive.expired()) {
            co_return;
        }
        test->Sample(Engine::Time::GetUnscaledDeltaTime());
        co_await Engine::NextFrame();
    }
}

void FramerateTest::Sample(double seconds)
{
    if (seconds <= 0) {
        return;
    }
    // Sums the rate of each frame, so the result is a mean of rates, not frames divided by elapsed
    // time: frames of 0.01 and 0.05 seconds give 100 and 20, averaging 60.
    m_fpsSum += static_cast<float>(1.0 / seconds);
    ++m_frameCount;
}

void FramerateTest::HandleStageEnded()
{
    if (!m_isLowEndDeviceSupportTestEnabled) {
        return;
    }
    m_sampler.Stop();
    // A stage without counted frames leaves the previous average in place. Otherwise the mean is
    // capped by the refresh rate: 75 on a 60 Hz screen is kept as 60.
    if (m_frameCount > 0) {
        m_averageFPS =
            std::clamp(m_fpsSum / static_cast<float>(m_frameCount), 0.0f, static_cast<float>(m_screenRefreshRate));
        Debugger::Log(fmt::format("[LowEndDeviceTests] Frame count : {}, FPS Sum : {}, Average FPS : {} ms",
                                  m_frameCount, m_fpsSum, m_averageFPS),
                      Systems::CORE);
    }
}

void MemoryInfoTest::DoOnApplicationPause(bool paused)
{
    if (paused && m_isLowEndDeviceSupportTestEnabled) {
        Measure();
    }
}

void MemoryInfoTest::Measure()
{
    m_availableDiskSpaceInMB = Utils::MemoryInfoUtils::GetAvailableDiskSpace();
    // Widened before multiplying, because the byte count passes the range of a 32-bit int from
    // 2048 MB upwards.
    Debugger::Log(fmt::format("[LowEndDeviceTests] Available Disk Space(in bytes) : {} bytes, Available Disk Space (in "
                              "MB): {} MB",
                              static_cast<long long>(m_availableDiskSpaceInMB) * BYTES_SIZE, m_availableDiskSpaceInMB),
                  Systems::CORE);
    m_availableRAMSpaceInMB = Utils::MemoryInfoUtils::GetAvailableRAMSpace();
    Debugger::Log(fmt::format("[LowEndDeviceTests] Available RAM Space (in MB): {} MB", m_availableRAMSpaceInMB),
                  Systems::CORE);
}

} // namespace ZRCore::LowEndDeviceTests

namespace ZRCore::Utils {

namespace {

/// The storage holding the app's data, or none when it cannot be read.
std::optional<std::filesystem::space_info> Storage()
{
    // The error_code overload reports failure through `error` instead of throwing, which lets the
    // callers turn it into 0.
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(Engine::Paths::DataDirectory(), error);
    return error ? std::nullopt : std::optional(space);
}

int Megabytes(std::uintmax_t bytes)
{
    return static_cast<int>(bytes / LowEndDeviceTests::MemoryInfoTest::BYTES_SIZE);
}

} // namespace

int MemoryInfoUtils::GetAvailableRAMSpace()
{
    return Debug::meminfo::getMemInfo() ? Debug::meminfo::meminf.memfree + Debug::meminfo::meminf.memcache : 0;
}

int MemoryInfoUtils::GetAvailableDiskSpace()
{
    const auto space = Storage();
    return space ? Megabytes(space->available) : 0;
}

int MemoryInfoUtils::GetTotalDiskSpace()
{
    const auto space = Storage();
    return space ? Megabytes(space->capacity) : 0;
}

int MemoryInfoUtils::GetOccupiedDiskSpace()
{
    const auto space = Storage();
    // Uses free rather than available, which can be smaller where the system holds space back from
    // ordinary processes, so occupied and available need not add up to the total.
    return space ? Megabytes(space->capacity - space->free) : 0;
}

} // namespace ZRCore::Utils
