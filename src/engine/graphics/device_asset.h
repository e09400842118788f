#pragma once

#include "engine/assets/assets.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Material;
class Mesh;
class Texture;

/// A packaged asset that lives on the graphics device: named in data, checked to exist when the data loads, made
/// on first use, when a device exists. Logic and tests without a window never make it.
template <class T>
class DeviceAsset {
public:
    DeviceAsset() = default;
    explicit DeviceAsset(std::string path) : m_path(std::move(path)) {}
    explicit DeviceAsset(std::shared_ptr<const T> asset) : m_asset(std::move(asset)) {}

    const std::string& GetPath() const { return m_path; }
    bool IsSet() const { return m_asset != nullptr || !m_path.empty(); }
    /// Loads on first call; null, with the fault logged once, when it cannot be made.
    const T* Get() const;
    /// Whether `path` names an asset of this kind: loaded already, or a packaged file. A template copied many times
    /// names the same assets in every copy, and once they are loaded their files need no second look.
    static bool Exists(std::string_view path);

private:
    std::string m_path;
    mutable std::shared_ptr<const T> m_asset;
    mutable bool m_failed = false;
};

/// "Meshes/<name>": primitives described in data, merged into one mesh.
template <>
struct AssetLoader<Mesh> {
    static std::shared_ptr<Mesh> Load(std::string_view path);
};
/// "Materials/<name>": a shader kind with its properties.
template <>
struct AssetLoader<Material> {
    static std::shared_ptr<Material> Load(std::string_view path);
};
/// A PNG or JPEG picture.
template <>
struct AssetLoader<Texture> {
    static std::shared_ptr<Texture> Load(std::string_view path);
};

/// Whether a packaged file exists with one of the extensions; for checking names while data loads.
bool PackagedFileExists(std::string_view path, std::initializer_list<std::string_view> extensions);

template <class T>
struct FieldReader<DeviceAsset<T>> {
    static void Read(const Json& json, DeviceAsset<T>& value, LoadContext& context)
    {
        if (JsonIsNull(json)) {
            value = {};
            return;
        }
        std::string path = JsonToString(json, context);
        if (!context.WasFound(path)) {
            if (!DeviceAsset<T>::Exists(path)) {
                context.Fail("no packaged file \"" + path + "\"");
            }
            context.NoteFound(path);
        }
        value = DeviceAsset<T>(std::move(path));
    }
};

} // namespace Engine
