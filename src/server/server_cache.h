#pragma once

#include "core/json/value.h"
#include "engine/tasks/task.h"
#include "server/records.h"
#include "server/response_object_handler.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ZRCore::Utils {
class WaitForThreadedTask;
} // namespace ZRCore::Utils

namespace ZRServer::Server {

class Server;

/// What the back end has sent: typed objects by id and decoded answers by queue key. It persists itself as one
/// compressed snapshot in the data folder, keeping the previous snapshot as a fallback, starts from the snapshot
/// packaged with the game, keeps chosen object types across app versions and carries replayed requests over a
/// restart.
class ServerCache {
public:
    static constexpr const char* SAVE_FILE = "morva_cache.txt";
    static constexpr const char* SAVE_CACHE_SERIALIZED = "morva_cache.dat";
    static constexpr const char* SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP = "morva_cache.dat.bz";
    static constexpr const char* SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP = "morva_cache.dat.gz";
    static constexpr const char* SAVE_BAKED_CACHE_SERIALIZED_RESOURCES = "Configs/morva_cache_serialized";
    static constexpr const char* SAVE_BAKED_CACHE_JSON_RESOURCES = "Configs/morva_cache";
    static constexpr const char* FILE_TO_LOAD = "FILE_TO_LOAD";

    /// `server` gives the clock offset and the queue; none in a cache that stands alone.
    explicit ServerCache(Server* server, std::filesystem::path folder);
    /// Waits for the writes still running on threads of their own, or waiting for the background writer.
    ~ServerCache();
    ServerCache(const ServerCache&) = delete;
    ServerCache& operator=(const ServerCache&) = delete;

    std::shared_ptr<CacheItem> GetObject(const std::string& id) const;
    std::shared_ptr<CacheItem> SetObject(const std::string& id, std::shared_ptr<Requests::ServerObjectBase> object);
    void SetCacheItem(const std::string& id, const std::shared_ptr<CacheItem>& item);
    void RemoveObject(const std::string& id);
    void SetCacheItemImportant(const std::string& id, bool flag);
    std::shared_ptr<CacheItem> GetObjectWithinTimeout(const std::string& id, std::int64_t maximumAge) const;
    void AddRequest(const std::string& key, std::shared_ptr<ResponseObjectHandler> response);
    std::shared_ptr<ResponseObjectHandler> GetRequest(const std::string& key) const;

    std::shared_ptr<ResponseObjectHandler> CreateObjectHandler(ZRCore::Json::Table resources, const QueueItem& item);
    std::shared_ptr<ResponseObjectHandler> GetCachedObjectHandler(const QueueItem& item);
    std::vector<std::shared_ptr<Requests::ServerObjectBase>> SearchCache(const CacheSearchCriteria& criteria) const;
    /// A new object of the class made on the device: temporary until the back end confirms it, and cached under an id
    /// of its own.
    template <class T>
    std::shared_ptr<T> CreateServerObject()
    {
        auto object = std::make_shared<T>();
        AddCreatedObject(object);
        return object;
    }
    /// Logs the ids of the items that survive trimming.
    void PrintImportantItems() const;

    void LoadCache();
    void CleanAndLoadCache(const std::vector<std::string>& typesToKeep, const std::vector<std::string>& diffs);
    void LoadAndApplyDiff(const std::string& version);
    /// Builds the snapshot and writes it; inline unless threaded. True when an inline write succeeded.
    bool WriteOutSerializeCache(bool threaded);
    /// Builds the snapshot now and hands its text, compression and file to the background writer, so that the frame
    /// pays for none of them. It lands before any save handed to that writer later, the journal's among them; a
    /// failure is reported as an inline one is.
    void WriteOutSerializeCacheBehind();
    /// Writes as a threaded write does, but from the next frame's snapshot: the frame that asks pays nothing, and
    /// every ask until then is taken by that one snapshot, which holds all their changes.
    void WriteOutSerializeCacheSoon();
    void NukeLocalCache();
    void Clear();

    const std::map<std::string, std::shared_ptr<CacheItem>>& CachedObjects() const { return m_cachedObjects; }
    std::size_t RequestCount() const { return m_requestCache.size(); }
    Server* GetServer() const { return m_server; }
    const std::filesystem::path& Folder() const { return m_folder; }

    /// Device epoch ms plus the server clock offset.
    std::int64_t ServerNow() const;

private:
    struct Snapshot {
        ZRCore::Json::Table objects;
        ZRCore::Json::Table requests;
        ZRCore::Json::Table replays;
    };

    std::int64_t ClockOffset() const;
    void AddCreatedObject(const std::shared_ptr<Requests::ServerObjectBase>& object);
    std::filesystem::path PathOf(const std::string& name) const { return m_folder / name; }
    bool LocalFilesExist() const;
    /// The local snapshot texts to try, newest first, with their names.
    std::vector<std::pair<std::string, std::string>> ReadLocalSnapshots();
    static std::optional<Snapshot> ParseSnapshot(const std::string& text, std::string* problem);
    /// Takes a decoded snapshot in; false when it is not one.
    void ApplySnapshot(const Snapshot& snapshot);
    std::shared_ptr<Requests::ServerObjectBase> MakeStoredObject(const ZRCore::Json::Value& stored) const;
    void LoadCacheJSON();
    /// Writes the snapshot numbered `sequence` unless a later one is on disk already.
    bool ProcessFileCacheWrite(const std::string& snapshot, std::uint64_t sequence);
    ZRCore::Json::Table BuildSnapshot();
    bool CheckForCachedObjects(const QueueItem& item, std::shared_ptr<ResponseObjectHandler>& found);

    Server* m_server;
    std::filesystem::path m_folder;
    std::map<std::string, std::shared_ptr<CacheItem>> m_cachedObjects;
    std::map<std::string, std::shared_ptr<ResponseObjectHandler>> m_requestCache;
    std::mutex m_cacheWriteLock;
    std::uint64_t m_writesStarted = 0;
    std::uint64_t m_lastWritten = 0; // under m_cacheWriteLock
    std::vector<std::shared_ptr<ZRCore::Utils::WaitForThreadedTask>> m_threadedWrites;
    bool m_handedToWriter = false;
    Engine::TaskHandle m_writeSoon;
    std::int32_t m_fileToLoad = 1;
};

} // namespace ZRServer::Server
