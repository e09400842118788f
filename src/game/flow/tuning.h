#pragma once

#include <cstdint>

namespace Game {

/// The remote `gameplaySettings` record as the game reads it, at the moment of use. Until the settings document
/// reaches the game, every value is the record's default; an absent record is the defaults too.
struct GameplaySettings {
    struct Rewards {
        std::int64_t startingReward = 100;
        std::int64_t scalingReward = 20;
        int paroleRewardPercentage = 50;
    };
    Rewards rewards;
    bool audioEnabled = true;
    int difficultyLoop = 1;
    int chooseGuiltyDrawMode = 0;
    bool forcedFTUE = false;
    std::int64_t timeBeforeNextButtonPulse = 4000;
    std::int64_t ftueDrawTimeStageOne = 2500;
    std::int64_t ftueDrawTimeStageTwo = 1500;
    /// Brush and eraser radii, in canvas texture coordinates.
    float gpuDrawingBrushSize = 0.012f;
    float gpuDrawingEraserSize = 0.04f;
    int specialCaseCoinMultiplier = 3;
    bool pickAgain = true;
    std::int64_t timeBeforeNoThanksShown = 2000;
    std::int64_t levelCompleteNoThanksDelay = 1500;
    int paroleSequence = 4;
};

namespace Tuning {

/// The current record; a fresh copy each call, so a new document is seen at once.
GameplaySettings Gameplay();

/// Replaces what Gameplay gives, for a document that has arrived; none restores the defaults.
void SetGameplay(const GameplaySettings* settings);

} // namespace Tuning
} // namespace Game
