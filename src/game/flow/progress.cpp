#include "game/flow/progress.h"

#include "core/facade/ostrel.h"

namespace Game::Progress {
namespace {

const ZRCore::Ostrel::SaveKey LEVEL_KEY{"progress_manager_level"};

} // namespace

int GetCurrentLevel()
{
    return ZRCore::Ostrel::GetInt(LEVEL_KEY, 0);
}

void CompleteStage()
{
    ZRCore::Ostrel::SetInt(LEVEL_KEY, GetCurrentLevel() + 1);
}

} // namespace Game::Progress
