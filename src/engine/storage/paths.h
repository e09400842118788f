#pragma once

#include <filesystem>

/// Where things live on this device. The program sets them once at start-up, before anything reads them. Unset, the
/// data and cache folders are the user's usual ones ($XDG_DATA_HOME/quillo, $XDG_CACHE_HOME/quillo) and the packaged
/// resources are assets/ and baked/ beside the program's bin/ folder.
namespace Engine::Paths {

/// The persistent data folder (preferences, caches the game keeps).
const std::filesystem::path& DataDirectory();
/// The temporary cache folder, which the device may empty.
const std::filesystem::path& CacheDirectory();
/// Packaged resources written by hand.
const std::filesystem::path& AssetsDirectory();
/// Packaged resources that the build makes.
const std::filesystem::path& BakedDirectory();

void SetDataDirectory(std::filesystem::path path);
void SetCacheDirectory(std::filesystem::path path);
void SetAssetsDirectory(std::filesystem::path path);
void SetBakedDirectory(std::filesystem::path path);

} // namespace Engine::Paths
