#pragma once

#include <memory>

namespace ZRAudio {
class AudioManager;
}
namespace ZRHaptics::Haptics {
class HapticsManager;
}
namespace ZRLocalisation::Localisation {
class TextManager;
}
namespace ZRGameCore {
class GameCoreAccess;
}
namespace ZRRating::Rating {
class RatingsManager;
}
namespace ZRAds::Ads {
class AdsManager;
}
namespace ZRPushNotifications {
class LocalPushNotificationsManager;
}

namespace ZRCrossPromotion::CrossPromotion {
class CrossPromotionDisplay;
class CrossPromotionManager;
} // namespace ZRCrossPromotion::CrossPromotion

namespace ZRAnalytics::Analytics {
class AnalyticsManager;
class EventValidator;
} // namespace ZRAnalytics::Analytics
namespace ZRAttribution::Attribution {
class AttributionManager;
}
namespace ZRGDPR::GDPR {
class GDPRManager;
}

namespace ZRCore {

class AdsAccess;
class AnalyticsAccess;
class AttributionAccess;
class AudioAccess;
class CoreAccess;
class CrossPromotionAccess;
class EventsQueue;
class GameSettingsAccess;
class GDPRAccess;
class HapticsAccess;
class LocalisationAccess;
class PushNotificationsAccess;
class RatingAccess;
class MorvaGameSettingsAccess;
class MorvaServerAccess;
class MorvaMarketAccess;
class MarketManager;
class ServerInterface;

namespace SaveData {
class SaveDataManager;
}
} // namespace ZRCore

namespace ZRServer {
namespace Server {
class Server;
}
namespace ClientAB {
class ClientABTestSystem;
}
namespace Player {
class PlayerHandler;
}
} // namespace ZRServer

namespace ZRGameSettings {
class GameSettingsManager;
}

namespace ZRMorva {
class MorvaGameSettingsManager;
class MorvaMarketManager;
} // namespace ZRMorva

namespace ZRCore {

/// Sets a section's slot the first time; a section, once set, is never replaced.
template <class T>
void SetSectionOnce(T*& slot, T* value)
{
    if (slot == nullptr) {
        slot = value;
    }
}

/// The one place through which every part reaches a service it does not own: one section per service, each set once
/// during start-up and never replaced. A section getter gives none before start-up has made the section. Each
/// service's section is declared in this folder and defined beside the service; a subsystem adds its section here
/// when its service comes into being. Main thread only.
class Umbrella final {
public:
    static CoreAccess* Core();
    static AdsAccess* Ads();

    /// Makes the core section unless it exists; the services are owned by the bootstrap.
    static void InitialiseCoreUmbrella(SaveData::SaveDataManager* saveDataManager, EventsQueue* eventsQueue,
                                       ServerInterface* playerServer);
    /// Makes the ads section unless it exists.
    static void InitialiseAdsUmbrella(ZRAds::Ads::AdsManager* adsManager);
    /// Gives the core section its market manager, once, when the section exists.
    static void InitialiseCoreMarket(MarketManager* marketManager);
    /// Forgets the core section when the services it points at go.
    static void CloseCoreUmbrella();
    static void CloseAdsUmbrella();

    // The analytics, attribution and consent sections, each set once by the bootstrap (defined in analytics/).
    static AnalyticsAccess* Analytics();
    static AttributionAccess* Attribution();
    static GDPRAccess* GDPR();
    /// Makes the analytics section around the hub and its key validator unless it exists; none without a hub.
    static void InitialiseAnalyticsUmbrella(ZRAnalytics::Analytics::AnalyticsManager* analytics,
                                            ZRAnalytics::Analytics::EventValidator* validator);
    static void InitialiseAttributionUmbrella(ZRAttribution::Attribution::AttributionManager* attribution);
    static void InitialiseGDPRUmbrella(ZRGDPR::GDPR::GDPRManager* gdpr);
    /// Forgets the three sections when their owner goes.
    static void ResetAnalyticsSections();
    // The back-end and settings sections are defined beside their services (server/, settings/).
    static MorvaServerAccess* MorvaServer();
    /// Makes the back-end section unless it exists; the player handler may be none.
    static void InitialiseServerUmbrella(ZRServer::Server::Server& server,
                                         ZRServer::ClientAB::ClientABTestSystem& clientAB,
                                         ZRServer::Player::PlayerHandler* playerHandler);
    /// A section never outlives its service: the owner closes it when it goes.
    static void CloseServerUmbrella(const ZRServer::Server::Server& server);
    static GameSettingsAccess* GameSettings();
    static void InitialiseGameSettingsUmbrella(ZRGameSettings::GameSettingsManager& manager);
    static MorvaGameSettingsAccess* MorvaGameSettings();
    static void InitialiseMorvaGameSettingsUmbrella(ZRMorva::MorvaGameSettingsManager& manager);
    static void CloseGameSettingsUmbrella(const ZRGameSettings::GameSettingsManager& manager);
    static void CloseMorvaGameSettingsUmbrella(const ZRMorva::MorvaGameSettingsManager& manager);
    // The market section is defined beside the market (monetisation/market/).
    static MorvaMarketAccess* MorvaMarket();
    /// Makes the market section unless it exists.
    static void InitialiseMarketUmbrella(ZRMorva::MorvaMarketManager& manager);
    static void CloseMarketUmbrella(const ZRMorva::MorvaMarketManager& manager);
    // The cross-promotion section is defined beside its service (monetisation/crosspromo/).
    static CrossPromotionAccess* CrossPromotion();
    /// Makes the cross-promotion section unless it exists.
    static void InitialiseCrossPromotionUmbrella(ZRCrossPromotion::CrossPromotion::CrossPromotionManager& manager,
                                                 ZRCrossPromotion::CrossPromotion::CrossPromotionDisplay& display);
    static void CloseCrossPromotionUmbrella(const ZRCrossPromotion::CrossPromotion::CrossPromotionManager& manager);
    // The core services' sections, each set once by the bootstrap (defined in services/).
    static AudioAccess* Audio();
    static HapticsAccess* Haptics();
    static LocalisationAccess* Localisation();
    static ZRGameCore::GameCoreAccess* GameCore();
    static RatingAccess* Rating();
    static void InitialiseAudioUmbrella(ZRAudio::AudioManager& audio);
    static void InitialiseHapticsUmbrella(ZRHaptics::Haptics::HapticsManager* haptics);
    static void InitialiseLocalisationUmbrella(ZRLocalisation::Localisation::TextManager& text);
    static void InitialiseGameCoreUmbrella(ZRGameCore::GameCoreAccess* gameCore);
    static void InitialiseRatingUmbrella(ZRRating::Rating::RatingsManager* rating);
    /// Made by the game scene's notifications manager when it is made; none before the first one.
    static PushNotificationsAccess* PushNotifications();
    static void InitialisePushNotificationsUmbrella(ZRPushNotifications::LocalPushNotificationsManager* manager);
    /// Forgets the core services' sections when their owner goes.
    static void ResetServiceSections();

    Umbrella(const Umbrella&) = delete;
    Umbrella& operator=(const Umbrella&) = delete;
    ~Umbrella();

private:
    Umbrella();
    static Umbrella& Instance();

    std::unique_ptr<AdsAccess> m_adsAccess;
    std::unique_ptr<CoreAccess> m_coreAccess;
};

} // namespace ZRCore
