/*
 * Keeps loaded assets in a process-wide table by type and path, and JSON documents parsed in
 * advance in a second table. Assets::Load asks the first table and stores there what a loader
 * makes on a miss, while LoadJson empties the second one document at a time and otherwise reads
 * the file. The asset table has no lock, so calls that reach it must not overlap; the document
 * table is locked on each access.
 */
#include "engine/assets/assets.h"

#include "engine/files/resources.h"
#include "engine/threads/thread_pool.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

namespace Engine::Assets {
namespace {

struct Key {
    std::type_index type;
    std::string path;

    // Type comes first, so one path can be held once for each type, and an entry is found only by
    // the type it was stored under.
    friend bool operator<(const Key& a, const Key& b) { return a.type != b.type ? a.type < b.type : a.path < b.path; }
};

std::map<Key, Erased>& Cache()
{
    static std::map<Key, Erased> cache;
    return cache;
}

/// What ReadAhead offered and no LoadJson has taken yet; LoadJson runs on worker threads too.
struct Ahead {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Json>, std::less<>> documents;
};

Ahead& ReadAheadDocuments()
{
    static Ahead ahead;
    return ahead;
}

} // namespace

Erased Find(std::type_index type, std::string_view path)
{
    const auto at = Cache().find(Key{type, std::string(path)});
    return at != Cache().end() ? at->second : nullptr;
}

void Keep(std::type_index type, std::string_view path, Erased asset)
{
    // Replaces an entry already there; whoever holds the earlier asset keeps it alive.
    Cache()[Key{type, std::string(path)}] = std::move(asset);
}

int UnloadUnused()
{
    // A count of 1 is the table's own reference. An asset held by another entry that goes in the
    // same pass may be visited too early and stay until the next call.
    return static_cast<int>(std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; }));
}

void Forget(std::type_index type)
{
    // Goes by type alone, even for assets in use: their holders keep them, but the next Load makes
    // a new one.
    std::erase_if(Cache(), [type](const auto& entry) { return entry.first.type == type; });
}

int LoadedCount()
{
    return static_cast<int>(Cache().size());
}

std::shared_ptr<const Json> LoadJson(std::string_view path)
{
    const std::string file = std::string(path) + ".json";
    // Checked before the read-ahead table, so a bad path throws even if a document was offered for
    // it.
    if (!Resources::IsValidPath(path)) {
        throw AssetError(file + ": not a packaged path");
    }
    {
        Ahead& ahead = ReadAheadDocuments();
        const std::scoped_lock lock(ahead.mutex);
        if (const auto at = ahead.documents.find(path); at != ahead.documents.end()) {
            // Moved out before the erase, so no document is destroyed under the lock. A second
            // LoadJson of this path finds nothing here and goes to the file.
            std::shared_ptr<const Json> document = std::move(at->second);
            ahead.documents.erase(at);
            return document;
        }
    }
    const std::optional<std::string> text = Resources::ReadText(path, {".json"});
    if (!text) {
        throw AssetError(file + ": no such packaged file");
    }
    try {
        // Reading and parsing happen after the lock is released, so workers can parse different
        // files at once.
        return std::make_shared<const Json>(Json::parse(*text));
    } catch (const Json::exception& error) {
        throw AssetError(file + ": " + error.what());
    }
}

namespace {

/// Taking a large document apart costs about what parsing it did, so it is not done on the caller's thread.
void LetGo(std::vector<std::shared_ptr<const Json>> documents)
{
    if (!documents.empty()) {
        // The lambda is mutable because clear() changes the captured vector. A document someone
        // else still holds only loses a reference here.
        ThreadPool::Shared().Run([documents = std::move(documents)]() mutable { documents.clear(); });
    }
}

} // namespace

void ReadAhead(std::vector<std::pair<std::string, std::shared_ptr<const Json>>> documents)
{
    std::vector<std::shared_ptr<const Json>> spare;
    {
        Ahead& ahead = ReadAheadDocuments();
        const std::scoped_lock lock(ahead.mutex);
        for (auto& [path, document] : documents) {
            // The document is copied into emplace, not moved, because a refused emplace may
            // already have used up its arguments and the spare must still be whole.
            if (!ahead.documents.emplace(std::move(path), document).second) {
                spare.push_back(std::move(document)); // the one offered first stays
            }
        }
    }
    LetGo(std::move(spare));
}

void Withdraw(const std::vector<std::string>& paths)
{
    std::vector<std::shared_ptr<const Json>> untaken;
    {
        Ahead& ahead = ReadAheadDocuments();
        const std::scoped_lock lock(ahead.mutex);
        for (const std::string& path : paths) {
            if (const auto at = ahead.documents.find(path); at != ahead.documents.end()) {
                untaken.push_back(std::move(at->second));
                ahead.documents.erase(at);
            }
        }
    }
    // Runs once the lock's block has closed, so handing work to the pool does not hold up a
    // LoadJson.
    LetGo(std::move(untaken));
}

} // namespace Engine::Assets
