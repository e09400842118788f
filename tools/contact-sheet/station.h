#pragma once

#include "engine/scene/game_object.h"

namespace ContactSheet {

/// Fills a set's places with people: the parade row, the cells, the desk and the chairs, those who sit seated in the
/// states the game plays on them.
void Populate(Engine::GameObject& room);
/// Shows the office as it stands at an upgrade level: every object up to it, and the shabby ones it replaces gone.
void ShowOfficeLevel(Engine::GameObject& office, int level);

} // namespace ContactSheet
