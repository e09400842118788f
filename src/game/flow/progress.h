#pragma once

namespace Game {

/// How far the player has come: the level counter that goes up by one with each won case (0 for a new player).
/// Kept under the progress manager's legacy key, which the progress manager adopts when it takes over.
namespace Progress {

int GetCurrentLevel();
/// A case was won: the counter goes up by one.
void CompleteStage();

} // namespace Progress
} // namespace Game
