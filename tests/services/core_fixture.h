#pragma once

#include "core/events/events_queue.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/buckets.h"
#include "core/savedata/save_data_interface.h"
#include "core/savedata/save_data_manager.h"
#include "services/services_fixture.h"

namespace Testing {

/// The game's buckets that the core services write to.
class GameBuckets final : public ZRCore::Interface::SaveDataInterface {
public:
    void CreateProjectBuckets(ZRCore::SaveData::SaveDataManager::BucketList& buckets) override
    {
        buckets.push_back(std::make_unique<ZRCore::SaveData::PushNotificationsBucket>());
    }
};

/// The services' fixture with save data (the game's notification bucket included) and the facade's core section.
class CoreSectionTest : public ServicesTest {
protected:
    CoreSectionTest()
    {
        m_saveData.Initialise(Engine::GameObject::Create("Save")->AddComponent<GameBuckets>(), {});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
    }
    ZRCore::CoreAccess& Core() { return *ZRCore::Umbrella::Core(); }

    ZRCore::SaveData::SaveDataManager m_saveData;
    ZRCore::EventsQueue m_queue;
};

} // namespace Testing
