/*
 * Reports the build's version at a chosen depth and orders two versions by number. Both jobs cut
 * the text at its dots with Split, and PrecedesVersion reads the pieces through Part, which lets
 * versions of different lengths be compared.
 */
#include "core/utils/application.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace ZRCore::Utils {
namespace {

// The parts are views into the text, which must outlive them. Empty text gives one empty part, so
// the result is never empty.
std::vector<std::string_view> Split(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

std::int64_t Part(const std::vector<std::string_view>& parts, std::size_t index)
{
    std::int64_t number = 0;
    if (index < parts.size()) {
        // from_chars leaves the number at 0 when it fails, and stops at the first character that
        // is not a digit, so "12b" reads as 12.
        std::from_chars(parts[index].data(), parts[index].data() + parts[index].size(), number);
    }
    return number;
}

} // namespace

std::string Application::GetApplicationVersion()
{
    return std::string(VERSION);
}

std::string Application::GetApplicationVersion(int depth)
{
    // For "1.5.2.2003", depth 2 gives "1.5", depth 6 gives "1.5.2.2003.0.0", and depth 0 still
    // gives "1".
    const std::vector<std::string_view> parts = Split(VERSION);
    std::string version(parts[0]);
    int taken = 1;
    for (; taken < depth && static_cast<std::size_t>(taken) < parts.size(); ++taken) {
        version += ".";
        version += parts[static_cast<std::size_t>(taken)];
    }
    for (; taken < depth; ++taken) {
        version += ".0";
    }
    return version;
}

bool Application::PrecedesVersion(std::string_view version, std::string_view versionToCompare)
{
    const std::vector<std::string_view> mine = Split(version);
    const std::vector<std::string_view> theirs = Split(versionToCompare);
    // The first differing part decides: "1.5.2" precedes "1.5.10" because 2 is less than 10. "1.5"
    // and "1.5.0" count as equal, so neither precedes the other.
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        if (Part(mine, i) != Part(theirs, i)) {
            return Part(theirs, i) > Part(mine, i);
        }
    }
    return false;
}

} // namespace ZRCore::Utils
