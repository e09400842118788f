/*
 * Forwards the level counter and the start, win and loss of a case to the game core's progress
 * manager, which is looked up afresh on each call. Where there is no game core, a saved integer
 * stands in for the counter, and starts and losses go unrecorded.
 */
#include "game/flow/progress.h"

#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "services/gamecore/bank.h"

#include <string>

namespace Game::Progress {
namespace {

const ZRCore::Ostrel::SaveKey LEVEL_KEY{"progress_manager_level"};

using ProgressAccess = ZRGameCore::GameCoreAccess::ProgressManagerAccess;

ProgressAccess* Manager()
{
    ZRGameCore::GameCoreAccess* core = ZRCore::Umbrella::GameCore();
    return core != nullptr ? &core->ProgressManager() : nullptr;
}

} // namespace

int GetCurrentLevel()
{
    const ProgressAccess* manager = Manager();
    return manager != nullptr ? manager->GetCurrentLevel() : ZRCore::Ostrel::GetInt(LEVEL_KEY, 0);
}

void StartStage()
{
    if (ProgressAccess* manager = Manager()) {
        manager->StartStage(-1, -1, std::string());
    }
}

void CompleteStage()
{
    // The manager completes the stage first, so the level saved below is the new one; without a
    // manager, a saved 4 becomes 5.
    ProgressAccess* manager = Manager();
    if (manager != nullptr) {
        manager->CompleteStage(1, -1, -1, std::string());
    }
    // The legacy key follows, so that a run without the manager still knows the level.
    ZRCore::Ostrel::SetInt(LEVEL_KEY, manager != nullptr ? manager->GetCurrentLevel() : GetCurrentLevel() + 1);
}

void FailStage()
{
    if (ProgressAccess* manager = Manager()) {
        manager->FailStage(-1, -1, std::string());
    }
}

} // namespace Game::Progress
