/*
 * Keeps one bucket of saved values in memory and moves it to and from the preferences under the
 * bucket's key. Changes raise m_needsSaveToDisk; SaveToDisk then has MakeSaveTexts encode the
 * table and StoreSaveTexts write the result and lower the flag. LoadFromDisk and HandleServerData
 * both unpack an envelope through Decompress, but the first replaces the table while the second
 * adds just the keys that are missing.
 */
#include "core/savedata/bucket_base.h"

#include "core/json/json_serializer.h"
#include "core/logging/debugger.h"
#include "core/utils/application.h"
#include "core/utils/compression.h"
#include "engine/storage/preferences.h"

#include <fmt/format.h>

namespace ZRCore::SaveData {

using Debugging::Debugger;
using Utils::JsonSerializer;
using Systems = Debugging::SharedSystems::Systems;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string Compact(const Json::Table& table)
{
    return JsonSerializer::JsonEncode(Json::Value(table)).value_or("{}");
}

} // namespace

BucketBase::BucketBase(std::string bucketKey, std::vector<SaveKey> keys)
    : m_bucketKey(std::move(bucketKey)), m_keys(std::move(keys))
{
}

void BucketBase::AddKeys(KeyBucketDict& keyBucketDict)
{
    for (const SaveKey& key : m_keys) {
        // emplace leaves an existing entry alone, so a duplicate key stays with the bucket that
        // claimed it first. The dictionary holds this bucket's address, so the bucket must not
        // move or die before it.
        const auto [at, added] = keyBucketDict.emplace(key.Text(), this);
        if (!added) {
            Debugger::Error(fmt::format("AddKeys() - the key {} of bucket {} is already owned by bucket {}", key.Text(),
                                        m_bucketKey, at->second->GetBucketKey()));
        }
    }
}

void BucketBase::SetValue(const std::string& key, Json::Value value)
{
    m_data.Set(key, std::move(value));
    m_needsSaveToDisk = true;
}

const Json::Value* BucketBase::GetValue(const std::string& key) const
{
    return m_data.Find(key);
}

bool BucketBase::DeleteKey(const std::string& key)
{
    // Removing an absent key leaves the flag alone and so causes no needless save.
    if (!m_data.Remove(key)) {
        return false;
    }
    m_needsSaveToDisk = true;
    return true;
}

void BucketBase::DeleteKeyAndSubkeys(const std::string& key)
{
    DeleteKey(key);
    // Matches are gathered first because deleting inside the loop would change the table being
    // walked. The prefix is plain text with no separator: "level" also takes "level2" and
    // "levels_done", and an empty key takes everything.
    std::vector<std::string> doomed;
    for (const auto& [stored, value] : m_data) {
        if (StartsWith(stored, key)) {
            doomed.push_back(stored);
        }
    }
    for (const std::string& stored : doomed) {
        DeleteKey(stored);
    }
}

void BucketBase::DeleteAll()
{
    m_data.Clear();
    // The stored copy goes at once, without waiting for a save; the raised flag then lets the next
    // save write the empty table.
    Engine::Preferences::DeleteKey(m_bucketKey);
    m_needsSaveToDisk = true;
}

void BucketBase::TransferKeyAndSubkeys(const std::string& oldKey, const std::string& newKey, BucketBase& transferBucket)
{
    // Entries are copied before any write, since the target may be this same bucket.
    std::vector<Json::Table::Entry> moving;
    for (const auto& entry : m_data) {
        if (StartsWith(entry.first, oldKey)) {
            moving.push_back(entry);
        }
    }
    // Records targets within this bucket so that the clean-up spares them. Moving "a" to "aa" with
    // a=1 and aa=2 writes aa=1 and aaa=2; then "a" is deleted, but "aa" stays because it was just
    // written.
    std::unordered_set<std::string> written;
    for (const auto& [key, value] : moving) {
        // Only the leading old key is replaced: the new key may well contain the old one.
        const std::string target = newKey + key.substr(oldKey.size());
        transferBucket.SetValue(target, value);
        if (&transferBucket == this) {
            written.insert(target);
        }
        // The "?" is for the log line alone; a value that cannot be encoded is still moved.
        const std::string shown = JsonSerializer::JsonEncode(value).value_or("?");
        Debugger::Log(fmt::format("Transferred key '{}' to '{}' with value '{}'", key, target, shown),
                      Systems::SAVE_DATA);
    }
    for (const auto& entry : moving) {
        if (!written.contains(entry.first)) {
            DeleteKey(entry.first);
        }
    }
}

Json::Table BucketBase::EnvelopeOf(const std::string& plain)
{
    return Json::Table{{std::string(KEY_VERSION), Utils::Application::GetApplicationVersion()},
                       {std::string(KEY_COMPRESSED), true},
                       {std::string(KEY_DATA), Utils::Compression::CompressStringGZip(plain)}};
}

std::optional<Json::Table> BucketBase::GetCompressedData() const
{
    // One value that cannot be encoded makes the whole result none, not a partial table.
    const std::optional<std::string> table = JsonSerializer::JsonEncode(Json::Value(m_data));
    if (!table) {
        return std::nullopt;
    }
    return EnvelopeOf(*table);
}

void BucketBase::SaveToDisk()
{
    if (!m_needsSaveToDisk) {
        return;
    }
    StoreSaveTexts(MakeSaveTexts());
}

BucketBase::SaveTexts BucketBase::MakeSaveTexts() const
{
    // Works on the bucket without changing it or its flag. The plain text is kept beside the
    // envelope because StoreSaveTexts falls back on it.
    SaveTexts texts;
    texts.plain = JsonSerializer::JsonEncode(Json::Value(m_data));
    if (texts.plain) {
        texts.envelope = JsonSerializer::JsonEncode(Json::Value(EnvelopeOf(*texts.plain)));
    }
    return texts;
}

void BucketBase::StoreSaveTexts(SaveTexts texts)
{
    if (!texts.plain) {
        // Writing anything now would replace the last good copy with less; the bucket stays dirty for a later save.
        Debugger::Error("SaveToDisk() bucket " + m_bucketKey + " holds a value that cannot be written; kept on disk");
        return;
    }
    std::optional<std::string>& text = texts.envelope;
    if (!text) {
        Debugger::Error("SaveToDisk() the envelope of bucket " + m_bucketKey + " could not be written");
        text = texts.plain;
    }
    Engine::Preferences::SetString(m_bucketKey, *text);
    Trace("savedToDisk", *text);
    // Lowered last, so an exception from the write above leaves the bucket due for saving.
    m_needsSaveToDisk = false;
}

void BucketBase::LoadFromDisk()
{
    const std::string text = Engine::Preferences::GetString(m_bucketKey);
    // Empty text counts as nothing stored: the table stays as it is and no error is logged.
    if (text.empty()) {
        return;
    }
    bool success = false;
    const Json::Value stored = JsonSerializer::JsonDecode(text, success);
    // This preset text serves both a failed decode and a non-object; Decompress gets its address
    // to report its own reason.
    std::string error = "it is not a JSON object";
    std::optional<Json::Table> table;
    if (const Json::Table* object = stored.As<Json::Table>(); success && object != nullptr) {
        table = Decompress(*object, &error);
    }
    if (!table) {
        Debugger::Error("Bucket: " + m_bucketKey + " could not be read and starts empty: " + error);
        return;
    }
    // The flag is not raised, as these values came from disk. The table is filled before
    // ProcessDataFromDisk runs, so that step sees the loaded values.
    m_data = std::move(*table);
    Trace("decompressed data", Compact(m_data));
    ProcessDataFromDisk();
}

void BucketBase::HandleServerData(const Json::Value& data)
{
    const Json::Table* object = data.As<Json::Table>();
    if (object == nullptr) {
        return;
    }
    std::string error;
    const std::optional<Json::Table> table = Decompress(*object, &error);
    if (!table) {
        Debugger::Error("HandleServerData() bucket " + m_bucketKey + ": " + error);
        return;
    }
    for (const auto& [key, value] : *table) {
        // Local values win: with coins=5 here and coins=9, gems=2 from the server, coins stays 5
        // and gems is added, which marks the bucket for saving.
        if (m_data.Contains(key) || m_keysToIgnoreOnServerLoad.contains(key)) {
            continue;
        }
        Debugger::Log("HandleBucketServerData adding key: " + key, Systems::SAVE_DATA);
        SetValue(key, value);
    }
    // Receives the whole server table after the merge, including the keys skipped above.
    HandleBucketServerData(*table);
}

void BucketBase::CompareKeysGreater(const Json::Table& serverData, const std::string& param, const std::string& append)
{
    const std::string key = param + append;
    const Json::Value* server = serverData.Find(key);
    const Json::Value* local = m_data.Find(key);
    if (server == nullptr || local == nullptr) {
        return;
    }
    // Both sides must be held as 32-bit integers; another type leaves the local value alone.
    // Server 12 against local 9 stores 12, while 9 against 12, or a tie, changes nothing.
    const std::int32_t* serverValue = server->As<std::int32_t>();
    const std::int32_t* localValue = local->As<std::int32_t>();
    if (serverValue != nullptr && localValue != nullptr && *serverValue > *localValue) {
        SetValue(key, *serverValue);
    }
}

void BucketBase::Trace(std::string_view what, std::string_view text) const
{
    // The text carries the bucket's stored contents, so a bucket holding a credential is kept out
    // of these lines.
    if (HoldsCredential()) {
        return;
    }
    Debugger::Log(fmt::format("Bucket: {}, {}: {}", m_bucketKey, what, text), Systems::SAVE_DATA);
}

} // namespace ZRCore::SaveData
