#pragma once

#include "engine/scene/world.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZRServer::Requests {
class CrossPromotionAd;
class CrossPromotionLocationInfo;
} // namespace ZRServer::Requests

namespace ZRCrossPromotion::CrossPromotion {

class CrossPromotionCache;

/// One named promotion location: its ads in catalogue order, which of them comes next, and the pacing rules that
/// decide whether it may show now. The next ad's index, the list's hash and the pacing counters are saved under the
/// location's name.
class CrossPromotionLocation final {
public:
    using Ad = ZRServer::Requests::CrossPromotionAd;
    using Info = ZRServer::Requests::CrossPromotionLocationInfo;

    static constexpr std::string_view EXTRAPARAM_BOOTSBEFOREFIRST = "bootsBeforeFirst";
    static constexpr std::string_view EXTRAPARAM_BOOTSBETWEEN = "bootsBetween";
    static constexpr std::string_view EXTRAPARAM_ADSBEFOREFIRST = "adsBeforeFirst";
    static constexpr std::string_view EXTRAPARAM_ADSBETWEEN = "adsBetween";
    static constexpr std::string_view EXTRAPARAM_MINIMUNADSBEFOREPERSESSION = "minimumAdsBeforePerSession";
    static constexpr std::string_view EXTRAPARAM_TIMEBEFORE = "timeBefore";
    static constexpr std::string_view EXTRAPARAM_COOLDOWN = "coolDown";
    static constexpr std::string_view EXTRAPARAM_DELAYBEFORECLOSE = "delayBeforeClose";
    static constexpr std::string_view EXTRAPARAM_LOOPLIST = "loopList";

    CrossPromotionLocation(std::shared_ptr<Info> info, std::vector<std::shared_ptr<Ad>> ads, std::string name,
                           CrossPromotionCache* cache);
    ~CrossPromotionLocation();

    /// Restores the saved index, restarts it when the list changed or a daily reset is due, and caches the
    /// current ad's video.
    void Initialise();

    bool CanShow() const;
    bool CanShow_TimeBefore() const;
    bool CanShow_BootsBetween();
    bool CanShow_AdsBetween();
    void IncreaseAdsBetweenCounter();
    static void IncreaseAdsThisSession() { ++s_adsThisSession; }
    static std::int32_t GetAdsThisSession() { return s_adsThisSession; }
    float GetDelayBeforeClose() const;
    std::int32_t GetIntParam(std::string_view key) const;
    bool GetBoolParam(std::string_view key) const;

    bool Muted() const;
    bool ShowAds() const;
    int AdsCount() const { return static_cast<int>(m_ads.size()); }
    const std::string& Name() const { return m_name; }
    std::int32_t Index() const { return m_index; }

    /// The current ad, or none.
    const Ad* GetAd() const { return m_currentAd.get(); }
    bool IsEmptyAd() const;
    std::int32_t GetLoopCount() const;
    std::int64_t GetTimer() const;
    std::string GetActionUrl() const;
    std::optional<std::string> GetVideoPath() const;
    /// The backup picture's address on the content host; none without a picture or a host.
    std::optional<std::string> GetImage() const;

    void UpdateAd();
    std::int32_t BumpIndex();
    void CacheNext();
    void AddAd(std::shared_ptr<Ad> ad);
    void ClearAds();

    /// Forgets this run's pacing state, as a new run starts with none.
    static void ResetRunState();

private:
    bool IsNewDay();
    std::string ListHash() const;
    void SaveIndex();
    bool IndexInRange() const { return m_index >= 0 && m_index < AdsCount(); }

    std::vector<std::shared_ptr<Ad>> m_ads;
    std::shared_ptr<Ad> m_currentAd;
    std::shared_ptr<Info> m_locationInfo;
    std::int32_t m_index = 0;
    std::string m_name;
    CrossPromotionCache* m_cache;

    /// Boot pacing is decided once a run for each location: its answer by location name.
    static inline std::map<std::string, bool> s_canShowCrossPromotionBootsBetween;
    static inline std::int32_t s_adsThisSession = 0;
    // A session is one world's.
    static inline const Engine::WorldReset s_reset{[] {
        s_canShowCrossPromotionBootsBetween.clear();
        s_adsThisSession = 0;
    }};
};

} // namespace ZRCrossPromotion::CrossPromotion
