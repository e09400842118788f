#pragma once

namespace Game {

/// Registers every component type of the game, and the engine's animation types that its scenes use, for data.
void RegisterGameTypes();

} // namespace Game
