/*
 * Builds a cosmetic record from its JSON, loading the template and picture it names along the way.
 * A missing or non-string "clientID" throws an AssetError that names the file and key.
 */
#include "gameplay/cosmetics/cosmetic_data.h"

#include "engine/scene/template.h"
#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::shared_ptr<ZRGameplay::CosmeticData> AssetLoader<ZRGameplay::CosmeticData>::Load(std::string_view path)
{
    const std::shared_ptr<const nlohmann::json> json = Assets::LoadJson(path);
    auto data = std::make_shared<ZRGameplay::CosmeticData>();
    const auto text = [&](const char* key) {
        const auto found = json->find(key);
        if (found == json->end() || !found->is_string()) {
            throw AssetError(std::string(path) + ": \"" + key + "\" must be a string");
        }
        return found->get<std::string>();
    };
    data->clientID = text("clientID");
    // An absent optional key leaves its field empty, but one that is present with a non-string
    // value still throws.
    if (json->contains("localKey")) {
        data->localKey = text("localKey");
    }
    if (json->contains("itemTemplate")) {
        data->itemTemplate = Assets::Load<Template>(text("itemTemplate"));
    }
    if (json->contains("displayImage")) {
        data->displayImage = Assets::Load<Sprite>(text("displayImage"));
    }
    return data;
}

} // namespace Engine
