#pragma once

#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

/// How one kind of asset is made from its packaged path. Specialise with
/// `static std::shared_ptr<T> Load(std::string_view path)`, which throws AssetError when the file is broken.
template <class T>
struct AssetLoader;

/// Packaged assets by path without extension ("Templates/PopUps/Info"), loaded once and shared.
namespace Assets {

using Erased = std::shared_ptr<const void>;

Erased Find(std::type_index type, std::string_view path);
void Keep(std::type_index type, std::string_view path, Erased asset);

template <class T>
std::shared_ptr<const T> Load(std::string_view path)
{
    if (auto found = Find(typeid(T), path)) {
        return std::static_pointer_cast<const T>(found);
    }
    std::shared_ptr<const T> loaded = AssetLoader<T>::Load(path);
    Keep(typeid(T), path, loaded);
    return loaded;
}

/// Forgets every asset that nothing else holds.
int UnloadUnused();
/// Forgets every asset of one kind, as the graphics device that its kind lives on goes.
void Forget(std::type_index type);
int LoadedCount();

/// The packaged JSON at `path` (".json" is added), parsed; throws AssetError naming the file when it is absent or
/// malformed. A document read ahead for the path is taken instead of the file.
std::shared_ptr<const Json> LoadJson(std::string_view path);

/// Documents read and parsed ahead, off the main thread, for what is about to be loaded: the first LoadJson of each
/// path takes it. Withdraw lets go of those that nothing took.
void ReadAhead(std::vector<std::pair<std::string, std::shared_ptr<const Json>>> documents);
void Withdraw(const std::vector<std::string>& paths);

} // namespace Assets

/// An asset field holds the asset's path in data.
template <class T>
struct FieldReader<std::shared_ptr<const T>, std::void_t<decltype(AssetLoader<T>::Load(std::string_view{}))>> {
    static void Read(const Json& json, std::shared_ptr<const T>& value, LoadContext& context)
    {
        if (JsonIsNull(json)) {
            value = nullptr;
            return;
        }
        const std::string path = JsonToString(json, context);
        try {
            value = Assets::Load<T>(path);
        } catch (const AssetError& error) {
            context.Fail(error.what());
        }
    }
};

} // namespace Engine
