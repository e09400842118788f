#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZRGameplay {

/// How much each level of an upgrade costs, and when a free level is offered for a rewarded ad.
struct UpgradeCost {
    bool exponential = false;
    bool quadratic = false;
    std::int64_t initialValue = 0;
    float increaseValue = 0;
    int numberOfUpgradesUnaffordableBeforeFreeOffer = -1;
    std::string videoRewardAdLocation;
    bool adPersistsWhenIgnored = false;
    int gamesPlayedThisBootBeforeAdsOffered = 0;
    int attemptsWhilstAvailableBeforeUpgradeHint = -1;
    int freeUpgradeAfterUpgradingChance = 0; ///< percent
    bool forceUpgradeOnHint = false;
    std::vector<float> manualEntry;
};

/// What each level of an upgrade is worth.
struct UpgradeValue {
    bool exponential = false;
    bool quadratic = false;
    float initialValue = 0;
    float increaseValue = 0;
    std::vector<float> manualEntry;
};

/// Where levels stop: buying ends at an outer cap; an internal cap only stops the value growing.
struct UpgradeLevelCap {
    bool isCapped = false;
    bool cappedInternal = false;
    int maxLevel = 0;
};

/// Takes a fixed amount off the value at each decay step, within bounds.
struct UpgradeDecayData {
    float minValue = 0;
    float maxValue = 0;
    bool enabled = false;
    float decay = 0;
};

/// One upgrade's texts, curves, cap, decay and offer rules.
class UpgradeData {
public:
    std::string m_costFormat = "${0}";
    std::string m_benefitFormat = "{0}s";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    std::optional<UpgradeDecayData> m_decayData;
    bool m_freeUpgradeAfterUpgrading = false;
    int m_order = -1;

    /// Single precision where the curve is a power, whole numbers for the linear cost; a cost too large for 64 bits
    /// is the largest one, never a wrapped (negative) price.
    std::int64_t GetCost(int level) const;
    float GetValue(int level, bool capped) const;

    void SetUpgradeCostObject(UpgradeCost cost) { m_cost = std::move(cost); }
    void SetUpgradeValueObject(UpgradeValue value) { m_value = std::move(value); }
    void SetUpgradeLevelCapObject(UpgradeLevelCap cap) { m_levelCap = cap; }
    void SetDecaySettings(std::optional<UpgradeDecayData> decay) { m_decayData = decay; }
    void SetCostFormatString(std::string format) { m_costFormat = std::move(format); }
    void SetBenefitFormatString(std::string format) { m_benefitFormat = std::move(format); }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetFreeUpgradeAfterUpgrading(bool free) { m_freeUpgradeAfterUpgrading = free; }
    void SetOrder(int order) { m_order = order; }

    int GetNumberOfUpgradesUnaffordableBeforeFreeOffer() const
    {
        return m_cost.numberOfUpgradesUnaffordableBeforeFreeOffer;
    }
    const std::string& GetRewardAdLocation() const { return m_cost.videoRewardAdLocation; }
    bool GetAdPersists() const { return m_cost.adPersistsWhenIgnored; }
    int GetGamesPlayedThisBootForVideoReward() const { return m_cost.gamesPlayedThisBootBeforeAdsOffered; }
    int GetAttemptsWhilstAvailableBeforeUpgradeHint() const { return m_cost.attemptsWhilstAvailableBeforeUpgradeHint; }
    int GetFreeUpgradeAfterUpgradingChance() const { return m_cost.freeUpgradeAfterUpgradingChance; }
    bool GetForceUpgradeOnHint() const { return m_cost.forceUpgradeOnHint; }
    bool GetFreeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    int GetOrder() const { return m_order; }
    float GetDecayMin() const { return m_decayData ? m_decayData->minValue : 0; }
    float GetDecayMax() const { return m_decayData ? m_decayData->maxValue : 0; }
    float GetDecayValue() const { return m_decayData ? m_decayData->decay : 0; }
    bool CanDecay() const { return m_decayData && m_decayData->enabled; }
};

} // namespace ZRGameplay
