/*
 * Owns the save buckets and routes each read, write and delete to the bucket that owns the
 * parameter key. Initialise builds the buckets, maps their keys and loads them, in that order;
 * before it has run, no key has an owner. Two maps point into the owning list m_buckets, one by
 * parameter key for values and one by bucket id for whole buckets. Writes change only a bucket's
 * table and mark it dirty, SaveToDisk moves dirty buckets into the preference store, and Save also
 * flushes that store.
 */
#include "core/savedata/save_data_manager.h"

#include "core/logging/debugger.h"
#include "core/plugins/server_interface.h"
#include "core/savedata/buckets.h"
#include "engine/storage/preferences.h"
#include "engine/threads/thread_pool.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace ZRCore::SaveData {

using Debugging::Debugger;
using Systems = Debugging::SharedSystems::Systems;

namespace {

/// A decimal 64-bit integer with blanks around it and an optional sign; 0 for anything else.
std::int64_t ParseLong(std::string_view text)
{
    // The set is spelled out so that the result does not depend on the locale.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars accepts a minus but no plus, so a leading plus is dropped: " +42 " gives 42. The
    // test for a following minus keeps "+-5" whole, which from_chars then rejects instead of
    // reading -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12x" and "1.5" give 0, and so does a value outside
    // 64 bits.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

// May run again: the maps go first because they hold plain pointers into m_buckets. Clearing the
// list destroys the old buckets together with changes not yet saved. The key map must be complete
// before loading, as the transfer and clean-up hooks receive this manager and look up keys through
// it.
void SaveDataManager::Initialise(IDelegate* del, const std::vector<ServerInterface*>& serverInterfaces)
{
    m_delegate = del;
    m_serverInterfaces = serverInterfaces;
    m_keyBucketDict.clear();
    m_storageKeyBucketDict.clear();
    m_buckets.clear();
    CreateBuckets();
    CreateBucketDictionary();
    LoadFromDisk();
}

// The order settles who owns a key listed twice: the earlier bucket keeps it, so core comes before
// server buckets and those before the game's.
void SaveDataManager::CreateBuckets()
{
    AddBucket(std::make_unique<BucketDevice>());
    AddBucket(std::make_unique<BucketUseStats>());
    AddBucket(std::make_unique<BucketDebug>());
    AddBucket(std::make_unique<BucketGameCore>());
    AddBucket(std::make_unique<BucketCore>());
    AddBucket(std::make_unique<BucketAds>());
    AddBucket(std::make_unique<BucketGDPR>());
    AddBucket(std::make_unique<BucketXPromo>());
    AddBucket(std::make_unique<BucketAudio>());
    AddBucket(std::make_unique<BucketRating>());
    AddBucket(std::make_unique<BucketHaptic>());
    AddBucket(std::make_unique<BucketAnalyticsProviderLocalStorage>());
    AddBucket(std::make_unique<BucketAnalytics>());
    AddBucket(std::make_unique<BucketAttribution>());
    for (ServerInterface* server : m_serverInterfaces) {
        if (server == nullptr) {
            continue;
        }
        // Ownership moves to the manager; a null entry is skipped by AddBucket.
        for (std::unique_ptr<BucketBase>& bucket : server->GetServerBuckets()) {
            AddBucket(std::move(bucket));
        }
    }
    if (m_delegate != nullptr) {
        BucketList bucketsToAdd;
        m_delegate->CreateProjectBuckets(bucketsToAdd);
        for (std::unique_ptr<BucketBase>& bucket : bucketsToAdd) {
            AddBucket(std::move(bucket));
        }
    }
}

void SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplace)
{
    if (bucket == nullptr) {
        return;
    }
    const std::string id = bucket->GetBucketKey();
    if (const auto taken = m_storageKeyBucketDict.find(id); taken != m_storageKeyBucketDict.end()) {
        if (!allowReplace) {
            Debugger::Error("AddBucket() - a bucket is trying to be added with the same Key of another that has "
                            "already been added, bucket key: " +
                            id);
            // The refused bucket is destroyed on return, and the one already registered stays.
            return;
        }
        // Destroys the old bucket; the replacement goes to the end of the list, not into the old
        // place. The key map is not touched here, so replacing belongs before
        // CreateBucketDictionary.
        std::erase_if(m_buckets, [old = taken->second](const auto& held) { return held.get() == old; });
    }
    // The plain pointer stays valid when the list grows, because the vector moves the unique_ptr
    // and not the bucket.
    m_storageKeyBucketDict[id] = bucket.get();
    m_buckets.push_back(std::move(bucket));
}

void SaveDataManager::CreateBucketDictionary()
{
    for (const auto& bucket : m_buckets) {
        bucket->AddKeys(m_keyBucketDict);
    }
}

void SaveDataManager::LoadFromDisk()
{
    // Three full passes: a transfer may write into any bucket, so all are loaded first, and old
    // keys are removed last so that their values can still be moved.
    for (const auto& bucket : m_buckets) {
        bucket->LoadFromDisk();
    }
    TransferAnyDataBetweenBuckets();
    for (const auto& bucket : m_buckets) {
        bucket->RemoveAnyOldKeys(*this);
    }
}

void SaveDataManager::TransferAnyDataBetweenBuckets()
{
    for (const auto& bucket : m_buckets) {
        bucket->TransferAnyKeysToAnotherBucket(*this);
    }
}

BucketBase* SaveDataManager::FindBucket(const SaveKey& key) const
{
    // The sub-key plays no part here; a key's owner is the same for all its sub-keys.
    const auto found = m_keyBucketDict.find(key.Text());
    if (found == m_keyBucketDict.end()) {
        Debugger::Error("Could not find bucket key for param key: " + key.Text());
        return nullptr;
    }
    return found->second;
}

// Hands back the bucket as well, so that callers can tell a key without an owner (null bucket)
// from an owned key without a value.
const Json::Value* SaveDataManager::Find(const SaveKey& key, const SubKey& subKey, BucketBase*& bucket) const
{
    bucket = FindBucket(key);
    return bucket != nullptr ? bucket->GetValue(ComposeKey(key, subKey)) : nullptr;
}

void SaveDataManager::Set(const SaveKey& key, const SubKey& subKey, Json::Value value)
{
    if (BucketBase* bucket = FindBucket(key)) {
        bucket->SetValue(ComposeKey(key, subKey), std::move(value));
    }
}

// The typed reads fall back to a value that an older release kept in the preference store under the bare key.

int SaveDataManager::GetInt(const SaveKey& key, const SubKey& subKey, int defaultValue)
{
    BucketBase* bucket = nullptr;
    const Json::Value* value = Find(key, subKey, bucket);
    if (bucket == nullptr) {
        return defaultValue;
    }
    if (value == nullptr) {
        // The sub-key is not part of this lookup, so every sub-key without a stored value gets the
        // same old one.
        return Engine::Preferences::HasKey(key.Text()) ? Engine::Preferences::GetInt(key.Text(), defaultValue)
                                                       : defaultValue;
    }
    // No conversion takes place: text "5" under the key gives the default, not 5.
    const std::int32_t* number = value->As<std::int32_t>();
    return number != nullptr ? *number : defaultValue;
}

std::int64_t SaveDataManager::GetLong(const SaveKey& key, const SubKey& subKey, std::int64_t defaultValue)
{
    BucketBase* bucket = nullptr;
    const Json::Value* value = Find(key, subKey, bucket);
    const std::string* text = value != nullptr ? value->As<std::string>() : nullptr;
    // Does not consult the preference store. Text that is no integer gives 0 and not the default,
    // while a missing value or one that is not text gives the default.
    return text != nullptr ? ParseLong(*text) : defaultValue;
}

float SaveDataManager::GetFloat(const SaveKey& key, const SubKey& subKey, float defaultValue)
{
    BucketBase* bucket = nullptr;
    const Json::Value* value = Find(key, subKey, bucket);
    if (bucket == nullptr) {
        return defaultValue;
    }
    if (value == nullptr) {
        return Engine::Preferences::HasKey(key.Text()) ? Engine::Preferences::GetFloat(key.Text(), defaultValue)
                                                       : defaultValue;
    }
    // A stored null counts as 0, not as a missing value.
    if (value->IsNull()) {
        return 0;
    }
    const std::optional<double> number = value->ToDouble();
    return number ? static_cast<float>(*number) : defaultValue;
}

bool SaveDataManager::GetBool(const SaveKey& key, const SubKey& subKey, bool defaultValue)
{
    // Only 1 is true: a stored 2 gives false even when the default is true. A missing or
    // non-integer value falls back to the default.
    return GetInt(key, subKey, defaultValue ? 1 : 0) == 1;
}

std::string SaveDataManager::GetString(const SaveKey& key, const SubKey& subKey, const std::string& defaultValue)
{
    BucketBase* bucket = nullptr;
    const Json::Value* value = Find(key, subKey, bucket);
    if (bucket == nullptr) {
        return defaultValue;
    }
    if (value == nullptr) {
        return Engine::Preferences::HasKey(key.Text()) ? Engine::Preferences::GetString(key.Text(), defaultValue)
                                                       : defaultValue;
    }
    const std::string* text = value->As<std::string>();
    return text != nullptr ? *text : defaultValue;
}

void SaveDataManager::SetInt(const SaveKey& key, const SubKey& subKey, int value)
{
    Set(key, subKey, std::int32_t{value});
}

void SaveDataManager::SetLong(const SaveKey& key, const SubKey& subKey, std::int64_t value)
{
    // Text, because GetLong accepts no other form.
    Set(key, subKey, std::to_string(value));
}

void SaveDataManager::SetFloat(const SaveKey& key, const SubKey& subKey, float value)
{
    Set(key, subKey, value);
}

void SaveDataManager::SetBool(const SaveKey& key, const SubKey& subKey, bool value)
{
    // Stored as a 32-bit integer because GetBool reads through GetInt, which would answer a JSON
    // boolean with the default.
    Set(key, subKey, std::int32_t{value ? 1 : 0});
}

void SaveDataManager::SetString(const SaveKey& key, const SubKey& subKey, const std::string& value)
{
    Set(key, subKey, value);
}

void SaveDataManager::DeleteKey(const SaveKey& key)
{
    if (BucketBase* bucket = FindBucket(key)) {
        bucket->DeleteKey(key.Text());
    }
}

void SaveDataManager::DeleteKey(const SaveKey& key, const SubKey& subKey)
{
    if (BucketBase* bucket = FindBucket(key)) {
        bucket->DeleteKey(ComposeKey(key, subKey));
    }
}

void SaveDataManager::DeleteKeyAndSubkeys(const SaveKey& key)
{
    if (BucketBase* bucket = FindBucket(key)) {
        // Matches by prefix: campaign_index_ also removes the keys that begin with
        // campaign_index_timestamp_.
        bucket->DeleteKeyAndSubkeys(key.Text());
    }
}

void SaveDataManager::TransferBucketKeyAndSubkeys(const SaveKey& oldKey, const SaveKey& newKey)
{
    // Both lookups run before the test, so each key without an owner gets its own error message.
    BucketBase* oldBucket = FindBucket(oldKey);
    BucketBase* newBucket = FindBucket(newKey);
    if (oldBucket != nullptr && newBucket != nullptr) {
        oldBucket->TransferKeyAndSubkeys(oldKey.Text(), newKey.Text(), *newBucket);
    }
}

bool SaveDataManager::KeyExists(const SaveKey& key) const
{
    return m_keyBucketDict.contains(key.Text());
}

void SaveDataManager::Save()
{
    // The buckets must reach the preference store before it is flushed, or the flush would write
    // their previous state.
    SaveToDisk();
    Engine::Preferences::Save();
}

void SaveDataManager::DoOnApplicationPause(bool pause)
{
    // Saves on entering pause only; resuming does nothing.
    if (pause) {
        Save();
    }
}

void SaveDataManager::DoOnApplicationQuit()
{
    Debugger::Log("DoOnApplicationQuit", Systems::SERVER);
    Save();
}

void SaveDataManager::DeleteAll()
{
    // Empties the buckets but keeps them registered, so keys keep their owners and can be written
    // again at once.
    for (const auto& bucket : m_buckets) {
        bucket->DeleteAll();
    }
}

std::string SaveDataManager::CutLegacyKey(const std::string& fullKey) const
{
    for (const auto& bucket : m_buckets) {
        // The first bucket with a non-empty answer wins. An empty one is passed over, and a key
        // that no bucket recognises comes back unchanged.
        if (std::optional<std::string> cut = bucket->CutLegacyKey(fullKey); cut && !cut->empty()) {
            return *cut;
        }
    }
    return fullKey;
}

void SaveDataManager::SaveToDisk()
{
    std::vector<BucketBase*> dirty;
    for (const auto& bucket : m_buckets) {
        if (bucket->NeedsSaveToDisk()) {
            dirty.push_back(bucket.get());
        }
    }
    // Encoding and compressing read each bucket's own table only, so the workers share them; the store takes the
    // texts here, in the buckets' order.
    std::vector<BucketBase::SaveTexts> texts(dirty.size());
    // Each worker writes only its own slot, and the vector already has its full size, so no slot
    // moves. The loop below needs all slots filled. The tables must not change until their texts
    // are stored.
    Engine::ThreadPool::Shared().ForEachIndex(
        dirty.size(), [&dirty, &texts](std::size_t i) { texts[i] = dirty[i]->MakeSaveTexts(); });
    for (std::size_t i = 0; i < dirty.size(); ++i) {
        dirty[i]->StoreSaveTexts(std::move(texts[i]));
    }
}

BucketBase* SaveDataManager::GetBucket(std::string_view bucketKey) const
{
    // An unknown id gives null without an error message, unlike FindBucket.
    const auto found = m_storageKeyBucketDict.find(bucketKey);
    return found != m_storageKeyBucketDict.end() ? found->second : nullptr;
}

void SaveDataManager::LogFailure(const std::string& what, const std::exception& failure)
{
    // The two parts are joined as they are, so the caller's text has to bring its own separator.
    Debugger::Error(what + failure.what());
}

} // namespace ZRCore::SaveData
