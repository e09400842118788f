#pragma once

#include "core/events/events_queue.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/save_data_manager.h"
#include "services/services_fixture.h"

namespace Testing {

/// The services' fixture with save data and the facade's core section.
class CoreSectionTest : public ServicesTest {
protected:
    CoreSectionTest()
    {
        m_saveData.Initialise(nullptr, {});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
    }
    ZRCore::CoreAccess& Core() { return *ZRCore::Umbrella::Core(); }

    ZRCore::SaveData::SaveDataManager m_saveData;
    ZRCore::EventsQueue m_queue;
};

} // namespace Testing
