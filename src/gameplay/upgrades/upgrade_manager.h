#pragma once

#include "core/savedata/save_key.h"
#include "core/singletons/mono_singleton.h"
#include "engine/events/event.h"
#include "gameplay/upgrades/upgrade_data.h"
#include "monetisation/ads/reward_buttons.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ZRMorva {
class UpgradeSettings;
}

namespace ZRGameplay {

/// The registry of named upgrades: their levels in the save data and the curves that price and value each level;
/// optionally one upgrade earns while the player is away. A name it does not know is logged and answers defaults.
class UpgradeManager final : public ZRCore::Utils::MonoSingleton<UpgradeManager> {
public:
    static constexpr float MIN_TIME_AWAY = 60;
    static constexpr float MAX_TIME_AWAY = 7200;
    static constexpr int MAX_CHANCE_FREE_UPGRADE = 100;

    static inline const ZRCore::SaveData::SaveKey UPGRADE_LEVEL{"upgrade_manager_upgrade"};
    static inline const ZRCore::SaveData::SaveKey WHILE_AWAY_TIME_STAMP{"while_away_time_stamp"};
    static inline const ZRCore::SaveData::SaveKey UPGRADE_DECAY{"upgrade_decay"};

    /// The name of an upgrade that gained a level.
    static inline Engine::Event<std::string> UpgradeUpgraded;
    static inline Engine::Event<> Configured;

    /// Adds an upgrade at its stored level (`defaultLevel` on a first run). A name registered before is refused.
    void Register(const std::string& name, UpgradeData data, int defaultLevel);
    /// The same from a remote record; an absent cap section means no cap, an absent decay section no decay.
    void Register(const std::string& name, const ZRMorva::UpgradeSettings& settings, int defaultLevel);
    static UpgradeData FromSettings(const ZRMorva::UpgradeSettings& settings);
    /// The same, as the source of offline earnings, with the default bounds on the time away.
    /// With button settings, the offline-earnings pop-up offers to double or triple what it pays.
    void RegisterOfflineEarnings(const std::string& name, UpgradeData data, int defaultLevel,
                                 std::optional<ZRMorva::VideoRewardButtonSettings> buttonSettings = std::nullopt);
    /// The same from a remote record, whose bounds on the time away are in milliseconds.
    void RegisterOfflineEarnings(const std::string& name, const ZRMorva::UpgradeSettings& settings,
                                 std::optional<ZRMorva::VideoRewardButtonSettings> buttonSettings, int defaultLevel);
    /// Replaces a registered upgrade's data; the level stays.
    void UpdateUpgrade(const std::string& name, UpgradeData data);
    void UpdateUpgrade(const std::string& name, const ZRMorva::UpgradeSettings& settings);
    void Configure(bool useLocalisedStrings);

    bool IsRegistered(const std::string& name) const { return m_upgradeIndex.contains(name); }
    int GetLevel(const std::string& name) const;
    /// The name, cost and value texts are localisation keys when the registry was configured to use them.
    std::string GetName(const std::string& name) const;
    int GetOrder(const std::string& name) const;
    /// Level -1 means the current one.
    std::int64_t GetCost(const std::string& name, int level = -1) const;
    float GetValue(const std::string& name, int level = -1) const;
    /// The cost in a number format such as "#,##0", put into the upgrade's cost format.
    std::string GetCostFormatted(const std::string& name, int level, const std::string& numberFormat) const;
    std::string GetValueFormatted(const std::string& name, int level = -1) const;
    bool IsAtLevelCap(const std::string& name) const;
    std::string GetCostAdLocation(const std::string& name) const;
    int GetGamesPlayedThisBootForVideoReward(const std::string& name) const;
    int GetCantAffordVideoRewardTarget(const std::string& name) const;
    bool GetAdPersists(const std::string& name) const;
    int GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const;
    bool GetForceUpdateOnHint(const std::string& name) const;
    int GetFreeUpgradeAfterUpgradingChance(const std::string& name) const;
    bool GetFreeUpgradeAfterUpgrading(const std::string& name) const;
    void SetUpgradeHintActive(const std::string& name, bool active);
    bool AreAllHintsActive() const;
    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    void LastUpgradePurchasedForVideo(const std::string& name);
    bool Localised() const { return m_useLocalisedStrings; }

    /// One level up; the registry takes no payment.
    void Upgrade(const std::string& name, bool videoReward);
    void TryDecay(const std::string& name);
    void ResetOfflineTime();
    /// The seconds of absence the offline-earnings pop-up would pay for, or none when the absence is too short or
    /// no source is registered.
    std::optional<int> CheckOfflineEarnings() const;

private:
    /// "progression" of an upgrade, and for a rewarded one the accepted offer.
    static void SendCorvelEvents(const std::string& name, int level, bool videoReward);
    void Init() override {}
    void OnFocus(bool focus) override;
    /// Opens the offline-earnings pop-up for a long enough absence, unless one is open.
    void OpenOfflineEarnings();
    const UpgradeData* Find(const std::string& name) const;
    /// The text itself, or its localised form when the registry uses localised strings.
    std::string Text(const std::string& text) const;
    std::optional<std::size_t> IndexOf(const std::string& name) const;

    std::map<std::string, std::size_t> m_upgradeIndex;
    std::vector<int> m_upgradeLevel;
    std::vector<UpgradeData> m_upgradeData;
    std::vector<bool> m_hintsActive;
    bool m_useLocalisedStrings = false;
    bool m_initialised = false;
    bool m_hasOfflineEarnings = false;
    std::string m_offlineEarningsKey;
    float m_minTimeAway = MIN_TIME_AWAY;
    float m_maxTimeAway = MAX_TIME_AWAY;
    std::optional<ZRMorva::VideoRewardButtonSettings> m_offlineEarningsButtonSettings;
    std::string m_lastUpgrade;
};

} // namespace ZRGameplay
