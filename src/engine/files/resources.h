#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The files packed with the game, named by their path without extension below assets/ or baked/
/// ("Configs/Localisation/Localisation_en" is assets/Configs/Localisation/Localisation_en.json). A name never reaches
/// outside those two folders: "..", ".", empty parts, absolute paths and links that lead out find nothing.
namespace Engine::Resources {

/// Whether `path` is a name that may be looked up at all.
bool IsValidPath(std::string_view path);

/// The file of a resource, from assets/ before baked/. With `extensions` (".json", ".wav") only those count, in that
/// order of preference; without them any extension does, the first in name order when there are several.
std::optional<std::filesystem::path> Find(std::string_view path,
                                          std::initializer_list<std::string_view> extensions = {});

/// While one lives, lookups on its thread look at each folder once and take it as unchanged after: a scene or a
/// template made in one go looks hundreds of files up in the same few folders. Lookups made after it has gone see
/// every change again.
class SteadyFolders final {
public:
    SteadyFolders();
    ~SteadyFolders();
    SteadyFolders(const SteadyFolders&) = delete;
    SteadyFolders& operator=(const SteadyFolders&) = delete;
};

std::optional<std::string> ReadText(std::string_view path, std::initializer_list<std::string_view> extensions = {});
std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions = {});

struct Entry {
    std::string name; // without extension, so that `folder + "/" + name` finds it
    bool isFolder = false;
};

/// What a folder holds, merged from both places and sorted by name; "" is the top. Empty when there is no such folder.
std::vector<Entry> List(std::string_view folder);

} // namespace Engine::Resources
