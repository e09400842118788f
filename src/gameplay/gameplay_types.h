#pragma once

namespace ZRGameplay {

/// Registers the kit's component types with their data names, once, before any scene or template is made.
void RegisterGameplayTypes();

} // namespace ZRGameplay
