/*
 * Answers where data, cache and packaged resources live, with one optional slot per folder. A
 * getter fills an empty slot from the environment or the program's own location and keeps the
 * result; a setter used beforehand means the fallback never runs. Nothing here makes or checks the
 * folders.
 */
#include "engine/storage/paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace Engine::Paths {
namespace {

std::optional<std::filesystem::path> s_data;
std::optional<std::filesystem::path> s_cache;
std::optional<std::filesystem::path> s_assets;
std::optional<std::filesystem::path> s_baked;

/// $VARIABLE/quillo, or the fallback below the home folder, as the XDG base directories have it.
std::filesystem::path UserFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    // A relative value is ignored: /srv/data gives /srv/data/quillo, while srv/data falls back to
    // the home folder.
    if (value && *value == '/') {
        return std::filesystem::path(value) / "quillo";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback / "quillo";
}

/// Programs sit in bin/, with the packaged resources beside that folder.
std::filesystem::path BesideProgram(const char* name)
{
    std::error_code code;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", code);
    if (code) {
        // If the link cannot be read, the bare name is relative to the working directory.
        return name;
    }
    // Drops the program's name, then bin: /opt/app/bin/run gives /opt/app/assets.
    return program.parent_path().parent_path() / name;
}

const std::filesystem::path& Get(std::optional<std::filesystem::path>& slot, auto fallback)
{
    if (!slot) {
        slot = fallback();
    }
    // A later set assigns into the same slot, so a reference handed out earlier shows the new
    // path.
    return *slot;
}

} // namespace

const std::filesystem::path& DataDirectory()
{
    return Get(s_data, [] { return UserFolder("XDG_DATA_HOME", ".local/share"); });
}

const std::filesystem::path& CacheDirectory()
{
    return Get(s_cache, [] { return UserFolder("XDG_CACHE_HOME", ".cache"); });
}

const std::filesystem::path& AssetsDirectory()
{
    return Get(s_assets, [] { return BesideProgram("assets"); });
}

const std::filesystem::path& BakedDirectory()
{
    return Get(s_baked, [] { return BesideProgram("baked"); });
}

void SetDataDirectory(std::filesystem::path path)
{
    s_data = std::move(path);
}

void SetCacheDirectory(std::filesystem::path path)
{
    s_cache = std::move(path);
}

void SetAssetsDirectory(std::filesystem::path path)
{
    s_assets = std::move(path);
}

void SetBakedDirectory(std::filesystem::path path)
{
    s_baked = std::move(path);
}

} // namespace Engine::Paths
