#pragma once

#include "services/ui/pop_up_base.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Text;
}

namespace ZRServer::Requests {
class Product;
}

namespace ZRMorva {

class MorvaMarketManager;

/// Decides when the full-screen subscription ("VIP") pop-up shows: once after the splash when the boot rules allow,
/// after enough games in this boot when the game asks, and whenever the player asks.
class SubscriptionManager final {
public:
    SubscriptionManager();
    ~SubscriptionManager();
    SubscriptionManager(const SubscriptionManager&) = delete;
    SubscriptionManager& operator=(const SubscriptionManager&) = delete;

    void Initialise(MorvaMarketManager* delegate);
    void OnSplashCompleted(bool comingFromSplash);
    bool GetSubscriptionsEnabled() const;
    std::optional<std::string> GetSubscriptionInventoryItemClientID() const;
    bool CanShowPopupCommon() const;
    bool TryShowBootPopUp();
    bool TryShowGamesPlayedPopUp();
    bool ShowUserRequestedSubscriptionFullScreenPopUp();

private:
    bool Show();

    MorvaMarketManager* m_delegate = nullptr;
    std::int32_t m_gamesPopupLastShowGamePlayed = 0;
    bool m_listening = false;
};

/// The full-screen subscription pop-up: both products with their store prices and the trial, bought on a press.
class SubscriptionFullScreenPopUp final : public ZRCore::UI::PopUpBase {
public:
    static void Describe(Engine::Schema<SubscriptionFullScreenPopUp>& schema);
    void OnWeeklyPressed() { Buy(m_productWeekly, "Subscribe Weekly"); }
    void OnMonthlyPressed() { Buy(m_productMonthly, "Subscribe Monthly"); }
    void OnPrivacyAndTermsPressed();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Buy(const ZRServer::Requests::Product* product, const std::string& closeType);

    Engine::Ref<Engine::Text> m_priceStringWeekly;
    Engine::Ref<Engine::Text> m_priceStringMonthly;
    Engine::Ref<Engine::Text> m_smallPrint;
    Engine::Ref<Engine::Text> m_termsAndPrivacyLink;
    Engine::Ref<Engine::Text> m_tryForFreeForXDays;
    const ZRServer::Requests::Product* m_productWeekly = nullptr;
    const ZRServer::Requests::Product* m_productMonthly = nullptr;
};

} // namespace ZRMorva
