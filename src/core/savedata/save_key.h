#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace ZRCore::SaveData {

/// A parameter key that a bucket registers. Explicit, and distinct from a sub-key, so that the facade's
/// (key, value, sub-key) and the manager's (key, sub-key, value) orders cannot be mixed up silently.
class SaveKey {
public:
    explicit SaveKey(std::string key) : m_key(std::move(key)) {}
    explicit SaveKey(std::string_view key) : m_key(key) {}
    explicit SaveKey(const char* key) : m_key(key) {}

    const std::string& Text() const { return m_key; }
    friend bool operator==(const SaveKey&, const SaveKey&) = default;

private:
    std::string m_key;
};

/// The free part of an address (a currency id, a consent id, a page number), joined to the key with nothing between.
/// Empty means the key alone.
class SubKey {
public:
    SubKey() = default;
    explicit SubKey(std::string subKey) : m_subKey(std::move(subKey)) {}
    explicit SubKey(std::string_view subKey) : m_subKey(subKey) {}
    explicit SubKey(const char* subKey) : m_subKey(subKey != nullptr ? subKey : "") {}

    const std::string& Text() const { return m_subKey; }
    bool IsEmpty() const { return m_subKey.empty(); }

private:
    std::string m_subKey;
};

/// The key as the bucket's table holds it.
inline std::string ComposeKey(const SaveKey& key, const SubKey& subKey)
{
    return subKey.IsEmpty() ? key.Text() : key.Text() + subKey.Text();
}

} // namespace ZRCore::SaveData
