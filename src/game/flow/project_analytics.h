#pragma once

#include <string_view>

namespace Game {

/// The game's records of a level attempt, opened when a case starts and closed with its outcome, and the values the
/// game puts into its other records. Nothing is recorded while the analytics hub is not running.
struct ProjectAnalyticsHandler final {
    enum class Outcome { SUCCESS, FAILED };

    static constexpr std::string_view PAROLE_CORRECT = "correct";
    static constexpr std::string_view PAROLE_WRONG = "wrong";
    static constexpr std::string_view LEVEL_COMPLETE = "completed";
    static constexpr std::string_view LEVEL_FAILED = "failed";
    static constexpr std::string_view MALE_OFFICER = "male";
    static constexpr std::string_view FEMALE_OFFICER = "female";

    /// Opens the attempt of the current case; `rewardUsed` after a rewarded second pick.
    static void SendLevelStartedEvent(bool rewardUsed);
    /// Closes the open attempt with its outcome, how long the case has run and the outfit worn; nothing when none
    /// is open.
    static void SendCorvelGameOver(Outcome outcome);
    static void SendCloseEvent();
    /// The officer picked on the first run: "game_item" with "character_type".
    static void SendOfficerChosen(bool female);
    /// A parole decision: "player_interaction" in the system "parole".
    static void SendParoleDecision(bool correct, int level);
};

} // namespace Game
