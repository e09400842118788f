/*
 * Keeps named upgrades in parallel vectors for data, level and hint flag, which share one slot
 * number per name. Questions about price and worth pass the upgrade's level on to its UpgradeData.
 * Levels are read from the save data at registration and written back on each upgrade, while decay
 * is stored separately as an amount to subtract. Register the offline-earnings source before
 * Configure if that call is to check the absence. From then on, losing focus stamps the time and
 * regaining it checks how long the player was away.
 */
#include "gameplay/upgrades/upgrade_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/utils/text_encoding.h"
#include "engine/time/time.h"
#include "gameplay/upgrades/number_format.h"
#include "gameplay/upgrades/offline_earnings_pop_up.h"
#include "settings/morva_game_settings.h"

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

// Gives the shortest text that reads back as the same float, so 0.1f becomes "0.1" without
// trailing digits.
std::string FloatText(float value)
{
    return fmt::format("{}", value);
}

} // namespace

// Each miss logs an error, so use IsRegistered to test whether a name exists.
std::optional<std::size_t> UpgradeManager::IndexOf(const std::string& name) const
{
    const auto found = m_upgradeIndex.find(name);
    if (found == m_upgradeIndex.end()) {
        Debugger::Error("UpgradeManager: no upgrade is registered as \"" + name + "\"");
        return std::nullopt;
    }
    return found->second;
}

// The pointer leads into m_upgradeData. A later Register may move the elements, so use it at once
// and don't keep it.
const UpgradeData* UpgradeManager::Find(const std::string& name) const
{
    const auto index = IndexOf(name);
    return index ? &m_upgradeData[*index] : nullptr;
}

void UpgradeManager::Register(const std::string& name, UpgradeData data, int defaultLevel)
{
    // The first registration wins: its data, level and hint flag stay as they are. UpdateUpgrade
    // is the way to change the data afterwards.
    if (m_upgradeIndex.contains(name)) {
        Debugger::Error("UpgradeManager: \"" + name + "\" is registered already");
        return;
    }
    // The slot is the size before the push, so the first upgrade gets 0. All three vectors must
    // grow by one in this method, or the slot would pick another upgrade's level or hint.
    m_upgradeIndex[name] = m_upgradeData.size();
    m_upgradeLevel.push_back(Ostrel::GetInt(UPGRADE_LEVEL, defaultLevel, SubKey(name)));
    m_upgradeData.push_back(std::move(data));
    m_hintsActive.push_back(false);
}

// A null section leaves the UpgradeData defaults in place, so a record without a cost section
// prices each level at 0. The manual tables are left empty here, so upgrades built from a record
// follow the formulas, and updating from a record drops a table set earlier.
UpgradeData UpgradeManager::FromSettings(const ZRMorva::UpgradeSettings& settings)
{
    UpgradeData data;
    if (settings.cost != nullptr) {
        const ZRMorva::UpgradeSettings::Cost& cost = *settings.cost;
        data.m_cost =
            UpgradeCost{.exponential = cost.exponential,
                        .quadratic = cost.quadratic,
                        .initialValue = cost.initialValue,
                        .increaseValue = cost.increaseValue,
                        .numberOfUpgradesUnaffordableBeforeFreeOffer = cost.numberOfUpgradesUnaffordableBeforeFreeOffer,
                        .videoRewardAdLocation = cost.videoRewardAdLocation.value_or(""),
                        .adPersistsWhenIgnored = cost.adPersistsWhenIgnored,
                        .gamesPlayedThisBootBeforeAdsOffered = cost.gamesPlayedThisBootBeforeAdsOffered,
                        .attemptsWhilstAvailableBeforeUpgradeHint = cost.attemptsWhilstAvailableBeforeUpgradeHint,
                        .freeUpgradeAfterUpgradingChance = cost.freeUpgradeAfterUpgradingChance,
                        .forceUpgradeOnHint = cost.forceUpgradeOnHint,
                        .manualEntry = {}};
    }
    if (settings.value != nullptr) {
        const ZRMorva::UpgradeSettings::Value& value = *settings.value;
        data.m_value = UpgradeValue{.exponential = value.exponential,
                                    .quadratic = value.quadratic,
                                    .initialValue = value.initialValue,
                                    .increaseValue = value.increaseValue,
                                    .manualEntry = {}};
    }
    if (settings.levelCapSettings != nullptr) {
        data.m_levelCap = UpgradeLevelCap{.isCapped = settings.levelCapSettings->isCapped,
                                          .cappedInternal = settings.levelCapSettings->cappedInternal,
                                          .maxLevel = settings.levelCapSettings->maxLevel};
    }
    if (settings.decaySettings != nullptr) {
        data.m_decayData = UpgradeDecayData{.minValue = settings.decaySettings->minValue,
                                            .maxValue = settings.decaySettings->maxValue,
                                            .enabled = settings.decaySettings->enabled,
                                            .decay = settings.decaySettings->decay};
    }
    // Absent texts keep the defaults of UpgradeData, for example "${0}" as the cost format.
    data.m_name = settings.upgradeName.value_or(data.m_name);
    data.m_costFormat = settings.costFormat.value_or(data.m_costFormat);
    data.m_benefitFormat = settings.benefitFormat.value_or(data.m_benefitFormat);
    data.m_order = settings.order;
    data.m_freeUpgradeAfterUpgrading = settings.freeUpgradeAfterUpgrading;
    return data;
}

void UpgradeManager::Register(const std::string& name, const ZRMorva::UpgradeSettings& settings, int defaultLevel)
{
    Register(name, FromSettings(settings), defaultLevel);
}

void UpgradeManager::UpdateUpgrade(const std::string& name, const ZRMorva::UpgradeSettings& settings)
{
    UpdateUpgrade(name, FromSettings(settings));
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, UpgradeData data, int defaultLevel,
                                             std::optional<ZRMorva::VideoRewardButtonSettings> buttonSettings)
{
    // There is one source at a time. A later call with another name takes over the key, the time
    // bounds and the button settings, while the earlier upgrade stays registered.
    m_offlineEarningsButtonSettings = std::move(buttonSettings);
    Register(name, std::move(data), defaultLevel);
    m_hasOfflineEarnings = true;
    m_offlineEarningsKey = name;
    m_minTimeAway = MIN_TIME_AWAY;
    m_maxTimeAway = MAX_TIME_AWAY;
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, const ZRMorva::UpgradeSettings& settings,
                                             std::optional<ZRMorva::VideoRewardButtonSettings> buttonSettings,
                                             int defaultLevel)
{
    RegisterOfflineEarnings(name, FromSettings(settings), defaultLevel, std::move(buttonSettings));
    // These must follow the call above, which sets the default bounds. The record's 90000 ms
    // become 90 s, the unit CheckOfflineEarnings compares in.
    m_minTimeAway = static_cast<float>(settings.minTimeAway / 1000);
    m_maxTimeAway = static_cast<float>(settings.maxTimeAway / 1000);
}

void UpgradeManager::UpdateUpgrade(const std::string& name, UpgradeData data)
{
    if (const auto index = IndexOf(name)) {
        // The stored decay and the hint flag stay too, so the new curve is read at the old level
        // straight away.
        m_upgradeData[*index] = std::move(data);
    }
}

void UpgradeManager::Configure(bool useLocalisedStrings)
{
    m_useLocalisedStrings = useLocalisedStrings;
    // Until this is set, OnFocus does nothing, so losing focus during start-up can't overwrite the
    // time stamp before the check below has read it.
    m_initialised = true;
    if (m_hasOfflineEarnings) {
        OpenOfflineEarnings();
    }
    Configured.Raise();
}

int UpgradeManager::GetLevel(const std::string& name) const
{
    const auto index = IndexOf(name);
    return index ? m_upgradeLevel[*index] : 0;
}

std::string UpgradeManager::Text(const std::string& text) const
{
    return m_useLocalisedStrings ? Ostrel::GetLocalisedText(text) : text;
}

std::string UpgradeManager::GetName(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? Text(data->m_name) : std::string();
}

int UpgradeManager::GetOrder(const std::string& name) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr ? data->GetOrder() : -1;
}

std::int64_t UpgradeManager::GetCost(const std::string& name, int level) const
{
    const UpgradeData* data = Find(name);
    // An unknown name costs 0, the same answer as an upgrade that is free, so callers that need to
    // tell them apart should ask IsRegistered.
    return data != nullptr ? data->GetCost(level == -1 ? GetLevel(name) : level) : 0;
}

float UpgradeManager::GetValue(const std::string& name, int level) const
{
    const UpgradeData* data = Find(name);
    if (data == nullptr) {
        return 0;
    }
    // The internal cap comes first, then the stored decay is taken off, then the decay bounds
    // apply. With a capped value of 10 and bounds 2 to 8, a stored decay of 3 gives 7, 9 gives 2,
    // and 0 gives 8.
    float value = data->GetValue(level == -1 ? GetLevel(name) : level, true);
    if (data->CanDecay()) {
        value -= Ostrel::GetFloat(UPGRADE_DECAY, 0.0f, SubKey(name));
        // std::clamp is undefined when its upper bound is below its lower one. The inner max
        // prevents that: a minimum of 5 with a maximum of 0 pins the value at 5.
        value = std::clamp(value, data->GetDecayMin(), std::max(data->GetDecayMin(), data->GetDecayMax()));
    }
    return value;
}

std::string UpgradeManager::GetCostFormatted(const std::string& name, int level, const std::string& numberFormat) const
{
    const UpgradeData* data = Find(name);
    return data != nullptr
               ? ComposeFormat(Text(data->m_costFormat), FormatWholeNumber(GetCost(name, level), numberFormat))
               : std::string();
}

// Shows the bare curve, without the internal cap or decay, so it can differ from GetValue. With
// initial 1, increase 1 and an internal cap at level 5, level 8 shows 9 where GetValue answers 6.
std::string UpgradeManager::GetValueFormatted(const std::string& name, int level) const
{
    const UpgradeData* data = Find(name);
    if (data == nullptr) {
        return {};
    }
    return ComposeFormat(Text(data->m_benefitFormat),
                         FloatText(data->GetValue(level == -1 ? GetLevel(name) : level, false)));
}

// Tells whether buying should end. With an internal cap it stays false, because levels may go on
// rising while the value stands still. Upgrade does not ask this itself, so its callers have to.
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

// An unknown name gives -1, the same as an UpgradeCost left at its default.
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

// Also true while no upgrade is registered.
bool UpgradeManager::AreAllHintsActive() const
{
    return std::all_of(m_hintsActive.begin(), m_hintsActive.end(), [](bool active) { return active; });
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& name)
{
    // The record is cleared only if this name was the latest upgrade; another name leaves it
    // alone.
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
    // The new level is already in memory and handed to the save data, so listeners that call
    // GetLevel or GetCost see it. GetLastUpgradeType still names the previous upgrade during this
    // call, as m_lastUpgrade is set last.
    UpgradeUpgraded.Raise(name);
    SendCorvelEvents(name, level, videoReward);
    m_lastUpgrade = name;
}

void UpgradeManager::SendCorvelEvents(const std::string& name, int level, bool videoReward)
{
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    // Without analytics only the reports are skipped; the level has been raised by then.
    if (analytics == nullptr) {
        return;
    }
    const std::string lower = ZRCore::Utils::TextEncoding::ToLower(name);
    ZRAnalytics::Analytics::ProgressionSchema progression(lower);
    // The flag is all that is known here about how the level was gained, so each one without a
    // video is sent as "free".
    progression.SetDescription(videoReward ? "reward" : "free");
    progression.SetValue(level);
    analytics->AddEvent(&progression);
    if (videoReward) {
        using ZRAnalytics::Analytics::PlayerInteractionSchema;
        PlayerInteractionSchema accepted(lower, PlayerInteractionSchema::InteractionAction::ACCEPT, 0);
        analytics->AddEvent(&accepted);
    }
}

void UpgradeManager::TryDecay(const std::string& name)
{
    const UpgradeData* data = Find(name);
    if (data == nullptr || !data->CanDecay()) {
        return;
    }
    const float decayed = Ostrel::GetFloat(UPGRADE_DECAY, 0.0f, SubKey(name));
    // A step is added only while the decayed value is above the minimum. With value 10, minimum 5
    // and decay 3, the stored amount goes 0, 3, 6 and then stops, since 4 is not above 5; the
    // clamp in GetValue shows that 4 as 5. Upgrading leaves the amount stored, so a higher level
    // starts with it already taken off.
    if (data->GetDecayMin() < data->GetValue(GetLevel(name), true) - decayed) {
        Ostrel::SetFloat(UPGRADE_DECAY, decayed + data->GetDecayValue(), SubKey(name));
        Ostrel::Save();
    }
}

// CheckOfflineEarnings counts from this stamp, so a call here discards any absence not yet paid.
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
    // With no stamp stored, the fallback is the current time, so the absence is 0 and nothing is
    // paid.
    const int away = now - Ostrel::GetInt(WHILE_AWAY_TIME_STAMP, now);
    // The lower bound itself is too short. With the default bounds, 60 s gives none, 61 s gives
    // 61, and 10000 s is cut to 7200.
    if (!(static_cast<float>(away) > m_minTimeAway)) {
        return std::nullopt;
    }
    return static_cast<int>(std::min(static_cast<float>(away), m_maxTimeAway));
}

void UpgradeManager::OpenOfflineEarnings()
{
    const auto away = CheckOfflineEarnings();
    if (!away || OfflineEarningsPopUp::IsShowing()) {
        return; // the stamp is reset when the pop-up pays, so one absence opens one pop-up
    }
    // If no pop-up is returned, the stamp stays untouched and the next return to focus tries
    // again.
    if (OfflineEarningsPopUp* popUp = OfflineEarningsPopUp::Open()) {
        popUp->Configure(*away, GetValue(m_offlineEarningsKey), m_offlineEarningsButtonSettings);
    }
}

void UpgradeManager::OnFocus(bool focus)
{
    if (!m_hasOfflineEarnings || !m_initialised) {
        return;
    }
    if (focus) {
        OpenOfflineEarnings();
    } else {
        // Each loss of focus replaces the stamp, so an absence counts from the latest one.
        ResetOfflineTime();
    }
}

} // namespace ZRGameplay
