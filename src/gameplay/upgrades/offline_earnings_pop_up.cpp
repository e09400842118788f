#include "gameplay/upgrades/offline_earnings_pop_up.h"

#include "core/logging/debugger.h"
#include "engine/math/scalar.h"
#include "gameplay/upgrades/number_format.h"
#include "gameplay/upgrades/upgrade_manager.h"
#include "services/gamecore/bank.h"

#include <fmt/format.h>

namespace ZRGameplay {
namespace {

void Pay(std::int64_t amount, const char* rewardType)
{
    if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::Bank()) {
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
        .Handler("OnContinueButtonPressed", &OfflineEarningsPopUp::OnContinueButtonPressed)
        .Handler("OnButtonSelection", &OfflineEarningsPopUp::OnButtonSelection);
}

OfflineEarningsPopUp* OfflineEarningsPopUp::Open()
{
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

void OfflineEarningsPopUp::Configure(int secondsAway, float earningsPerMinute)
{
    const auto perMinute = Engine::Saturate<std::int64_t>(Engine::RoundToEven(earningsPerMinute));
    m_amount = perMinute * (secondsAway / 60);
    if (m_amountUI) {
        m_amountUI->SetText(m_symbol + FormatWholeNumber(m_amount, m_earnedAmountFormat));
    }
}

void OfflineEarningsPopUp::PayAndClose()
{
    m_paid = true;
    if (UpgradeManager::Exist()) {
        UpgradeManager::Instance()->ResetOfflineTime();
    }
    Pay(m_amount, "collect");
    Close(true);
    s_isShowing = false;
}

void OfflineEarningsPopUp::OnButtonSelection()
{
    if (!m_paid && !IsClosing()) {
        PayAndClose();
    }
}

void OfflineEarningsPopUp::OnVideoSuccess(int multiplier)
{
    // The ad was watched: the extra pays even when the pop-up has closed meanwhile.
    Pay(m_amount * (multiplier - 1), "collect");
    ZRCore::Debugging::Debugger::Log(fmt::format("reward_offline_earnings x{}: {}", multiplier, m_amount * multiplier));
}

void OfflineEarningsPopUp::OnContinueButtonPressed()
{
    if (!m_paid && !IsClosing()) {
        PayAndClose();
        ZRCore::Debugging::Debugger::Log(fmt::format("reward_offline_earnings collect: {}", m_amount));
    }
}

void OfflineEarningsPopUp::OnDestroy()
{
    s_isShowing = false; // also after Back, which closes it without a choice
    PopUpBase::OnDestroy();
}

} // namespace ZRGameplay
