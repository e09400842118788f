/*
 * Gives each service test its own surroundings: the constructor points the engine's shared paths,
 * preferences, clock and log sink at a temporary folder, a simulated clock and a list of lines,
 * and the destructor takes the sink and folder away. Time moves only when a test advances the
 * clock, mostly through Frames, which also runs the world.
 */
#pragma once

#include "core/logging/debugger.h"
#include "engine/net/web_request.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

/// A temporary data directory, the simulated clock, the packaged assets of the build and the log's lines.
class ServicesTest : public testing::Test {
protected:
    ServicesTest()
    {
        m_data = Testing::MakeTemporaryFolder("quillo-services");
        Engine::MainThread::SetMainThread();
        Engine::Paths::SetDataDirectory(m_data);
        Engine::Paths::SetAssetsDirectory(BuildDirectory() / "assets");
        Engine::Paths::SetBakedDirectory(BuildDirectory() / "baked");
        Engine::Preferences::Open((m_data / "preferences.json").string());
        m_clock = std::make_shared<Engine::SimulatedClock>(1800000000000);
        Engine::Time::SetClock(m_clock);
        ZRCore::Debugging::Debugger::Init();
        ZRCore::Debugging::Debugger::SetSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~ServicesTest() override
    {
        // The sink captures this fixture, so it is removed before m_lines goes. Pending preference
        // saves are then awaited, since they write into the folder deleted last.
        ZRCore::Debugging::Debugger::SetSink({});
        Engine::Preferences::WaitForSaves();
        std::filesystem::remove_all(m_data);
    }

    void Frames(double seconds)
    {
        // Works at 60 frames a second: 0.5 s gives 30 frames and 0.1 s gives 6. Even 0 s runs one
        // frame.
        const int count = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int frame = 0; frame < count; ++frame) {
            m_clock->Advance(1.0 / 60);
            Engine::World::RunFrame(false);
        }
    }
    /// Frames until `done` holds, sleeping a little between them so that a real server can answer; at most 5 s.
    template <class Predicate>
    bool FramesUntil(Predicate done)
    {
        // The limit is measured in real time, whereas each pass moves the simulated clock by one
        // frame. The condition is tested first, so one that already holds runs no frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frames(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::filesystem::path m_data;
    std::shared_ptr<Engine::SimulatedClock> m_clock;
    std::vector<std::string> m_lines;
};

} // namespace Testing
