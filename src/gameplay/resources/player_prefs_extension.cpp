/*
 * Keeps 64-bit integers as text in the string preferences and booleans in the integer ones.
 * Reading a number trims and checks the whole text before accepting it.
 */
#include "gameplay/resources/player_prefs_extension.h"

#include "engine/storage/preferences.h"

#include <charconv>

namespace ZRGameplay {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// A decimal whole number with blanks around it and one leading sign.
std::int64_t ParseLong(std::string text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    // std::from_chars takes a leading minus but no plus, so the plus is skipped by hand. Without
    // the inner test "+-5" would then read as -5.
    if (begin < end && text[begin] == '+') {
        ++begin;
        if (begin < end && text[begin] == '-') {
            return 0;
        }
    }
    std::int64_t value = 0;
    const auto [at, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // Parsing must end exactly at the trimmed end: "12a" stops early and gives 0, as does a number
    // too large for 64 bits.
    return error == std::errc() && at == text.data() + end ? value : 0;
}

} // namespace

std::int64_t PlayerPrefsExtension::GetLong(const std::string& key, std::int64_t defaultValue)
{
    const std::string text = Engine::Preferences::GetString(key, "");
    // Text of blanks alone is not empty, so it gives 0 and not the default.
    return text.empty() ? defaultValue : ParseLong(text);
}

void PlayerPrefsExtension::SetLong(const std::string& key, std::int64_t value)
{
    Engine::Preferences::SetString(key, std::to_string(value));
}

bool PlayerPrefsExtension::GetBool(const std::string& key, bool defaultValue)
{
    return Engine::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsExtension::SetBool(const std::string& key, bool value)
{
    Engine::Preferences::SetInt(key, value ? 1 : 0);
}

} // namespace ZRGameplay
