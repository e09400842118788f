#pragma once

#include <fmt/format.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

/// Replaces "{0}", "{1}", ... in a pattern that comes from data; "{{" and "}}" give one brace. A place that is
/// malformed or has no argument stays as it is written. Patterns written in code go to fmt::format instead.
std::string FormatList(std::string_view pattern, std::span<const std::string> arguments);

template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments)
{
    const std::initializer_list<std::string> texts{fmt::to_string(arguments)...};
    return FormatList(pattern, {texts.begin(), texts.size()});
}

} // namespace Engine
