/*
 * Runs the game's bank on the market: balances are read through the market access and changes are
 * booked as signed currency transactions. InitialiseBank must run first, since it picks the
 * tracked currencies and records their starting amounts. After that, market events lead to
 * RefreshCurrencies, which compares fresh balances with the recorded ones and reports the
 * differences to listeners.
 */
#include "monetisation/market/morva_bank.h"

#include "core/facade/morva_market_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "monetisation/market/market_events.h"
#include "services/gamecore/game_core_events.h"

#include <algorithm>

namespace ZRMorva {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;
using ZRGameCore::Events::GameCoreEvents;

namespace {

constexpr int REFRESH_TAG = 0;

// Looked up on each use rather than stored, because the access appears only once the market
// manager has initialised and is gone after that manager closes it.
ZRCore::MorvaMarketAccess* Market()
{
    return ZRCore::Umbrella::MorvaMarket();
}

// Books nothing while there is no market. The market takes 32-bit amounts, so amount must fit that
// range; a negative one takes money away.
void Transaction(const std::string& currency, std::int64_t amount, const std::string& description)
{
    if (ZRCore::MorvaMarketAccess* market = Market()) {
        market->DoCurrencyTransaction(currency, static_cast<std::int32_t>(amount), description);
    }
}

} // namespace

// The event handlers capture this, so they must be gone before the object is. Dispose can
// therefore run twice, once by an explicit call and once here.
MorvaBank::~MorvaBank()
{
    Dispose();
}

void MorvaBank::InitialiseBank(IDelegate* del)
{
    BaseBank::InitialiseBank(del);
    for (Engine::Event<>* event :
         {&MarketEvents::CurrencyUpdated, &MarketEvents::ProductPurchased, &MarketEvents::ProductsFetched}) {
        event->Subscribe(this, REFRESH_TAG, [this] { RefreshCurrencies(); });
    }
    m_defaultCurrency = del != nullptr ? del->GetGameRewardCurrencyID() : std::string();
    m_currencies = del != nullptr ? del->GetGameCurrenciesMorva() : std::vector<std::string>();
    // The default currency has to be tracked even if the delegate's list leaves it out, or
    // RefreshCurrencies would not report its changes.
    if (std::find(m_currencies.begin(), m_currencies.end(), m_defaultCurrency) == m_currencies.end()) {
        m_currencies.push_back(m_defaultCurrency);
    }
    // Entry i holds the last recorded balance of currency i, so both vectors must keep the same
    // length and order.
    m_prevMoney.assign(m_currencies.size(), 0);
    for (std::size_t index = 0; index < m_currencies.size(); ++index) {
        m_prevMoney[index] = FetchCurrentMoney(m_currencies[index]);
        GameCoreEvents::SendMoneyValueChanged(m_prevMoney[index], m_currencies[index], m_prevMoney[index]);
    }
}

void MorvaBank::Dispose()
{
    BaseBank::Dispose();
    for (Engine::Event<>* event :
         {&MarketEvents::CurrencyUpdated, &MarketEvents::ProductPurchased, &MarketEvents::ProductsFetched}) {
        event->Unsubscribe(this, REFRESH_TAG);
    }
}

std::int64_t MorvaBank::FetchCurrentMoney(const std::string& currencyID)
{
    ZRCore::MorvaMarketAccess* market = Market();
    return market != nullptr ? market->GetBalanceForCurrency(Currency(currencyID)) : 0;
}

void MorvaBank::AddMoney(std::int64_t money, const std::string& context, const std::string& rewardType,
                         const std::string& currencyID)
{
    const std::string currency = Currency(currencyID);
    const std::int64_t expected = money + FetchCurrentMoney(currency);
    const auto found = std::find(m_currencies.begin(), m_currencies.end(), currency);
    Transaction(currency, money, context);
    SendBankAnalyticsEvent(EARNED_CONTEXT, static_cast<int>(money), expected, context, rewardType);
    const std::int64_t now = FetchCurrentMoney(currency);
    if (now != expected) {
        GameCoreEvents::SendMoneyValueChanged(expected, currency, money);
    }
    // The transaction is already booked at this point; a currency outside the tracked list merely
    // has no recorded balance to update.
    if (found == m_currencies.end()) {
        Debugger::Warning("CurrencyID not found in the m_currencies array. Make sure to include all currencies used.",
                          Systems::ECONOMY);
        return;
    }
    m_prevMoney[static_cast<std::size_t>(found - m_currencies.begin())] = now;
}

void MorvaBank::OverrideMoney(std::int64_t money, const std::string& currencyID)
{
    const std::string currency = Currency(currencyID);
    const std::int64_t balance = FetchCurrentMoney(currency);
    // Transactions are differences, so the old balance is taken out before the new amount goes in:
    // changing 80 to 50 books -80 and then +50.
    Transaction(currency, -balance, OVERRIDE_MONEY_DESCRIPTION);
    Transaction(currency, money, OVERRIDE_MONEY_DESCRIPTION);
    SendBankAnalyticsEvent(OVERRIDE_CONTEXT, static_cast<int>(money), money, "", "");
    GameCoreEvents::SendMoneyValueChanged(money, currency, money);
}

bool MorvaBank::Purchase(std::int64_t cost, const std::string& description, const std::string& currencyID)
{
    const std::string currency = Currency(currencyID);
    const std::int64_t balance = FetchCurrentMoney(currency);
    // Refused before anything is booked or reported. A cost equal to the balance still goes
    // through and leaves 0.
    if (balance < cost) {
        return false;
    }
    SendBankAnalyticsEvent(PURCHASE_CONTEXT, static_cast<int>(-cost), balance - cost, "", "");
    Transaction(currency, -cost, description);
    GameCoreEvents::SendMoneyValueChanged(balance - cost, currency, -cost);
    return true;
}

// With 100 recorded and 130 fetched, listeners get 130 and a change of +30; 130 is then recorded,
// so a repeated event with the same balance stays silent.
void MorvaBank::RefreshCurrencies()
{
    for (std::size_t index = 0; index < m_currencies.size(); ++index) {
        const std::int64_t balance = FetchCurrentMoney(m_currencies[index]);
        if (balance != m_prevMoney[index]) {
            GameCoreEvents::SendMoneyValueChanged(balance, m_currencies[index], balance - m_prevMoney[index]);
            m_prevMoney[index] = balance;
        }
    }
}

} // namespace ZRMorva
