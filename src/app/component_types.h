#pragma once

namespace ZRCore {

/// Registers every component type that scenes and templates may name. The one list of them; run once at start-up.
void RegisterComponentTypes();

} // namespace ZRCore
