#pragma once

#include "engine/graphics/device_asset.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class PropertyBlock;
class Texture;

/// A line of text standing in the world (a name board, a sign): drawn into a picture once each time it changes, and
/// shown on a quad facing the way its object faces, `m_height` world units tall.
class TextMesh : public Component {
public:
    static void Describe(Schema<TextMesh>& schema);
    TextMesh();
    ~TextMesh() override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    void SetColor(Color color);

    /// The picture, its material and the quad's world matrix, for drawing; false when there is nothing to draw.
    bool Prepare(const Material*& material, const PropertyBlock*& properties, Mat4& world);

    static const std::vector<TextMesh*>& Live();
    /// The default material with a stand-in picture of the kind text is drawn with, for the renderer to warm.
    static std::shared_ptr<const Material> WarmingMaterial();

private:
    static constexpr const char* DEFAULT_MATERIAL = "Materials/text_quad";

    void OnEnable() override;
    void OnDisable() override;

    std::string m_text;
    std::string m_font = "Fonts/Quicksand-Bold";
    int m_pixels = 64;
    Color m_color = BLACK;
    int m_outline = 0;
    float m_height = 0.3f;
    DeviceAsset<Material> m_material{std::string(DEFAULT_MATERIAL)};
    bool m_stale = true;
    Vec2 m_aspect{1};
    std::shared_ptr<Texture> m_texture;
    std::unique_ptr<PropertyBlock> m_properties;
};

} // namespace Engine
