#include "game/flow/tuning.h"

#include <optional>

namespace Game::Tuning {
namespace {

std::optional<GameplaySettings>& Current()
{
    static std::optional<GameplaySettings> s_current;
    return s_current;
}

} // namespace

GameplaySettings Gameplay()
{
    return Current().value_or(GameplaySettings{});
}

void SetGameplay(const GameplaySettings* settings)
{
    Current() = settings != nullptr ? std::optional<GameplaySettings>(*settings) : std::nullopt;
}

} // namespace Game::Tuning
