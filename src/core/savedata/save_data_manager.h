#pragma once

#include "core/savedata/bucket_base.h"
#include "core/savedata/save_holders.h"
#include "core/savedata/save_key.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZRCore {
class ServerInterface;
}

namespace ZRCore::SaveData {

/// Owns every save bucket, knows which bucket owns each parameter key, reads and writes typed values by key and
/// optional sub-key, and writes the changed buckets on pause, on quit and when asked. Main thread only.
class SaveDataManager {
public:
    using BucketList = std::vector<std::unique_ptr<BucketBase>>;

    /// The game's supplier of its own buckets.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        /// Appends the game's buckets, in registration order.
        virtual void CreateProjectBuckets(BucketList& bucketsToAdd) = 0;
    };

    SaveDataManager() = default;
    virtual ~SaveDataManager() = default;
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    /// Registers the core's buckets, then each back-end plug-in's, then the game's, and loads them all.
    void Initialise(IDelegate* del, const std::vector<ServerInterface*>& serverInterfaces);

    int GetInt(const SaveKey& key, const SubKey& subKey, int defaultValue);
    std::int64_t GetLong(const SaveKey& key, const SubKey& subKey, std::int64_t defaultValue);
    float GetFloat(const SaveKey& key, const SubKey& subKey, float defaultValue);
    bool GetBool(const SaveKey& key, const SubKey& subKey, bool defaultValue);
    std::string GetString(const SaveKey& key, const SubKey& subKey, const std::string& defaultValue);

    void SetInt(const SaveKey& key, const SubKey& subKey, int value);
    /// Kept as decimal text, so that every 64-bit value comes back exactly.
    void SetLong(const SaveKey& key, const SubKey& subKey, std::int64_t value);
    void SetFloat(const SaveKey& key, const SubKey& subKey, float value);
    /// Kept as the integer 1 or 0.
    void SetBool(const SaveKey& key, const SubKey& subKey, bool value);
    void SetString(const SaveKey& key, const SubKey& subKey, const std::string& value);

    /// Empty when absent or unreadable.
    template <class T>
    std::vector<T> GetList(const SaveKey& key, const SubKey& subKey);
    template <class T>
    void SetList(const SaveKey& key, const SubKey& subKey, const std::vector<T>& list);
    template <class K, class V>
    std::map<K, V> GetDictionary(const SaveKey& key, const SubKey& subKey);
    template <class K, class V>
    void SetDictionary(const SaveKey& key, const SubKey& subKey, const std::map<K, V>& dictionary);

    void DeleteKey(const SaveKey& key);
    void DeleteKey(const SaveKey& key, const SubKey& subKey);
    void DeleteKeyAndSubkeys(const SaveKey& key);
    /// Moves the value of `oldKey` and its sub-keyed values to `newKey`, into whatever bucket owns that.
    void TransferBucketKeyAndSubkeys(const SaveKey& oldKey, const SaveKey& newKey);
    /// Whether some bucket registered the key, whether or not a value is stored.
    bool KeyExists(const SaveKey& key) const;

    /// Writes every dirty bucket and flushes the preference store to disk.
    void Save();
    void DoOnApplicationPause(bool pause);
    void DoOnApplicationQuit();
    void DeleteAll();
    std::string CutLegacyKey(const std::string& fullKey) const;
    /// Writes each dirty bucket into the preference store, without flushing it.
    void SaveToDisk();

    /// A registered bucket by id, or none; for plug-ins that merge server data.
    BucketBase* GetBucket(std::string_view bucketKey) const;
    const BucketList& GetBuckets() const { return m_buckets; }

protected:
    virtual bool WantsServerTransfer() { return false; }
    virtual void CreateBuckets();
    virtual void TransferAnyDataBetweenBuckets();
    void AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplace = false);

private:
    void CreateBucketDictionary();
    void LoadFromDisk();
    BucketBase* FindBucket(const SaveKey& key) const;
    const Json::Value* Find(const SaveKey& key, const SubKey& subKey, BucketBase*& bucket) const;
    void Set(const SaveKey& key, const SubKey& subKey, Json::Value value);
    static void LogFailure(const std::string& what, const std::exception& failure);

    IDelegate* m_delegate = nullptr;
    KeyBucketDict m_keyBucketDict;
    std::map<std::string, BucketBase*, std::less<>> m_storageKeyBucketDict;
    BucketList m_buckets;
    std::vector<ServerInterface*> m_serverInterfaces;
};

template <class T>
std::vector<T> SaveDataManager::GetList(const SaveKey& key, const SubKey& subKey)
{
    const std::string text = GetString(key, subKey, "");
    if (text.empty()) {
        return {};
    }
    try {
        return Holders::ReadListHolder<T>(text);
    } catch (const std::exception& failure) {
        LogFailure("GetList failed to Load. Reason: ", failure);
        return {};
    }
}

template <class T>
void SaveDataManager::SetList(const SaveKey& key, const SubKey& subKey, const std::vector<T>& list)
{
    try {
        SetString(key, subKey, Holders::WriteListHolder(list));
    } catch (const std::exception& failure) {
        LogFailure("SetList failed to save. Reason: ", failure);
    }
}

template <class K, class V>
std::map<K, V> SaveDataManager::GetDictionary(const SaveKey& key, const SubKey& subKey)
{
    std::map<K, V> dictionary;
    const std::string text = GetString(key, subKey, "");
    if (text.empty()) {
        return dictionary;
    }
    try {
        Holders::ReadDictionaryHolder(text, dictionary);
    } catch (const std::exception& failure) {
        LogFailure("GetDictionary failed to Load. Reason: ", failure);
    }
    return dictionary;
}

template <class K, class V>
void SaveDataManager::SetDictionary(const SaveKey& key, const SubKey& subKey, const std::map<K, V>& dictionary)
{
    try {
        SetString(key, subKey, Holders::WriteDictionaryHolder(dictionary));
    } catch (const std::exception& failure) {
        LogFailure("SetDictionary failed to save. Reason: ", failure);
    }
}

} // namespace ZRCore::SaveData
