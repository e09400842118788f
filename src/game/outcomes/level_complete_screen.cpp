/*
 * Runs the end-of-case screen: it tells success from failure, plays the earnings intro and pays
 * out the pending money once. Init must come before OnStart, which counts a missing level as a
 * failure; on success OnStart starts SuccessSequence, which tops up the pending sum and brings in
 * the claim button. The three collect handlers lead to AwardMoney, which hands over to the jail
 * sequence. m_choiceMade blocks a second tap while a choice is under way, and m_paid lets only the
 * first answer pay.
 */
#include "game/outcomes/level_complete_screen.h"

#include "game/flow/ad_locations.h"
#include "game/flow/game_haptics.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_sound.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/money.h"
#include "game/flow/project_analytics.h"
#include "game/flow/tuning.h"
#include "game/flow/ui_motion.h"
#include "game/levels/game_buckets.h"
#include "game/parade/suspect_manager.h"
#include "game/sketch/drawing.h"

#include "core/facade/cross_promotion_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"

#include "engine/scene/game_object.h"

#include <fmt/format.h>

namespace Game {

using ZRCore::Ostrel;

void LevelCompleteScreen::Describe(Engine::Schema<LevelCompleteScreen>& schema)
{
    schema.Field("m_successForm", &LevelCompleteScreen::m_successForm)
        .Field("m_failureForm", &LevelCompleteScreen::m_failureForm)
        .Field("m_stamp", &LevelCompleteScreen::m_stamp)
        .Field("m_earningText", &LevelCompleteScreen::m_earningText)
        .Field("m_multiplierNumber", &LevelCompleteScreen::m_multiplierNumber)
        .Field("m_claimButton", &LevelCompleteScreen::m_claimButton)
        .Field("m_doubleButton", &LevelCompleteScreen::m_doubleButton)
        .Field("m_tripleButton", &LevelCompleteScreen::m_tripleButton)
        .Field("m_sparkles", &LevelCompleteScreen::m_sparkles)
        .Field("m_crossPromoContainer", &LevelCompleteScreen::m_crossPromoContainer)
        .Handler("Collect", &LevelCompleteScreen::Collect)
        .Handler("CollectDouble", &LevelCompleteScreen::CollectDouble)
        .Handler("CollectTriple", &LevelCompleteScreen::CollectTriple);
}

void LevelCompleteScreen::OnCreate()
{
    GameplayEvents::SendLevelCompleteScreenOpen();
    if (m_claimButton) {
        m_claimButton->GetGameObject().SetActive(false);
    }
    // The streak of plain collects, kept across screens. From 0, two collects store 1 and then 2,
    // and the next screen passes the > 1 test and picks the triple; choosing a video stores 0.
    m_numTimesSkippedRV = Ostrel::GetInt(BucketGameplay::SKIP_LEVEL_COMPLETE_MULTIPLIER, 0);
    const bool videos = GameAds::CanShowRewardAd();
    // The fixed threshold: two plain collects in a row turn the double offer into the triple.
    const bool triple = m_numTimesSkippedRV > 1;
    if (m_tripleButton) {
        m_tripleButton->GetGameObject().SetActive(triple && videos);
    }
    if (m_doubleButton) {
        m_doubleButton->GetGameObject().SetActive(!triple && videos);
    }
    // Unless the settings keep it, the triple offer lasts one screen: a plain collect now starts the count again.
    if (triple && !Tuning::Gameplay().levelCompleteAdPersistsWhenIgnored) {
        // Collect stores this plus one, so -1 becomes 0. With the setting on, the count goes on to
        // 3, 4 and so on, and the triple stays until a video is chosen.
        m_numTimesSkippedRV = -1;
    }
    if (m_successForm) {
        m_successForm->SetActive(false);
    }
    if (m_failureForm) {
        m_failureForm->SetActive(false);
    }
}

void LevelCompleteScreen::Init(const LevelManager::Level& level)
{
    m_currentLevelData = level;
    m_wasSpecialLevel = level && level->Special;
    ProjectAnalyticsHandler::SendCorvelGameOver(ProjectAnalyticsHandler::Outcome::SUCCESS);
}

void LevelCompleteScreen::OnStart()
{
    GameManager* manager = GameManager::Instance();
    SuspectManager* row = manager != nullptr ? manager->GetSuspectManager() : nullptr;
    // m_success also gates the three collect handlers, so a failed case cannot be paid from here.
    m_success = row != nullptr && row->Success() && m_currentLevelData;
    if (!m_success) {
        if (m_failureForm) {
            m_failureForm->SetActive(true);
            StartTask(UiMotion::PopIn(m_failureForm, 0.35f));
        }
        GameSound::PlayOneShot("playerInnocent");
        GameHaptics::Choose();
        return;
    }
    GameHaptics::Celebrate();
    if (m_successForm) {
        m_successForm->SetActive(true);
    }
    const std::int64_t pending = Money::GetPending();
    std::int64_t shown = pending;
    if (m_wasSpecialLevel) {
        // Divides the special multiplier out of the pending sum, so that the intro starts from the
        // smaller figure: 500 pending at x5 shows $100 first, and SuccessSequence then shows the
        // 500. A multiplier of 0 shows $0 instead of dividing by zero.
        const int multiplier =
            Ostrel::GetSubscribed() ? VIP_SPECIAL_LEVEL_MULT : Tuning::Gameplay().specialCaseCoinMultiplier;
        shown = multiplier != 0 ? pending / multiplier : 0;
    }
    if (m_earningText) {
        m_earningText->SetText(fmt::format("${}", shown));
    }
    DrawingArea::ResetDrawingArea();
    GPUDrawer::ReleaseTexture();
    GameAds::IncreaseRewardAdOfferedCount(AdLocations::Reward::DOUBLE_MONEY);
    StartTask(SuccessSequence());
}

Engine::Task LevelCompleteScreen::SuccessSequence()
{
    if (m_stamp) {
        co_await UiMotion::PopIn(m_stamp, 0.35f);
    }
    GameSound::PlayOneShot("stampFolder");
    if (m_sparkles) {
        m_sparkles->SetActive(true);
    }
    co_await Engine::WaitSeconds(0.3);
    // The multiplier intro: what a subscription or a special file adds, shown before any button is live.
    GameSound::PlayOneShot("earningsReward");
    const bool subscribed = Ostrel::GetSubscribed();
    // Stays empty for an ordinary case without a subscription, which hides the number below.
    std::string multiplierText;
    if (subscribed && m_wasSpecialLevel) {
        multiplierText = "x5";
    } else if (subscribed) {
        multiplierText = "x2";
    } else if (m_wasSpecialLevel) {
        multiplierText = fmt::format("x{}", Tuning::Gameplay().specialCaseCoinMultiplier);
    }
    if (m_multiplierNumber) {
        m_multiplierNumber->SetText(multiplierText);
        m_multiplierNumber->GetGameObject().SetActive(!multiplierText.empty());
    }
    // Special cases are left out, so their pending sum is not multiplied by the subscription here.
    if (!m_wasSpecialLevel && subscribed) {
        m_earningsMult = VIP_DOUBLE;
    }
    // Only the difference is added, so that the pending sum itself reaches the amount shown: 200
    // pending at a multiplier of 2 gives 400 and adds 200.
    const std::int64_t amount = Money::GetPending() * m_earningsMult;
    if (m_earningsMult != 1) {
        Money::AddPending(amount - Money::GetPending());
    }
    if (m_earningText) {
        m_earningText->SetText(fmt::format("${}", amount));
        co_await UiMotion::PopIn(&m_earningText->GetGameObject(), 0.3f);
    }
    if (ZRCore::CrossPromotionAccess* promotion = ZRCore::Umbrella::CrossPromotion();
        promotion && m_crossPromoContainer) {
        promotion->TryShowCrossPromotionAmbient(m_crossPromoContainer.Get());
    }
    co_await Engine::WaitSeconds(static_cast<double>(Tuning::Gameplay().timeBeforeCollectShown) / 1000.0);
    // A video button may have been tapped during the waits. While that choice stands the claim
    // button stays away; AdFailed shows it if the choice opens again.
    if (m_claimButton && !m_choiceMade) {
        m_claimButton->GetGameObject().SetActive(true);
        co_await UiMotion::PopIn(&m_claimButton->GetGameObject(), 0.25f);
    }
}

void LevelCompleteScreen::SetButtonsInteractable(bool interactable)
{
    for (Engine::Button* button : {m_claimButton.Get(), m_doubleButton.Get(), m_tripleButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(interactable);
        }
    }
}

void LevelCompleteScreen::Collect()
{
    if (m_choiceMade || !m_success) {
        return;
    }
    m_choiceMade = true;
    m_awardType = AwardType::COLLECT;
    // Stored before the ad, so the streak counts even if the screen is gone by the time the ad
    // ends.
    Ostrel::SetInt(BucketGameplay::SKIP_LEVEL_COMPLETE_MULTIPLIER, m_numTimesSkippedRV + 1);
    SetButtonsInteractable(false);
    // The ad may answer after the screen is destroyed; the reference then tests false and nothing
    // is paid.
    Engine::Ref<LevelCompleteScreen> self = this;
    InterstitialManager::TryShowAd(AdLocations::Interstitial::LEVEL_COMPLETE, [self] {
        if (self) {
            self->AwardMoney(1);
        }
    });
}

void LevelCompleteScreen::CollectDouble()
{
    if (m_choiceMade || !m_success) {
        return;
    }
    m_choiceMade = true;
    m_awardType = AwardType::DOUBLE;
    // Asking for the video is enough to end the streak, whether or not it is watched to the end.
    Ostrel::SetInt(BucketGameplay::SKIP_LEVEL_COMPLETE_MULTIPLIER, 0);
    SetButtonsInteractable(false);
    // Each request keeps its own multiplier; the screen pays once, whichever answer comes first.
    Engine::Ref<LevelCompleteScreen> self = this;
    GameAds::ShowRewardAd(AdLocations::Reward::DOUBLE_MONEY, [self] {
        if (self) {
            self->AwardMoney(2);
        }
    });
    // Runs straight after the request, not only on a failure: unless the video has already paid,
    // the choice opens again, and a later answer can still pay through AwardMoney.
    AdFailed();
}

void LevelCompleteScreen::CollectTriple()
{
    if (m_choiceMade || !m_success) {
        return;
    }
    m_choiceMade = true;
    m_awardType = AwardType::TRIPLE;
    Ostrel::SetInt(BucketGameplay::SKIP_LEVEL_COMPLETE_MULTIPLIER, 0);
    SetButtonsInteractable(false);
    Engine::Ref<LevelCompleteScreen> self = this;
    GameAds::ShowRewardAd(AdLocations::Reward::TRIPLE_MONEY, [self] {
        if (self) {
            self->AwardMoney(3);
        }
    });
    AdFailed();
}

void LevelCompleteScreen::AdFailed()
{
    // Already set when the ad's callback ran inside the request; the buttons then stay locked,
    // since the money has been collected.
    if (m_paid) {
        return;
    }
    m_choiceMade = false;
    SetButtonsInteractable(true);
    if (m_claimButton) {
        m_claimButton->GetGameObject().SetActive(true);
    }
}

void LevelCompleteScreen::AwardMoney(int multiplier)
{
    if (m_paid) {
        return;
    }
    // Set before the money moves. Choices reopened by AdFailed can leave several answers under
    // way, and the later ones stop at the check above.
    m_paid = true;
    Money::CollectPending(multiplier, "level_complete");
    GameSound::PlayOneShot("CoinWidgetTallyUp");
    if (GameManager* manager = GameManager::Instance()) {
        manager->DoJailSequence();
    }
}

void LevelCompleteScreen::OnDestroy()
{
    // Pairs with the open event sent in OnCreate, on success and failure alike.
    GameplayEvents::SendLevelCompleteScreenClose();
}

} // namespace Game
