/*
 * Shared announcement points for game progress and money, as static events with a static sender
 * for each. The events are inline static members, so code including the header subscribes to and
 * raises the same instances without needing an object. The senders add no check, state or order of
 * their own: the caller decides when an announcement is due and must have updated its own data
 * first if listeners are to read it.
 */
#pragma once

#include "engine/events/event.h"

#include <cstdint>
#include <string>

namespace ZRGameCore {

namespace Interface {
class IProgressRewardable;
}

namespace Events {

/// The game-core services' announcements: a game started or restarted, stage and level results, and every change
/// of a bank balance.
struct GameCoreEvents final {
    static inline Engine::Event<> LevelCompleted;
    static inline Engine::Event<> GameStageStarted;
    static inline Engine::Event<> GameplayLevelCompleted;
    static inline Engine::Event<> GameplayStageComplete;
    static inline Engine::Event<> GameOver;
    static inline Engine::Event<> GameRestarted;
    static inline Engine::Event<> GameStarted;
    static inline Engine::Event<> LevelGeneratedEvent;
    /// The new total, the currency id ("" is the game's money) and the change.
    static inline Engine::Event<std::int64_t, const std::string&, std::int64_t> MoneyValueChanged;
    static inline Engine::Event<Interface::IProgressRewardable*> NewProgressRewardable;
    static inline Engine::Event<> GameStageCompleted;
    static inline Engine::Event<> GameStageFailed;

    static void SendLevelCompletedEvent() { LevelCompleted.Raise(); }
    static void SendGameStageStartedEvent() { GameStageStarted.Raise(); }
    static void SendGameplayLevelCompletedEvent() { GameplayLevelCompleted.Raise(); }
    static void SendGameplayStageCompleteEvent() { GameplayStageComplete.Raise(); }
    static void SendGameOverEvent() { GameOver.Raise(); }
    static void SendGameRestartedEvent() { GameRestarted.Raise(); }
    static void SendGameStartedEvent() { GameStarted.Raise(); }
    static void SendLevelGeneratedEvent() { LevelGeneratedEvent.Raise(); }
    // rewardAmount lands in the event's first slot, the new total, so pass the balance after the
    // change: going from 100 to 130 is sent as 130 with a diffAmount of 30.
    static void SendMoneyValueChanged(std::int64_t rewardAmount, const std::string& currencyID, std::int64_t diffAmount)
    {
        MoneyValueChanged.Raise(rewardAmount, currencyID, diffAmount);
    }
    // Passes the bare pointer on without a null check or any change of ownership.
    static void SendNewProgressRewardable(Interface::IProgressRewardable* rewardable)
    {
        NewProgressRewardable.Raise(rewardable);
    }
    static void SendGameStageCompletedEvent() { GameStageCompleted.Raise(); }
    static void SendGameStageFailedEvent() { GameStageFailed.Raise(); }
};

} // namespace Events
} // namespace ZRGameCore
