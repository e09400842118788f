#pragma once

#include "core/events/events_queue.h"
#include "core/facade/ads_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/save_data_manager.h"
#include "core/savedata/temporary_data_directory.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "monetisation/ads/ad_environment.h"
#include "monetisation/ads/ad_settings.h"
#include "monetisation/ads/ads_manager.h"
#include "platform/ad_mediation.h"
#include "services/gamecore/bank.h"
#include "standins/ads/house_ads.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A calendar start far from the epoch, so that stamps of 0 read as long ago.
inline constexpr std::int64_t START_MILLISECONDS = 1'800'000'000'000;

/// The ad layer on the simulated clock with its stand-in service: a data directory, save data, an active start-up
/// queue, a settings document given as JSON, and every analytics event of the ad layer kept for inspection.
/// The save keys that the game's buckets hold for the ad layer's widgets.
class AdWidgetsBucket final : public ZRCore::SaveData::BucketBase {
public:
    AdWidgetsBucket() : BucketBase("BUCKET_AD_WIDGETS_TEST", {ZRCore::SaveData::SaveKey("double_button_ignore_count")})
    {
    }
};

class AdsFixture : public testing::Test, public ZRCore::SaveData::SaveDataManager::IDelegate {
protected:
    void SetUp() override
    {
        Engine::RegisterUiTypes();
        clock = std::make_shared<Engine::SimulatedClock>(START_MILLISECONDS);
        Engine::Time::SetClock(clock);
        saveData.Initialise(this, {});
        queue.OnSplashScreenCompleted(true);
        ZRCore::Umbrella::InitialiseCoreUmbrella(&saveData, &queue, nullptr);
        ZRAds::Ads::AdEnvironment::SetAnalyticsSink(
            [this](const ZRAds::Ads::AdAnalyticsEvent& event) { events.push_back(event); });
        ZRAds::Ads::AdEnvironment::SetBootsSource([this] { return boots; });
        Platform::SetAdMediation(&mediation);
        Engine::World::SetFocus(true);
    }

    void TearDown() override
    {
        // Every object goes, and with the task runner the waits still pending.
        for (Engine::Scene* scene : {&Engine::Scenes::GetActive(), &Engine::Scenes::GetPersistent()}) {
            for (Engine::GameObject* root : scene->GetRoots()) {
                Engine::GameObject::DestroyImmediate(root);
            }
        }
        Platform::SetAdMediation(nullptr);
    }

    void CreateProjectBuckets(ZRCore::SaveData::SaveDataManager::BucketList& buckets) override
    {
        buckets.push_back(std::make_unique<AdWidgetsBucket>());
    }

    /// Settings with the given ad sections over a document that names the stand-in for every ad type.
    void Settings(const std::string& adSettings)
    {
        nlohmann::json document = nlohmann::json::parse(R"({"adPlacementProviderWaterfall":
            {"interstitial": ["Mediation"], "reward": ["Mediation"], "banner": ["Mediation"]}})");
        document["adSettings"] = nlohmann::json::parse(adSettings);
        auto view =
            std::make_shared<const ZRAds::Ads::AdSettingsView>(ZRAds::Ads::AdSettingsView::FromDocument(document));
        ZRAds::Ads::AdSettingsSource::SetProvider([view] { return view; });
    }

    /// Starts the ad layer as the bootstrap does, then lets the first loads arrive.
    ZRAds::Ads::AdsManager& StartAds()
    {
        Engine::GameObject* object = Engine::GameObject::Create("AdsManager");
        auto* manager = object->AddComponent<ZRAds::Ads::AdsManager>();
        manager->Initialise(nullptr);
        ZRCore::Umbrella::InitialiseAdsUmbrella(manager);
        Frames(0.1);
        return *manager;
    }

    static ZRCore::AdsAccess& Ads() { return *ZRCore::Umbrella::Ads(); }

    void Frames(double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
            clock->Advance(1.0 / 60);
            Engine::World::RunFrame(false);
        }
    }

    std::vector<ZRAds::Ads::AdAnalyticsEvent> Events(const std::string& name) const
    {
        std::vector<ZRAds::Ads::AdAnalyticsEvent> found;
        for (const auto& event : events) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }

    TemporaryDataDirectory data;
    std::shared_ptr<Engine::SimulatedClock> clock;
    ZRCore::SaveData::SaveDataManager saveData;
    ZRCore::EventsQueue queue;
    Standins::HouseAdMediation mediation;
    std::vector<ZRAds::Ads::AdAnalyticsEvent> events;
    int boots = 3;
};

/// A bank that only counts what it is paid; published in the facade while it lives.
class CountingBank final : public ZRGameCore::Bank::BaseBank {
public:
    explicit CountingBank(std::int64_t money = 0) : total(money)
    {
        ZRCore::Umbrella::InitialiseGameCoreUmbrella(&m_section);
    }
    ~CountingBank() override { ZRCore::Umbrella::ResetServiceSections(); }

    void AddMoney(std::int64_t money, const std::string& context, const std::string&, const std::string&) override
    {
        total += money;
        paid.push_back({context, money});
    }
    void OverrideMoney(std::int64_t money, const std::string&) override { total = money; }
    bool Purchase(std::int64_t, const std::string&, const std::string&) override { return false; }
    std::int64_t FetchCurrentMoney(const std::string&) override { return total; }

    std::int64_t total;
    std::vector<std::pair<std::string, std::int64_t>> paid;

private:
    ZRGameCore::GameCoreAccess m_section{this, nullptr};
};

/// Gentle settings with no delays: every location allowed, a cool-down of a minute at each.
inline const char* OPEN_SETTINGS = R"({"interstitialLocationSettings": [
    {"location": "level_complete", "canShow": true, "cooldown": 60000},
    {"location": "level_reset", "canShow": true, "cooldown": 60000}]})";

} // namespace Testing
