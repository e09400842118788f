#pragma once

#include "core/json/value.h"
#include "core/server_object/server_object_base.h"
#include "server/records.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRServer::Server {

class ServerCache;

/// One object in the back-end cache, with its importance and the device time it was stored.
struct CacheItem {
    std::shared_ptr<Requests::ServerObjectBase> objectData;
    bool isImportant = false;
    std::int64_t createdTime = 0;
};

/// Ids kept in insertion order, each once.
class OrderedIdSet {
public:
    bool Add(const std::string& id);
    bool Contains(const std::string& id) const;
    bool Remove(const std::string& id);
    std::size_t Size() const { return m_ids.size(); }
    const std::vector<std::string>& Ids() const { return m_ids; }
    void Clear() { m_ids.clear(); }

private:
    std::vector<std::string> m_ids;
};

/// One decoded answer of the back end: the ids of its hits in order and of its helper objects, its creation key and
/// time. The objects live in the back-end cache; the answer keeps the cache item of each object it made or collected,
/// so it still answers when the cache has dropped one. Also the record of a cached answer.
class ResponseObjectHandler {
public:
    explicit ResponseObjectHandler(ServerCache* cache);
    /// From the resources table of a fresh answer.
    ResponseObjectHandler(ZRCore::Json::Table resources, ServerCache* cache);
    /// From objects already cached, created now or at the given time.
    ResponseObjectHandler(const std::vector<std::shared_ptr<Requests::ServerObjectBase>>& hits,
                          const std::vector<std::shared_ptr<Requests::ServerObjectBase>>& helpers, ServerCache* cache,
                          std::optional<std::int64_t> creationTime = std::nullopt);

    static inline const std::vector<std::string> s_mandatoryServerProperties{"hits", "order"};
    static inline const std::vector<std::string> s_standardServerProperties{"hits", "order", "helper_objects",
                                                                            "creation_key", "extra_data"};

    int GetNumHits() const { return static_cast<int>(m_order.size()); }
    int GetNumHitIDs() const { return static_cast<int>(m_hitObjectIDs.Size()); }
    const std::vector<std::optional<std::string>>& GetOrder() const { return m_order; }
    std::optional<std::string> GetObjectId() const;
    const std::optional<std::string>& GetCreationKey() const { return m_creationKey; }
    std::int64_t GetCreationTime() const { return m_creationTime; }
    const std::vector<std::string>& GetHitIds() const { return m_hitObjectIDs.Ids(); }
    const std::vector<std::string>& GetHelperIds() const { return m_helperObjectIDs.Ids(); }

    std::shared_ptr<Requests::ServerObjectBase> GetHit(const std::string& id) const;
    std::shared_ptr<Requests::ServerObjectBase> GetHelperObject(const std::string& id) const;
    std::shared_ptr<Requests::ServerObjectBase> GetCacheFallbackObject(const std::string& id) const;
    std::shared_ptr<Requests::ServerObjectBase> GetHitFromIndex(int index) const;

    template <class T>
    std::shared_ptr<T> GetHit(const std::string& id) const
    {
        return std::dynamic_pointer_cast<T>(GetHit(id));
    }
    template <class T>
    std::shared_ptr<T> GetHitFromIndex(int index) const
    {
        return std::dynamic_pointer_cast<T>(GetHitFromIndex(index));
    }
    template <class T>
    std::shared_ptr<T> GetHelperObject(const std::string& id) const
    {
        return std::dynamic_pointer_cast<T>(GetHelperObject(id));
    }
    /// The first helper object of the class or a subclass.
    template <class T>
    std::shared_ptr<T> GetHelperObject() const
    {
        for (const std::string& id : LiveHelperIds()) {
            if (std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(GetHelperObject(id))) {
                return object;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetHelperObjects() const
    {
        std::vector<std::shared_ptr<T>> objects;
        for (const std::string& id : LiveHelperIds()) {
            if (std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(GetHelperObject(id))) {
                objects.push_back(std::move(object));
            }
        }
        return objects;
    }
    /// Helper objects of exactly the class, by id.
    template <class T>
    std::map<std::string, std::shared_ptr<T>> GetHelperObjectsDictionary() const
    {
        std::map<std::string, std::shared_ptr<T>> objects;
        for (const std::string& id : LiveHelperIds()) {
            std::shared_ptr<Requests::ServerObjectBase> object = GetHelperObject(id);
            if (!object) {
                continue;
            }
            const Requests::ServerObjectBase& base = *object;
            if (typeid(base) == typeid(T)) {
                objects[id] = std::static_pointer_cast<T>(object);
            }
        }
        return objects;
    }

    void ParseResponseData(ZRCore::Json::Table resources);
    /// Adds cached objects that match the criteria before the answer's own hits.
    void SearchCache(const std::optional<CacheSearchCriteria>& hitCriteria,
                     const std::optional<std::vector<CacheSearchCriteria>>& helperCriteria);
    void CheckForRemovedObjects();
    void RemoveDeletedHits();

    void SetWriteToDisk(bool flag);
    bool ShouldWriteToDisk() const { return m_writeToDisk; }
    void SetImportant(bool flag);
    bool IsImportant() const { return m_important; }
    void SetObjectsAsImportant(bool flag);

    const std::string& DeletedDependantObjectID() const { return m_deletedDependantObjectID; }
    void SetDeletedDependantObjectID(std::string id) { m_deletedDependantObjectID = std::move(id); }

    void PrepareForSerialize();
    void StuffCache();
    /// The stored form for the cache file.
    ZRCore::Json::Table ToStored() const;
    static std::shared_ptr<ResponseObjectHandler> FromStored(const ZRCore::Json::Table& stored, ServerCache* cache);
    void HandlePostDeserialize(ServerCache* cache);
    void UpdateFromCacheFallback();
    ZRCore::Json::Table GenerateHashTable();
    void LoadFromHashtable(const ZRCore::Json::Table& table);
    std::string ToString() const;

private:
    static void FixNonStandardObject(ZRCore::Json::Table& resources);
    void ParseHits(ZRCore::Json::Table& resources);
    void ParseHelperObjects(ZRCore::Json::Table& resources);
    void ParseExtraData(const ZRCore::Json::Table& resources);
    void BuildFromCache(const std::vector<std::shared_ptr<Requests::ServerObjectBase>>& hits,
                        const std::vector<std::shared_ptr<Requests::ServerObjectBase>>& helpers);
    std::shared_ptr<CacheItem> LiveItem(const std::string& id) const;
    std::shared_ptr<Requests::ServerObjectBase> Lookup(const std::string& id) const;
    /// Helper ids whose object the live cache holds.
    std::vector<std::string> LiveHelperIds() const;

    std::int64_t m_creationTime = 0;
    std::optional<std::string> m_creationKey;
    std::vector<std::optional<std::string>> m_order;
    std::vector<std::string> m_serializableHitObjectIDs;
    std::vector<std::string> m_serializableHelperObjectIDs;
    OrderedIdSet m_hitObjectIDs;
    OrderedIdSet m_helperObjectIDs;
    ServerCache* m_cache = nullptr;
    std::string m_deletedDependantObjectID;
    bool m_writeToDisk = false;
    bool m_important = false;
    std::map<std::string, std::shared_ptr<CacheItem>> m_cacheFallback;
};

} // namespace ZRServer::Server
