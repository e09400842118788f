#include "engine/assets/assets.h"

#include "engine/storage/paths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace Engine::Assets {
namespace {

struct Key {
    std::type_index type;
    std::string path;

    friend bool operator<(const Key& a, const Key& b) { return a.type != b.type ? a.type < b.type : a.path < b.path; }
};

std::map<Key, Erased>& Cache()
{
    static std::map<Key, Erased> cache;
    return cache;
}

/// A packaged path is relative, and stays inside the packaged folders.
bool IsSafe(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

} // namespace

Erased Find(std::type_index type, std::string_view path)
{
    const auto at = Cache().find(Key{type, std::string(path)});
    return at != Cache().end() ? at->second : nullptr;
}

void Keep(std::type_index type, std::string_view path, Erased asset)
{
    Cache()[Key{type, std::string(path)}] = std::move(asset);
}

int UnloadUnused()
{
    return static_cast<int>(std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; }));
}

int LoadedCount()
{
    return static_cast<int>(Cache().size());
}

std::shared_ptr<const Json> LoadJson(std::string_view path)
{
    const std::string file = std::string(path) + ".json";
    if (!IsSafe(path)) {
        throw AssetError(file + ": not a packaged path");
    }
    for (const auto& folder : {Paths::AssetsDirectory(), Paths::BakedDirectory()}) {
        std::ifstream stream(folder / file, std::ios::binary);
        if (!stream) {
            continue;
        }
        try {
            return std::make_shared<const Json>(Json::parse(stream));
        } catch (const Json::exception& error) {
            throw AssetError(file + ": " + error.what());
        }
    }
    throw AssetError(file + ": no such packaged file");
}

} // namespace Engine::Assets
