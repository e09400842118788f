/*
 * Works out the offline earnings, shows them and settles them once. Configure fixes the amount,
 * and the continue button and the reward buttons then both lead to PayAndClose, with m_paid
 * keeping a second press from paying again. The extra for a watched video runs on a separate
 * static path with copied values, so it does not depend on the pop-up. A static flag shared by the
 * whole class tells others whether a pop-up is up.
 */
#include "gameplay/upgrades/offline_earnings_pop_up.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/math/scalar.h"
#include "gameplay/upgrades/number_format.h"
#include "gameplay/upgrades/upgrade_manager.h"
#include "services/gamecore/bank.h"

#include <fmt/format.h>

namespace ZRGameplay {
namespace {

// With no current bank the amount is logged and not paid, and the caller gets no sign of it.
void Pay(std::int64_t amount, const char* rewardType)
{
    if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank()) {
        bank->AddMoney(amount, OfflineEarningsPopUp::CONTEXT, rewardType, "");
    } else {
        ZRCore::Debugging::Debugger::Error("OfflineEarningsPopUp: no bank to pay " + std::to_string(amount) + " into");
    }
}

} // namespace

void OfflineEarningsPopUp::Describe(Engine::Schema<OfflineEarningsPopUp>& schema)
{
    schema.Field("m_amountUI", &OfflineEarningsPopUp::m_amountUI)
        .Field("m_earnedAmountFormat", &OfflineEarningsPopUp::m_earnedAmountFormat)
        .Field("m_symbol", &OfflineEarningsPopUp::m_symbol)
        .Field("m_earningsButtons", &OfflineEarningsPopUp::m_earningsButtons)
        .Field("m_continueButton", &OfflineEarningsPopUp::m_continueButton)
        .Handler("OnContinueButtonPressed", &OfflineEarningsPopUp::OnContinueButtonPressed);
}

OfflineEarningsPopUp* OfflineEarningsPopUp::Open()
{
    // Only an AssetError is turned into a null result; other exceptions reach the caller.
    try {
        return ShowPopup<OfflineEarningsPopUp>(TEMPLATE_PATH, {});
    } catch (const Engine::AssetError& error) {
        ZRCore::Debugging::Debugger::Error(std::string("OfflineEarningsPopUp: ") + error.what());
        return nullptr;
    }
}

void OfflineEarningsPopUp::OnCreate()
{
    s_isShowing = true;
}

void OfflineEarningsPopUp::Configure(int secondsAway, float earningsPerMinute,
                                     const std::optional<ZRMorva::VideoRewardButtonSettings>& buttonSettings)
{
    // Both factors are made whole before multiplying. At 3.5 a minute and 185 seconds away this
    // gives 4 * 3 = 12; anything under 60 seconds gives 0.
    const auto perMinute = Engine::Saturate<std::int64_t>(Engine::RoundToEven(earningsPerMinute));
    m_amount = perMinute * (secondsAway / 60);
    if (m_amountUI) {
        m_amountUI->SetText(m_symbol + FormatWholeNumber(m_amount, m_earnedAmountFormat));
    }
    // Without settings, or without the buttons in the template, both controls stay as the template
    // has them.
    if (ZRAds::UI::VideoEarningsButtons* buttons = m_earningsButtons.Get(); buttons != nullptr && buttonSettings) {
        buttons->GetGameObject().SetActive(true);
        if (Engine::GameObject* plain = m_continueButton.Get()) {
            plain->SetActive(false);
        }
        // The press may arrive after the pop-up was destroyed, so the callback holds a Ref and
        // tests it instead of keeping a raw this.
        Engine::Ref<OfflineEarningsPopUp> self(this);
        // The video's extra is paid with the values it needs, also once this pop-up is gone.
        const std::int64_t amount = m_amount;
        buttons->Config(
            m_amount, *buttonSettings,
            [self](ButtonType type) {
                if (OfflineEarningsPopUp* popUp = self.Get()) {
                    popUp->OnButtonSelection(type);
                }
            },
            [amount](ButtonType type, int multiplier) { PayVideoExtra(amount, type, multiplier); }, false, {}, -1);
    }
}

void OfflineEarningsPopUp::PayAndClose()
{
    // Set before anything else, so a press handled while the payment or the closing is under way
    // already finds the choice settled.
    m_paid = true;
    if (UpgradeManager::Exist()) {
        UpgradeManager::Instance()->ResetOfflineTime();
    }
    Pay(m_amount, "collect");
    Close(true);
    // Cleared here as well as in OnDestroy, so IsShowing is false once the choice is settled, even
    // if the object lives on for a while.
    s_isShowing = false;
}

void OfflineEarningsPopUp::OnButtonSelection(ButtonType /*type*/)
{
    if (!m_paid && !IsClosing()) {
        PayAndClose();
    }
}

void OfflineEarningsPopUp::OnVideoSuccess(ButtonType type, int multiplier)
{
    PayVideoExtra(m_amount, type, multiplier);
}

void OfflineEarningsPopUp::PayVideoExtra(std::int64_t amount, ButtonType type, int multiplier)
{
    // The ad was watched: the extra pays even when the pop-up has closed meanwhile.
    if (multiplier > 1) {
        // The base amount is paid by PayAndClose, so only the rest is due here. With 100 and
        // multiplier 3 this pays 200 and the event below reports 300; multiplier 1 pays nothing
        // here and reports 100.
        Pay(amount * (multiplier - 1), "collect");
    }
    using Action = ZRAnalytics::Analytics::PlayerInteractionSchema::InteractionAction;
    // Any type other than DOUBLE or TRIPLE is reported as COLLECT.
    SendInteraction(type == ButtonType::DOUBLE   ? Action::DOUBLE
                    : type == ButtonType::TRIPLE ? Action::TRIPLE
                                                 : Action::COLLECT,
                    amount * multiplier);
}

void OfflineEarningsPopUp::SendInteraction(ZRAnalytics::Analytics::PlayerInteractionSchema::InteractionAction action,
                                           std::int64_t value)
{
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        ZRAnalytics::Analytics::PlayerInteractionSchema event("reward_offline_earnings", action,
                                                              static_cast<std::int32_t>(value));
        analytics->AddEvent(&event);
    }
}

void OfflineEarningsPopUp::OnContinueButtonPressed()
{
    if (!m_paid && !IsClosing()) {
        PayAndClose();
        // Only the plain button reports from here; the reward route reports from PayVideoExtra,
        // where the multiplier is known.
        SendInteraction(ZRAnalytics::Analytics::PlayerInteractionSchema::InteractionAction::COLLECT, m_amount);
    }
}

void OfflineEarningsPopUp::OnDestroy()
{
    s_isShowing = false; // also after Back, which closes it without a choice
    PopUpBase::OnDestroy();
}

} // namespace ZRGameplay
