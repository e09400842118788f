/*
 * Draws one full scene into a multisampled target and checks its cost, its picture and its contact
 * shadows. The fixture loads meshes and materials from the assets folder and collects draw items,
 * which hold plain pointers to both, so whatever an item names must live until the last render.
 * The test renders the same items twice, with shadows and then without, and compares the two
 * read-backs.
 */
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particles.h"
#include "engine/render/render_target.h"
#include "render_fixture.h"
#include "support/folders.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Engine {
namespace {

// The file must exist and hold valid JSON: parsing a stream that did not open throws, which fails
// the test.
Material LoadMaterial(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    return Material::FromJson(nlohmann::json::parse(stream));
}

/// A dressed figure on a floor, lit and shadowed as the game's rooms are, drawn at the game's screen size.
class RenderSceneTest : public RenderTest {
protected:
    static constexpr Vec2i SCREEN{540, 960};

    RenderSceneTest() : m_meshes(Assets() / "Meshes")
    {
        m_toon = LoadMaterial(Assets() / "Materials/toon.json");
        m_shirt = LoadMaterial(Assets() / "Materials/shirt_striped.json");
        m_confetti = LoadMaterial(Assets() / "Materials/confetti.json");
    }

    // The shirt is kept by address, so pass a material that outlives the renders, not a temporary.
    void AddFigure(Vec3 at, float turn, const Material& shirt)
    {
        const Mat4 place = Compose(at, FromEuler({0, turn, 0}), Vec3{1});
        for (const char* piece : {"people/head", "people/hair_short", "people/limbs"}) {
            m_items.push_back({.mesh = Mesh(piece), .material = &m_toon, .world = place});
        }
        // Only the shirt carries a shadow, so a figure of four pieces casts one patch instead of
        // four overlapping ones.
        m_items.push_back({.mesh = Mesh("people/shirt"),
                           .material = &shirt,
                           .world = place,
                           .shadow = {.radius = 0.55f, .opacity = 0.45f}});
    }

    // Hands out a bare pointer and drops the shared one, relying on m_meshes to keep the mesh. The
    // return type is spelled Engine::Mesh because this method hides the class name.
    const Engine::Mesh* Mesh(const char* name) { return m_meshes.Get(name).get(); }

    static Camera GameCamera(RenderTarget& target)
    {
        Camera camera;
        camera.position = {0, 1.55f, -5.4f};
        // A positive pitch looks down: from 1.55 high and 5.4 back, 9 degrees meets z = 0 at a
        // height of about 0.7.
        camera.rotation = FromEuler({9, 0, 0});
        camera.fieldOfView = 42;
        camera.background = Color::FromRgb(0xBFE0DC);
        camera.target = &target;
        return camera;
    }

    MeshLibrary m_meshes;
    Material m_toon;
    Material m_shirt;
    Material m_confetti;
    std::vector<DrawItem> m_items;
};

TEST_F(RenderSceneTest, AFigureOfPrimitivesStaysInBudgetAndStandsOnItsShadow)
{
    std::size_t figure = 0;
    for (const char* piece : {"people/head", "people/hair_short", "people/limbs", "people/shirt"}) {
        figure += m_meshes.Get(piece)->TriangleCount();
    }
    EXPECT_LT(figure, 3000u) << "a dressed person";
    EXPECT_EQ(m_meshes.Get("people/head"), m_meshes.Get("people/head")) << "made once and shared";

    // A copy, so that the new colour stays off the room, the stool and the first figure, which
    // share m_toon.
    Material green = m_toon;
    green.properties.SetColor("_Color", Color::FromRgb(0x43C26B));
    m_items.push_back({.mesh = Mesh("props/room"), .material = &m_toon});
    m_items.push_back({.mesh = Mesh("props/stool"),
                       .material = &m_toon,
                       .world = Compose({1.3f, 0, 0.7f}, NO_ROTATION, Vec3{1}),
                       .shadow = {.radius = 0.3f}});
    AddFigure({0, 0, 0}, 0, m_shirt);
    AddFigure({-1.35f, 0, 1.0f}, 25, green);

    // A win's confetti and a sign drawn from a picture, as the text layer will hand over.
    ParticleEmitter confetti({.burst = 80,
                              .minSpeed = 2,
                              .maxSpeed = 4,
                              .spread = 40,
                              .palette = {Color::FromRgb(0xEF5350), Color::FromRgb(0xFFB62E), Color::FromRgb(0x2BB3A8),
                                          Color::FromRgb(0x2F4178)},
                              .endColor = WHITE,
                              .seed = 7});
    confetti.Play({0.8f, 1.9f, -0.4f});
    // 24 steps of a sixtieth take the burst 0.4 seconds in, so the pieces have left their starting
    // point when drawn.
    for (int frame = 0; frame < 24; ++frame) {
        confetti.Update(1.0f / 60);
    }
    m_items.push_back({.mesh = &confetti.GetMesh(), .material = &m_confetti, .transparent = true});
    Image sign({64, 16});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Two pixels on each side: columns 0, 1, 62 and 63, rows 0, 1, 14 and 15.
            const bool border = x < 2 || y < 2 || x > 61 || y > 13;
            const std::uint8_t shade = border ? 0xEF : 0xFF;
            std::uint8_t* p = sign.At(x, y);
            p[0] = shade;
            p[1] = border ? 0x53 : 0xF8;
            p[2] = border ? 0x50 : 0xE9;
            p[3] = 255;
        }
    }
    Material signMaterial = LoadMaterial(Assets() / "Materials/text_quad.json");
    signMaterial.properties.SetTexture("_MainTex", std::make_shared<Texture>(sign));
    m_items.push_back({.mesh = Engine::Mesh::UnitQuad().get(),
                       .material = &signMaterial,
                       .world = Compose({0, 2.25f, 0.3f}, NO_ROTATION, {1.6f, 0.4f, 1}),
                       .transparent = true});

    RenderTarget screen(SCREEN, {.samples = 4});
    const Camera camera = GameCamera(screen);
    Renderer::ResetStats();
    m_renderer.Render({.cameras = {&camera, 1}, .items = m_items});
    // Twelve items are listed and three cast shadows; a draw for each would come to 15, so the
    // limit holds only if something is shared or culled.
    EXPECT_LE(Renderer::Stats().drawCalls, 13);
    EXPECT_LT(Renderer::Stats().triangles, 25000);
    const Image image = screen.ReadPixels();
    // Kept in the build's own folder for a person to look at: a fixed name in the shared temporary folder would
    // collide with another user's or another checkout's run.
    const auto file = Testing::BuildDirectory() / "quillo-render-scene.png";
    image.SavePng(file);
    std::printf("scene drawn to %s\n", file.c_str());

    // The same view without the shadows: the floor beside the feet is lighter.
    const std::optional<Vec2> beside = camera.WorldToScreenPoint({0.3f, 0, -0.12f}, Vec2(SCREEN));
    // The point lies about 0.32 from the first figure's centre, inside its shadow's radius of
    // 0.55. The reads below dereference it, so an empty result has to stop the test here.
    ASSERT_TRUE(beside);
    // A radius of 0 turns a shadow off, the stool's included.
    for (DrawItem& item : m_items) {
        item.shadow.radius = 0;
    }
    m_renderer.Render({.cameras = {&camera, 1}, .items = m_items});
    const Image bare = screen.ReadPixels();
    const int x = static_cast<int>(beside->x);
    const int y = static_cast<int>(beside->y);
    EXPECT_LT(Brightness(image, x, y), Brightness(bare, x, y) - 0.05f);
    EXPECT_EQ(Brightness(image, 20, 900), Brightness(bare, 20, 900)) << "nothing far from the feet";
}

} // namespace
} // namespace Engine
