/*
 * Turns the JSON form of a material into a Material, and keeps the named values that a
 * PropertyBlock holds. FromJson starts from the defaults the constructor picks for the kind, then
 * lets each field that is present replace one of them. Names are looked up in constant tables by
 * ParseName, while ParseProperty picks the PropertyValue alternative from the JSON type of the
 * value. Faults found here are thrown as std::invalid_argument, so a caller gets a whole material
 * or none.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Engine {

namespace {

// Compares exactly, case included, and takes the first match. `what` only words the complaint:
// "Toon" looked up in KINDS gives: unknown material kind "Toon".
template <class Enum, std::size_t N>
Enum ParseName(std::string_view text, const std::array<std::pair<std::string_view, Enum>, N>& names,
               std::string_view what)
{
    for (const auto& [name, value] : names) {
        if (name == text) {
            return value;
        }
    }
    throw std::invalid_argument(fmt::format("unknown {} \"{}\"", what, text));
}

// The size in each table's type has to equal its number of rows. A larger size still compiles and
// leaves value-initialized rows at the end, which ParseName would search too.
constexpr std::array<std::pair<std::string_view, MaterialKind>, 8> KINDS{{{"toon", MaterialKind::ToonLit},
                                                                          {"striped", MaterialKind::Striped},
                                                                          {"textured", MaterialKind::Textured},
                                                                          {"unlit", MaterialKind::Unlit},
                                                                          {"sprite", MaterialKind::Sprite},
                                                                          {"particle", MaterialKind::Particle},
                                                                          {"brush", MaterialKind::Brush},
                                                                          {"eraser", MaterialKind::Eraser}}};
constexpr std::array<std::pair<std::string_view, BlendMode>, 7> BLENDS{{{"opaque", BlendMode::Opaque},
                                                                        {"alpha", BlendMode::Alpha},
                                                                        {"additive", BlendMode::Additive},
                                                                        {"premultiplied", BlendMode::Premultiplied},
                                                                        {"multiply", BlendMode::Multiply},
                                                                        {"paint", BlendMode::Paint},
                                                                        {"erase", BlendMode::Erase}}};
constexpr std::array<std::pair<std::string_view, CullMode>, 3> CULLS{
    {{"back", CullMode::Back}, {"front", CullMode::Front}, {"none", CullMode::None}}};
constexpr std::array<std::pair<std::string_view, StencilCompare>, 3> STENCIL_COMPARES{
    {{"always", StencilCompare::Always}, {"equal", StencilCompare::Equal}, {"notEqual", StencilCompare::NotEqual}}};
constexpr std::array<std::pair<std::string_view, StencilOp>, 3> STENCIL_OPS{
    {{"keep", StencilOp::Keep}, {"replace", StencilOp::Replace}, {"zero", StencilOp::Zero}}};
constexpr std::array<std::pair<std::string_view, DepthCompare>, 3> DEPTH_COMPARES{
    {{"lessEqual", DepthCompare::LessEqual}, {"greater", DepthCompare::Greater}, {"always", DepthCompare::Always}}};

/// A number, a colour text, a list of two to four numbers, or {"texture": path}.
PropertyValue ParseProperty(const nlohmann::json& value, const Material::TextureFinder& findTexture)
{
    // An object with any further key fails the size test and falls through to the last throw.
    // contains() has to come before operator[], which on a const object requires the key to exist.
    if (value.is_object() && value.size() == 1 && value.contains("texture") && value["texture"].is_string()) {
        const std::string& path = value["texture"].get_ref<const std::string&>();
        // Calling an empty std::function would throw std::bad_function_call, which FromJson does
        // not catch, so a missing finder is treated like a texture that was not found.
        std::shared_ptr<const Texture> texture = findTexture ? findTexture(path) : nullptr;
        if (!texture) {
            throw std::invalid_argument(fmt::format("no texture \"{}\"", path));
        }
        return texture;
    }
    // Whole numbers count too, so 3 is stored as 3.0f. Booleans are not numbers in this library
    // and end at the last throw.
    if (value.is_number()) {
        return value.get<float>();
    }
    if (value.is_string()) {
        if (const std::optional<Color> color = Color::Parse(value.get<std::string>())) {
            return *color;
        }
        throw std::invalid_argument(fmt::format("\"{}\" is no colour", value.get<std::string>()));
    }
    if (value.is_array() && value.size() >= 2 && value.size() <= 4 &&
        std::all_of(value.begin(), value.end(), [](const nlohmann::json& x) { return x.is_number(); })) {
        // Components the list leaves out stay 0: [0.5, 2] becomes (0.5, 2, 0, 0), and a list of
        // three gets w = 0.
        Vec4 vector{0};
        for (std::size_t i = 0; i < value.size(); ++i) {
            vector[static_cast<int>(i)] = value[i].get<float>();
        }
        return vector;
    }
    throw std::invalid_argument("a property is a number, a colour or a list of 2 to 4 numbers");
}

// The fallback stands in for an absent key only; a key that holds null or a number throws. The
// view returned points into `json` or at the fallback, so it must not outlive them.
std::string_view Text(const nlohmann::json& json, const char* key, std::string_view fallback)
{
    const auto found = json.find(key);
    if (found == json.end()) {
        return fallback;
    }
    if (!found->is_string()) {
        throw std::invalid_argument(fmt::format("\"{}\" must be a text", key));
    }
    // get_ref gives the string stored in the document. get<std::string>() would make a temporary
    // and leave the view dangling.
    return found->get_ref<const std::string&>();
}

// Only real JSON booleans pass: 0, 1 and "true" are refused rather than converted.
bool Flag(const nlohmann::json& json, const char* key, bool fallback)
{
    const auto found = json.find(key);
    if (found != json.end() && !found->is_boolean()) {
        throw std::invalid_argument(fmt::format("\"{}\" must be true or false", key));
    }
    return found == json.end() ? fallback : found->get<bool>();
}

/// {"reference": 0 to 255, "compare": "always" | "equal" | "notEqual", "pass": "keep" | "replace" | "zero"}.
StencilState ParseStencil(const nlohmann::json& json)
{
    if (!json.is_object()) {
        throw std::invalid_argument("\"stencil\" must be an object");
    }
    StencilState stencil;
    // The presence of the object switches the test on. An empty object gives an enabled test with
    // reference 0, compare Always and pass Keep.
    stencil.enabled = true;
    if (const auto reference = json.find("reference"); reference != json.end()) {
        // The type is tested before the value, because get<int>() would cut 1.5 down to 1. A
        // number written as 128.0 is a float in JSON terms and is refused.
        if (!reference->is_number_integer() || reference->get<int>() < 0 || reference->get<int>() > 255) {
            throw std::invalid_argument("stencil.reference must be a whole number from 0 to 255");
        }
        stencil.reference = reference->get<int>();
    }
    // With the key known to exist, Text cannot return its fallback here, so a wrong name throws
    // while an absent one keeps the default.
    if (json.contains("compare")) {
        stencil.compare = ParseName(Text(json, "compare", ""), STENCIL_COMPARES, "stencil compare");
    }
    if (json.contains("pass")) {
        stencil.pass = ParseName(Text(json, "pass", ""), STENCIL_OPS, "stencil operation");
    }
    return stencil;
}

} // namespace

// Replacing in place keeps one entry for each name, which lets Find stop at the first match. New
// names go to the end, so Values() lists them in the order they were first set.
void PropertyBlock::Set(std::string_view name, PropertyValue value)
{
    for (auto& [key, existing] : m_values) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    m_values.emplace_back(std::string(name), std::move(value));
}

void PropertyBlock::Remove(std::string_view name)
{
    // Removing a name that is not set does nothing, and the remaining entries keep their order.
    std::erase_if(m_values, [&](const auto& entry) { return entry.first == name; });
}

// The pointer goes into the vector itself. Setting a new name may reallocate the list, and Remove
// may shift it, so use the result before changing the block.
const PropertyValue* PropertyBlock::Find(std::string_view name) const
{
    for (const auto& [key, value] : m_values) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

// The member initializers in the class run first, and the switch changes only what differs for a
// kind.
Material::Material(MaterialKind materialKind) : kind(materialKind)
{
    switch (kind) {
    case MaterialKind::Sprite:
    case MaterialKind::Particle:
        // These quads blend with what lies behind them. Writing depth would make one hide another
        // that is drawn later but lies further away. depthTest stays on, so nearer geometry that
        // wrote depth still covers them.
        blend = BlendMode::Alpha;
        cull = CullMode::None;
        depthWrite = false;
        break;
    case MaterialKind::Brush:
    case MaterialKind::Eraser:
        // The two kinds share all their state except the blend mode.
        blend = kind == MaterialKind::Brush ? BlendMode::Paint : BlendMode::Erase;
        cull = CullMode::None;
        depthTest = false;
        depthWrite = false;
        break;
    // ToonLit, Striped, Textured and Unlit stay opaque, cull back faces, and test and write depth.
    default:
        break;
    }
}

MaterialKind Material::ParseKind(std::string_view name)
{
    return ParseName(name, KINDS, "material kind");
}

Material Material::FromJson(const nlohmann::json& json, const TextureFinder& findTexture)
{
    if (!json.is_object()) {
        throw std::invalid_argument("a material is an object");
    }
    // The kind is read first because the constructor sets the defaults that later fields override.
    // For example, {"kind": "sprite", "depthWrite": true} keeps Alpha blending and CullMode::None
    // but writes depth; an empty object gives a plain ToonLit.
    Material material(ParseKind(Text(json, "kind", "toon")));
    if (json.contains("blend")) {
        material.blend = ParseName(Text(json, "blend", ""), BLENDS, "blend");
    }
    if (json.contains("cull")) {
        material.cull = ParseName(Text(json, "cull", ""), CULLS, "cull mode");
    }
    // Passing the current value as the fallback keeps the kind's own default when the key is
    // absent. A literal true here would switch the depth test on for every brush.
    material.depthTest = Flag(json, "depthTest", material.depthTest);
    material.depthWrite = Flag(json, "depthWrite", material.depthWrite);
    if (json.contains("depthCompare")) {
        material.depthCompare = ParseName(Text(json, "depthCompare", ""), DEPTH_COMPARES, "depth compare");
    }
    material.colorWrite = Flag(json, "colorWrite", material.colorWrite);
    if (const auto stencil = json.find("stencil"); stencil != json.end()) {
        material.stencil = ParseStencil(*stencil);
    }
    if (const auto properties = json.find("properties"); properties != json.end()) {
        if (!properties->is_object()) {
            throw std::invalid_argument("\"properties\" must be an object");
        }
        for (const auto& [name, value] : properties->items()) {
            // Adds the property's name to the complaint, as in: properties._MainTex: no texture
            // "a.png". Exceptions of other types, such as one thrown by the finder, pass through
            // unchanged.
            try {
                material.properties.Set(name, ParseProperty(value, findTexture));
            } catch (const std::invalid_argument& error) {
                throw std::invalid_argument(fmt::format("properties.{}: {}", name, error.what()));
            }
        }
    }
    return material;
}

} // namespace Engine
