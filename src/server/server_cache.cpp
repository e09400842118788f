/*
 * Holds the back-end client's objects and responses in memory, answers queue items from them, and
 * carries them between runs as snapshots on disk. Objects are kept by ID and responses by the
 * queue item's cache key, and a response built here is filed so that a later request with the same
 * key can find it. Loading turns stored tables back into objects and puts unfinished requests back
 * in the server's queue. Saving builds one snapshot from the live maps on the calling thread, then
 * encodes and writes it there, on a thread of its own or on the background writer. Each write
 * takes a rising number when its snapshot is made, and a lock with that number keeps an older
 * snapshot from replacing a newer one.
 */
#include "server/server_cache.h"

#include "core/json/json.h"
#include "core/logging/debugger.h"
#include "core/server_object/server_object_registry.h"
#include "core/singletons/coroutine_helper.h"
#include "core/threading/actions_dispatcher.h"
#include "core/threading/wait_for_threaded_task.h"
#include "core/time/time_utils.h"
#include "core/utils/vendor_id.h"
#include "engine/base/log.h"
#include "engine/files/background_writer.h"
#include "engine/files/files.h"
#include "engine/files/resources.h"
#include "engine/storage/preferences.h"
#include "engine/tasks/task.h"
#include "engine/threads/thread_pool.h"
#include "server/cache_file.h"
#include "server/server.h"
#include "services/sdk/firebase_manager.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace ZRServer::Server {

using Requests::ServerObjectBase;
using Requests::ServerObjectDocument;
using ZRCore::Debugging::Debugger;
using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRCore::Json::Value;
using Systems = ZRCore::Debugging::SharedSystems::Systems;

namespace {

// The latest snapshot. A write moves it to GZ2 before the staged file takes this name.
constexpr const char* GZ1 = "morva_cache.dat.gz1";
// The snapshot before the latest, read when the first one cannot be decoded or parsed.
constexpr const char* GZ2 = "morva_cache.dat.gz2";
/// The new snapshot is written here in full before the files rotate.
constexpr const char* GZ_STAGING = "morva_cache.dat.gz0";
/// The background writer's key for this cache's snapshots.
constexpr const char* WRITER_KEY = "back-end cache";
/// Objects from which a snapshot shares their writing out with the workers; fewer cost less than handing them over.
constexpr std::size_t PARALLEL_WRITE_COUNT = 8;

// Device clock in epoch milliseconds, without the server offset. Entry ages are measured with this
// clock at both ends, so a change of the server offset does not alter them.
std::int64_t DeviceNow()
{
    return ZRCore::Utils::TimeUtils::GetEpochTimeMills();
}

// The error_code overload keeps a file system failure from throwing; such a failure reads as "not
// there".
bool Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// A missing file or a failed removal is ignored, so callers can remove names without checking for
// them first.
void Remove(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

/// A failed write goes to the crash reporter: a line naming the install and the player, then a non-fatal report.
void ReportWriteFailure(const std::string& line)
{
    Engine::Log::Error(line);
    ZRCore::Firebase::FirebaseManager::LogMessage(line);
    ZRCore::Firebase::FirebaseManager::LogException("WriteOutSerializeCache");
}

// Reads the preferences and the live player details, so the text is built before work leaves the
// main thread. Without a server the player ID is left empty.
std::string WriteFailureLine(const Server* server)
{
    return "WriteOutSerializeCache failed, vendorID: " + Engine::Preferences::GetString("vendor_id") +
           ", playerID: " + (server ? server->GetAuthPlayer().authPlayerId : std::string());
}

} // namespace

// The server may be null: the clock offset is then zero, and stored requests are neither replayed
// nor saved.
ServerCache::ServerCache(Server* server, std::filesystem::path folder) : m_server(server), m_folder(std::move(folder))
{
}

// Ends the pending next-frame write first, so no new write can start from it, then waits for those
// already under way. Their lambdas hold a plain pointer to this cache, which must outlive them.
ServerCache::~ServerCache()
{
    m_writeSoon.Stop();
    // A write on its own thread, or one the background writer holds, reaches this cache's folder and lock: it ends
    // first.
    for (const auto& write : m_threadedWrites) {
        // Polls once a millisecond; a write that has already ended costs no sleep.
        while (write->KeepWaiting()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The shared writer is waited for only when this cache has handed it something, so other
    // caches are destroyed without that wait.
    if (m_handedToWriter) {
        Engine::Files::BackgroundWriter::Shared().Wait();
    }
}

std::int64_t ServerCache::ClockOffset() const
{
    return m_server ? m_server->GetUTCOffset() : 0;
}

// Device time shifted onto the server's clock. With a device time of 1,000,000 and an offset of
// -2,000 the result is 998,000. It is the upper bound for the creation time of responses built
// from cached objects.
std::int64_t ServerCache::ServerNow() const
{
    return DeviceNow() + ClockOffset();
}

// Gives null for an unknown ID. The item is shared, so a change made through it shows in the
// cache.
std::shared_ptr<CacheItem> ServerCache::GetObject(const std::string& id) const
{
    const auto found = m_cachedObjects.find(id);
    return found != m_cachedObjects.end() ? found->second : nullptr;
}

// Stamps the object with the device time and leaves it to SetCacheItem whether it replaces an
// entry already held under this ID.
std::shared_ptr<CacheItem> ServerCache::SetObject(const std::string& id, std::shared_ptr<ServerObjectBase> object)
{
    auto item = std::make_shared<CacheItem>(CacheItem{std::move(object), false, DeviceNow()});
    SetCacheItem(id, item);
    return item;
}

// An unknown ID is simply stored. For a known one the newer object wins; otherwise the held object
// stays and takes over the incoming time stamp, so its age starts again. For example, an entry
// stamped 1,000 that meets an equally old object stamped 6,000 keeps its data and is then stamped
// 6,000.
void ServerCache::SetCacheItem(const std::string& id, const std::shared_ptr<CacheItem>& item)
{
    const auto found = m_cachedObjects.find(id);
    if (found == m_cachedObjects.end()) {
        m_cachedObjects[id] = item;
        return;
    }
    const std::shared_ptr<CacheItem>& held = found->second;
    if (item->objectData && item->objectData->IsNewer(held->objectData.get())) {
        // Importance belongs to the ID rather than to one copy of the object: without this line a
        // newer copy would lose the mark and be dropped by Clear().
        item->isImportant = held->isImportant;
        found->second = item;
    } else {
        held->createdTime = item->createdTime;
    }
}

// Drops the cache's own reference. Responses and callers that share the object keep it alive, and
// cached responses are not searched for it. An unknown ID does nothing.
void ServerCache::RemoveObject(const std::string& id)
{
    m_cachedObjects.erase(id);
}

// The mark decides whether Clear() keeps the entry. An ID that is not cached is ignored, so the
// object has to be stored before it is marked.
void ServerCache::SetCacheItemImportant(const std::string& id, bool flag)
{
    if (const std::shared_ptr<CacheItem> item = GetObject(id)) {
        item->isImportant = flag;
    }
}

// Gives a locally made object its starting key, then files it under the ID it reports. An object
// that reports no ID is initialised but not stored.
void ServerCache::AddCreatedObject(const std::shared_ptr<ServerObjectBase>& object)
{
    auto item = std::make_shared<CacheItem>(CacheItem{object, false, DeviceNow()});
    // The two numbers are joined as text, not added: a hash of 9001 and a time of 1700 give
    // "90011700". The item is made first because its address feeds the hash.
    object->Initialise(std::to_string(std::hash<const CacheItem*>{}(item.get())) + std::to_string(item->createdTime));
    if (const std::optional<std::string> id = object->GetObjectID()) {
        SetCacheItem(*id, item);
    }
}

void ServerCache::PrintImportantItems() const
{
    const std::string line(34, '*');
    std::string text = line + "\nCache items marked as important:  ";
    for (const auto& [id, item] : m_cachedObjects) {
        if (item && item->isImportant) {
            text += "\n" + id;
        }
    }
    Debugger::Log(text + "\n" + line, Systems::SERVER_CACHE);
}

// The age must be strictly below the limit: with a maximum of 5,000 ms an entry aged 4,999 is
// returned and one aged 5,000 is not. The entry stays in the cache either way.
std::shared_ptr<CacheItem> ServerCache::GetObjectWithinTimeout(const std::string& id, std::int64_t maximumAge) const
{
    std::shared_ptr<CacheItem> item = GetObject(id);
    return item && DeviceNow() - item->createdTime < maximumAge ? item : nullptr;
}

// A response already filed under this key is replaced; callers that still hold the old one keep
// it.
void ServerCache::AddRequest(const std::string& key, std::shared_ptr<ResponseObjectHandler> response)
{
    m_requestCache[key] = std::move(response);
}

std::shared_ptr<ResponseObjectHandler> ServerCache::GetRequest(const std::string& key) const
{
    const auto found = m_requestCache.find(key);
    return found != m_requestCache.end() ? found->second : nullptr;
}

// Builds the response for a live answer, taking its resources over, and files it under the item's
// cache key so that GetCachedObjectHandler can fall back on it.
std::shared_ptr<ResponseObjectHandler> ServerCache::CreateObjectHandler(Table resources, const QueueItem& item)
{
    auto response = std::make_shared<ResponseObjectHandler>(std::move(resources), this);
    // Both marks are set together: one puts the response into the next snapshot, the other lets it
    // survive Clear().
    if (item.request.cacheToDisk) {
        response->SetWriteToDisk(true);
        response->SetObjectsAsImportant(true);
    }
    AddRequest(item.cacheKey, response);
    if (item.dependantObject) {
        response->SetDeletedDependantObjectID(item.dependantObject->GetObjectID().value_or(""));
    }
    return response;
}

// All or nothing: every requested ID must be cached with data, or the result is false, "found" is
// left untouched and nothing is filed. A missing or empty ID list is also false. An ID listed
// twice appears twice among the hits.
bool ServerCache::CheckForCachedObjects(const QueueItem& item, std::shared_ptr<ResponseObjectHandler>& found)
{
    const std::optional<std::vector<std::string>>& ids = item.request.cacheObjectIDs;
    if (!ids || ids->empty()) {
        return false;
    }
    std::vector<std::shared_ptr<ServerObjectBase>> hits;
    std::vector<std::shared_ptr<ServerObjectBase>> helpers;
    // The response is dated by its oldest document, starting from the server time now. With now at
    // 5,000 and documents updated at 3,000 and 4,200 the creation time is 3,000. Objects that are
    // not documents have no say.
    std::int64_t creation = ServerNow();
    const auto consider = [&creation](const ServerObjectBase& object) {
        if (const auto* document = dynamic_cast<const ServerObjectDocument*>(&object)) {
            creation = std::min(creation, document->updatedOn);
        }
    };
    for (const std::string& id : *ids) {
        std::shared_ptr<CacheItem> cached = GetObject(id);
        if (!cached || !cached->objectData) {
            return false;
        }
        // The object is populated before its dependencies are asked for, so they are taken from
        // the completed object.
        cached->objectData->Populate();
        for (const std::string& dependency : cached->objectData->GetCacheDependecies()) {
            std::shared_ptr<CacheItem> helper = GetObject(dependency);
            if (helper && helper->objectData) {
                helper->objectData->Populate();
                helpers.push_back(helper->objectData);
                consider(*helper->objectData);
            } else if (item.request.requireCacheDependencies) {
                return false;
            }
        }
        hits.push_back(cached->objectData);
        consider(*cached->objectData);
    }
    found = std::make_shared<ResponseObjectHandler>(hits, helpers, this, creation);
    AddRequest(item.cacheKey, found);
    return true;
}

// Tries three sources in order: the objects the request names, the response filed under its cache
// key, and a search of all cached objects. Null means none of them could answer.
std::shared_ptr<ResponseObjectHandler> ServerCache::GetCachedObjectHandler(const QueueItem& item)
{
    std::shared_ptr<ResponseObjectHandler> found;
    if (!CheckForCachedObjects(item, found)) {
        // Reached when the named objects are incomplete or the request names none, so an earlier
        // response with the same key stands in.
        found = GetRequest(item.cacheKey);
        if (found) {
            found->UpdateFromCacheFallback();
        }
    }
    const std::optional<CacheSearchCriteria>& hitCriteria = item.request.hitCacheSearch;
    if (found) {
        // A response already found is widened by the search only when the criteria ask for it;
        // otherwise the criteria serve purely as the last resort below.
        if (hitCriteria && hitCriteria->includeInServerResponse) {
            found->SearchCache(hitCriteria, item.request.helperCacheSearch);
        }
        return found;
    }
    if (!hitCriteria) {
        return nullptr;
    }
    std::vector<std::shared_ptr<ServerObjectBase>> hits = SearchCache(*hitCriteria);
    // Helpers alone make no answer: without a hit the helper searches are not even run.
    if (hits.empty()) {
        return nullptr;
    }
    std::vector<std::shared_ptr<ServerObjectBase>> helpers;
    if (item.request.helperCacheSearch) {
        for (const CacheSearchCriteria& criteria : *item.request.helperCacheSearch) {
            std::vector<std::shared_ptr<ServerObjectBase>> more = SearchCache(criteria);
            helpers.insert(helpers.end(), more.begin(), more.end());
        }
    }
    // Same dating rule as in CheckForCachedObjects: the oldest document among hits and helpers
    // sets the creation time, with the server time now as the upper bound.
    std::int64_t creation = ServerNow();
    for (const auto* list : {&hits, &helpers}) {
        for (const std::shared_ptr<ServerObjectBase>& object : *list) {
            if (const auto* document = dynamic_cast<const ServerObjectDocument*>(object.get())) {
                creation = std::min(creation, document->updatedOn);
            }
        }
    }
    found = std::make_shared<ResponseObjectHandler>(hits, helpers, this, creation);
    // Filed under the cache key, so the next request with that key can find this response without
    // repeating the search.
    AddRequest(item.cacheKey, found);
    return found;
}

// Gives the objects that pass the predicate and whose fields all equal the expected texts, in the
// order of their IDs. Criteria without a predicate match nothing, while empty field data leaves
// the decision to the predicate alone.
std::vector<std::shared_ptr<ServerObjectBase>> ServerCache::SearchCache(const CacheSearchCriteria& criteria) const
{
    std::vector<std::shared_ptr<ServerObjectBase>> found;
    for (const auto& [id, item] : m_cachedObjects) {
        if (!item || !item->objectData || !criteria.matches || !criteria.matches(*item->objectData)) {
            continue;
        }
        bool matches = true;
        // Populating an object and building its table cost far more than the predicate, so they
        // are left to objects that passed it and have fields to compare. The predicate therefore
        // sees the object as it stands, perhaps not yet populated.
        if (!criteria.fieldData.empty()) {
            item->objectData->Populate();
            const Table generated = item->objectData->GenerateHashTable(false);
            for (const auto& [key, expected] : criteria.fieldData) {
                // Only text can match: an expected "3" does not equal a stored number 3, and an
                // absent field fails as well.
                const std::string* text = generated[key].As<std::string>();
                if (!text || *text != expected) {
                    matches = false;
                    break;
                }
            }
        }
        if (matches) {
            found.push_back(item->objectData);
        }
    }
    return found;
}

// Files.

std::optional<ServerCache::Snapshot> ServerCache::ParseSnapshot(const std::string& text, std::string* problem)
{
    // Trailing NUL bytes are cut from the view so that the decoder sees just the JSON; the text
    // itself is not changed.
    std::string_view view = text;
    while (!view.empty() && view.back() == '\0') {
        view.remove_suffix(1);
    }
    bool success = false;
    Value decoded = JSON::JsonDecode(view, success);
    const Table* table = success ? decoded.As<Table>() : nullptr;
    if (!table) {
        if (problem) {
            *problem = "the snapshot is no JSON object";
        }
        return std::nullopt;
    }
    Snapshot snapshot;
    // A part that is absent or null stays an empty table, but one of another type rejects the
    // whole snapshot, so a caller never receives half of one. The three keys must match those
    // BuildSnapshot writes.
    for (const auto& [key, target] :
         {std::pair{"cacheObjects", &snapshot.objects}, std::pair{"cacheRequests", &snapshot.requests},
          std::pair{"localCache", &snapshot.replays}}) {
        const Value& value = (*table)[key];
        if (const Table* part = value.As<Table>()) {
            *target = *part;
        } else if (!value.IsNull()) {
            if (problem) {
                *problem = std::string("\"") + key + "\" is not a table";
            }
            return std::nullopt;
        }
    }
    return snapshot;
}

// Rebuilds one object from its "type" and "data" pair. Null means the entry has the wrong shape or
// its type is not registered with the factory, so types must be registered before the cache loads.
std::shared_ptr<ServerObjectBase> ServerCache::MakeStoredObject(const Value& stored) const
{
    const Table* table = stored.As<Table>();
    const std::string* type = table ? (*table)["type"].As<std::string>() : nullptr;
    const Table* data = table ? (*table)["data"].As<Table>() : nullptr;
    if (!type || !data) {
        return nullptr;
    }
    std::unique_ptr<ServerObjectBase> object = ServerObjectFactory::CreateInstance(*type);
    if (!object) {
        return nullptr;
    }
    object->ParseResponse(*data, true);
    // BuildSnapshot skips objects without this mark; without it a loaded object would vanish from
    // disk at the next write.
    object->SetWriteToDisk();
    return std::shared_ptr<ServerObjectBase>(std::move(object));
}

// Objects go in first, so that the replayed requests and stored responses that follow can find
// them in the cache. An entry that cannot be rebuilt is logged and skipped without giving up the
// rest.
void ServerCache::ApplySnapshot(const Snapshot& snapshot)
{
    for (const auto& [id, stored] : snapshot.objects) {
        std::shared_ptr<ServerObjectBase> object = MakeStoredObject(stored);
        if (!object) {
            Debugger::Error("ServerObject has been setup incorrectly!");
            continue;
        }
        // Written straight into the map, replacing an entry with the same ID without the
        // newer-than test of SetCacheItem. The time stamp is the moment of loading, so ages count
        // from there.
        m_cachedObjects[id] = std::make_shared<CacheItem>(CacheItem{std::move(object), false, DeviceNow()});
    }
    for (const auto& [key, stored] : snapshot.replays) {
        const Table* table = stored.As<Table>();
        if (!table || !m_server) {
            continue;
        }
        Request request = Request::FromStored(*table);
        // Marks the request for saving again: if the game stops before it finishes, the next
        // snapshot carries it once more.
        request.retryRequestFromDisk = true;
        // The callbacks of the earlier run no longer exist, so the outcome is merely logged.
        m_server->QueueRequest(
            std::move(request), "", [](const Table&) { Debugger::Log("CachedRequestFailed", Systems::SERVER_CACHE); },
            [](const std::shared_ptr<ResponseObjectHandler>&) {
                Debugger::Log("CachedRequestSuccess", Systems::SERVER_CACHE);
            },
            nullptr, 0, -1);
    }
    for (const auto& [key, stored] : snapshot.requests) {
        if (const Table* table = stored.As<Table>()) {
            std::shared_ptr<ResponseObjectHandler> response = ResponseObjectHandler::FromStored(*table, this);
            response->SetWriteToDisk(true);
            response->SetObjectsAsImportant(true);
            m_requestCache[key] = std::move(response);
        }
    }
}

// Looks for a snapshot in any of the local formats. The staging file does not count, because it
// may remain from a write that did not get as far as its final rename.
bool ServerCache::LocalFilesExist() const
{
    for (const char* name : {SAVE_CACHE_SERIALIZED, SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP, GZ1, GZ2}) {
        if (Exists(PathOf(name))) {
            return true;
        }
    }
    return false;
}

// Gives the unpacked texts in the order they should be tried, without parsing them. One format is
// used per call: either numbered file rules out the other two, and the bzip file rules out the
// plain one. Files that cannot be read or unpacked are logged and left out, so the list may be
// empty.
std::vector<std::pair<std::string, std::string>> ServerCache::ReadLocalSnapshots()
{
    std::vector<std::pair<std::string, std::string>> texts;
    const auto readContainer = [this, &texts](const std::string& name) {
        const std::optional<std::vector<std::uint8_t>> bytes = Engine::Files::ReadAll(PathOf(name));
        std::string problem = "the file cannot be read";
        std::optional<std::string> text = bytes ? CacheFile::DecodeContainer(*bytes, &problem) : std::nullopt;
        if (text) {
            texts.emplace_back(name, std::move(*text));
        } else {
            Debugger::Log("Failed to load file: " + name, Systems::SERVER_CACHE);
            Debugger::Log("Failed to deserialize. Reason: " + problem, Systems::SERVER_CACHE);
        }
    };
    if (Exists(PathOf(GZ1)) || Exists(PathOf(GZ2))) {
        // A file number set aside in the preferences is taken once.
        const int chosen = Engine::Preferences::GetInt(FILE_TO_LOAD, -1);
        if (chosen != -1) {
            // The choice stays in the member after the preference is reset, so later reads in this
            // run use the same order.
            m_fileToLoad = chosen;
            Engine::Preferences::SetInt(FILE_TO_LOAD, -1);
        }
        // Any value other than 2 means file 1 first. The other file is 3 minus the first: 1 is
        // followed by 2, and 2 by 1.
        const int first = m_fileToLoad == 2 ? 2 : 1;
        for (const int number : {first, 3 - first}) {
            // The prefix plus the number has to spell the names in GZ1 and GZ2, since those are
            // what the writer produces.
            if (Exists(PathOf(std::string(SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP) + std::to_string(number)))) {
                readContainer(std::string(SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP) + std::to_string(number));
            }
        }
    } else if (Exists(PathOf(SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP))) {
        readContainer(SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP);
    } else if (Exists(PathOf(SAVE_CACHE_SERIALIZED))) {
        if (std::optional<std::string> text = Engine::Files::ReadText(PathOf(SAVE_CACHE_SERIALIZED))) {
            texts.emplace_back(SAVE_CACHE_SERIALIZED, std::move(*text));
        }
    }
    return texts;
}

// Works down a chain: local snapshots first, then the packaged one. The plain JSON cache is used
// when there is neither a local nor a packaged snapshot.
void ServerCache::LoadCache()
{
    const bool packaged = Engine::Resources::Find(SAVE_BAKED_CACHE_SERIALIZED_RESOURCES).has_value();
    if (!LocalFilesExist() && !packaged) {
        LoadCacheJSON();
        return;
    }
    // The newest local snapshot that decodes wins; an unreadable one never costs the one before it.
    for (const auto& [name, text] : ReadLocalSnapshots()) {
        std::string problem;
        if (const std::optional<Snapshot> snapshot = ParseSnapshot(text, &problem)) {
            Debugger::Log("LoadSuccess: " + name, Systems::SERVER_CACHE);
            ApplySnapshot(*snapshot);
            Debugger::Log("cache loaded successfully", Systems::SERVER_CACHE);
            return;
        }
        Debugger::Error("Failed to deserialize. Reason: " + problem);
    }
    // Reached when no local snapshot could be used. Deleting the files keeps the next start from
    // trying them again, and the packaged snapshot takes their place.
    if (LocalFilesExist()) {
        Debugger::Error("LoadCacheSerialized() Nuking cache and loading binary to recover");
        NukeLocalCache();
    }
    const std::optional<std::vector<std::uint8_t>> bytes =
        Engine::Resources::ReadBytes(SAVE_BAKED_CACHE_SERIALIZED_RESOURCES);
    if (!bytes) {
        Debugger::Log("Cache does not exist", Systems::SERVER_CACHE);
        return;
    }
    std::string problem;
    const std::optional<std::string> text = CacheFile::DecodeContainer(*bytes, &problem);
    // Parsing is skipped when unpacking failed, so the problem text still holds the reason of the
    // step that went wrong.
    const std::optional<Snapshot> snapshot = text ? ParseSnapshot(*text, &problem) : std::nullopt;
    if (!snapshot) {
        Debugger::Error("Failed to deserialize. Reason: " + problem);
        return;
    }
    ApplySnapshot(*snapshot);
    Debugger::Log("cache loaded successfully", Systems::SERVER_CACHE);
}

// Reads the uncompressed layout from disk or, failing that, from the packaged resources. Its keys
// differ from a snapshot's, and each object's "object_type" sits among its members instead of
// beside a "data" table. Text that does not decode to an object loads nothing.
void ServerCache::LoadCacheJSON()
{
    std::optional<std::string> text = Engine::Files::ReadText(PathOf(SAVE_FILE));
    if (!text) {
        text = Engine::Resources::ReadText(SAVE_BAKED_CACHE_JSON_RESOURCES, {".json"});
    }
    if (!text) {
        Debugger::Log("Backup cache not found", Systems::SERVER_CACHE);
        text = "";
    }
    if (text->empty()) {
        Debugger::Log("Cache does not exist.", Systems::SERVER_CACHE);
        return;
    }
    bool success = false;
    const Value decoded = JSON::JsonDecode(*text, success);
    const Table* table = success ? decoded.As<Table>() : nullptr;
    if (!table) {
        return;
    }
    if (const Table* objects = (*table)["cached_objects"].As<Table>()) {
        for (const auto& [id, value] : *objects) {
            const Table* entry = value.As<Table>();
            const std::string* type = entry ? (*entry)["object_type"].As<std::string>() : nullptr;
            std::unique_ptr<ServerObjectBase> object = type ? ServerObjectFactory::CreateInstance(*type) : nullptr;
            if (!object) {
                Debugger::Error("ServerObject has been setup incorrectly: " + id);
                continue;
            }
            object->ParseResponse(*entry, true);
            object->SetWriteToDisk();
            // An object already in memory wins over the one in the file, unlike in ApplySnapshot,
            // which replaces it.
            if (!m_cachedObjects.contains(id)) {
                m_cachedObjects[id] = std::make_shared<CacheItem>(
                    CacheItem{std::shared_ptr<ServerObjectBase>(std::move(object)), false, DeviceNow()});
            }
        }
    }
    if (const Table* queue = (*table)["cached_queue"].As<Table>(); queue && m_server) {
        for (const auto& [key, value] : *queue) {
            if (const Table* entry = value.As<Table>()) {
                Request request = Request::FromStored(*entry);
                // The stored offset belongs to the run that saved the request, so it is replaced
                // with the current one before the request is queued.
                request.utcOffset = ClockOffset();
                request.retryRequestFromDisk = true;
                m_server->QueueRequest(
                    std::move(request), "",
                    [](const Table&) { Debugger::Log("CachedRequestFailed", Systems::SERVER_CACHE); },
                    [](const std::shared_ptr<ResponseObjectHandler>&) {
                        Debugger::Log("CachedRequestSuccess", Systems::SERVER_CACHE);
                    },
                    nullptr, 0, -1);
            }
        }
    }
    if (const Table* requests = (*table)["cached_requests"].As<Table>()) {
        for (const auto& [key, value] : *requests) {
            if (const Table* entry = value.As<Table>()) {
                auto response = std::make_shared<ResponseObjectHandler>(this);
                response->LoadFromHashtable(*entry);
                response->SetWriteToDisk(true);
                response->SetObjectsAsImportant(true);
                m_requestCache[key] = std::move(response);
            }
        }
    }
    Debugger::Log("cache loaded", Systems::SERVER_CACHE);
}

// With frozen requests the cache is loaded as usual and the diffs are applied in the order given.
// Otherwise the diffs are not used: objects of the listed types are lifted out of the local
// snapshot, everything local is wiped, the cache is loaded afresh and the lifted objects are put
// back. Both ways end with a write on the calling thread.
void ServerCache::CleanAndLoadCache(const std::vector<std::string>& typesToKeep, const std::vector<std::string>& diffs)
{
    if (m_server && m_server->GetRequestsFrozen()) {
        Debugger::Log("CleanAndLoadCache() with frozen requests", Systems::SERVER_CACHE);
        LoadCache();
        for (const std::string& version : diffs) {
            LoadAndApplyDiff(version);
        }
        WriteOutSerializeCache(false);
        return;
    }
    Debugger::Log("CleanAndLoadCache()", Systems::SERVER_CACHE);
    std::vector<std::pair<std::string, std::shared_ptr<ServerObjectBase>>> kept;
    for (const auto& [name, text] : ReadLocalSnapshots()) {
        std::string problem;
        const std::optional<Snapshot> snapshot = ParseSnapshot(text, &problem);
        if (!snapshot) {
            Debugger::Log("Failed to deserialize. Reason: " + problem, Systems::SERVER_CACHE);
            continue;
        }
        for (const auto& [id, stored] : snapshot->objects) {
            std::shared_ptr<ServerObjectBase> object = MakeStoredObject(stored);
            // The type to compare is a field of documents, so an object of any other kind fails
            // the cast and is not kept.
            const auto* document = dynamic_cast<const ServerObjectDocument*>(object.get());
            if (document &&
                std::find(typesToKeep.begin(), typesToKeep.end(), document->objectType) != typesToKeep.end()) {
                Debugger::Log("CleanAndLoadCache() found object to keep: " + id, Systems::SERVER_CACHE);
                kept.emplace_back(id, std::move(object));
            }
        }
        break; // the newest readable snapshot is the one that counts
    }
    // The objects to keep must be out of the files by now, because this deletes them. LoadCache
    // then finds no local snapshot and turns to the packaged one or the JSON cache.
    NukeLocalCache();
    LoadCache();
    for (auto& [id, object] : kept) {
        Debugger::Log("SaveObjectsKeptFromCache() successfully kept object from cache: " + id, Systems::SERVER_CACHE);
        object->SetWriteToDisk();
        // A kept object replaces a freshly loaded one with the same ID, so the player's copy
        // outlives the packaged copy.
        m_cachedObjects[id] = std::make_shared<CacheItem>(CacheItem{std::move(object), false, DeviceNow()});
    }
    WriteOutSerializeCache(false);
}

// Applies one packaged diff over the loaded cache, so it has to run after LoadCache. A diff that
// is absent, empty or has no "cached_objects" table changes nothing.
void ServerCache::LoadAndApplyDiff(const std::string& version)
{
    Debugger::Log("LoadAndApplyDiff() try load and apply diff with filename: " + version, Systems::SERVER_CACHE);
    if (!Engine::Resources::IsValidPath("Configs/Diffs/" + version)) {
        return;
    }
    const std::optional<std::string> text = Engine::Resources::ReadText("Configs/Diffs/" + version);
    if (!text || text->empty()) {
        return;
    }
    bool success = false;
    const Value decoded = JSON::JsonDecode(*text, success);
    const Table* table = success ? decoded.As<Table>() : nullptr;
    const Table* objects = table ? (*table)["cached_objects"].As<Table>() : nullptr;
    if (!objects) {
        return;
    }
    for (const auto& [id, value] : *objects) {
        const Table* entry = value.As<Table>();
        if (id.empty() || !entry) {
            continue;
        }
        if (const std::shared_ptr<CacheItem> held = GetObject(id); held && held->objectData) {
            Debugger::Log("LoadAndApplyDiff() apply changes to existing object: " + id, Systems::SERVER_CACHE);
            // Parsed into the object already held, so everyone sharing it sees the change and its
            // entry keeps its time stamp and importance.
            held->objectData->ParseResponse(*entry, true);
            continue;
        }
        Debugger::Log("LoadAndApplyDiff() adding new object: " + id, Systems::SERVER_CACHE);
        // Only a new object needs "object_type" in the diff; a change to an existing one can do
        // without it.
        const std::string* type = (*entry)["object_type"].As<std::string>();
        std::unique_ptr<ServerObjectBase> object = type ? ServerObjectFactory::CreateInstance(*type) : nullptr;
        if (!object) {
            Debugger::Error("ServerObject has been setup incorrectly: " + id);
            continue;
        }
        object->ParseResponse(*entry, true);
        object->SetWriteToDisk();
        m_cachedObjects.try_emplace(id, std::make_shared<CacheItem>(CacheItem{
                                            std::shared_ptr<ServerObjectBase>(std::move(object)), false, DeviceNow()}));
    }
}

// Gathers everything the next run needs from the live maps and the server's queue, so it runs on
// the thread that owns them. The result is a set of plain tables that can be handed to another
// thread for encoding.
Table ServerCache::BuildSnapshot()
{
    Table replays;
    if (m_server) {
        int count = 0;
        for (const auto& [key, item] : m_server->GetRequestQueue()) {
            // A request is saved when it is marked for replay and has not finished, failed or been
            // cancelled.
            if (item->request.retryRequestFromDisk && item->status != QueueStatus::FINISHED &&
                item->status != QueueStatus::ERROR && item->status != QueueStatus::CANCELED) {
                // The keys, "saved_request_0", "saved_request_1" and so on, merely keep the
                // entries apart; loading ignores them.
                replays.Set("saved_request_" + std::to_string(count++), item->request.ToStored());
            }
        }
    }
    Table requests;
    int written = 0;
    for (const auto& [key, response] : m_requestCache) {
        if (response && response->ShouldWriteToDisk()) {
            response->PrepareForSerialize();
            response->StuffCache();
            requests.Set(key, response->ToStored());
            ++written;
        }
    }
    Debugger::Log("Found " + std::to_string(written) + "requests to write to disk", Systems::SERVER_CACHE);
    // One object on its way out. The ID and object pointers lead into m_cachedObjects, so that map
    // must not change until the objects table has been filled.
    struct Written {
        const std::string* id;
        ServerObjectBase* object;
        std::string type;
        Table members;
    };
    std::vector<Written> outgoing;
    for (const auto& [id, item] : m_cachedObjects) {
        if (!item || !item->objectData || !item->objectData->ShouldWriteToDisk()) {
            continue;
        }
        const Requests::ServerObjectBase& data = *item->objectData;
        std::optional<std::string> type = ServerObjectFactory::GetObjectType(typeid(data));
        // Without a registered type name the object could not be created again on loading, so it
        // is left out.
        if (!type) {
            continue;
        }
        Debugger::Log("Writing out cached object " + id, Systems::SERVER_CACHE);
        item->objectData->Populate();
        outgoing.push_back({&id, item->objectData.get(), std::move(*type), {}});
    }
    // Writing a populated object out reads only its members and the key tables, and logs nothing: the workers share
    // the objects while this thread waits for them, so the snapshot still holds the objects as they are now.
    const auto write = [&outgoing](std::size_t index) {
        // Each index fills its own slot and the list keeps its size meanwhile, so the workers need
        // no lock.
        outgoing[index].members = outgoing[index].object->GenerateHashTable(false);
    };
    // Eight objects go to the workers, seven are written here. Both ways run the same function and
    // give the same tables.
    if (outgoing.size() >= PARALLEL_WRITE_COUNT) {
        Engine::ThreadPool::Shared().ForEachIndex(outgoing.size(), write);
    } else {
        for (std::size_t index = 0; index < outgoing.size(); ++index) {
            write(index);
        }
    }
    Table objects;
    objects.Reserve(outgoing.size());
    // The tables are joined on this thread in list order, whichever worker finished first.
    for (Written& object : outgoing) {
        objects.Set(*object.id, CacheFile::StoredObject(object.type, std::move(object.members)));
    }
    // Set, not a braced list, which would copy every object once more.
    Table snapshot;
    snapshot.Set("cacheObjects", std::move(objects));
    snapshot.Set("cacheRequests", std::move(requests));
    snapshot.Set("localCache", std::move(replays));
    return snapshot;
}

// True means the snapshot was written before the call returned. A threaded write always gives
// false, because its outcome is not known yet, so false is a failure only when "threaded" is
// false.
bool ServerCache::WriteOutSerializeCache(bool threaded)
{
    Debugger::Log(std::string("WriteOutSerializeCache() - threaded: ") + (threaded ? "True" : "False"),
                  Systems::SERVER_CACHE);
    // The snapshot is taken now, from the live objects; only its text, compression and file leave the main thread.
    Table snapshot = BuildSnapshot();
    // Numbered as soon as the snapshot is taken, not when its write begins, so the numbers follow
    // the age of the data even when threads overtake each other.
    const std::uint64_t sequence = ++m_writesStarted;
    if (threaded) {
        // Finished writes are dropped here so the list does not grow with each save; the
        // destructor waits for those that remain.
        std::erase_if(m_threadedWrites, [](const auto& write) { return !write->KeepWaiting(); });
        auto result = std::make_shared<bool>(false);
        auto wait = std::make_shared<ZRCore::Utils::WaitForThreadedTask>(
            [this, snapshot = std::move(snapshot), sequence, result] {
                *result = ProcessFileCacheWrite(JSON::JsonEncode(snapshot).value_or(""), sequence);
            });
        m_threadedWrites.push_back(wait);
        ZRCore::Utils::CoroutineHelper* host = ZRCore::Utils::CoroutineHelper::Instance();
        if (host == nullptr) {
            return false; // no task host to report the outcome from: the write goes on all the same
        }
        // The lambda captures nothing and takes its values as parameters: a coroutine copies
        // parameters into its own frame, whereas captures would be gone with the temporary lambda
        // at the first suspension.
        host->Run(
            [](std::shared_ptr<ZRCore::Utils::WaitForThreadedTask> task, std::shared_ptr<bool> ok) -> Engine::Task {
                Engine::WaitAwaiter written = task->AsWait();
                co_await written;
                if (*ok) {
                    Debugger::Log("SaveSuccess!", Systems::SERVER_CACHE);
                }
            }(wait, result));
        return false;
    }
    if (ProcessFileCacheWrite(JSON::JsonEncode(snapshot).value_or(""), sequence)) {
        Debugger::Log("SaveSuccess!", Systems::SERVER_CACHE);
        return true;
    }
    ReportWriteFailure(WriteFailureLine(m_server));
    return false;
}

// Folds a burst of changes into one write: three calls within a frame start one task, which takes
// a single snapshot on the next frame. Without a task host the threaded write starts at once.
void ServerCache::WriteOutSerializeCacheSoon()
{
    if (m_writeSoon.IsRunning()) {
        return; // the snapshot to come is taken after this change
    }
    ZRCore::Utils::CoroutineHelper* host = ZRCore::Utils::CoroutineHelper::Instance();
    if (host == nullptr) {
        WriteOutSerializeCache(true);
        return;
    }
    // The cache is passed as a parameter so that it lives in the coroutine's frame. The task
    // handle is kept because the destructor has to stop a task that has not run yet.
    m_writeSoon = host->Run([](ServerCache* self) -> Engine::Task {
        Engine::WaitAwaiter next = Engine::NextFrame();
        co_await next;
        self->WriteOutSerializeCache(true);
    }(this));
}

// Takes the snapshot now and leaves encoding and writing to the shared background writer, so the
// caller does not wait and receives no result.
void ServerCache::WriteOutSerializeCacheBehind()
{
    Debugger::Log("WriteOutSerializeCache() - threaded: True", Systems::SERVER_CACHE);
    Table snapshot = BuildSnapshot();
    const std::uint64_t sequence = ++m_writesStarted;
    // Read now, on the main thread, for the report of a failure.
    std::string failure = WriteFailureLine(m_server);
    // Tells the destructor that the writer may hold a lambda pointing to this cache.
    m_handedToWriter = true;
    // A newer snapshot that comes while this one still waits holds all of it, and takes its place.
    Engine::Files::BackgroundWriter::Shared().Post(
        WRITER_KEY, [this, snapshot = std::move(snapshot), sequence, failure = std::move(failure)] {
            if (ProcessFileCacheWrite(JSON::JsonEncode(snapshot).value_or(""), sequence)) {
                Debugger::LogSync("SaveSuccess!", Systems::SERVER_CACHE);
            } else if (ZRCore::Utils::ActionsDispatcher* dispatcher = ZRCore::Utils::ActionsDispatcher::Instance()) {
                // The crash reporter is told on the main thread.
                dispatcher->RunOnMainThread([failure] { ReportWriteFailure(failure); });
            } else {
                Engine::Log::Error(failure);
            }
        });
}

// Writes the staging file, moves the first snapshot to second place, then gives the staging file
// the first name. The lock lets one write at a time through these steps, as all of them use the
// same three names.
bool ServerCache::ProcessFileCacheWrite(const std::string& snapshot, std::uint64_t sequence)
{
    const std::lock_guard lock(m_cacheWriteLock);
    Debugger::LogSync("ProcessFileCacheWrite()", Systems::SERVER_CACHE);
    // If write 5 gets the lock before write 4, write 4 then sees 4 < 5 and leaves the files alone.
    // That counts as success, since the newer snapshot covers it.
    if (sequence < m_lastWritten) {
        // Writes on threads of their own may come in any order; a newer snapshot is on disk already.
        return true;
    }
    // The new snapshot is complete and synced on disk before anything rotates, so a failed write leaves the two
    // snapshots there were.
    std::string problem;
    const std::vector<std::uint8_t> bytes = CacheFile::EncodeContainer(snapshot);
    if (!Engine::Files::WriteAtomically(PathOf(GZ_STAGING), bytes, &problem)) {
        Engine::Log::Error("Failed to serialize. Reason: " + problem);
        return false;
    }
    std::error_code error;
    // The very first write has nothing to rotate. Later the rename replaces the old second file,
    // so two snapshots at most are kept.
    if (Exists(PathOf(GZ1))) {
        std::filesystem::rename(PathOf(GZ1), PathOf(GZ2), error);
        if (error) {
            Engine::Log::Error("Failed to serialize. Reason: " + error.message());
            Remove(PathOf(GZ_STAGING));
            return false;
        }
    }
    std::filesystem::rename(PathOf(GZ_STAGING), PathOf(GZ1), error);
    if (error) {
        Engine::Log::Error("Failed to serialize. Reason: " + error.message());
        return false;
    }
    // Recorded after both renames have succeeded; a failed write must not make an older one still
    // waiting believe that newer data is on disk.
    m_lastWritten = sequence;
    Debugger::LogSync("ProcessFileCacheWrite() cache written successfully", Systems::SERVER_CACHE);
    return true;
}

// Empties memory as well as the local snapshot files, the staging file included. Objects that
// should survive must be held elsewhere beforehand, as CleanAndLoadCache does.
void ServerCache::NukeLocalCache()
{
    m_cachedObjects.clear();
    m_requestCache.clear();
    for (const char* name : {SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP, GZ1, GZ2, SAVE_CACHE_SERIALIZED, GZ_STAGING}) {
        Remove(PathOf(name));
    }
    Debugger::Log("local cache nuked...", Systems::SERVER_CACHE);
}

// Thins out memory and leaves the files alone. Objects stay when they are marked important or tied
// to a queue item; being marked for disk is not enough for an object, though it is for a response.
void ServerCache::Clear()
{
    std::map<std::string, std::shared_ptr<CacheItem>> keptObjects;
    std::vector<std::string> dependantKeys;
    for (const auto& [id, item] : m_cachedObjects) {
        const bool dependant = item && item->objectData && item->objectData->QueueItemDependancy();
        if (dependant) {
            // The response of the queue item an object depends on is kept along with the object,
            // so its cache key is noted for the second pass.
            dependantKeys.push_back(item->objectData->QueueItemDependancy()->cacheKey);
        }
        if (item && (dependant || item->isImportant)) {
            keptObjects[id] = item;
        }
    }
    std::map<std::string, std::shared_ptr<ResponseObjectHandler>> keptRequests;
    for (const auto& [key, response] : m_requestCache) {
        if (response && (response->IsImportant() || response->ShouldWriteToDisk() ||
                         std::find(dependantKeys.begin(), dependantKeys.end(), key) != dependantKeys.end())) {
            keptRequests[key] = response;
        }
    }
    // The maps are replaced after both passes, since the loops above still read the old ones.
    m_cachedObjects = std::move(keptObjects);
    m_requestCache = std::move(keptRequests);
}

} // namespace ZRServer::Server
