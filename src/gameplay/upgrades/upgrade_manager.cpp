#include "gameplay/upgrades/upgrade_manager.h"

#include "core/facade/ostrel.h"
#include "core/logging/debugger.h"
#include "engine/time/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ZRGameplay {
namespace {

using ZRCore::Ostrel;
using ZRCore::Debugging::Debugger;
using ZRCore::SaveData::SubKey;

int NowSeconds()
{
    return static_cast<int>(Engine::Time::NowUnixMilliseconds() / 1000);
}

/// Writes a whole number in a format such as "#,##0": grouped by thousands when the format has a comma.
std::string FormatNumber(std::int64_t value, const std::string& numberFormat)
{
    std::string digits = std::to_string(value);
    if (value < 0) {
        digits.erase(0, 1);
    }
    if (numberFormat.find(',') != std::string::npos) {
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
            digits.insert(static_cast<std::size_t>(at), ",");
        }
    }
    return value < 0 ? "-" + digits : digits;
}

/// Puts the text in place of "{0}".
std::string Compose(const std::string& format, const std::string& text)
{
    std::string result = format;
    const std::size_t at = result.find("{0}");
    if (at != std::string::npos) {
        result.replace(at, 3, text);
    }
    return result;
}

std::string FloatText(float value)
{
    return fmt::format("{}", value);
}

} // namespace

std::optional<std::size_t> UpgradeManager::IndexOf(const std::string& name) const
{
    const auto found = m_upgradeIndex.find(name);
    if (found == m_upgradeIndex.end()) {
        Debugger::Error("UpgradeManager: no upgrade is registered as \"" + name + "\"");
        return std::nullopt;
    }
    return found->second;
}

const UpgradeData* UpgradeManager::Find(const std::string& name) const
{
    const auto index = IndexOf(name);
    return index ? &m_upgradeData[*index] : nullptr;
}

void UpgradeManager::Register(const std::string& name, UpgradeData data, int defaultLevel)
{
    if (m_upgradeIndex.contains(name)) {
        Debugger::Error("UpgradeManager: \"" + name + "\" is registered already");
        return;
    }
    m_upgradeIndex[name] = m_upgradeData.size();
    m_upgradeLevel.push_back(Ostrel::GetInt(UPGRADE_LEVEL, defaultLevel, SubKey(name)));
    m_upgradeData.push_back(std::move(data));
    m_hintsActive.push_back(false);
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, UpgradeData data, int defaultLevel)
{
    Register(name, std::move(data), defaultLevel);
    m_hasOfflineEarnings = true;
    m_offlineEarningsKey = name;
    m_minTimeAway = MIN_TIME_AWAY;
    m_maxTimeAway = MAX_TIME_AWAY;
}

void UpgradeManager::UpdateUpgrade(const std::string& name, UpgradeData data)
{
    if (const auto index = IndexOf(name)) {
        m_upgradeData[*index] = std::move(data);
    }
}

void UpgradeManager::Configure(bool useLocalisedStrings)
{
    m_useLocalisedStrings = useLocalisedStrings;
    m_initialised = true;
    if (m_hasOfflineEarnings) {
        if (const auto away = CheckOfflineEarnings()) {
            Debugger::Log(fmt::format("UpgradeManager: {} s away earn offline", *away));
        }
    }
    Configured.Raise();
}

int UpgradeManager::GetLevel(const std::string& name) const
{
    const auto index = IndexOf(name);
    return index ? m_upgradeLevel[*index] : 0;
}

std::string UpgradeManager::GetName(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->m_name : std::string();
}

int UpgradeManager::GetOrder(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetOrder() : -1;
}

std::int64_t UpgradeManager::GetCost(const std::string& name, int level) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetCost(level == -1 ? GetLevel(name) : level) : 0;
}

float UpgradeManager::GetValue(const std::string& name, int level) const
{
    const UpgradeData* data = Find(name);
    if (data == nullptr) {
        return 0;
    }
    float value = data->GetValue(level == -1 ? GetLevel(name) : level, true);
    if (data->CanDecay()) {
        value -= Ostrel::GetFloat(UPGRADE_DECAY, 0.0f, SubKey(name));
        value = std::clamp(value, data->GetDecayMin(), std::max(data->GetDecayMin(), data->GetDecayMax()));
    }
    return value;
}

std::string UpgradeManager::GetCostFormatted(const std::string& name, int level, const std::string& numberFormat) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? Compose(data->m_costFormat, FormatNumber(GetCost(name, level), numberFormat))
                           : std::string();
}

std::string UpgradeManager::GetValueFormatted(const std::string& name, int level) const
{
    const UpgradeData* data = Find(name);
    if (data == nullptr) {
        return {};
    }
    return Compose(data->m_benefitFormat, FloatText(data->GetValue(level == -1 ? GetLevel(name) : level, false)));
}

bool UpgradeManager::IsAtLevelCap(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr && data->m_levelCap.isCapped && GetLevel(name) >= data->m_levelCap.maxLevel &&
           !data->m_levelCap.cappedInternal;
}

std::string UpgradeManager::GetCostAdLocation(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetRewardAdLocation() : std::string();
}

int UpgradeManager::GetGamesPlayedThisBootForVideoReward(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetGamesPlayedThisBootForVideoReward() : 0;
}

int UpgradeManager::GetCantAffordVideoRewardTarget(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetNumberOfUpgradesUnaffordableBeforeFreeOffer() : -1;
}

bool UpgradeManager::GetAdPersists(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr && data->GetAdPersists();
}

int UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetAttemptsWhilstAvailableBeforeUpgradeHint() : -1;
}

bool UpgradeManager::GetForceUpdateOnHint(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr && data->GetForceUpgradeOnHint();
}

int UpgradeManager::GetFreeUpgradeAfterUpgradingChance(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetFreeUpgradeAfterUpgradingChance() : 0;
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr && data->GetFreeUpgradeAfterUpgrading();
}

void UpgradeManager::SetUpgradeHintActive(const std::string& name, bool active)
{
    if (const auto index = IndexOf(name)) {
        m_hintsActive[*index] = active;
    }
}

bool UpgradeManager::AreAllHintsActive() const
{
    return std::all_of(m_hintsActive.begin(), m_hintsActive.end(), [](bool active) { return active; });
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& name)
{
    if (m_lastUpgrade == name) {
        m_lastUpgrade.clear();
    }
}

void UpgradeManager::Upgrade(const std::string& name, bool videoReward)
{
    const auto index = IndexOf(name);
    if (!index) {
        return;
    }
    const int level = ++m_upgradeLevel[*index];
    Ostrel::SetInt(UPGRADE_LEVEL, level, SubKey(name));
    UpgradeUpgraded.Raise(name);
    Debugger::Log(
        fmt::format("UpgradeManager: {} reached level {} ({})", name, level, videoReward ? "reward" : "free"));
    m_lastUpgrade = name;
}

void UpgradeManager::TryDecay(const std::string& name)
{
    const UpgradeData* data = Find(name);
    if (data == nullptr || !data->CanDecay()) {
        return;
    }
    const float decayed = Ostrel::GetFloat(UPGRADE_DECAY, 0.0f, SubKey(name));
    if (data->GetDecayMin() < data->GetValue(GetLevel(name), true) - decayed) {
        Ostrel::SetFloat(UPGRADE_DECAY, decayed + data->GetDecayValue(), SubKey(name));
        Ostrel::Save();
    }
}

void UpgradeManager::ResetOfflineTime()
{
    Ostrel::SetInt(WHILE_AWAY_TIME_STAMP, NowSeconds());
}

std::optional<int> UpgradeManager::CheckOfflineEarnings() const
{
    if (!m_hasOfflineEarnings) {
        return std::nullopt;
    }
    const int now = NowSeconds();
    const int away = now - Ostrel::GetInt(WHILE_AWAY_TIME_STAMP, now);
    if (!(static_cast<float>(away) > m_minTimeAway)) {
        return std::nullopt;
    }
    return static_cast<int>(std::min(static_cast<float>(away), m_maxTimeAway));
}

void UpgradeManager::OnFocus(bool focus)
{
    if (!m_hasOfflineEarnings || !m_initialised) {
        return;
    }
    if (!focus) {
        ResetOfflineTime();
    }
}

} // namespace ZRGameplay
