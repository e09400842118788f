#include "game/flow/progress.h"

#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/progress_manager.h"

#include <string>

namespace Game::Progress {
namespace {

const ZRCore::Ostrel::SaveKey LEVEL_KEY{"progress_manager_level"};

ZRGameCore::Progress::ProgressManager* Manager()
{
    const ZRGameCore::GameCoreAccess* core = ZRCore::Umbrella::GameCoreAccess();
    return core != nullptr ? core->ProgressManagerAccess() : nullptr;
}

} // namespace

int GetCurrentLevel()
{
    const ZRGameCore::Progress::ProgressManager* manager = Manager();
    return manager != nullptr ? manager->GetCurrentLevel() : ZRCore::Ostrel::GetInt(LEVEL_KEY, 0);
}

void StartStage()
{
    if (ZRGameCore::Progress::ProgressManager* manager = Manager()) {
        manager->StartStage(-1, -1, std::string());
    }
}

void CompleteStage()
{
    ZRGameCore::Progress::ProgressManager* manager = Manager();
    if (manager != nullptr) {
        manager->CompleteStage(1, -1, -1, std::string());
    }
    // The legacy key follows, so that a run without the manager still knows the level.
    ZRCore::Ostrel::SetInt(LEVEL_KEY, manager != nullptr ? manager->GetCurrentLevel() : GetCurrentLevel() + 1);
}

void FailStage()
{
    if (ZRGameCore::Progress::ProgressManager* manager = Manager()) {
        manager->FailStage(-1, -1, std::string());
    }
}

} // namespace Game::Progress
