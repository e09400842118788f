/*
 * Turns a string into a textured quad that the scene can draw. SetText and SetColor only mark the
 * picture stale; the next Prepare call loads the font, draws the text into a bitmap, uploads it as
 * a texture and puts that in the property block. Later Prepare calls reuse the picture and
 * recompute just the world matrix, so moving the object costs no redraw. Enabled meshes sit in a
 * shared registry, which Live exposes to whoever draws them.
 */
#include "engine/graphics/text_mesh.h"

#include "engine/assets/assets.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/bitmap.h"
#include "engine/ui/font.h"

#include <algorithm>
#include <cstdint>

namespace Engine {
namespace {

std::vector<TextMesh*>& Registry()
{
    // Never destroyed: objects that outlive the statics at exit still leave it.
    static auto* live = new std::vector<TextMesh*>();
    return *live;
}

} // namespace

void TextMesh::Describe(Schema<TextMesh>& schema)
{
    // The picture, its aspect and the stale flag are left out because Prepare derives them from
    // these fields.
    schema.Field("m_text", &TextMesh::m_text)
        .Field("m_font", &TextMesh::m_font)
        .Field("m_pixels", &TextMesh::m_pixels)
        .Field("m_color", &TextMesh::m_color)
        .Field("m_outline", &TextMesh::m_outline)
        .Field("m_height", &TextMesh::m_height)
        .Field("m_material", &TextMesh::m_material);
}

TextMesh::TextMesh() = default;
TextMesh::~TextMesh()
{
    // Erasing a pointer that OnDisable has already removed does nothing, so this is harmless after
    // a normal disable.
    std::erase(Registry(), this);
}

void TextMesh::SetText(std::string text)
{
    // Setting the same text every frame is cheap: without this comparison each call would force a
    // new bitmap and texture.
    if (text != m_text) {
        m_text = std::move(text);
        m_stale = true;
    }
}

void TextMesh::SetColor(Color color)
{
    if (color != m_color) {
        m_color = color;
        m_stale = true;
    }
}

bool TextMesh::Prepare(const Material*& material, const PropertyBlock*& properties, Mat4& world)
{
    if (m_stale) {
        // Cleared before the attempt, so a font that fails to load is not tried again on each
        // frame; the next change of text or colour tries again.
        m_stale = false;
        // The old picture goes first, so that a failed or empty render shows nothing rather than
        // the previous text.
        m_texture.reset();
        std::shared_ptr<const Font> font;
        try {
            font = Assets::Load<Font>(m_font);
        } catch (const AssetError&) {
            font = nullptr;
        }
        const auto bitmap = font != nullptr ? font->Render(m_text, m_pixels, false, m_color, m_outline) : nullptr;
        if (bitmap != nullptr && !bitmap->IsEmpty()) {
            m_texture = std::make_shared<Texture>(bitmap->size, bitmap->rgba, TextureOptions{.mipmaps = true});
            // Width over height: a 200 by 50 bitmap gives 4, and with m_height 0.3 the quad is
            // scaled to 1.2 by 0.3.
            m_aspect = {static_cast<float>(bitmap->size.x) / static_cast<float>(bitmap->size.y), 1};
            if (!m_properties) {
                m_properties = std::make_unique<PropertyBlock>();
            }
            m_properties->SetTexture("_MainTex", m_texture);
        }
    }
    material = m_material.Get();
    // On this path `properties` and `world` are left as the caller passed them, so they must not
    // be read after false.
    if (m_texture == nullptr || material == nullptr) {
        return false;
    }
    properties = m_properties.get();
    // The scale stands on the right, so it sizes the quad in its own space before the object's
    // transform places it.
    world = GetTransform().GetLocalToWorld() * glm::scale(Mat4(1), Vec3(m_aspect.x * m_height, m_height, 1));
    return true;
}

const std::vector<TextMesh*>& TextMesh::Live()
{
    // This is the registry itself, not a copy: enabling or disabling a mesh while looping over it
    // invalidates the loop's iterators.
    return Registry();
}

std::shared_ptr<const Material> TextMesh::WarmingMaterial()
{
    auto material = std::make_shared<Material>(*Assets::Load<Material>(DEFAULT_MATERIAL));
    // Text's pictures are mipmapped and seldom a power of two on either side, and the device builds its programs
    // for the kind of picture they sample as well as for the material.
    const std::uint8_t pixels[3 * 3 * 4] = {};
    material->properties.SetTexture("_MainTex",
                                    std::make_shared<Texture>(Vec2i{3, 3}, pixels, TextureOptions{.mipmaps = true}));
    return material;
}

void TextMesh::OnEnable()
{
    Registry().push_back(this);
}

void TextMesh::OnDisable()
{
    std::erase(Registry(), this);
}

} // namespace Engine
