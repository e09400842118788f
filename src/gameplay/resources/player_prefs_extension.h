#pragma once

#include <cstdint>
#include <string>

namespace ZRGameplay {

/// 64-bit integers (as decimal text) and booleans (as 1 or 0) in the preference store.
class PlayerPrefsExtension final {
public:
    /// Missing or empty text gives the default; text that is not a whole number gives 0.
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static void SetLong(const std::string& key, std::int64_t value);
    /// True only for a stored 1.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
};

} // namespace ZRGameplay
