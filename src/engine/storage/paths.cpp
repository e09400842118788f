#include "engine/storage/paths.h"

namespace Engine::Paths {
namespace {

struct Folders {
    std::filesystem::path data;
    std::filesystem::path cache;
    std::filesystem::path assets = "assets";
    std::filesystem::path baked = "baked";
};

Folders& Current()
{
    static Folders folders;
    return folders;
}

} // namespace

const std::filesystem::path& DataDirectory()
{
    return Current().data;
}

const std::filesystem::path& CacheDirectory()
{
    return Current().cache;
}

const std::filesystem::path& AssetsDirectory()
{
    return Current().assets;
}

const std::filesystem::path& BakedDirectory()
{
    return Current().baked;
}

void SetDataDirectory(std::filesystem::path path)
{
    Current().data = std::move(path);
}

void SetCacheDirectory(std::filesystem::path path)
{
    Current().cache = std::move(path);
}

void SetAssetsDirectory(std::filesystem::path path)
{
    Current().assets = std::move(path);
}

void SetBakedDirectory(std::filesystem::path path)
{
    Current().baked = std::move(path);
}

} // namespace Engine::Paths
