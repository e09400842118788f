/*
 * Sends the game's analytics records. A level attempt is a record that stays open:
 * SendLevelStartedEvent adds it with the level's id and the progress counter, and
 * SendCorvelGameOver finds it again by its type, fills in the result and closes it through
 * SendCloseEvent. The officer and parole records are added in one step and not looked up again.
 */
#include "game/flow/project_analytics.h"

#include "core/facade/analytics_access.h"
#include "game/flow/progress.h"
#include "game/levels/level_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/umbrella.h"
#include "gameplay/cosmetics/cosmetic_manager.h"

#include "engine/time/time.h"

#include <memory>
#include <string>

namespace Game {

using ZRAnalytics::Analytics::AnalyticsManager;
using ZRAnalytics::Analytics::GameOverStatsSchema;

void ProjectAnalyticsHandler::SendLevelStartedEvent(bool rewardUsed)
{
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    LevelManager* levels = LevelManager::Instance();
    const LevelManager::Level level = levels != nullptr ? levels->GetCurrentLevel() : nullptr;
    if (analytics == nullptr || !level) {
        return;
    }
    // The attempt is handed over by move, since it has to outlive this call and be found again
    // when the case ends.
    auto event = std::make_unique<GameOverStatsSchema>(level->GetId(), Progress::GetCurrentLevel(), "", 0);
    event->SetGameStageRewardUsed(rewardUsed);
    analytics->AddEvent(std::move(event));
}

void ProjectAnalyticsHandler::SendCorvelGameOver(Outcome outcome)
{
    // The facade offers no look-up of an open event without opening one, so ask the hub itself.
    AnalyticsManager* hub = AnalyticsManager::Instance();
    GameOverStatsSchema* open = hub != nullptr ? hub->FindOpenEvent<GameOverStatsSchema>() : nullptr;
    if (open == nullptr) {
        return;
    }
    const std::int64_t now = Engine::Time::NowUnixMilliseconds();
    // The cosmetic manager is fetched after Exist() confirms it; without one the outfit is
    // recorded as an empty string.
    const std::string cosmetic = ZRGameplay::CosmeticManager::Exist()
                                     ? ZRGameplay::CosmeticManager::Instance()->GetClientIDOfCurrentCosmetic()
                                     : std::string();
    LevelManager* levels = LevelManager::Instance();
    open->SetGameStageOutcome(outcome == Outcome::SUCCESS ? GameOverStatsSchema::CompletedStatus::SUCCESS
                                                          : GameOverStatsSchema::CompletedStatus::FAILED);
    // Both times are in Unix milliseconds: a level time of 1,000,000 and a now of 1,042,500 give
    // 42,500. Without a level manager the duration is 0.
    open->SetGameStageDuration(levels != nullptr ? now - levels->GetLevelTime() : 0);
    open->SetGameStagePlayerObjectID(cosmetic);
    // Comes last, because the values above have to be set while the record is still open.
    SendCloseEvent();
}

void ProjectAnalyticsHandler::SendCloseEvent()
{
    ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics();
    AnalyticsManager* hub = AnalyticsManager::Instance();
    if (analytics != nullptr && hub != nullptr && hub->FindOpenEvent<GameOverStatsSchema>() != nullptr) {
        analytics->CloseEvent<GameOverStatsSchema>();
    }
}

void ProjectAnalyticsHandler::SendOfficerChosen(bool female)
{
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        // This record lives on the stack and is passed by address, so it ends with this block,
        // unlike the level attempt.
        ZRAnalytics::Analytics::GameItemSchema event("character_type", 1,
                                                     std::string(female ? FEMALE_OFFICER : MALE_OFFICER));
        analytics->AddEvent(&event);
    }
}

void ProjectAnalyticsHandler::SendParoleDecision(bool correct, int level)
{
    using ZRAnalytics::Analytics::PlayerInteractionSchema;
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        PlayerInteractionSchema event("parole",
                                      correct ? PlayerInteractionSchema::InteractionAction::CORRECT
                                              : PlayerInteractionSchema::InteractionAction::WRONG,
                                      level);
        analytics->AddEvent(&event);
    }
}

} // namespace Game
