#pragma once

namespace Game {

/// Registers the appearance model's component types, so that rigs and scenes can name them.
void RegisterCharacterTypes();

} // namespace Game
