#pragma once

#include "engine/scene/world.h"
#include "monetisation/crosspromo/cross_promotion_cache.h"
#include "monetisation/crosspromo/cross_promotion_location.h"
#include "server/request_adapters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZRCrossPromotion::CrossPromotion {

/// Fetches the promotion catalogue from the back end and keeps one location per location name, all sharing one
/// video cache. A cached answer may arrive inside Initialise. Main thread only.
class CrossPromotionManager final : public ZRServer::Requests::CrossPromotionServer::IDelegate {
public:
    CrossPromotionManager();
    ~CrossPromotionManager() override;
    CrossPromotionManager(const CrossPromotionManager&) = delete;
    CrossPromotionManager& operator=(const CrossPromotionManager&) = delete;

    void Initialise();

    void GetCrossPromotionSuccess(const ZRServer::Requests::Answer& response) override;
    void GetCrossPromotionCache(const ZRServer::Requests::Answer& response) override;
    void GetCrossPromotionFailed() override {}

    /// None for an unknown or empty name.
    CrossPromotionLocation* GetLocationSettings(const std::string& name) const;
    bool CanShowCrossPromotionAtLocation(const std::string& name) const;

    /// Seconds a promotion's video or picture may take to be ready before the next fallback.
    static std::int64_t MaxWaitTime() { return s_maxWaitTime; }

    CrossPromotionCache& GetCache() { return m_cache; }

private:
    struct Relay;

    void HandleNewPlayer(const ZRServer::Requests::Player& player);
    void HandleCrossPromotionResponse(const ZRServer::Requests::Answer& response);

    std::map<std::string, std::unique_ptr<CrossPromotionLocation>> m_locationInfo;
    CrossPromotionCache m_cache;
    /// Answers outlive the manager: they reach it through a relay that forgets it when it goes.
    Relay* m_relay = nullptr;
    std::unique_ptr<ZRServer::Requests::CrossPromotionServer> m_server;

    static inline std::int64_t s_maxWaitTime = 0;
    // Read again from each world's settings.
    static inline const Engine::WorldReset s_reset{[] { s_maxWaitTime = 0; }};
};

} // namespace ZRCrossPromotion::CrossPromotion
