#pragma once

#include <string>
#include <string_view>

namespace ZRCore::Utils {

/// The version of this build, as save buckets record it and updates compare it.
class Application final {
public:
    static constexpr std::string_view VERSION = "1.5.2.2003";

    static std::string GetApplicationVersion();
    /// The version cut to `depth` dot-separated parts, or padded with ".0"; at least one part.
    static std::string GetApplicationVersion(int depth);
    /// Whether `version` comes strictly before `versionToCompare`, part by part as numbers. A missing part, or one
    /// that is not a number, counts as 0.
    static bool PrecedesVersion(std::string_view version, std::string_view versionToCompare);
};

} // namespace ZRCore::Utils
