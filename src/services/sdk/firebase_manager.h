#pragma once

#include "engine/scene/world.h"
#include "engine/tasks/task.h"

#include <memory>
#include <string>
#include <string_view>

namespace ZRAds::Ads {
struct CoreAdImpressionData;
struct CoreMediatorImpressionData;
} // namespace ZRAds::Ads

namespace ZRCore::Firebase {

/// Starts the crash reporter and feeds it what the rest of the game knows: every log line, custom keys about the
/// session, ads and level, and non-fatal reports. Until the reporter is ready, lines are dropped.
class FirebaseManager final {
public:
    static constexpr const char* CURRENT_AD_TYPE = "current_ad_type";
    static constexpr const char* TIME_SINCE_STARTUP = "time_since_start_up";
    static constexpr const char* APP_IN_BACKGROUND = "app_in_background";
    static constexpr const char* DEVICE_ID = "device_id";
    static constexpr const char* WATERFALL_STATUS = "waterfall_status";
    static constexpr const char* APP_SESSION_ID = "app_session_id";
    static constexpr const char* GAME_SESSION_ID = "game_session_id";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* STAGE = "stage";

    FirebaseManager();
    ~FirebaseManager();
    FirebaseManager(const FirebaseManager&) = delete;
    FirebaseManager& operator=(const FirebaseManager&) = delete;

    static void LogMessage(std::string_view message);
    static void LogException(std::string_view what);
    static bool IsInitialised() { return s_isInitialised; }
    void SetAdStatus(const std::string& adStatus);
    void DoOnApplicationPause(bool paused);

private:
    void Start();
    void OnDependencies(bool available);
    void RefreshKeys();
    void HandlePlayerUpdated();
    void HandleLevelCompleted();
    void HandleInterstitialStarted(const ZRAds::Ads::CoreAdImpressionData& impression);
    void HandleRewardedStarted(const ZRAds::Ads::CoreAdImpressionData& impression);
    void HandleInterstitialFinished(const std::string& adUnit);
    void HandleRewarded();
    /// A paid impression becomes the SDK's "ad_impression" event; one without a revenue sends nothing.
    static void LogRevenueImpression(const ZRAds::Ads::CoreMediatorImpressionData& impression);
    static Engine::Task KeepTime(std::weak_ptr<bool> alive);

    static inline bool s_isInitialised = false;
    // Each start initialises the SDK again.
    static inline const Engine::WorldReset s_reset{[] { s_isInitialised = false; }};
    std::string m_currentAdType = "None";
    bool m_isApplicationPaused = false;
    bool m_initialisationStarted = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ZRCore::Firebase
