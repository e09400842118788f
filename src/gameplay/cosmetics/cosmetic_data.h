#pragma once

#include "engine/assets/assets.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Sprite;
class Template;
} // namespace Engine

namespace ZRGameplay {

/// One cosmetic item: its id in saves and settings, its name's text key, what it puts on, and its picture. Loaded
/// once from "Cosmetics/<name>" and shared: lists hold the same record, never a copy.
class CosmeticData {
public:
    virtual ~CosmeticData() = default;

    std::string clientID;
    std::string localKey;
    std::shared_ptr<const Engine::Template> itemTemplate;
    /// A game may give the shared record the picture that suits its player (an officer's gender, say), so that every
    /// list shows it at once; the rest of the record stays as loaded.
    mutable std::shared_ptr<const Engine::Sprite> displayImage;
};

using CosmeticRecord = std::shared_ptr<const CosmeticData>;

} // namespace ZRGameplay

namespace Engine {

/// {"clientID", "localKey", "itemTemplate": template path, "displayImage": picture path}; the last three optional.
template <>
struct AssetLoader<ZRGameplay::CosmeticData> {
    static std::shared_ptr<ZRGameplay::CosmeticData> Load(std::string_view path);
};

} // namespace Engine
