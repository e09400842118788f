#pragma once

#include "services/ui/pop_up_base.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Bitmap;
class RawImage;
class Text;
class WebRequest;
} // namespace Engine

namespace ZRServer::Requests {
class ProductSpecialOffer;
}

namespace ZRMarket {
class ProductManager;
}

namespace ZRMorva {

class MorvaMarketManager;

/// Where the game asks for special offers.
struct SpecialOfferLocations final {
    static constexpr const char* LOCATION_HOME = "home";
    static constexpr const char* LOCATION_LEVEL_COMPLETE = "level_complete";
    static constexpr const char* LOCATION_GAME_OVER = "game_over";
};

/// The special offers of the last catalogue answer with their pictures: picks the first valid offer for a place of
/// the game under its triggers, repeats and cool-downs, and shows it.
class SpecialOfferManager final {
public:
    using Offer = ZRServer::Requests::ProductSpecialOffer;

    static constexpr const char* TRIGGER_TYPE_BOOT_COUNT = "boot_count";
    static constexpr const char* TRIGGER_TYPE_SESSION_COUNT = "session_count";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_INSTALL = "time_since_install";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_LAST_OFFER = "time_since_last_offer";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_SESSION_START = "time_since_session_start";
    static constexpr const char* TRIGGER_INTERSTITIALS_WATCHED = "interstitials_watched";
    /// The configuration value of the content host's base address.
    static constexpr const char* CONTENT_HOST_SETTING = "hosts.content";

    SpecialOfferManager();
    ~SpecialOfferManager();
    SpecialOfferManager(const SpecialOfferManager&) = delete;
    SpecialOfferManager& operator=(const SpecialOfferManager&) = delete;

    void Initialise(ZRMarket::ProductManager* productManager, MorvaMarketManager* delegate)
    {
        m_productManager = productManager;
        m_delegate = delegate;
    }
    void SetSpecialOffers(std::vector<std::shared_ptr<Offer>> offers);
    bool TryShowSpecialOfferAtLocation(const std::string& location, bool allowOverOtherPopup);
    bool CanShowSpecialOfferAtLocation(const std::string& location);
    std::shared_ptr<Offer> FindValidSpecialOfferAtLocation(const std::string& location);
    void PopupClosed() {}
    std::shared_ptr<const Engine::Bitmap> GetPicture(const std::string& offerId) const;

private:
    bool Passes(const Offer& offer, const std::string& location);
    /// A non-consumable already bought (the offer's product or the one it replaced) takes its offer away.
    bool IsOwnedForGood(const Offer& offer) const;
    void LoadImages();

    std::vector<std::shared_ptr<Offer>> m_specialOffers;
    std::map<std::string, std::shared_ptr<const Engine::Bitmap>> m_specialOfferTextures;
    std::vector<std::unique_ptr<Engine::WebRequest>> m_downloads;
    ZRMarket::ProductManager* m_productManager = nullptr;
    MorvaMarketManager* m_delegate = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The special offer's pop-up: records the showing, shows the offer's texts and picture, and sells its product.
class SpecialOfferPopup : public ZRCore::UI::PopUpBase {
public:
    static void Describe(Engine::Schema<SpecialOfferPopup>& schema);
    void Initialise(std::shared_ptr<const ZRServer::Requests::ProductSpecialOffer> offer,
                    std::shared_ptr<const Engine::Bitmap> picture);
    void OnCTAPressed();

protected:
    Engine::Ref<Engine::Text> m_titleText;
    Engine::Ref<Engine::Text> m_subtitleText;
    Engine::Ref<Engine::Text> m_bodyText;
    Engine::Ref<Engine::Text> m_offerText;
    Engine::Ref<Engine::Text> m_offerDescriptorText;
    Engine::Ref<Engine::Text> m_cbaButtonText;
    Engine::Ref<Engine::RawImage> m_mainImage;
    std::shared_ptr<const ZRServer::Requests::ProductSpecialOffer> m_specialOffer;
};

} // namespace ZRMorva
