/*
 * Decides when the full-screen subscription offer may open and runs the offer itself, from price
 * labels to purchase. Three triggers lead to it: the end of the splash screen, a number of
 * finished plays, and a direct request. Each passes the same common check before the private
 * opening step, which relies on that check having found a delegate. Boot and play triggers then
 * compare counters from saved data with thresholds from the game settings. Once open, the pop-up
 * looks up its two products, and a press on either passes that product to the market and closes
 * the pop-up only on success.
 */
#include "monetisation/market/subscription_manager.h"

#include "analytics/events/schemas.h"
#include "core/events/core_events.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/localisation_access.h"
#include "core/facade/morva_market_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/net/network.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/text.h"
#include "monetisation/market/morva_market_manager.h"
#include "server/object_types.h"
#include "services/core_services.h"
#include "services/localisation/text_manager.h"
#include "services/stats/use_stats_manager.h"
#include "settings/morva_game_settings.h"

#include <fmt/format.h>

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRCore::SaveData::BucketSubscription;

namespace {

// Returns a raw pointer into the settings object that the holder keeps alive, so the caller must
// keep its holder for as long as it uses the result. Null means that the access, the settings or
// their subscription part is absent.
const SubscriptionSettings* Settings(std::shared_ptr<const MorvaGameSettings>& holder)
{
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    holder = access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    return holder ? holder->subscriptionSettings.get() : nullptr;
}

// Falls back to the key itself when there is no localisation access, so a label shows something
// instead of staying blank.
std::string Localised(const std::string& key)
{
    ZRCore::LocalisationAccess* text = ZRCore::Umbrella::Localisation();
    return text != nullptr ? text->GetLocalisedString(key) : key;
}

/// A localised pattern with {0} and {1} filled; a broken pattern shows as it is.
std::string Format(const std::string& key, const std::string& first, const std::string& second = {})
{
    std::string pattern = Localised(key);
    // The pattern is text known only at run time, so fmt can check it only here and throws on a
    // bad placeholder. Catching that keeps a faulty translation from stopping the creation of the
    // pop-up. Unused arguments are no error, so a pattern may leave out {1}.
    try {
        return fmt::format(fmt::runtime(pattern), first, second);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

} // namespace

SubscriptionManager::SubscriptionManager() = default;

SubscriptionManager::~SubscriptionManager()
{
    // The event holds a pointer to this object, and the splash may never have completed, so the
    // subscription is taken back here as well.
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Unsubscribe(this, &SubscriptionManager::OnSplashCompleted);
}

// The delegate is kept as a plain pointer and not owned, so it must outlive this manager. Until
// this has run, the common check refuses every showing.
void SubscriptionManager::Initialise(MorvaMarketManager* delegate)
{
    m_delegate = delegate;
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Subscribe(this, &SubscriptionManager::OnSplashCompleted);
}

void SubscriptionManager::OnSplashCompleted(bool /*comingFromSplash*/)
{
    TryShowBootPopUp();
    // The boot offer gets a single chance per subscription: the listener goes away whether or not
    // the pop-up opened, so a later splash event does not try again.
    ZRCore::Events::CoreEvents::OnSplashScreenCompleted.Unsubscribe(this, &SubscriptionManager::OnSplashCompleted);
}

// Needs the delegate's client switch as well as the flag in the settings. A missing delegate or
// missing settings count as off.
bool SubscriptionManager::GetSubscriptionsEnabled() const
{
    std::shared_ptr<const MorvaGameSettings> holder;
    const SubscriptionSettings* settings = Settings(holder);
    if (m_delegate != nullptr && m_delegate->GetSubscriptionsClientSwitchEnabled() && settings != nullptr) {
        Debugger::Log(std::string("GetSubscriptionsEnabled() - ") +
                          (settings->subscriptionEnabledAndroid ? "True" : "False"),
                      Systems::SUBSCRIPTIONS);
        return settings->subscriptionEnabledAndroid;
    }
    Debugger::Log("GetSubscriptionsEnabled() false", Systems::SUBSCRIPTIONS);
    return false;
}

// Gives an empty optional both when the settings are missing and when they name no item.
std::optional<std::string> SubscriptionManager::GetSubscriptionInventoryItemClientID() const
{
    std::shared_ptr<const MorvaGameSettings> holder;
    const SubscriptionSettings* settings = Settings(holder);
    return settings != nullptr ? settings->subscriptionInventoryItemClientID : std::nullopt;
}

// The conditions shared by all three triggers: subscriptions on, a pop-up template to open, a
// player who is not yet subscribed, and a market that shows purchases. It tests the delegate too,
// which Show uses without a test of its own.
bool SubscriptionManager::CanShowPopupCommon() const
{
    if (!GetSubscriptionsEnabled() || m_delegate == nullptr || !m_delegate->GetSubscriptionFullScreenPopupPrefab()) {
        return false;
    }
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    return market != nullptr && !market->GetSubscribed() && market->ShowIAPS();
}

// Call only after CanShowPopupCommon has returned true, because the delegate is used unchecked.
// The result tells whether a pop-up was really made, and the callers count a showing on that
// basis.
bool SubscriptionManager::Show()
{
    return ZRCore::UI::PopUpBase::ShowPopup<SubscriptionFullScreenPopUp>(
               m_delegate->GetSubscriptionFullScreenPopupPrefab(), nullptr) != nullptr;
}

// Uses one rule until the first showing and another afterwards. The counters are written only
// after the pop-up has opened, so a refused or failed attempt leaves the schedule as it was and
// the next boot can try again.
bool SubscriptionManager::TryShowBootPopUp()
{
    if (!CanShowPopupCommon()) {
        return false;
    }
    std::shared_ptr<const MorvaGameSettings> holder;
    const SubscriptionSettings* settings = Settings(holder);
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (settings == nullptr || core == nullptr) {
        return false;
    }
    const int boots = ZRCore::CoreServices::GetNumberOfBoots();
    const ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats();
    // Without statistics this counts as zero boots, which holds back the first showing whenever
    // the per-version threshold is above zero.
    const int bootsThisVersion = stats != nullptr ? stats->GetNumberOfBootsThisVersion() : 0;
    if (core->GetInt(BucketSubscription::BOOT_POPUP_TIMES_SHOWN, 0) <= 0) {
        // Both thresholds must be reached. With 3 boots in total and 2 on this version required, a
        // player at boot 5 who is on the first boot of a new version still waits.
        if (boots < settings->firstShowAfterXBoots || bootsThisVersion < settings->firstShowAfterXBootsThisVersion) {
            return false;
        }
    } else if (boots - core->GetInt(BucketSubscription::BOOT_POPUP_BOOT_COUNT_LAST_SHOWN, 0) <
               settings->loopShowAfterXBoots) {
        // The distance is measured from the boot of the last showing. Last shown at boot 4 with a
        // loop of 5, boot 8 gives 4 and is refused, while boot 9 gives 5 and passes.
        return false;
    }
    if (!Show()) {
        return false;
    }
    core->SetInt(BucketSubscription::BOOT_POPUP_TIMES_SHOWN,
                 core->GetInt(BucketSubscription::BOOT_POPUP_TIMES_SHOWN, 0) + 1);
    core->SetInt(BucketSubscription::BOOT_POPUP_BOOT_COUNT_LAST_SHOWN, boots);
    return true;
}

// Counts plays within this boot, while the number of showings comes from saved data. A player who
// has seen this pop-up in an earlier boot therefore starts with the loop interval, measured from
// play 0.
bool SubscriptionManager::TryShowGamesPlayedPopUp()
{
    if (!CanShowPopupCommon()) {
        return false;
    }
    std::shared_ptr<const MorvaGameSettings> holder;
    const SubscriptionSettings* settings = Settings(holder);
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    if (settings == nullptr || core == nullptr) {
        return false;
    }
    const int shown = core->GetInt(BucketSubscription::GAME_POPUP_TIMES_SHOWN, 0);
    const int needed = shown <= 0 ? settings->firstShowAfterXGames : settings->loopShowAfterXGames;
    // With a first threshold of 3 and a loop of 5, the pop-up can come at play 3, which becomes
    // the new mark, and then not before play 8.
    if (ZRCore::CoreServices::GetNumberOfPlaysThisBoot() - m_gamesPopupLastShowGamePlayed < needed) {
        return false;
    }
    // The mark moves before the opening is attempted, so a failed opening also waits a full
    // interval before the next attempt.
    m_gamesPopupLastShowGamePlayed = ZRCore::CoreServices::GetNumberOfPlaysThisBoot();
    if (!Show()) {
        return false;
    }
    core->SetInt(BucketSubscription::GAME_POPUP_TIMES_SHOWN, shown + 1);
    return true;
}

bool SubscriptionManager::ShowUserRequestedSubscriptionFullScreenPopUp()
{
    if (!CanShowPopupCommon()) {
        Debugger::Error("ShowUserRequestedSubscriptionFullScreenPopUp() is not able to show");
        return false;
    }
    // Moving the mark keeps the games-played pop-up from following soon after one the player asked
    // for. The saved showing counters stay untouched, so a request does not use up the first-show
    // rule.
    m_gamesPopupLastShowGamePlayed = ZRCore::CoreServices::GetNumberOfPlaysThisBoot();
    return Show();
}

// The pop-up.

void SubscriptionFullScreenPopUp::Describe(Engine::Schema<SubscriptionFullScreenPopUp>& schema)
{
    // Fields and handlers are bound by these strings, which the compiler does not check against
    // the member names. Renaming a member therefore needs care on both sides. OnClosedPopUpPressed
    // is inherited from the base class.
    schema.Field("m_priceStringWeekly", &SubscriptionFullScreenPopUp::m_priceStringWeekly)
        .Field("m_priceStringMonthly", &SubscriptionFullScreenPopUp::m_priceStringMonthly)
        .Field("m_smallPrint", &SubscriptionFullScreenPopUp::m_smallPrint)
        .Field("m_termsAndPrivacyLink", &SubscriptionFullScreenPopUp::m_termsAndPrivacyLink)
        .Field("m_tryForFreeForXDays", &SubscriptionFullScreenPopUp::m_tryForFreeForXDays)
        .Handler("OnWeeklyPressed", &SubscriptionFullScreenPopUp::OnWeeklyPressed)
        .Handler("OnMonthlyPressed", &SubscriptionFullScreenPopUp::OnMonthlyPressed)
        .Handler("OnPrivacyAndTermsPressed", &SubscriptionFullScreenPopUp::OnPrivacyAndTermsPressed)
        .Handler("OnClosedPopUpPressed", &SubscriptionFullScreenPopUp::OnClosedPopUpPressed);
}

// Fills the labels from what is available: a product that is not found leaves its price label as
// it was, and missing settings or market leave the prices and the trial text alone. The legal
// texts are written in any case.
void SubscriptionFullScreenPopUp::OnCreate()
{
    // The schema has to exist before a button is pressed, because Buy writes the close type into
    // it.
    CreateSchema();
    auto set = [](Engine::Ref<Engine::Text>& field, const std::string& text) {
        if (Engine::Text* label = field.Get()) {
            label->SetText(text);
        }
    };
    std::shared_ptr<const MorvaGameSettings> holder;
    const SubscriptionSettings* settings = Settings(holder);
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    if (settings != nullptr && market != nullptr) {
        const std::string trial = std::to_string(settings->trialPeriodLength);
        // The products are kept as plain pointers until a press, so the market's product objects
        // must stay alive while the pop-up is open.
        m_productWeekly = market->GetProductWithClientID(settings->subscriptionProductClientIDWeekly.value_or(""));
        m_productMonthly = market->GetProductWithClientID(settings->subscriptionProductClientIDMonthly.value_or(""));
        if (m_productWeekly != nullptr) {
            set(m_priceStringWeekly,
                Format("SubscriptionPopup.SmallButtonText", trial, m_productWeekly->localizedPrice));
        }
        if (m_productMonthly != nullptr) {
            set(m_priceStringMonthly, Format("SubscriptionPopup.CostMonth", m_productMonthly->localizedPrice));
        }
        set(m_tryForFreeForXDays, Format("VIP.Tryforfree", trial));
    }
    set(m_smallPrint, Localised("SubscriptionPopup.SmallPrintAndroid"));
    set(m_termsAndPrivacyLink,
        Localised("SubscriptionPopup.PrivacyPolicy") + ", " + Localised("SubscriptionPopup.TermsOfUse") + " >");
    ZRCore::Events::UIEvents::SendSubscriptionOpenedEvent();
}

void SubscriptionFullScreenPopUp::OnDestroy()
{
    PopUpBase::OnDestroy();
    // Matches the opened event sent at the end of OnCreate. Sending it on destruction covers each
    // way of closing, not just the close button.
    ZRCore::Events::UIEvents::SendSubscriptionClosedEvent();
}

// Returns early in two cases, both leaving the pop-up open: no network, where an information
// pop-up is requested, and no market or product, where nothing more happens.
void SubscriptionFullScreenPopUp::Buy(const ZRServer::Requests::Product* product, const std::string& closeType)
{
    PlayButtonSound("ButtonPositive");
    if (!Engine::Network::IsReachable()) {
        if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
            core->ShowPopUpInfo(nullptr);
        }
        return;
    }
    if (ZRAnalytics::Analytics::PlayerPopupSchema* schema = GetSchema()) {
        schema->SetCloseType(closeType);
    }
    ZRCore::MorvaMarketAccess* market = ZRCore::Umbrella::MorvaMarket();
    if (market == nullptr || product == nullptr) {
        return;
    }
    // The answer may arrive after the player has closed the pop-up, so the callback holds a
    // checked reference instead of a bare this. Results other than success keep the pop-up open
    // for another attempt.
    Engine::Ref<SubscriptionFullScreenPopUp> self(this);
    market->BuyProduct(product, [self](const ZRServer::Requests::Product*, ZRMarket::PurchaseResult result) {
        if (SubscriptionFullScreenPopUp* popup = self.Get();
            popup != nullptr && result == ZRMarket::PurchaseResult::SUCCESS) {
            popup->Close(true);
        }
    });
}

void SubscriptionFullScreenPopUp::OnPrivacyAndTermsPressed()
{
    PlayButtonSound("ButtonPositive");
    std::shared_ptr<const MorvaGameSettings> holder;
    if (const SubscriptionSettings* settings = Settings(holder); settings && settings->privacyAndTermsLink) {
        ZRCore::OpenLink(*settings->privacyAndTermsLink);
    }
}

} // namespace ZRMorva
