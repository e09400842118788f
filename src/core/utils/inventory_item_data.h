#pragma once

#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace ZRCore {

/// An inventory item as authored for display: the item's client id and the picture that shows it.
struct InventoryItemData {
    std::string clientID;
    std::shared_ptr<const Engine::Sprite> displayImage;
};

} // namespace ZRCore
