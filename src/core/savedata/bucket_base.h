#pragma once

#include "core/json/value.h"
#include "core/savedata/save_key.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ZRCore::SaveData {

class SaveDataManager;
class BucketBase;

/// Parameter key to the bucket that owns it.
using KeyBucketDict = std::unordered_map<std::string, BucketBase*>;

/// One table of saved values, stored as one preference string under the bucket's id: an envelope
/// {"version", "compressed", "data"} whose data is the table's compact JSON, gzipped and in Base64. A bucket is a
/// row of the bucket table: its id and the parameter keys it owns; the hooks are for buckets that migrate data.
class BucketBase {
public:
    static constexpr std::string_view KEY_VERSION = "version";
    static constexpr std::string_view KEY_COMPRESSED = "compressed";
    static constexpr std::string_view KEY_DATA = "data";

    virtual ~BucketBase() = default;
    BucketBase(const BucketBase&) = delete;
    BucketBase& operator=(const BucketBase&) = delete;

    /// Adds each parameter key with this bucket as owner. A key that another bucket owns already stays with it.
    virtual void AddKeys(KeyBucketDict& keyBucketDict);
    /// Run after every bucket has loaded, after the transfers.
    virtual void RemoveAnyOldKeys(SaveDataManager& /*saveDataManager*/) {}
    /// Run after every bucket has loaded.
    virtual void TransferAnyKeysToAnotherBucket(SaveDataManager& /*saveDataManager*/) {}
    /// The bucket id, which is also its preference key.
    virtual const std::string& GetBucketKey() const { return m_bucketKey; }
    /// Run at the end of each load.
    virtual void ProcessDataFromDisk() {}
    virtual void HandleLegacyServerData(const Json::Table& /*data*/) {}
    /// Run at the end of HandleServerData.
    virtual void HandleBucketServerData(const Json::Table& /*data*/) {}
    /// The parameter key inside a key of an older form; none when the bucket knows no such form.
    virtual std::optional<std::string> CutLegacyKey(const std::string& /*fullKey*/) const { return std::nullopt; }
    /// A bucket that holds a credential never has its content logged.
    virtual bool HoldsCredential() const { return false; }

    const std::vector<SaveKey>& GetKeys() const { return m_keys; }

    /// Stores or replaces the value under the stored key and marks the bucket dirty.
    void SetValue(const std::string& key, Json::Value value);
    /// The value under the stored key, or none.
    const Json::Value* GetValue(const std::string& key) const;
    /// True when the key was there and has been removed.
    bool DeleteKey(const std::string& key);
    /// The key and every stored key that begins with it.
    void DeleteKeyAndSubkeys(const std::string& key);
    /// Empties the table and the bucket's preference entry; the next save stores the empty bucket.
    void DeleteAll();
    /// Moves the value of `oldKey` and of every key beginning with it into `transferBucket`, the old prefix replaced
    /// by `newKey`, then removes the old keys.
    void TransferKeyAndSubkeys(const std::string& oldKey, const std::string& newKey, BucketBase& transferBucket);

    /// Writes the bucket to the preference store when it is dirty (without flushing the store to disk).
    void SaveToDisk();
    /// The texts a save stores, made from the table alone: threads may make those of different buckets side by side.
    struct SaveTexts {
        std::optional<std::string> plain;
        std::optional<std::string> envelope;
    };
    SaveTexts MakeSaveTexts() const;
    /// Stores what MakeSaveTexts made since the table last changed, as SaveToDisk does.
    void StoreSaveTexts(SaveTexts texts);
    void LoadFromDisk();

    const Json::Table& GetData() const { return m_data; }
    /// A new envelope of the current table; none when the table cannot be written.
    std::optional<Json::Table> GetCompressedData() const;
    /// Merges a bucket received from a server; local values win.
    void HandleServerData(const Json::Value& data);

    bool NeedsSaveToDisk() const { return m_needsSaveToDisk; }
    void SetRecievedServerDataFlag(bool received) { m_recievedRecentServerData = received; }
    bool GetRecievedServerDataFlag() const { return m_recievedRecentServerData; }

    /// The table inside a stored or received bucket: the decompressed data of an envelope, or the object itself
    /// when it is not compressed; none when it cannot be read.
    static std::optional<Json::Table> Decompress(const Json::Table& stored, std::string* error = nullptr);

protected:
    BucketBase(std::string bucketKey, std::vector<SaveKey> keys);

    /// For the buckets' own hooks: the server's value of param + append replaces the local one when both are 32-bit
    /// integers and the server's is greater.
    void CompareKeysGreater(const Json::Table& serverData, const std::string& param, const std::string& append);

    std::unordered_set<std::string> m_keysToIgnoreOnServerLoad;

private:
    void Trace(std::string_view what, std::string_view text) const;
    /// The envelope around the table's JSON text.
    static Json::Table EnvelopeOf(const std::string& plain);

    std::string m_bucketKey;
    std::vector<SaveKey> m_keys;
    Json::Table m_data;
    bool m_needsSaveToDisk = false;
    bool m_recievedRecentServerData = false;
};

} // namespace ZRCore::SaveData
