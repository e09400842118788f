#pragma once

namespace ZRCore {

/// Makes the core services' component types known to data.
void RegisterServiceTypes();

} // namespace ZRCore
