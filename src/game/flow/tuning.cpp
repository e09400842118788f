/*
 * Answers every request for gameplay settings with a fresh copy. Gameplay() looks first at the
 * record that SetGameplay() put in place, then at the settings document, and falls back to a
 * default-built struct whose present is false. FromRecord() converts the document's record, so its
 * callers hold no pointers into the document. The record put in place is state for the whole
 * process and stays until it is replaced or reset.
 */
#include "game/flow/tuning.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/world.h"
#include "settings/morva_game_settings.h"

#include <memory>
#include <optional>

namespace Game::Tuning {
namespace {

// A static inside the function is built at first use, so s_reset and early callers do not depend
// on the order of static initialisation.
std::optional<GameplaySettings>& Override()
{
    static std::optional<GameplaySettings> s_override;
    return s_override;
}

const Engine::WorldReset s_reset([] { Override().reset(); });

GameplaySettings FromRecord(const ZRMorva::GameplaySettings& record)
{
    GameplaySettings settings;
    settings.present = true;
    // Without a rewards record the three amounts stay 0 while present is still true.
    if (record.rewards != nullptr) {
        settings.rewards = {.startingReward = record.rewards->startingReward,
                            .scalingReward = record.rewards->scalingReward,
                            .paroleRewardPercentage = record.rewards->paroleRewardPercent};
    }
    settings.audioEnabled = record.audioEnabled;
    settings.difficultyLoop = record.difficultyLoop;
    settings.chooseGuiltyDrawMode = record.chooseGuiltyDrawMode;
    settings.forcedFTUE = record.forcedFTUE;
    settings.timeBeforeNextButtonPulse = record.timeBeforeNextButtonPulse;
    settings.timeBeforeNoThanksShown = record.timeBeforeNoThanksShown;
    settings.timeBeforeCollectShown = record.timeBeforeCollectShown;
    settings.ftueDrawTimeStageOne = record.ftueDrawTimeStageOne;
    settings.ftueDrawTimeStageTwo = record.ftueDrawTimeStageTwo;
    // Pixels become a share of the canvas side: 64 pixels give 64 / 512 = 0.125.
    settings.gpuDrawingBrushSize = record.gpuDrawingBrushSize / CANVAS_PIXELS;
    settings.gpuDrawingEraserSize = record.gpuDrawingEraserSize / CANVAS_PIXELS;
    settings.specialCaseCoinMultiplier = record.specialCaseCoinMultiplier;
    settings.pickAgain = record.pickAgain;
    settings.levelCompleteAdPersistsWhenIgnored = record.levelCompleteAdPersistsWhenIgnored;
    if (record.paroleLevelSequence) {
        for (const auto& entry : *record.paroleLevelSequence) {
            // Null entries are dropped, so the list can be shorter than the document's.
            if (entry != nullptr) {
                settings.paroleSettings.push_back({entry->paroleLevelID, entry->paroleIsGuilty});
            }
        }
    }
    return settings;
}

} // namespace

GameplaySettings Gameplay()
{
    if (Override()) {
        return *Override();
    }
    ZRCore::MorvaGameSettingsAccess* access = ZRCore::Umbrella::MorvaGameSettings();
    // The shared pointer keeps the document alive while FromRecord() reads through a reference
    // into it.
    const std::shared_ptr<const ZRMorva::MorvaGameSettings> document =
        access != nullptr ? access->GetMorvaGameSettings() : nullptr;
    if (document == nullptr || document->gameplaySettings == nullptr) {
        return {};
    }
    return FromRecord(*document->gameplaySettings);
}

void SetGameplay(const GameplaySettings* settings)
{
    // The record is copied, so the caller's object may go away afterwards; null returns Gameplay()
    // to the document.
    Override() = settings != nullptr ? std::optional<GameplaySettings>(*settings) : std::nullopt;
}

} // namespace Game::Tuning
