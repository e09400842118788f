#pragma once

#include <cstdint>
#include <vector>

namespace Game {

/// The remote `gameplaySettings` record as the game reads it, at the moment of use. Until the settings document
/// reaches the game, and while it has no such record, every value is the record's default: 0, false or none.
struct GameplaySettings {
    struct Rewards {
        std::int64_t startingReward = 0;
        std::int64_t scalingReward = 0;
        int paroleRewardPercentage = 0;
    };
    /// One parole case: the completion count that brings it, and whether the prisoner should stay in jail.
    struct Parole {
        int paroleLevelID = 0;
        bool paroleIsGuilty = false;
    };
    /// The record was in the document; without it nothing the player saved is switched off.
    bool present = false;
    Rewards rewards;
    bool audioEnabled = false;
    int difficultyLoop = 0;
    int chooseGuiltyDrawMode = 0;
    bool forcedFTUE = false;
    std::int64_t timeBeforeNextButtonPulse = 0;
    std::int64_t timeBeforeNoThanksShown = 0;
    std::int64_t timeBeforeCollectShown = 0;
    std::int64_t ftueDrawTimeStageOne = 0;
    std::int64_t ftueDrawTimeStageTwo = 0;
    /// Brush and eraser radii in canvas texture coordinates (the document gives pixels of the canvas texture).
    float gpuDrawingBrushSize = 0;
    float gpuDrawingEraserSize = 0;
    int specialCaseCoinMultiplier = 0;
    bool pickAgain = false;
    bool levelCompleteAdPersistsWhenIgnored = false;
    std::vector<Parole> paroleSettings;
};

namespace Tuning {

/// The canvas texture's side, in pixels, which the document's brush sizes count in.
inline constexpr float CANVAS_PIXELS = 512;

/// The current record, read from the settings document at each call, so a new document is seen at once.
GameplaySettings Gameplay();

/// Puts a record in place of the document's (code-built scenes and tests); none reads the document again.
void SetGameplay(const GameplaySettings* settings);

} // namespace Tuning
} // namespace Game
