/*
 * Builds meshes, materials and textures from packaged files and hands them out through the shared
 * Assets store. DeviceAsset::Get asks the store on first use and keeps the result, while the
 * AssetLoader specialisations do the building and report bad files as AssetError. Get catches what
 * a load throws, so callers of Get see null instead of an exception.
 */
#include "engine/graphics/device_asset.h"

#include "engine/base/log.h"
#include "engine/files/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

template <class T>
const T* DeviceAsset<T>::Get() const
{
    // The failed flag stops a broken asset from being tried and logged again on every frame. An
    // empty path gives null without a log line.
    if (m_asset == nullptr && !m_failed && !m_path.empty()) {
        try {
            m_asset = Assets::Load<T>(m_path);
        } catch (const std::exception& error) {
            m_failed = true;
            Log::Error(fmt::format("{} cannot be made: {}", m_path, error.what()));
        }
    }
    return m_asset.get();
}

template <class T>
bool DeviceAsset<T>::Exists(std::string_view path)
{
    return Assets::Find(typeid(T), path) != nullptr || PackagedFileExists(path, {".json", ".png", ".jpg", ".svg"});
}

namespace {

// The meshes, materials and textures loaded once and shared live on the device that made them.
const DeviceRelease s_release([] {
    Assets::Forget(typeid(Material));
    Assets::Forget(typeid(Mesh));
    Assets::Forget(typeid(Texture));
});

} // namespace

// The bodies of Get and Exists are visible in this file alone, so another asset type links only
// once it has a line here.
template class DeviceAsset<Mesh>;
template class DeviceAsset<Material>;
template class DeviceAsset<Texture>;

bool PackagedFileExists(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    return Resources::Find(path, extensions).has_value();
}

std::shared_ptr<Mesh> AssetLoader<Mesh>::Load(std::string_view path)
{
    const auto description = Assets::LoadJson(path);
    try {
        // Only invalid_argument is rewrapped, to put the file's name in front of the reason; other
        // exceptions pass through unchanged.
        return std::make_shared<Mesh>(MeshBuilder::Build(*description));
    } catch (const std::invalid_argument& error) {
        throw AssetError(std::string(path) + ".json: " + error.what());
    }
}

std::shared_ptr<Material> AssetLoader<Material>::Load(std::string_view path)
{
    const auto description = Assets::LoadJson(path);
    // Textures come from the shared store, so materials that name the same picture use one
    // texture.
    const auto findTexture = [](std::string_view texture) { return Assets::Load<Texture>(texture); };
    try {
        return std::make_shared<Material>(Material::FromJson(*description, findTexture));
    } catch (const std::invalid_argument& error) {
        throw AssetError(std::string(path) + ".json: " + error.what());
    }
}

std::shared_ptr<Texture> AssetLoader<Texture>::Load(std::string_view path)
{
    const auto file = Resources::Find(path, {".png", ".jpg", ".jpeg"});
    if (!file) {
        throw AssetError(std::string(path) + ": no such packaged picture");
    }
    try {
        return Texture::Load(*file, {.mipmaps = true});
    } catch (const std::exception& error) {
        throw AssetError(error.what());
    }
}

} // namespace Engine
