#pragma once

#include <string>
#include <variant>

namespace Engine {

/// The one value that data may pass to a handler: a button's argument, a keyframe's or a message's.
using HandlerArgument = std::variant<std::monostate, bool, int, float, std::string>;

} // namespace Engine
