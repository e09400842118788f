#pragma once

#include "core/singletons/type_name.h"
#include "engine/assets/assets.h"

#include <memory>
#include <string>

namespace ZRGameCore {

/// A settings asset of which the program holds one, loaded on first use from the packaged resource named after its
/// type, or from "Configs/" followed by that name. T needs an Engine::AssetLoader. An absent asset is tried again
/// on the next use.
template <class T>
class GenericConfig {
public:
    static constexpr const char* CONFIG_LOCATION_OLD = "Configs";

    static std::shared_ptr<const T> Instance()
    {
        if (!s_instance) {
            s_instance = TryLoad(ResourceName());
        }
        if (!s_instance) {
            s_instance = TryLoad(std::string(CONFIG_LOCATION_OLD) + "/" + ResourceName());
        }
        return s_instance;
    }
    static void SetInstance(std::shared_ptr<const T> instance) { s_instance = std::move(instance); }

private:
    /// The full type name with "." between its parts, as a resource path allows.
    static std::string ResourceName()
    {
        std::string name = ZRCore::Utils::FullTypeName<T>();
        for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) {
            name.replace(at, 2, ".");
        }
        return name;
    }

    static std::shared_ptr<const T> TryLoad(const std::string& path)
    {
        try {
            return Engine::Assets::Load<T>(path);
        } catch (const Engine::AssetError&) {
            return nullptr;
        }
    }

    static inline std::shared_ptr<const T> s_instance;
};

} // namespace ZRGameCore
