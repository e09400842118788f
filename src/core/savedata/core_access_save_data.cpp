// The facade's save values, beside the manager they forward to.

#include "core/facade/core_access.h"
#include "core/savedata/save_data_manager.h"
#include "engine/storage/preferences.h"

namespace ZRCore {

// The calls here tolerate a null manager: a read then gives its default or an empty container, and
// a write or delete does nothing. The facade takes the default before the sub-key and the manager
// takes them the other way round, so the two swap places on the way.
int CoreAccess::GetInt(const SaveKey& key, int defaultValue, const SubKey& subKey)
{
    return m_saveDataManager != nullptr ? m_saveDataManager->GetInt(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetInt(const SaveKey& key, int value, const SubKey& subKey)
{
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->SetInt(key, subKey, value);
    }
}

std::int64_t CoreAccess::GetLong(const SaveKey& key, std::int64_t defaultValue, const SubKey& subKey)
{
    return m_saveDataManager != nullptr ? m_saveDataManager->GetLong(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetLong(const SaveKey& key, std::int64_t value, const SubKey& subKey)
{
    if (m_saveDataManager != nullptr) {
        // Stored as decimal text, the same form the manager's SetLong writes, because its GetLong
        // reads nothing but text.
        m_saveDataManager->SetString(key, subKey, std::to_string(value));
    }
}

std::string CoreAccess::GetString(const SaveKey& key, const std::string& defaultValue, const SubKey& subKey)
{
    return m_saveDataManager != nullptr ? m_saveDataManager->GetString(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetString(const SaveKey& key, const std::string& value, const SubKey& subKey)
{
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->SetString(key, subKey, value);
    }
}

bool CoreAccess::GetBool(const SaveKey& key, bool defaultValue, const SubKey& subKey)
{
    // The manager keeps a bool as the integer 1 or 0, so GetInt on the same key sees that number.
    return m_saveDataManager != nullptr ? m_saveDataManager->GetBool(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetBool(const SaveKey& key, bool value, const SubKey& subKey)
{
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->SetBool(key, subKey, value);
    }
}

float CoreAccess::GetFloat(const SaveKey& key, float defaultValue, const SubKey& subKey)
{
    return m_saveDataManager != nullptr ? m_saveDataManager->GetFloat(key, subKey, defaultValue) : defaultValue;
}

void CoreAccess::SetFloat(const SaveKey& key, float value, const SubKey& subKey)
{
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->SetFloat(key, subKey, value);
    }
}

template <class T>
std::vector<T> CoreAccess::GetList(const SaveKey& key, const SubKey& subKey)
{
    // Lists and dictionaries have no default parameter; a caller cannot tell a null manager from
    // an empty list.
    return m_saveDataManager != nullptr ? m_saveDataManager->GetList<T>(key, subKey) : std::vector<T>{};
}

template <class T>
void CoreAccess::SetList(const SaveKey& key, const std::vector<T>& list, const SubKey& subKey)
{
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->SetList(key, subKey, list);
    }
}

template <class K, class V>
std::map<K, V> CoreAccess::GetDictionary(const SaveKey& key, const SubKey& subKey)
{
    return m_saveDataManager != nullptr ? m_saveDataManager->GetDictionary<K, V>(key, subKey) : std::map<K, V>{};
}

template <class K, class V>
void CoreAccess::SetDictionary(const SaveKey& key, const std::map<K, V>& dictionary, const SubKey& subKey)
{
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->SetDictionary(key, subKey, dictionary);
    }
}

// The template bodies stand in this source file, so other files can link only against the types
// instantiated here. A new element type needs a line of its own below, or its callers fail to
// link.
#define QUILLO_SAVE_LIST(T)                                                                                            \
    template std::vector<T> CoreAccess::GetList<T>(const SaveKey&, const SubKey&);                                     \
    template void CoreAccess::SetList<T>(const SaveKey&, const std::vector<T>&, const SubKey&);
QUILLO_SAVE_LIST(int)
QUILLO_SAVE_LIST(std::int64_t)
QUILLO_SAVE_LIST(float)
QUILLO_SAVE_LIST(double)
QUILLO_SAVE_LIST(bool)
QUILLO_SAVE_LIST(std::string)
#undef QUILLO_SAVE_LIST

#define QUILLO_SAVE_DICTIONARY(K, V)                                                                                   \
    template std::map<K, V> CoreAccess::GetDictionary<K, V>(const SaveKey&, const SubKey&);                            \
    template void CoreAccess::SetDictionary<K, V>(const SaveKey&, const std::map<K, V>&, const SubKey&);
QUILLO_SAVE_DICTIONARY(std::string, std::string)
QUILLO_SAVE_DICTIONARY(std::string, int)
QUILLO_SAVE_DICTIONARY(int, int)
QUILLO_SAVE_DICTIONARY(int, std::string)
#undef QUILLO_SAVE_DICTIONARY

void CoreAccess::DeleteKey(const SaveKey& key, const SubKey& subKey)
{
    // Removes the one value under this sub-key; values under other sub-keys stay.
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->DeleteKey(key, subKey);
    }
}

void CoreAccess::DeleteKey(const SaveKey& key)
{
    // Removes only the value stored under the bare key. Values under sub-keys stay, unlike with
    // DeleteKeyAndSubkeys.
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->DeleteKey(key);
    }
}

void CoreAccess::DeleteKeyAndSubkeys(const SaveKey& key)
{
    // Works by prefix, so it also takes other parameter keys of the same bucket whose text begins
    // with this one.
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->DeleteKeyAndSubkeys(key);
    }
}

void CoreAccess::TransferBucketKeyAndSubkeys(const SaveKey& oldKey, const SaveKey& newKey)
{
    // Both keys need an owning bucket; if either has none, nothing moves.
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->TransferBucketKeyAndSubkeys(oldKey, newKey);
    }
}

void CoreAccess::SaveBucketData()
{
    // The order matters: SaveToDisk first puts the dirty buckets into the preference store, and
    // only then is there something new for the background write to take to disk.
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->SaveToDisk();
        // Play saves often; the disk is left to the background writer, which pause and quit wait for.
        Engine::Preferences::SaveInBackground();
    }
}

bool CoreAccess::BucketKeyExists(const SaveKey& key)
{
    // True when some bucket owns the key, even if no value has been stored under it.
    return m_saveDataManager != nullptr && m_saveDataManager->KeyExists(key);
}

} // namespace ZRCore
