#pragma once

#include "core/facade/umbrella.h"
#include "core/savedata/bucket_base.h"
#include "core/savedata/save_data_manager.h"
#include "core/savedata/temporary_data_directory.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"

#include <memory>
#include <vector>

namespace Testing {

/// A small scene of the kit's own: a data directory, save values whose keys the test names, and frames on a
/// simulated clock.
class KitScene {
public:
    explicit KitScene(std::vector<ZRCore::SaveData::SaveKey> keys = {}) : m_buckets(std::move(keys))
    {
        m_clock = std::make_shared<Engine::SimulatedClock>(0);
        Engine::Time::SetClock(m_clock);
        m_saveData.Initialise(&m_buckets, {});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&m_saveData, nullptr, nullptr);
        Engine::World::RunFrame(false); // the clock's first reading, so that the next frame has its length
    }

    void Frame(double seconds = 1.0 / 60)
    {
        m_clock->Advance(seconds);
        Engine::World::RunFrame(false);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    TemporaryDataDirectory& Data() { return m_data; }

private:
    class Bucket final : public ZRCore::SaveData::BucketBase {
    public:
        explicit Bucket(std::vector<ZRCore::SaveData::SaveKey> keys) : BucketBase("BUCKET_KIT_TEST", std::move(keys)) {}
    };
    class Buckets final : public ZRCore::SaveData::SaveDataManager::IDelegate {
    public:
        explicit Buckets(std::vector<ZRCore::SaveData::SaveKey> keys) : m_keys(std::move(keys)) {}
        void CreateProjectBuckets(ZRCore::SaveData::SaveDataManager::BucketList& bucketsToAdd) override
        {
            bucketsToAdd.push_back(std::make_unique<Bucket>(m_keys));
        }

    private:
        std::vector<ZRCore::SaveData::SaveKey> m_keys;
    };

    TemporaryDataDirectory m_data;
    Buckets m_buckets;
    ZRCore::SaveData::SaveDataManager m_saveData;
    std::shared_ptr<Engine::SimulatedClock> m_clock;
};

} // namespace Testing
