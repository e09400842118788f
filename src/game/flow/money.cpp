#include "game/flow/money.h"

#include "core/facade/ostrel.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/game_core_events.h"

#include "engine/storage/preferences.h"

#include <charconv>
#include <string>

namespace Game::Money {
namespace {

// Without a bank (tests of the game alone) the balance is kept under the bank's legacy key, which the bank moves into
// its own bucket when it takes over.
const ZRCore::Ostrel::SaveKey BANK_KEY{"simple_bank_money"};
// The game's own money.
const std::string CURRENCY;

std::string PendingKey()
{
    return "Resource_" + std::string(RESOURCE_TEMP_MONEY);
}

} // namespace

std::int64_t GetBalance()
{
    if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank()) {
        return bank->FetchCurrentMoney(CURRENCY);
    }
    return ZRCore::Ostrel::GetLong(BANK_KEY, 0);
}

void AddToBank(std::int64_t amount, std::string_view context)
{
    if (amount == 0) {
        return;
    }
    if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank()) {
        // The reward type is "collect" whatever way the money was won.
        bank->AddMoney(amount, std::string(context), "collect", CURRENCY);
        ZRCore::Ostrel::Save();
        return;
    }
    const std::int64_t total = GetBalance() + amount;
    ZRCore::Ostrel::SetLong(BANK_KEY, total);
    ZRCore::Ostrel::Save();
    ZRGameCore::Events::GameCoreEvents::SendMoneyValueChanged(total, "", amount);
}

bool TrySpend(std::int64_t amount, std::string_view context)
{
    if (amount < 0 || GetBalance() < amount) {
        return false;
    }
    if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank()) {
        const bool bought = bank->Purchase(amount, std::string(context), CURRENCY);
        ZRCore::Ostrel::Save();
        return bought;
    }
    AddToBank(-amount, context);
    return true;
}

std::int64_t GetPending()
{
    const std::string text = Engine::Preferences::GetString(PendingKey(), "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void AddPending(std::int64_t amount)
{
    Engine::Preferences::SetString(PendingKey(), std::to_string(GetPending() + amount));
}

std::int64_t CollectPending(int multiplier, std::string_view context)
{
    const std::int64_t pending = GetPending();
    if (pending <= 0) {
        return 0;
    }
    // Emptied before paying: whatever the bank's listeners do, the same money cannot be collected twice.
    Engine::Preferences::SetString(PendingKey(), "0");
    const std::int64_t paid = pending * multiplier;
    AddToBank(paid, context);
    return paid;
}

} // namespace Game::Money
