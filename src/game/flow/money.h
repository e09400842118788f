#pragma once

#include <cstdint>
#include <string_view>

namespace Game {

/// The game's money: the bank balance the player spends, and the pending level money (the resource "tempMonay")
/// that a won case holds until its reward screen collects it. Collecting moves the pending amount into the bank
/// exactly once; an amount still pending at the next start is paid then, so nothing won is lost to a quit.
namespace Money {

inline constexpr std::string_view RESOURCE_TEMP_MONEY = "tempMonay";

std::int64_t GetBalance();
/// Adds to the bank (a negative amount spends) and announces the new total; `context` names why, for the records.
void AddToBank(std::int64_t amount, std::string_view context);
/// Spends when the balance allows it; false, and nothing spent, otherwise.
bool TrySpend(std::int64_t amount, std::string_view context);

std::int64_t GetPending();
void AddPending(std::int64_t amount);
/// Pays `multiplier` times the pending amount into the bank and empties it; gives what was paid (0 when nothing
/// was pending, so a second collect pays nothing).
std::int64_t CollectPending(int multiplier, std::string_view context);

} // namespace Money
} // namespace Game
