#pragma once

// A whole back-end client against the real stand-in back end in this process, on the simulated clock.

#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "platform/configuration.h"
#include "server/morva_server_manager.h"
#include "server/server.h"
#include "services/device/device_settings.h"
#include "settings/game_settings_manager.h"
#include "settings/morva_game_settings_manager.h"
#include "standins/backend/local_backend.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace Testing {

/// One start of the game's back-end side: the plug-in, the settings service and its provider.
struct ClientStart {
    Engine::Ref<Engine::GameObject> object;
    ZRMorva::MorvaServerManager* plugin = nullptr;
    ZRMorva::MorvaGameSettingsManager* provider = nullptr;
    std::unique_ptr<ZRGameSettings::GameSettingsManager> settings;

    ZRServer::Server::Server& Server() const { return *plugin->GetServerClient(); }
};

class ClientFixture : public testing::Test {
protected:
    static constexpr std::int64_t START = 1'800'000'000'000;

    void SetUp() override
    {
        m_folder = Testing::MakeTemporaryFolder("quillo-server-test");
        std::filesystem::create_directories(m_folder / "data");
        Engine::Paths::SetDataDirectory(m_folder / "data");
        Engine::Preferences::Open((m_folder / "data" / "preferences.json").string());
        ZRCore::Debugging::Debugger::Init();
        if (std::getenv("QUILLO_TEST_LOG")) {
            ZRCore::Debugging::Debugger::SetSink(
                [](std::string_view line) { fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
        }
        m_clock = std::make_shared<Engine::SimulatedClock>(START);
        Engine::Time::SetClock(m_clock);
        m_now = START;

        Standins::Backend::BackendOptions options;
        options.dataDirectory = m_folder / "backend";
        options.assetsDirectory = BuildDirectory() / "assets" / "backend";
        options.bakedDirectory = BuildDirectory() / "baked" / "backend";
        options.clock = [this] { return m_now.load(); };
        m_backend = std::make_unique<Standins::Backend::LocalBackend>(options);
        m_backend->Start();
        for (const auto& [key, value] : m_backend->GetConnection().ConfigValues()) {
            Platform::Configuration::Set(key, value);
        }
    }

    void TearDown() override
    {
        Stop(m_start);
        Frames(2);
        m_backend.reset();
        Engine::Preferences::WaitForSaves();
        std::filesystem::remove_all(m_folder);
    }

    /// Starts the client as the bootstrap does: the plug-in, then the settings service with its provider.
    ClientStart StartClient(ZRCore::Utils::DeviceSettingsManager* deviceSettings = nullptr)
    {
        ClientStart start;
        Engine::GameObject* object = Engine::GameObject::Create("Boot");
        start.object = Engine::Ref<Engine::GameObject>(object);
        start.plugin = object->AddComponent<ZRMorva::MorvaServerManager>();
        start.provider = object->AddComponent<ZRMorva::MorvaGameSettingsManager>();
        start.plugin->Initialise(*start.plugin, deviceSettings);
        start.settings = std::make_unique<ZRGameSettings::GameSettingsManager>();
        start.settings->Initialise(*start.provider);
        ZRCore::Umbrella::InitialiseGameSettingsUmbrella(*start.settings);
        return start;
    }

    /// Quits as the bootstrap does, then lets the objects go.
    void Stop(ClientStart& start)
    {
        if (!start.object) {
            return;
        }
        start.plugin->DoOnApplicationPause(true);
        start.plugin->DoOnApplicationQuit();
        start.settings.reset();
        Engine::GameObject::Destroy(start.object.Get());
        start.object = nullptr;
        Frames(1);
    }

    void Frame()
    {
        m_clock->Advance(1.0 / 60.0);
        m_now = m_clock->GetUnixMilliseconds();
        Engine::World::RunFrame(false);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    /// Runs frames until the condition holds; false after `seconds` of simulated time or 20 real seconds.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10)
    {
        const auto realLimit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition()) {
                return true;
            }
            // As a simulated frame should: a request the stand-in is answering lands before the frame goes on; one
            // that a fault holds back does not hold the frame.
            const auto answerLimit = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            while (Engine::Web::RequestsInFlight() > m_backend->HeldRequests() &&
                   std::chrono::steady_clock::now() < answerLimit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (m_backend->HeldRequests() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1)); // a held answer is let go on its own thread
            }
            Frame();
            if (std::chrono::steady_clock::now() > realLimit) {
                break;
            }
        }
        return condition();
    }

    double SimulatedSeconds() const { return static_cast<double>(m_now - START) / 1000.0; }

    std::filesystem::path m_folder;
    std::shared_ptr<Engine::SimulatedClock> m_clock;
    std::atomic<std::int64_t> m_now{START};
    std::unique_ptr<Standins::Backend::LocalBackend> m_backend;
    ClientStart m_start;
};

} // namespace Testing
