/*
 * Parses materials from JSON and checks the resulting state, the defaults for absent keys and the
 * text of errors. Properties are stored by name as variants, so the tests look them up with Find
 * and take them out by type. PropertyBlock, which holds such values, is also tested alone.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

TEST(Material, ReadsItsKindStateAndNamedProperties)
{
    const Material material = Material::FromJson(nlohmann::json::parse(R"({
        "kind": "striped", "blend": "alpha", "cull": "none", "depthWrite": false,
        "properties": {"_Color": "green", "_StripeColor": "#FFF8E980", "_StripeCount": 11, "_StripeAxis": [1, 0, 0]}
    })"));
    EXPECT_EQ(material.kind, MaterialKind::Striped);
    EXPECT_EQ(material.blend, BlendMode::Alpha);
    EXPECT_EQ(material.cull, CullMode::None);
    EXPECT_TRUE(material.depthTest);
    EXPECT_FALSE(material.depthWrite);
    // The named colour is the palette's own green, not 0x00FF00.
    EXPECT_EQ(std::get<Color>(*material.properties.Find("_Color")), Color::FromRgb(0x43C26B));
    // The last two of eight hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(std::get<Color>(*material.properties.Find("_StripeColor")).a, 128.0f / 255, 1e-6f);
    // The JSON number is an integer but must be stored as a float, since std::get throws when the
    // variant holds another type.
    EXPECT_EQ(std::get<float>(*material.properties.Find("_StripeCount")), 11);
    // Three numbers fill x, y and z, and w becomes 0.
    EXPECT_EQ(std::get<Vec4>(*material.properties.Find("_StripeAxis")), (Vec4{1, 0, 0, 0}));
    EXPECT_EQ(material.properties.Find("_Missing"), nullptr);

    EXPECT_TRUE(material.colorWrite);
    EXPECT_FALSE(material.stencil.enabled);
    const Material mask = Material::FromJson(nlohmann::json::parse(
        R"({"kind": "unlit", "colorWrite": false, "stencil": {"reference": 1, "compare": "notEqual", "pass": "replace"}})"));
    EXPECT_FALSE(mask.colorWrite);
    // The JSON has no key for enabling the stencil; giving a stencil object is what turns it on.
    EXPECT_EQ(mask.stencil, (StencilState{true, 1, StencilCompare::NotEqual, StencilOp::Replace}));

    const Material brush = Material::FromJson(nlohmann::json::parse(R"({"kind": "brush"})"));
    EXPECT_EQ(brush.blend, BlendMode::Paint) << "each kind starts from the state it needs";
    EXPECT_FALSE(brush.depthTest);
}

TEST(Material, NamesWhatIsWrong)
{
    // Each pair holds a JSON text and a fragment its error message must contain, either the bad
    // value or the path of the field.
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"({"kind": "glossy"})", "glossy"},
        {R"({"blend": "screen"})", "screen"},
        {R"({"depthTest": 1})", "depthTest"},
        {R"({"properties": {"_Color": "#GG0000"}})", "properties._Color"},
        {R"({"properties": {"_MainTex": {"texture": "art/none"}}})", "properties._MainTex"},
        {R"([])", "object"},
        {R"({"stencil": {"reference": 256}})", "stencil.reference"},
        {R"({"stencil": {"compare": "less"}})", "less"},
        {R"({"stencil": 1})", "stencil"},
    };
    for (const auto& [text, named] : cases) {
        try {
            Material::FromJson(nlohmann::json::parse(text));
            // Reached only when nothing was thrown. A JSON syntax error is not a
            // std::invalid_argument, so a mistyped case escapes the catch and fails the test
            // instead of passing.
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

TEST(PropertyBlock, SetReplacesAndRemoveForgets)
{
    PropertyBlock block;
    block.SetFloat("_radius", 0.01f);
    block.SetFloat("_radius", 0.02f);
    block.SetVectorArray("_uvs", {Vec4{1}, Vec4{2}});
    // Two entries after three calls: the second SetFloat replaced the first value under the same
    // name.
    EXPECT_EQ(block.Values().size(), 2u);
    EXPECT_EQ(std::get<float>(*block.Find("_radius")), 0.02f);
    block.Remove("_radius");
    EXPECT_EQ(block.Find("_radius"), nullptr);
    EXPECT_EQ(std::get<std::vector<Vec4>>(*block.Find("_uvs")).size(), 2u);
}

} // namespace
} // namespace Engine
