#pragma once

#include "services/gamecore/bank.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZRMorva {

/// The game's bank over the market's balances: every change is a journal entry, so coin counters, rewards and
/// purchases work on the back end's currencies.
class MorvaBank final : public ZRGameCore::Bank::BaseBank {
public:
    static constexpr const char* OVERRIDE_MONEY_DESCRIPTION = "OverrideMoney";

    ~MorvaBank() override;
    void AddMoney(std::int64_t money, const std::string& context, const std::string& rewardType,
                  const std::string& currencyID) override;
    void OverrideMoney(std::int64_t money, const std::string& currencyID) override;
    bool Purchase(std::int64_t cost, const std::string& description, const std::string& currencyID) override;
    std::int64_t FetchCurrentMoney(const std::string& currencyID) override;
    void InitialiseBank(IDelegate* del) override;
    void Dispose() override;

private:
    const std::string& Currency(const std::string& currencyID) const
    {
        return currencyID.empty() ? m_defaultCurrency : currencyID;
    }
    void RefreshCurrencies();

    std::string m_defaultCurrency;
    std::vector<std::string> m_currencies;
    std::vector<std::int64_t> m_prevMoney;
};

} // namespace ZRMorva
