#pragma once

#include "engine/render/mesh_data.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Mesh;

/// Builds one mesh from primitives described in data (docs/assets.md, "Meshes"): each part a shape with its own
/// transform and colour, all merged, so that a piece of a person costs one draw call.
namespace MeshBuilder {

/// Throws std::invalid_argument naming the part and field at fault, such as "parts[2].radius: ...".
MeshData Build(const nlohmann::json& description);

} // namespace MeshBuilder

/// The meshes of a folder of descriptions, each built on first use and shared after.
class MeshLibrary {
public:
    /// `folder` holds NAME.json for each mesh NAME.
    explicit MeshLibrary(std::filesystem::path folder);
    ~MeshLibrary();

    /// `name` is a path below the folder without its extension, such as "people/head". Throws
    /// std::invalid_argument naming the file and place of a fault, or a name that leaves the folder.
    std::shared_ptr<const Mesh> Get(std::string_view name);
    /// The mesh as data, built afresh and not kept.
    MeshData Describe(std::string_view name) const;

private:
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path m_folder;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> m_meshes;
};

} // namespace Engine
