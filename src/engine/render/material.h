#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class Texture;

/// The shaders a material can use. Each reads the named properties that docs/assets.md lists for it.
enum class MaterialKind {
    ToonLit,  ///< "_Color", "_MainTex", "_ShadeColor", "_Softness", "_RimColor"
    Striped,  ///< toon-lit, plus "_StripeColor", "_StripeCount", "_StripeWidth", "_StripeAxis"
    Textured, ///< toon-lit, with "_MainTex" the point of it
    Unlit,    ///< "_Color", "_MainTex"
    Sprite,   ///< "_Color", "_MainTex", no depth, for pictures in the world and the interface
    Particle, ///< "_MainTex", camera-facing quads made by ParticleEmitter
    Brush,    ///< "_uvs", "_brushColor", "_radius": round strokes blitted into a canvas
    Eraser,   ///< "_uvs", "_radius": clears round strokes back to transparent white
};

/// Paint and Erase are for canvases: Paint lays colour over and keeps the larger alpha, Erase keeps the smaller.
enum class BlendMode { Opaque, Alpha, Additive, Premultiplied, Multiply, Paint, Erase };
enum class CullMode { Back, Front, None };
/// How a fragment's depth is compared with what is drawn; the numbers are the usual render-state compare functions.
enum class DepthCompare { LessEqual = 4, Greater = 5, Always = 8 };

/// The stencil test's compare against the reference, and what a passing fragment does to the stored value.
enum class StencilCompare { Always, Equal, NotEqual };
enum class StencilOp { Keep, Replace, Zero };

/// A stencil test: off unless enabled. Every target with depth has an 8-bit stencil, cleared with the depth.
struct StencilState {
    bool enabled = false;
    int reference = 0;
    StencilCompare compare = StencilCompare::Always;
    /// Applied where both the stencil and the depth test pass; failing fragments keep the stored value.
    StencilOp pass = StencilOp::Keep;

    bool operator==(const StencilState&) const = default;
};

using PropertyValue = std::variant<float, Vec4, Color, std::shared_ptr<const Texture>, std::vector<Vec4>>;

/// Named shader values. A draw item's block overrides its material's properties for that draw only.
class PropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetVector(std::string_view name, Vec4 value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) { Set(name, std::move(value)); }
    void SetVectorArray(std::string_view name, std::vector<Vec4> values) { Set(name, std::move(values)); }
    void Set(std::string_view name, PropertyValue value);
    void Remove(std::string_view name);
    void Clear() { m_values.clear(); }

    /// Null when the name is not set.
    const PropertyValue* Find(std::string_view name) const;
    bool IsEmpty() const { return m_values.empty(); }

    const std::vector<std::pair<std::string, PropertyValue>>& Values() const { return m_values; }

private:
    std::vector<std::pair<std::string, PropertyValue>> m_values;
};

/// A shader kind, its render state and its properties: what a mesh looks like.
class Material {
public:
    explicit Material(MaterialKind kind = MaterialKind::ToonLit);

    /// Finds the texture that a material file names by its resource path.
    using TextureFinder = std::function<std::shared_ptr<const Texture>(std::string_view path)>;

    /// From the JSON form of docs/assets.md; throws std::invalid_argument naming the place of a fault. Texture
    /// properties need `findTexture`.
    static Material FromJson(const nlohmann::json& json, const TextureFinder& findTexture = {});
    /// Reads the material's name, such as "toon" or "striped".
    static MaterialKind ParseKind(std::string_view name);

    MaterialKind kind;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    /// With depthTest on.
    DepthCompare depthCompare = DepthCompare::LessEqual;
    /// Off: the draw touches only depth and stencil, as a mask does.
    bool colorWrite = true;
    StencilState stencil;
    PropertyBlock properties;
};

} // namespace Engine
