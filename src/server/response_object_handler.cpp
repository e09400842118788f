/*
 * Turns a fresh back-end answer, a set of cached objects or a stored record into ordered hits and
 * helper objects, and answers lookups on them. m_order holds the positions, including empty and
 * repeated ones, while two id sets decide whether an id counts as a hit or a helper. Lookups try
 * the live cache first and then the item kept in m_cacheFallback, which hits and helpers share.
 * Parsing reshapes unusual answers first, then reads hits, helpers and extra data in that order.
 * To store an answer, PrepareForSerialize must fill the id lists before ToStored reads them;
 * FromStored fills the same lists and lets HandlePostDeserialize rebuild the sets.
 */
#include "server/response_object_handler.h"

#include "core/logging/debugger.h"
#include "core/server_object/server_object_registry.h"
#include "server/server_cache.h"
#include "server/server_events.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace ZRServer::Server {

using Requests::ServerObjectBase;
using Requests::ServerObjectDocument;
using ZRCore::Debugging::Debugger;
using ZRCore::Json::List;
using ZRCore::Json::Table;
using ZRCore::Json::Value;

bool OrderedIdSet::Add(const std::string& id)
{
    // Membership is a linear scan, so the cost grows with the set. Adding a, b, a returns true,
    // true, false and leaves a, b.
    if (Contains(id)) {
        return false;
    }
    m_ids.push_back(id);
    return true;
}

bool OrderedIdSet::Contains(const std::string& id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

bool OrderedIdSet::Remove(const std::string& id)
{
    const auto found = std::find(m_ids.begin(), m_ids.end(), id);
    if (found == m_ids.end()) {
        return false;
    }
    // Erasing from the vector shifts the later ids down, which keeps the insertion order of the
    // rest.
    m_ids.erase(found);
    return true;
}

ResponseObjectHandler::ResponseObjectHandler(ServerCache* cache) : m_cache(cache) {}

ResponseObjectHandler::ResponseObjectHandler(Table resources, ServerCache* cache) : m_cache(cache)
{
    // The time comes from the cache's server clock, so without a cache it is 0.
    m_creationTime = cache ? cache->ServerNow() : 0;
    ParseResponseData(std::move(resources));
}

ResponseObjectHandler::ResponseObjectHandler(const std::vector<std::shared_ptr<ServerObjectBase>>& hits,
                                             const std::vector<std::shared_ptr<ServerObjectBase>>& helpers,
                                             ServerCache* cache, std::optional<std::int64_t> creationTime)
    : m_cache(cache)
{
    // The optional itself is tested, not the number in it, so an explicit time of 0 is kept and
    // not replaced by the current time.
    m_creationTime = creationTime ? *creationTime : (cache ? cache->ServerNow() : 0);
    BuildFromCache(hits, helpers);
}

std::optional<std::string> ResponseObjectHandler::GetObjectId() const
{
    // Empty both when there are no positions and when the first position holds no id.
    return m_order.empty() ? std::nullopt : m_order.front();
}

std::shared_ptr<CacheItem> ResponseObjectHandler::LiveItem(const std::string& id) const
{
    // Null means "not in the live cache", and having no cache at all gives the same result, so
    // callers need no separate test for it.
    return m_cache ? m_cache->GetObject(id) : nullptr;
}

std::shared_ptr<ServerObjectBase> ResponseObjectHandler::Lookup(const std::string& id) const
{
    // The live item wins, so a newer object cached under this id is returned in place of the one
    // this answer was made with. The kept item is used only when the cache has nothing for the id.
    std::shared_ptr<CacheItem> item = LiveItem(id);
    if (!item) {
        const auto fallback = m_cacheFallback.find(id);
        item = fallback != m_cacheFallback.end() ? fallback->second : nullptr;
    }
    // Both levels need the test: the fallback map can hold a null item for an id that wasn't
    // cached when it was recorded, and an item can lack its object.
    if (!item || !item->objectData) {
        return nullptr;
    }
    // Runs on every successful lookup, before the object is handed out. GetCacheFallbackObject
    // skips this step.
    item->objectData->Populate();
    return item->objectData;
}

std::shared_ptr<ServerObjectBase> ResponseObjectHandler::GetHit(const std::string& id) const
{
    // The set is asked first, so an id known only as a helper gives null here even though its
    // object could be found. GetHelperObject applies the same rule the other way round.
    return m_hitObjectIDs.Contains(id) ? Lookup(id) : nullptr;
}

std::shared_ptr<ServerObjectBase> ResponseObjectHandler::GetHelperObject(const std::string& id) const
{
    return m_helperObjectIDs.Contains(id) ? Lookup(id) : nullptr;
}

std::shared_ptr<ServerObjectBase> ResponseObjectHandler::GetCacheFallbackObject(const std::string& id) const
{
    // Reads only the kept item and ignores the live cache. CheckForRemovedObjects relies on this
    // to inspect an object the cache has already dropped.
    const auto found = m_cacheFallback.find(id);
    return found != m_cacheFallback.end() && found->second ? found->second->objectData : nullptr;
}

std::shared_ptr<ServerObjectBase> ResponseObjectHandler::GetHitFromIndex(int index) const
{
    // Valid indexes run from 0 to one less than the length of m_order, and a position without an
    // id gives null as well.
    if (index < 0 || index >= static_cast<int>(m_order.size()) || !m_order[static_cast<std::size_t>(index)]) {
        return nullptr;
    }
    // Can still be null for a valid index, because ParseHits records a position even when no
    // object could be made for it.
    return GetHit(*m_order[static_cast<std::size_t>(index)]);
}

std::vector<std::string> ResponseObjectHandler::LiveHelperIds() const
{
    std::vector<std::string> ids;
    for (const std::string& id : m_helperObjectIDs.Ids()) {
        // Helpers that survive only in the fallback map are left out, so the searches by type in
        // the header don't see them, while GetHelperObject with an id does. Without a cache the
        // list is empty.
        if (LiveItem(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

void ResponseObjectHandler::ParseResponseData(Table resources)
{
    // A table with just hits, order and helper_objects passes as it is. Adding creation_key makes
    // four entries, so it goes through the fix-up, which leaves entries with standard names where
    // they are.
    const bool standard = resources.Size() <= 3 && resources.Contains("hits") && resources.Contains("order");
    if (!standard) {
        FixNonStandardObject(resources);
    }
    const Value& key = resources["creation_key"];
    m_creationKey = key.IsString() ? std::optional<std::string>(*key.As<std::string>()) : std::nullopt;
    // Hits come before helpers because both write to the same fallback map: a helper whose key
    // equals a hit's id replaces the item kept for that hit.
    ParseHits(resources);
    ParseHelperObjects(resources);
    ParseExtraData(resources);
}

void ResponseObjectHandler::FixNonStandardObject(Table& resources)
{
    // The missing containers are created first because the steps below move entries into them.
    if (!resources.Contains("hits")) {
        resources.Set("hits", Table());
    }
    if (!resources.Contains("order")) {
        resources.Set("order", List());
    }
    if (!resources.Contains("helper_objects")) {
        resources.Set("helper_objects", Table());
    }
    // Handles an answer that is a single object named by object_id. For example, object_id "p1"
    // beside an entry "p1" ends up as a hits table holding p1 and an order list holding "p1".
    if (const Value* idValue = resources.Find("object_id"); idValue && idValue->IsString()) {
        const std::string id = *idValue->As<std::string>();
        Value object = resources[id];
        if (Table* hits = resources["hits"].As<Table>()) {
            hits->Set(id, std::move(object));
        }
        if (List* order = resources["order"].As<List>()) {
            order->push_back(id);
        }
        // The entry must go once it is a hit, or the loop below would file the same object as a
        // helper too.
        resources.Remove(id);
    }
    // The names are gathered first and moved afterwards, so the table isn't changed while it is
    // being walked.
    std::vector<std::string> others;
    for (const auto& [name, value] : resources) {
        if (std::find(s_standardServerProperties.begin(), s_standardServerProperties.end(), name) ==
            s_standardServerProperties.end()) {
            others.push_back(name);
        }
    }
    // Everything with a non-standard name becomes a helper. That includes object_id itself, which
    // is text and not a table, so ParseHelperObjects warns about it and passes over it.
    for (const std::string& name : others) {
        if (Table* helpers = resources["helper_objects"].As<Table>()) {
            helpers->Set(name, std::move(resources[name]));
        }
        resources.Remove(name);
    }
}

void ResponseObjectHandler::ParseHits(Table& resources)
{
    Table empty;
    Table* hits = resources["hits"].As<Table>();
    // A missing or wrongly typed hits entry becomes an empty local table, so the code below can
    // use the pointer without testing it.
    hits = hits ? hits : &empty;
    std::vector<std::optional<std::string>> order;
    const Value& orderValue = resources["order"];
    // With a null order, the hits table's own sequence decides the positions. An order that is
    // neither null nor a list leaves no positions, so no hits are made.
    if (orderValue.IsNull()) {
        for (const auto& [id, value] : *hits) {
            order.emplace_back(id);
        }
    } else if (const List* list = orderValue.As<List>()) {
        for (const Value& entry : *list) {
            // An entry that isn't text keeps its place as an empty position, so indexes still
            // match the list the back end sent.
            order.push_back(entry.IsString() ? std::optional<std::string>(*entry.As<std::string>()) : std::nullopt);
        }
    }
    // Stored before any object is made, so it may name ids that yield none. GetNumHits counts
    // these positions, while GetNumHitIDs counts the distinct ids that did get an object. The
    // local copy must stay unchanged from here on, because the views in the counting map point
    // into its strings.
    m_order = order;
    // Each hit's table moves into its object, but for an id listed again later, whose object is made once more.
    std::unordered_map<std::string_view, int> remaining;
    for (const std::optional<std::string>& id : order) {
        if (id) {
            ++remaining[*id];
        }
    }
    for (const std::optional<std::string>& id : order) {
        if (!id) {
            continue;
        }
        // For the order a, b, a the counts start at a 2 and b 1. The first a drops to 1, so its
        // table is copied; b and the second a drop to 0, so theirs are moved. Moving at the first
        // a would leave the second one an emptied table.
        const bool last = --remaining[*id] == 0;
        Value* hitValue = hits->Find(*id);
        Table* hit = hitValue ? hitValue->As<Table>() : nullptr;
        if (!hit) {
            continue;
        }
        const Value& type = (*hit)["object_type"];
        std::unique_ptr<ServerObjectBase> created =
            type.IsString() ? ServerObjectFactory::CreateInstance(*type.As<std::string>()) : nullptr;
        // A hit with no text type, or one the factory can't create, is skipped without a log
        // entry. Its position stays in m_order, but its id doesn't join the hit ids.
        if (!created) {
            continue;
        }
        std::shared_ptr<ServerObjectBase> object(std::move(created));
        object->ParseResponse(last ? std::move(*hit) : *hit, true);
        m_hitObjectIDs.Add(*id);
        // Without a cache the answer makes an item of its own, unimportant and with time 0, so
        // lookups still work through the fallback map.
        std::shared_ptr<CacheItem> item =
            m_cache ? m_cache->SetObject(*id, object) : std::make_shared<CacheItem>(CacheItem{object, false, 0});
        // True for an id that already has a kept item, such as one listed twice. It is only
        // logged; the newer item then takes the place of the older.
        if (m_cacheFallback.contains(*id)) {
            Debugger::Error("key = " + *id);
        }
        m_cacheFallback[*id] = std::move(item);
    }
}

void ResponseObjectHandler::ParseHelperObjects(Table& resources)
{
    Table* helpers = resources["helper_objects"].As<Table>();
    if (!helpers) {
        return;
    }
    for (auto& [key, value] : *helpers) {
        Table* table = value.As<Table>();
        // Plain values do turn up here, because the fix-up files every non-standard entry as a
        // helper whatever its type.
        if (!table) {
            Debugger::Warning("unexpected object: " + key + ", of type: " +
                              (value.IsNull() ? std::string("null") : std::string(KindName(value.GetKind()))) +
                              " in helper_objects.");
            continue;
        }
        // The settings entry is given its type and id here. This must happen before the type is
        // read below, since the factory picks the class from it.
        if (key == "settings") {
            table->Set("object_type", "game");
            table->Set("object_id", "settings");
        }
        const Value& type = (*table)["object_type"];
        // A missing type becomes the text "null", which goes to the factory like any other name
        // and also shows up in the error message.
        const std::string typeName = type.IsString() ? *type.As<std::string>() : std::string("null");
        std::unique_ptr<ServerObjectBase> created = ServerObjectFactory::CreateInstance(typeName);
        if (!created) {
            Debugger::Error("Failed to instantiate server object of type " + typeName +
                            ". Missing call to ServerObjectFactory.RegisterType?");
            continue;
        }
        std::shared_ptr<ServerObjectBase> object(std::move(created));
        // The table can be moved without the counting ParseHits needs, because each key is visited
        // once.
        object->ParseResponse(std::move(*table), true);
        // The helper is registered under its key in the table, not under an id read from the
        // object.
        m_helperObjectIDs.Add(key);
        m_cacheFallback[key] =
            m_cache ? m_cache->SetObject(key, object) : std::make_shared<CacheItem>(CacheItem{object, false, 0});
    }
}

void ResponseObjectHandler::ParseExtraData(const Table& resources)
{
    // Without an extra_data table no event is sent and the creation key stays as it was.
    const Table* extra = resources["extra_data"].As<Table>();
    if (!extra) {
        return;
    }
    // This runs after the top-level key was read, so a creation_key in here wins. One that is
    // present but not text clears the earlier key, while a missing one leaves it alone.
    if (const Value* key = extra->Find("creation_key")) {
        m_creationKey = key->IsString() ? std::optional<std::string>(*key->As<std::string>()) : std::nullopt;
    }
    Events::ServerEvents::SendExtraDataEvent(*extra);
}

void ResponseObjectHandler::BuildFromCache(const std::vector<std::shared_ptr<ServerObjectBase>>& hits,
                                           const std::vector<std::shared_ptr<ServerObjectBase>>& helpers)
{
    for (const std::shared_ptr<ServerObjectBase>& hit : hits) {
        const std::optional<std::string> id = hit ? hit->GetObjectID() : std::nullopt;
        // A null hit, or one without an id, still takes a position, so indexes match the list
        // passed in.
        m_order.push_back(id);
        if (id) {
            m_hitObjectIDs.Add(*id);
            // What is kept is the cache's item for the id, not the object passed in. The objects
            // therefore have to be cached already, or a null item is recorded here.
            m_cacheFallback[*id] = LiveItem(*id);
        }
    }
    for (const std::shared_ptr<ServerObjectBase>& helper : helpers) {
        // Helpers have no positions, so one without an id is simply dropped.
        if (const std::optional<std::string> id = helper ? helper->GetObjectID() : std::nullopt) {
            m_helperObjectIDs.Add(*id);
            m_cacheFallback[*id] = LiveItem(*id);
        }
    }
}

void ResponseObjectHandler::SearchCache(const std::optional<CacheSearchCriteria>& hitCriteria,
                                        const std::optional<std::vector<CacheSearchCriteria>>& helperCriteria)
{
    // Without hit criteria nothing is searched, and the helper criteria are ignored too.
    if (!hitCriteria || !m_cache) {
        return;
    }
    std::vector<std::shared_ptr<ServerObjectBase>> found = m_cache->SearchCache(*hitCriteria);
    // The matches are reversed and then placed in front of the existing order: matches x, y with
    // an order of a give y, x, a.
    std::reverse(found.begin(), found.end());
    std::vector<std::optional<std::string>> added;
    for (const std::shared_ptr<ServerObjectBase>& object : found) {
        const std::optional<std::string> id = object->GetObjectID();
        // An id that is already a hit keeps its present place. Matches join the set inside this
        // loop, so a repeat within the same search is skipped as well.
        if (!id || m_hitObjectIDs.Contains(*id)) {
            continue;
        }
        if (std::shared_ptr<CacheItem> item = LiveItem(*id)) {
            added.emplace_back(*id);
            m_hitObjectIDs.Add(*id);
            m_cacheFallback[*id] = std::move(item);
        }
    }
    // The old positions follow the new ones, empty and repeated entries included.
    added.insert(added.end(), m_order.begin(), m_order.end());
    m_order = std::move(added);
    if (helperCriteria) {
        for (const CacheSearchCriteria& criteria : *helperCriteria) {
            for (const std::shared_ptr<ServerObjectBase>& object : m_cache->SearchCache(criteria)) {
                if (const std::optional<std::string> id = object->GetObjectID()) {
                    // The set ignores an id it already has, but the kept item is refreshed from
                    // the live cache either way.
                    m_helperObjectIDs.Add(*id);
                    m_cacheFallback[*id] = LiveItem(*id);
                }
            }
        }
    }
    // Runs last so that it checks the merged order, new matches and old positions alike.
    CheckForRemovedObjects();
}

void ResponseObjectHandler::CheckForRemovedObjects()
{
    std::vector<std::optional<std::string>> kept;
    for (const std::optional<std::string>& id : m_order) {
        const std::shared_ptr<ServerObjectBase> fallback = id ? GetCacheFallbackObject(*id) : nullptr;
        const auto* document = dynamic_cast<const ServerObjectDocument*>(fallback.get());
        // An entry is left out only if its kept object is a document marked temporary and the live
        // cache no longer has it. Empty positions, unknown objects and other classes stay. An
        // empty id gives a null fallback, so the id is dereferenced only when it has a value.
        if (!fallback || !document || !document->isTempObject || LiveItem(*id)) {
            kept.push_back(id);
        }
    }
    if (kept.size() != m_hitObjectIDs.Size()) {
        m_order = std::move(kept);
    }
}

void ResponseObjectHandler::RemoveDeletedHits()
{
    // Walks from the end so that an erase shifts only positions already visited. With three
    // entries i takes 2, 1, 0; with none, the test fails before the body runs.
    for (std::size_t i = m_order.size(); i-- > 0;) {
        if (!m_order[i]) {
            continue;
        }
        const auto document = std::dynamic_pointer_cast<ServerObjectDocument>(GetHit(*m_order[i]));
        // Only a document that can be found and has a non-zero deletion time is taken out, from
        // both the id set and the order. A hit whose object can't be found stays.
        if (document && document->deletedOn != 0) {
            m_hitObjectIDs.Remove(*m_order[i]);
            m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void ResponseObjectHandler::SetWriteToDisk(bool flag)
{
    m_writeToDisk = flag;
    // Asking for the answer to be written to disk also marks its cached objects with the same
    // flag. SetImportant sets the same marks, so for the objects the later of the two calls
    // decides, while this answer's two flags stay separate.
    SetObjectsAsImportant(flag);
}

void ResponseObjectHandler::SetImportant(bool flag)
{
    m_important = flag;
    SetObjectsAsImportant(flag);
}

void ResponseObjectHandler::SetObjectsAsImportant(bool flag)
{
    // Without a cache only the flags on this answer change, as the marks are set through the
    // cache.
    if (!m_cache) {
        return;
    }
    for (const std::string& id : m_hitObjectIDs.Ids()) {
        m_cache->SetCacheItemImportant(id, flag);
    }
    for (const std::string& id : m_helperObjectIDs.Ids()) {
        m_cache->SetCacheItemImportant(id, flag);
    }
}

void ResponseObjectHandler::PrepareForSerialize()
{
    // ToStored reads these copies and not the sets, so ids added after this point are missing from
    // the stored form until this runs again.
    m_serializableHitObjectIDs = m_hitObjectIDs.Ids();
    m_serializableHelperObjectIDs = m_helperObjectIDs.Ids();
    for (const std::vector<std::string>* ids : {&m_serializableHitObjectIDs, &m_serializableHelperObjectIDs}) {
        for (const std::string& id : *ids) {
            // Only objects in the live cache are marked for writing. One left only in the fallback
            // map isn't; StuffCache covers that case.
            if (std::shared_ptr<CacheItem> item = LiveItem(id); item && item->objectData) {
                item->objectData->SetWriteToDisk();
            }
        }
    }
}

void ResponseObjectHandler::StuffCache()
{
    // Pushes the kept objects back into the cache, the opposite direction to
    // UpdateFromCacheFallback. Null items are possible, since several methods record whatever the
    // cache returned; they are logged and the loop goes on.
    for (const auto& [id, item] : m_cacheFallback) {
        if (item && item->objectData) {
            item->objectData->SetWriteToDisk();
            if (m_cache) {
                m_cache->SetObject(id, item->objectData);
            }
        } else {
            Debugger::Error("Cache item " + id + " is null");
        }
    }
}

Table ResponseObjectHandler::ToStored() const
{
    List order;
    for (const std::optional<std::string>& id : m_order) {
        // An empty position is written as null, which FromStored reads back as empty, so the
        // positions survive the round trip.
        order.push_back(id ? Value(*id) : Value());
    }
    // These lists are filled by PrepareForSerialize; without that call, or after
    // HandlePostDeserialize has cleared them, they are written empty.
    List hits(m_serializableHitObjectIDs.begin(), m_serializableHitObjectIDs.end());
    List helpers(m_serializableHelperObjectIDs.begin(), m_serializableHelperObjectIDs.end());
    return Table{{"creation_time", m_creationTime},
                 {"creation_key", m_creationKey ? Value(*m_creationKey) : Value()},
                 {"order", std::move(order)},
                 {"hit_ids", std::move(hits)},
                 {"helper_object_ids", std::move(helpers)}};
}

namespace {

std::vector<std::string> TextList(const Table& table, std::string_view key)
{
    std::vector<std::string> texts;
    // A missing key or a value that isn't a list gives an empty result. Entries that aren't text
    // are dropped and leave no gap, unlike in the order list, where they hold their position.
    if (const List* list = table[key].As<List>()) {
        for (const Value& entry : *list) {
            if (const std::string* text = entry.As<std::string>()) {
                texts.push_back(*text);
            }
        }
    }
    return texts;
}

std::int64_t LongValue(const Value& value)
{
    // A stored number may come back as either integer width, so both are tried. Anything else,
    // such as null, text or a fraction, gives 0.
    if (const std::int64_t* number = value.As<std::int64_t>()) {
        return *number;
    }
    if (const std::int32_t* number = value.As<std::int32_t>()) {
        return *number;
    }
    return 0;
}

} // namespace

std::shared_ptr<ResponseObjectHandler> ResponseObjectHandler::FromStored(const Table& stored, ServerCache* cache)
{
    auto response = std::make_shared<ResponseObjectHandler>(cache);
    response->m_creationTime = LongValue(stored["creation_time"]);
    const Value& key = stored["creation_key"];
    response->m_creationKey = key.IsString() ? std::optional<std::string>(*key.As<std::string>()) : std::nullopt;
    if (const List* order = stored["order"].As<List>()) {
        for (const Value& id : *order) {
            response->m_order.push_back(id.IsString() ? std::optional<std::string>(*id.As<std::string>())
                                                      : std::nullopt);
        }
    }
    // The ids go into the serializable lists first because HandlePostDeserialize builds the sets
    // from them and then empties them.
    response->m_serializableHitObjectIDs = TextList(stored, "hit_ids");
    response->m_serializableHelperObjectIDs = TextList(stored, "helper_object_ids");
    response->HandlePostDeserialize(cache);
    return response;
}

void ResponseObjectHandler::HandlePostDeserialize(ServerCache* cache)
{
    m_cache = cache;
    // The sets and the kept items are rebuilt from nothing, while m_order is left as the caller
    // filled it.
    m_hitObjectIDs.Clear();
    m_helperObjectIDs.Clear();
    m_cacheFallback.clear();
    for (const std::string& id : m_serializableHitObjectIDs) {
        m_hitObjectIDs.Add(id);
        // A hit missing from the cache gets no fallback entry, whereas a helper below gets a null
        // one. Lookup returns null for both, but StuffCache logs an error for the null entry.
        if (std::shared_ptr<CacheItem> item = LiveItem(id)) {
            m_cacheFallback[id] = std::move(item);
        }
    }
    for (const std::string& id : m_serializableHelperObjectIDs) {
        m_helperObjectIDs.Add(id);
        m_cacheFallback[id] = LiveItem(id);
    }
    // Once consumed, the lists are empty, so PrepareForSerialize has to run again before this
    // answer is stored.
    m_serializableHitObjectIDs.clear();
    m_serializableHelperObjectIDs.clear();
}

void ResponseObjectHandler::UpdateFromCacheFallback()
{
    for (const OrderedIdSet* ids : {&m_hitObjectIDs, &m_helperObjectIDs}) {
        for (const std::string& id : ids->Ids()) {
            // The kept item is replaced only if the cache still has one, so an object the cache
            // has dropped stays reachable through the old item.
            if (std::shared_ptr<CacheItem> item = LiveItem(id)) {
                m_cacheFallback[id] = std::move(item);
            }
        }
    }
}

// Gives the same layout as ToStored but reads the id sets directly, so it needs no
// PrepareForSerialize. It also marks the live objects for writing to disk, so it is more than a
// read.
Table ResponseObjectHandler::GenerateHashTable()
{
    List order;
    for (const std::optional<std::string>& id : m_order) {
        order.push_back(id ? Value(*id) : Value());
    }
    List hits;
    List helpers;
    for (const std::string& id : m_hitObjectIDs.Ids()) {
        hits.emplace_back(id);
        if (std::shared_ptr<CacheItem> item = LiveItem(id); item && item->objectData) {
            item->objectData->SetWriteToDisk();
        }
    }
    for (const std::string& id : m_helperObjectIDs.Ids()) {
        helpers.emplace_back(id);
        if (std::shared_ptr<CacheItem> item = LiveItem(id); item && item->objectData) {
            item->objectData->SetWriteToDisk();
        }
    }
    return Table{{"creation_time", m_creationTime},
                 {"creation_key", m_creationKey ? Value(*m_creationKey) : Value()},
                 {"order", std::move(order)},
                 {"hit_ids", std::move(hits)},
                 {"helper_object_ids", std::move(helpers)}};
}

void ResponseObjectHandler::LoadFromHashtable(const Table& table)
{
    m_creationTime = LongValue(table["creation_time"]);
    const Value& key = table["creation_key"];
    m_creationKey = key.IsString() ? std::optional<std::string>(*key.As<std::string>()) : std::nullopt;
    // Only the order is emptied. The ids below are added to those already in the sets, whereas
    // HandlePostDeserialize clears the sets first.
    m_order.clear();
    if (const List* order = table["order"].As<List>()) {
        for (const Value& id : *order) {
            m_order.push_back(id.IsString() ? std::optional<std::string>(*id.As<std::string>()) : std::nullopt);
        }
    }
    for (const std::string& id : TextList(table, "hit_ids")) {
        m_hitObjectIDs.Add(id);
        // Uses the cache this answer already has. An id the cache lacks gets a null item,
        // replacing one kept earlier.
        m_cacheFallback[id] = LiveItem(id);
    }
    for (const std::string& id : TextList(table, "helper_object_ids")) {
        m_helperObjectIDs.Add(id);
        m_cacheFallback[id] = LiveItem(id);
    }
}

std::string ResponseObjectHandler::ToString() const
{
    // The hit figure is the number of distinct ids, which can differ from GetNumHits, and a
    // missing creation key prints as nothing.
    return "\n\t\t\t\tm_creationTime " + std::to_string(m_creationTime) + "\n\t\t\t\tm_creationKey " +
           m_creationKey.value_or("") + "\n\t\t\t\tm_hitObjectIDs " + std::to_string(m_hitObjectIDs.Size()) +
           "\n\t\t\t\tm_helperObjectIDs " + std::to_string(m_helperObjectIDs.Size()) + "\n\t\t\t";
}

} // namespace ZRServer::Server
