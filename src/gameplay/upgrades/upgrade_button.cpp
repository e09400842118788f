/*
 * Runs an upgrade's buy button through two modes held in m_costType: paying with bank money, or
 * watching a rewarded ad. OnStart counts the visit as affordable or not in saved counters, which
 * later decide the hint and the switch to an ad. UpdateUI rereads level and cost from the
 * UpgradeManager and is the common refresh after money changes, purchases and ads. Both purchase
 * paths end in the manager's Upgrade, then refresh the button, so the cached cost is that of the
 * next level.
 */
#include "gameplay/upgrades/upgrade_button.h"

#include "core/facade/audio_access.h"
#include "core/facade/localisation_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/math/random.h"
#include "gameplay/upgrades/number_format.h"
#include "gameplay/upgrades/upgrade_manager.h"
#include "services/audio/audio_manager.h"
#include "services/core_services.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/game_core_events.h"
#include "services/localisation/text_manager.h"

#include <fmt/format.h>

namespace ZRGameplay {
namespace {

using ZRCore::Ostrel;
using ZRCore::SaveData::SubKey;
using Events = ZRGameCore::Events::GameCoreEvents;

std::string Localised(const std::string& key)
{
    // Without a localisation service the key itself is shown.
    ZRCore::LocalisationAccess* text = ZRCore::Umbrella::Localisation();
    return text != nullptr ? text->GetLocalisedString(key) : key;
}

} // namespace

void UpgradeButton::Describe(Engine::Schema<UpgradeButton>& schema)
{
    schema.Field("m_type", &UpgradeButton::m_type)
        .Field("m_name", &UpgradeButton::m_name)
        .Field("m_level", &UpgradeButton::m_level)
        .Field("m_cost", &UpgradeButton::m_cost)
        .Field("m_value", &UpgradeButton::m_value)
        .Field("m_button", &UpgradeButton::m_button)
        .Field("m_uiAnimator", &UpgradeButton::m_uiAnimator)
        .Field("m_FTUEUpgradeArrow", &UpgradeButton::m_FTUEUpgradeArrow)
        .Field("m_uiBlocker", &UpgradeButton::m_uiBlocker)
        .Field("m_onPressVFX", &UpgradeButton::m_onPressVFX)
        .Field("m_levelString", &UpgradeButton::m_levelString)
        .Field("m_costValueFormat", &UpgradeButton::m_costValueFormat)
        .Handler("OnPressed", &UpgradeButton::OnPressed);
}

void UpgradeButton::OnCreate()
{
    Listen(Events::MoneyValueChanged, &UpgradeButton::HandleMoneyChanged);
    Listen(Events::GameStarted, &UpgradeButton::HandleGameStarted);
}

std::int64_t UpgradeButton::Money() const
{
    ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank();
    // No bank counts as no money, so any cost above 0 is out of reach.
    return bank != nullptr ? bank->FetchCurrentMoney("") : 0;
}

void UpgradeButton::Play(const char* state)
{
    if (m_uiAnimator) {
        m_uiAnimator->PlayAnimation(state);
    }
}

void UpgradeButton::OnStart()
{
    // Lets OnEnable refresh from now on. An enable before this point is skipped, because the level
    // text and cost are not prepared yet.
    m_started = true;
    UpgradeManager& registry = *UpgradeManager::Instance();
    if (m_name) {
        m_name->SetText(registry.GetName(m_type));
    }
    // A negative order leaves the button at its place among its siblings.
    if (const int order = registry.GetOrder(m_type); order >= 0) {
        GetGameObject().SetSiblingIndex(order);
    }
    if (registry.Localised()) {
        // The field holds a key until here and the translated text afterwards, which UpdateUI then
        // fills with the level.
        m_levelString = Localised(m_levelString);
    }
    // Must come before Affordable, which compares against this cached cost; its initial 0 would
    // make every upgrade look affordable.
    m_upgradeCost = registry.GetCost(m_type);
    if (Affordable()) {
        Ostrel::IncrementAndSetInt(AFFORD_COST, SubKey(m_type), 1);
    }
    if (!registry.GetCostAdLocation(m_type).empty()) {
        // Runs before UpdateUI so that, once an ad is offered, UpdateUI sees VIDEO and leaves the
        // button's state alone.
        TrySetUpVideoReward();
    }
    UpdateUI();
}

void UpgradeButton::OnEnable()
{
    if (m_started) {
        UpdateUI();
    }
}

void UpgradeButton::HandleMoneyChanged(std::int64_t /*total*/, const std::string& /*currency*/, std::int64_t /*change*/)
{
    UpdateUI();
}

void UpgradeButton::HandleGameStarted()
{
    // Unless the offer is set to persist, the saved count starts again from 0 when a game starts.
    // The mode of this button is not changed here.
    if (!UpgradeManager::Instance()->GetAdPersists(m_type) && m_costType == CostType::VIDEO) {
        Ostrel::SetInt(UNAFFORD_COST, 0, SubKey(m_type));
    }
}

void UpgradeButton::TrySetUpVideoReward()
{
    UpgradeManager& registry = *UpgradeManager::Instance();
    const int playsThisBoot = ZRCore::CoreServices::GetNumberOfPlaysThisBoot();
    // With too few plays this boot the counter is left untouched, so such a visit does not count
    // towards an offer.
    if (playsThisBoot < registry.GetGamesPlayedThisBootForVideoReward(m_type)) {
        return;
    }
    m_upgradeCost = registry.GetCost(m_type);
    if (Affordable()) {
        Ostrel::SetInt(UNAFFORD_COST, 0, SubKey(m_type));
        return;
    }
    const int unaffordable = Ostrel::IncrementAndSetInt(UNAFFORD_COST, SubKey(m_type), 1);
    const int target = registry.GetCantAffordVideoRewardTarget(m_type);
    // A negative target turns the offer off. With target 3, a returned count of 2 changes nothing
    // and 3 switches to the ad.
    if (target >= 0 && unaffordable >= target) {
        SwitchToVideo();
    }
}

void UpgradeButton::SwitchToVideo()
{
    Play("VideoReward");
    m_costType = CostType::VIDEO;
    if (m_button) {
        // In money mode an upgrade that is too dear has a disabled button, so it has to be enabled
        // again for the ad.
        m_button->SetInteractable(true);
    }
    Ostrel::IncreaseRewardAdOfferedCount();
    ZRCore::Debugging::Debugger::Log("UpgradeButton: a rewarded level is offered for " + m_type);
}

void UpgradeButton::UpdateUI()
{
    UpgradeManager& registry = *UpgradeManager::Instance();
    if (!registry.IsRegistered(m_type)) {
        return;
    }
    const int level = registry.GetLevel(m_type);
    m_upgradeCost = registry.GetCost(m_type);
    if (m_level) {
        // Levels count from 0 inside and from 1 on screen: level 0 shows as "Level 1".
        m_level->SetText(ComposeFormat(m_levelString, std::to_string(level + 1)));
    }
    if (m_cost) {
        m_cost->SetText(registry.GetCostFormatted(m_type, -1, m_costValueFormat.empty() ? "#,##0" : m_costValueFormat));
    }
    if (m_value) {
        m_value->SetText(registry.GetValueFormatted(m_type));
    }
    const bool atCap = registry.IsAtLevelCap(m_type);
    if (m_FTUEUpgradeArrow) {
        if (atCap) {
            SetHint(false);
        } else {
            const int attempts = Ostrel::GetInt(AFFORD_COST, 0, SubKey(m_type));
            const int threshold = registry.GetAttemptsWhilstAvailableBeforeUpgradeHint(m_type);
            // A threshold of -1 turns this rule off. With threshold 3, three counted affordable
            // starts and enough money, the hint shows even to a player who has bought before. In
            // ad mode this branch leaves the hint as it was.
            if (threshold != -1 && attempts >= threshold && Affordable()) {
                if (m_costType != CostType::VIDEO) {
                    SetHint(true);
                }
            } else {
                // Otherwise the hint is only for the first buy: shown while the level is
                // affordable and no money purchase has been recorded.
                SetHint(Affordable() && !Ostrel::GetBool(PURCHASED, false, SubKey(m_type)));
            }
        }
    }
    // Comes after the normal texts so that the maximum label replaces them, and returns so that
    // the money state below cannot enable the button again.
    if (atCap) {
        ShowMax();
        return;
    }
    // In ad mode the button stays pressable whatever the balance.
    if (m_costType == CostType::MONEY) {
        if (m_button) {
            m_button->SetInteractable(Affordable());
        }
        Play(Affordable() ? "Default" : "Disabled");
    }
}

void UpgradeButton::SetHint(bool on)
{
    if (m_FTUEUpgradeArrow) {
        m_FTUEUpgradeArrow->SetActive(on);
    }
    UpgradeManager& registry = *UpgradeManager::Instance();
    // The manager must know this hint's state before it is asked about all hints, or the blocker
    // would follow the old state.
    registry.SetUpgradeHintActive(m_type, on);
    if (m_uiBlocker && registry.GetForceUpdateOnHint(m_type)) {
        m_uiBlocker->SetActive(registry.AreAllHintsActive());
    }
}

void UpgradeButton::ShowMax()
{
    const std::string max = Localised("UpgradeButtons.Max");
    if (m_level) {
        m_level->SetText(max);
    }
    if (m_cost) {
        m_cost->SetText(max);
    }
    if (m_button) {
        m_button->SetInteractable(false);
    }
    Play("Max");
}

void UpgradeButton::PlayDefaultState()
{
    Play(Affordable() ? "Default" : "Disabled");
}

void UpgradeButton::OnPressed()
{
    m_costType == CostType::VIDEO ? RewardedPurchase() : MoneyPurchase();
}

void UpgradeButton::MoneyPurchase()
{
    UpgradeManager& registry = *UpgradeManager::Instance();
    ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank();
    // The cap is tested before any money is taken.
    if (bank == nullptr || registry.IsAtLevelCap(m_type) || !bank->Purchase(m_upgradeCost, m_type, "")) {
        // A refused purchase disables the button; in money mode the next UpdateUI, for instance
        // after a money change, sets it again from the balance.
        if (m_button) {
            m_button->SetInteractable(false);
        }
        return;
    }
    if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        audio->PlayOneShotSFX(audio->AudioSoundList().Get("UpgradeButton"), 1.0f, 2, 1.0f);
    }
    // The affordable starts counted so far are used up by the purchase, so the threshold for the
    // hint has to be reached anew.
    Ostrel::SetInt(AFFORD_COST, 0, SubKey(m_type));
    SpawnPressEffect();
    registry.Upgrade(m_type, false);
    Ostrel::SetInt(UNAFFORD_COST, 0, SubKey(m_type));
    // Set by money purchases only; a level from an ad does not end the first-buy hint.
    Ostrel::SetBool(PURCHASED, true, SubKey(m_type));
    UpdateUI();
    registry.IsAtLevelCap(m_type) ? ShowMax() : PlayDefaultState();
    // UpdateUI has fetched the new cost by now, so this asks about the next level. The roll is
    // never below 0, so a chance of 0 never wins. The switch comes after the default state so that
    // the ad state is the one left playing.
    if (!Affordable() && registry.GetFreeUpgradeAfterUpgrading(m_type) &&
        Engine::Random::Range(0, UpgradeManager::MAX_CHANCE_FREE_UPGRADE) <
            registry.GetFreeUpgradeAfterUpgradingChance(m_type) &&
        !registry.GetCostAdLocation(m_type).empty()) {
        SwitchToVideo();
    }
}

void UpgradeButton::RewardedPurchase()
{
    // The ad's result comes back later, so the callbacks hold a testable Ref, and the first also
    // its own copy of the type.
    const Engine::Ref<UpgradeButton> self(this);
    // The level is granted even when the button has gone meanwhile, but never past the cap.
    ZRCore::Ostrel::ShowRewardAd(
        UpgradeManager::Instance()->GetCostAdLocation(m_type),
        [self, type = m_type] {
            UpgradeManager& registry = *UpgradeManager::Instance();
            if (registry.IsAtLevelCap(type)) {
                return;
            }
            Ostrel::SetInt(UNAFFORD_COST, 0, SubKey(type));
            registry.Upgrade(type, true);
            if (self) {
                // Must be reset before UpdateUI, which sets the button from the balance only in
                // money mode.
                self->m_costType = CostType::MONEY;
                self->UpdateUI();
                self->PlayDefaultState();
                self->SpawnPressEffect();
            }
        },
        [self] {
            // Without a reward the mode stays VIDEO, so the offer can be pressed again.
            if (self) {
                self->UpdateUI();
            }
        });
}

void UpgradeButton::SpawnPressEffect()
{
    if (!m_onPressVFX) {
        return;
    }
    Engine::GameObject* effect = m_onPressVFX->Instantiate(&GetGameObject());
    effect->SetActive(true);
    StartTask(DestroyLater(effect));
}

Engine::Task UpgradeButton::DestroyLater(Engine::Ref<Engine::GameObject> effect)
{
    co_await Engine::WaitSeconds(VFX_PRESS_SPAWN_TIME);
    // The effect may have gone during the wait, for example with its parent. The Ref is a by-value
    // parameter, so the coroutine keeps its own copy to test.
    if (effect) {
        Engine::GameObject::Destroy(effect.Get());
    }
}

void UpgradeButton::PlayPressAnim()
{
    if (m_uiAnimator) {
        // The press animation hands over to the state that fits the balance when it finishes,
        // provided the button still exists.
        m_uiAnimator->PlayAnimation("Press", [self = Engine::Ref<UpgradeButton>(this)] {
            if (self) {
                self->PlayDefaultState();
            }
        });
    }
}

} // namespace ZRGameplay
