/*
 * Builds on the base fixture's registered types and simulated clock by opening preferences in a
 * temporary folder, then starting the save manager and event queue and handing both to the facade
 * that tests read and write through.
 */
#pragma once

#include "game/game_fixture.h"
#include "game/levels/game_buckets.h"

#include "core/events/events_queue.h"
#include "core/facade/umbrella.h"
#include "core/savedata/save_data_manager.h"

#include "engine/scene/game_object.h"
#include "engine/storage/preferences.h"
#include "support/folders.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Testing {

/// The game's packaged files and types, with its save buckets behind the facade in a fresh data directory.
class GameFlowTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_data = Testing::MakeTemporaryFolder("quillo-game");
        Engine::Preferences::Open((m_data / "preferences.json").string());
        Engine::GameObject* boot = Engine::GameObject::Create("Boot");
        m_saveDataManager = std::make_unique<ZRCore::SaveData::SaveDataManager>();
        m_saveDataManager->Initialise(boot->AddComponent<Game::ProjectSaveDataInterface>(), {});
        m_eventsQueue = std::make_unique<ZRCore::EventsQueue>();
        // The facade gets plain pointers; ownership stays with the fixture's members.
        ZRCore::Umbrella::InitialiseCoreUmbrella(m_saveDataManager.get(), m_eventsQueue.get(), nullptr);
    }
    void TearDown() override
    {
        // Saves still under way must finish first, or one could write into the folder while it is
        // being removed.
        Engine::Preferences::WaitForSaves();
        std::filesystem::remove_all(m_data);
    }

    std::filesystem::path m_data;
    std::unique_ptr<ZRCore::SaveData::SaveDataManager> m_saveDataManager;
    std::unique_ptr<ZRCore::EventsQueue> m_eventsQueue;
};

} // namespace Testing
