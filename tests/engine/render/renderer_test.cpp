/*
 * Drives the renderer through small scenes and checks pixels and draw counts, from lighting and
 * culling to stencil masks, warming up and multisampling. Most tests put a sphere of radius 1
 * before the same camera, render through Draw and read the 64 x 64 screen. A unit at the origin is
 * about 17.6 pixels there, which explains many of the tested columns. The counters are static and
 * add up over renders, so tests that count twice reset them in between.
 */
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/render_target.h"
#include "render_fixture.h"

namespace Engine {
namespace {

// Half the view at distance 5 is 5 * tan(20 degrees) = 1.82 units over 32 pixels, or 17.6 pixels a
// unit. A unit sphere's outline lies about 18 pixels from the centre.
Camera LookingAtOrigin()
{
    Camera camera;
    camera.position = {0, 0, -5};
    camera.fieldOfView = 40;
    camera.background = BLACK;
    return camera;
}

class RendererTest : public RenderTest {
protected:
    // Returns the screen even when a camera draws into a target; the caller reads that target
    // itself.
    Image Draw(std::span<const Camera> cameras, std::span<const DrawItem> items, Lights lights = {})
    {
        m_renderer.Render({.cameras = cameras, .items = items, .lights = lights});
        return m_renderer.ReadScreen();
    }

    Mesh m_sphere{Primitives::Sphere(1, 32, 24)};
    Material m_toon{MaterialKind::ToonLit};
};

TEST_F(RendererTest, ALitSphereIsBrighterOnTheKeySideAndBacksAreCulled)
{
    Lights lights;
    lights.keyDirection = Normalized(Vec3{1, 0, 0.3f}); // from the left of the screen to the right
    lights.fill = BLACK;
    const Camera camera = LookingAtOrigin();
    const DrawItem item{.mesh = &m_sphere, .material = &m_toon};
    const Image image = Draw({&camera, 1}, {&item, 1}, lights);
    // Both columns are 12 pixels from the centre, so only the light's direction sets them apart.
    const float left = Brightness(image, 20, 32);
    const float right = Brightness(image, 44, 32);
    EXPECT_GT(left, right + 0.2f);
    EXPECT_GT(right, 0.1f) << "the ambient keeps the far side from black";
    EXPECT_EQ(Brightness(image, 2, 2), 0) << "the background";

    // Seen from inside, the sphere's back faces are all there is, and they are culled.
    Camera inside = camera;
    inside.position = {0, 0, 0};
    EXPECT_EQ(Brightness(Draw({&inside, 1}, {&item, 1}, lights), 32, 32), 0);
}

TEST_F(RendererTest, CountsOnlyWhatItDrawsAndCullsTheRest)
{
    const Camera camera = LookingAtOrigin();
    // One in view, one far to the right, one behind the camera at z = -5, and one in view on layer
    // 3: the mask leaves one draw, and without it two remain.
    const std::vector<DrawItem> items{
        {.mesh = &m_sphere, .material = &m_toon},
        {.mesh = &m_sphere, .material = &m_toon, .world = Compose({40, 0, 0}, NO_ROTATION, Vec3{1})},
        {.mesh = &m_sphere, .material = &m_toon, .world = Compose({0, 0, -20}, NO_ROTATION, Vec3{1})},
        {.mesh = &m_sphere, .material = &m_toon, .layer = 3},
    };
    Camera masked = camera;
    masked.layerMask = ~Camera::LayerBit(3);
    Draw({&masked, 1}, items);
    EXPECT_EQ(Renderer::Stats().drawCalls, 1);
    EXPECT_EQ(Renderer::Stats().triangles, static_cast<int>(m_sphere.TriangleCount()));

    // Clears the first count, or the second would come to 3.
    Renderer::ResetStats();
    Draw({&camera, 1}, items);
    EXPECT_EQ(Renderer::Stats().drawCalls, 2) << "the layer-3 item shows without the mask";
}

TEST_F(RendererTest, ACameraWithinAWalledSetDrawsNothingOutsideIt)
{
    // A set 10 units wide round the origin; a sphere in it, one beyond its back wall in plain view, and one half
    // through that wall.
    const Mesh box(Primitives::RoundedBox({10, 10, 10}, 0.1f, 1));
    // The walls stand at -5 and 5. The sphere at z = 12 spans 11 to 13, wholly beyond them; the
    // one at 5.5 spans 4.5 to 6.5 and must still be drawn, as part of it is inside.
    const std::vector<DrawItem> items{
        {.mesh = &box, .material = &m_toon, .encloses = true},
        {.mesh = &m_sphere, .material = &m_toon},
        {.mesh = &m_sphere, .material = &m_toon, .world = Compose({0, 0, 12}, NO_ROTATION, Vec3{1})},
        {.mesh = &m_sphere, .material = &m_toon, .world = Compose({0, 0, 5.5f}, NO_ROTATION, Vec3{1})},
    };
    const int sphere = static_cast<int>(m_sphere.TriangleCount());
    const int walls = static_cast<int>(box.TriangleCount());
    // From inside or right on the wall, the set rules out the far sphere, leaving the walls and
    // two spheres. From z = -6 the camera is outside, so the set rules out nothing and all four
    // items count.
    const struct {
        const char* where;
        Vec3 position;
        int drawCalls;
        int triangles;
    } cases[] = {
        {"within the set", {0, 0, -4}, 3, walls + 2 * sphere},
        {"on its edge", {0, 0, -5}, 3, walls + 2 * sphere},
        {"outside it, as the camera of another set", {0, 0, -6}, 4, walls + 3 * sphere},
    };
    for (const auto& test : cases) {
        Camera camera = LookingAtOrigin();
        camera.position = test.position;
        Renderer::ResetStats();
        Draw({&camera, 1}, items);
        EXPECT_EQ(Renderer::Stats().drawCalls, test.drawCalls) << test.where;
        EXPECT_EQ(Renderer::Stats().triangles, test.triangles) << test.where;
    }
}

TEST_F(RendererTest, CamerasDrawInDepthOrderWithTheirOwnViewportAndTarget)
{
    Material red(MaterialKind::Unlit);
    red.properties.SetColor("_Color", Color::FromRgb(0xFF0000));
    const DrawItem item{.mesh = &m_sphere, .material = &red};
    Camera back = LookingAtOrigin();
    back.depth = 0;
    back.background = Color::FromRgb(0x0000FF);
    Camera front = LookingAtOrigin();
    front.depth = 1;
    front.clearColor = false;
    front.viewport = {0.5f, 0, 0.5f, 1};
    front.position = {0, 0, -50};
    RenderTarget target({32, 32});
    Camera once = LookingAtOrigin();
    once.target = &target;
    once.background = WHITE;
    // Listed out of order: depth, not the place in the list, must put back before front, or back's
    // clear would wipe front's half.
    const Camera cameras[] = {front, back, once};
    const Image screen = Draw(cameras, {&item, 1});
    EXPECT_EQ(Pixel(screen, 5, 5), (Vec4{0, 0, 1, 1})) << "the back camera's clear";
    EXPECT_EQ(Pixel(screen, 16, 32), (Vec4{1, 0, 0, 1})) << "the back camera's sphere, unlit";
    EXPECT_EQ(Pixel(screen, 48, 20), (Vec4{0, 0, 1, 1})) << "the front camera kept the colour below it";
    EXPECT_EQ(Pixel(screen, 48, 32), (Vec4{1, 0, 0, 1})) << "its small far sphere";
    const Image texture = target.ReadPixels();
    EXPECT_EQ(Pixel(texture, 16, 16), (Vec4{1, 0, 0, 1}));
    EXPECT_EQ(Pixel(texture, 1, 1), (Vec4{1, 1, 1, 1}));
}

TEST_F(RendererTest, PropertyBlocksOverrideTheMaterialForOneDraw)
{
    Material unlit(MaterialKind::Unlit);
    unlit.properties.SetColor("_Color", Color::FromRgb(0xFF0000));
    PropertyBlock green;
    green.SetColor("_Color", Color::FromRgb(0x00FF00));
    const std::vector<DrawItem> items{
        {.mesh = &m_sphere, .material = &unlit, .world = Compose({-1.2f, 0, 0}, NO_ROTATION, Vec3{0.5f})},
        {.mesh = &m_sphere,
         .material = &unlit,
         .properties = &green,
         .world = Compose({1.2f, 0, 0}, NO_ROTATION, Vec3{0.5f})},
    };
    const Camera camera = LookingAtOrigin();
    const Image image = Draw({&camera, 1}, items);
    // 1.2 units to the side is 1.2 * 17.6 = 21 pixels, which gives the two columns. Both spheres
    // share the material, so a block that leaked into it could colour them alike.
    EXPECT_EQ(Pixel(image, 32 - 21, 32), (Vec4{1, 0, 0, 1}));
    EXPECT_EQ(Pixel(image, 32 + 21, 32), (Vec4{0, 1, 0, 1}));
}

TEST_F(RendererTest, AStencilMaskKeepsLaterDrawsOffItsPixelsOnScreenAndInTargets)
{
    // An invisible small sphere marks its pixels; a big red one is drawn only where no mark is, even in front.
    Material mask(MaterialKind::Unlit);
    // With neither colour nor depth written, the mask's one trace is the stencil value.
    mask.colorWrite = false;
    mask.depthWrite = false;
    mask.stencil = {.enabled = true, .reference = 1, .compare = StencilCompare::Always, .pass = StencilOp::Replace};
    Material ring(MaterialKind::Unlit);
    ring.properties.SetColor("_Color", Color::FromRgb(0xFF0000));
    // With depth always passing, only the stencil can keep the ring's sphere off the marked
    // pixels.
    ring.depthCompare = DepthCompare::Always;
    ring.stencil = {.enabled = true, .reference = 1, .compare = StencilCompare::NotEqual};
    // sortOrder puts the mask first, as the ring must find its marks already there. The outlines
    // lie about 9 and 18 pixels from the centre, so the pixel tested 16 to the left belongs to the
    // ring alone.
    const std::vector<DrawItem> items{
        {.mesh = &m_sphere, .material = &mask, .world = Compose({0, 0, 0}, NO_ROTATION, Vec3{0.5f}), .sortOrder = 0},
        {.mesh = &m_sphere, .material = &ring, .world = Compose({0, 0, 0}, NO_ROTATION, Vec3{1}), .sortOrder = 1},
    };
    RenderTarget target({64, 64});
    Camera screen = LookingAtOrigin();
    Camera texture = LookingAtOrigin();
    texture.target = &target;
    for (int frame = 0; frame < 2; ++frame) { // the second frame starts from a cleared stencil
        const Camera cameras[] = {screen, texture};
        // A braced list is evaluated from left to right, so Draw has filled the target before
        // ReadPixels takes it.
        for (const Image& image : {Draw(cameras, items), target.ReadPixels()}) {
            EXPECT_EQ(Pixel(image, 32, 32), (Vec4{0, 0, 0, 1})) << "the mask's pixels stay clear";
            EXPECT_EQ(Pixel(image, 32 - 16, 32), (Vec4{1, 0, 0, 1})) << "the ring around them";
            EXPECT_EQ(Pixel(image, 2, 2), (Vec4{0, 0, 0, 1}));
        }
    }
}

TEST_F(RendererTest, WarmingUpAheadShowsAndCountsNothingAndWaitsForAFrameThatClearsTheScreen)
{
    Material glass(MaterialKind::ToonLit);
    glass.blend = BlendMode::Alpha;
    glass.depthWrite = false;
    Material mask(MaterialKind::Unlit);
    mask.colorWrite = false;
    mask.stencil = {.enabled = true, .reference = 1, .compare = StencilCompare::Always, .pass = StencilOp::Replace};
    const Camera camera = LookingAtOrigin();
    // Set to the right, so that the left half of the screen is bare background, where a stray
    // warm-up pixel would show in the comparison.
    const DrawItem item{.mesh = &m_sphere, .material = &m_toon, .world = Compose({1.5f, 0, 0}, NO_ROTATION, Vec3{1})};

    // A camera that keeps what is on the screen leaves nothing to cover the warm-up's pixel, so it waits.
    Camera keeping = camera;
    keeping.clearColor = false;
    const std::size_t waiting = m_renderer.WarmingCount();
    ASSERT_GT(waiting, 0u) << "the interface and the shadows are warmed from the start";
    Draw({&keeping, 1}, {&item, 1});
    EXPECT_EQ(m_renderer.WarmingCount(), waiting);

    for (const Material* material : {&glass, &mask, &m_toon}) {
        // Each call gets its own copy, so materials have to be matched by content, not by address,
        // for the repeated glass below to add nothing.
        m_renderer.WarmUp(std::make_shared<const Material>(*material));
    }
    m_renderer.WarmUp(std::make_shared<const Material>(glass)); // alike: warmed once
    EXPECT_EQ(m_renderer.WarmingCount(), waiting + 6) << "the screen and a camera's target for each";
    std::vector<Image> frames;
    std::vector<RenderStats> counted;
    // The first frame runs whatever the count is, and 20 is a stop in case warming never finishes;
    // the check after the loop tells the two endings apart.
    for (int frame = 0; frame < 20 && (frame == 0 || m_renderer.WarmingCount() > 0); ++frame) {
        Renderer::ResetStats();
        frames.push_back(Draw({&camera, 1}, {&item, 1}));
        counted.push_back(Renderer::Stats());
    }
    EXPECT_EQ(m_renderer.WarmingCount(), 0u);
    Renderer::ResetStats();
    // Drawn with nothing left to warm, this frame is the reference: the earlier ones must match it
    // byte for byte and in their counts.
    const Image settled = Draw({&camera, 1}, {&item, 1});
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        EXPECT_EQ(frames[frame].pixels, settled.pixels) << "frame " << frame;
        EXPECT_EQ(counted[frame].drawCalls, Renderer::Stats().drawCalls) << "frame " << frame;
        EXPECT_EQ(counted[frame].triangles, Renderer::Stats().triangles) << "frame " << frame;
    }
}

TEST_F(RendererTest, TransparentItemsBlendFarToNearOverOpaqueOnes)
{
    Material glass(MaterialKind::Unlit);
    glass.blend = BlendMode::Alpha;
    // The quads leave depth alone, so a wrong order would show as a wrong mix and not as a missing
    // quad.
    glass.depthWrite = false;
    PropertyBlock red;
    red.SetColor("_Color", Color{1, 0, 0, 0.5f});
    PropertyBlock blue;
    blue.SetColor("_Color", Color{0, 0, 1, 0.5f});
    const Mat4 quad = Compose({0, 0, 0}, NO_ROTATION, Vec3{4});
    // Listed near first, yet drawn far first: the near blue ends on top.
    const std::vector<DrawItem> items{
        {.mesh = Mesh::UnitQuad().get(), .material = &glass, .properties = &blue, .world = quad, .transparent = true},
        {.mesh = Mesh::UnitQuad().get(),
         .material = &glass,
         .properties = &red,
         .world = Compose({0, 0, 1}, NO_ROTATION, Vec3{4}),
         .transparent = true},
    };
    const Camera camera = LookingAtOrigin();
    const Vec4 pixel = Pixel(Draw({&camera, 1}, items), 32, 32);
    // Over black, red at half gives r 0.5; blue at half over that gives b 0.5 and halves r to
    // 0.25. The other order would swap the two values.
    EXPECT_NEAR(pixel.b, 0.5f, 0.02f);
    EXPECT_NEAR(pixel.r, 0.25f, 0.02f);
}

TEST_F(RendererTest, AContactShadowDarkensTheGroundUnderItsItemSoftly)
{
    const Mesh floor(Primitives::Plane({20, 20}));
    Material white(MaterialKind::Unlit);
    Camera camera;
    camera.position = {0, 6, 0};
    camera.rotation = FromEuler({90, 0, 0});
    // An item without mesh or material still casts its shadow, so the floor and the shadow make
    // the two draws counted below.
    const std::vector<DrawItem> items{
        {.mesh = &floor, .material = &white},
        {.mesh = nullptr,
         .material = nullptr,
         .world = Compose({0, 0, 0}, NO_ROTATION, Vec3{1}),
         .shadow = {.radius = 1, .opacity = 0.5f}},
    };
    const Image image = Draw({&camera, 1}, items);
    const float centre = Brightness(image, 32, 32);
    const float halfway = Brightness(image, 32 + 4, 32);
    EXPECT_LT(centre, 0.7f);
    EXPECT_GT(halfway, centre) << "soft towards the rim";
    EXPECT_EQ(Brightness(image, 2, 2), 1) << "no shadow beyond its radius";
    EXPECT_EQ(Renderer::Stats().drawCalls, 2);
}

TEST_F(RendererTest, MultisampledEdgesAreSmooth)
{
    Material white(MaterialKind::Unlit);
    Camera camera = LookingAtOrigin();
    RenderTarget smooth({64, 64}, {.samples = 4});
    RenderTarget plain({64, 64});
    const DrawItem item{
        .mesh = &m_sphere, .material = &white, .world = Compose({0, 0, 0}, FromEuler({0, 0, 17}), Vec3{1.3f})};
    // Counts pixels whose red is from 21 to 234, neither near black nor near white. Steps of 4
    // bytes keep to the red channel.
    const auto partial = [](const Image& image) {
        int count = 0;
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            count += image.pixels[i] > 20 && image.pixels[i] < 235 ? 1 : 0;
        }
        return count;
    };
    camera.target = &plain;
    Draw({&camera, 1}, {&item, 1});
    camera.target = &smooth;
    Draw({&camera, 1}, {&item, 1});
    // One sample gives 0 or 255. Four allow a quarter, a half or three quarters of cover, about
    // 64, 128 and 191, all inside the band.
    EXPECT_EQ(partial(plain.ReadPixels()), 0);
    EXPECT_GT(partial(smooth.ReadPixels()), 40) << "the rim takes in-between shades";
    EXPECT_GT(m_window.Samples(), 1) << "the screen itself is multisampled";
}

} // namespace
} // namespace Engine
