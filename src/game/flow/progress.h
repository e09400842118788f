#pragma once

namespace Game {

/// How far the player has come: the level counter that goes up by one with each won case (0 for a new player). The
/// progress manager keeps it, times each case and reports it; without one (code-built scenes) the counter is kept
/// under the progress manager's legacy key, which the manager adopts when it takes over.
namespace Progress {

int GetCurrentLevel();
/// A case begins: level timing starts and its start is reported.
void StartStage();
/// A case was won: the counter goes up by one.
void CompleteStage();
/// A case was lost.
void FailStage();

} // namespace Progress
} // namespace Game
