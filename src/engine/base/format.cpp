/*
 * Builds the result in one pass from left to right, so braces inside an inserted argument are
 * copied as they are and never expanded.
 */
#include "engine/base/format.h"

#include <charconv>

namespace Engine {

std::string FormatList(std::string_view pattern, std::span<const std::string> arguments)
{
    std::string text;
    while (!pattern.empty()) {
        // A doubled brace uses up two characters but writes one, so "{{0}}" gives "{0}".
        std::size_t taken = pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1;
        std::string_view replacement = pattern.substr(0, 1);
        if (taken == 1 && pattern.front() == '{') {
            std::size_t index = 0;
            const auto [end, error] = std::from_chars(pattern.begin() + 1, pattern.end(), index);
            // With two arguments "{1}" takes the second, while "{7}" fails this test and is copied
            // character by character.
            if (error == std::errc() && end != pattern.end() && *end == '}' && index < arguments.size()) {
                replacement = arguments[index];
                taken = end + 1 - pattern.begin();
            }
        }
        text += replacement;
        pattern.remove_prefix(taken);
    }
    return text;
}

} // namespace Engine
