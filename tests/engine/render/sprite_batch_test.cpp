/*
 * Checks how a sprite batch groups quads into draws and what those draws put on the screen. A test
 * calls Begin with the canvas size, adds quads, looks at the resulting draws and in most cases
 * hands the batch to the renderer as an overlay. Canvas units count up from the bottom, while
 * image rows count down from the top, so a quad at the canvas's foot is read near row 62. The last
 * two tests mix an overlay with meshes, and the final one repeats its frame on a second window and
 * renderer.
 */
#include "engine/render/gl/device.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

#include <array>

namespace Engine {
namespace {

class SpriteBatchTest : public RenderTest {
protected:
    // The overlay points at the batch, which must outlive the render. The camera clears the screen
    // to black first, so uncovered pixels read as 0.
    Image Draw(const SpriteBatch& batch)
    {
        const Overlay overlay{.batch = &batch};
        const Camera camera{.background = BLACK};
        m_renderer.Render({.cameras = {&camera, 1}, .overlays = {&overlay, 1}});
        return m_renderer.ReadScreen();
    }

    /// Of no power of two either way unless asked, as most interface pictures are.
    static std::shared_ptr<Texture> Plain(Color color, Vec2i size = {3, 3})
    {
        // Takes channels from 0 to 1 and cuts the fraction off: 1 / 7 becomes 36 of 255, or 0.141,
        // within the 0.01 the tests allow.
        const auto byte = [](float c) { return static_cast<std::uint8_t>(c * 255); };
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < size.x * size.y; ++i) {
            pixels.insert(pixels.end(), {byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
        }
        return std::make_shared<Texture>(size, pixels);
    }
};

TEST_F(SpriteBatchTest, SmallPicturesShareADrawCallWhileSlotsOfTheirShapeAreFreeAndALargePlainOneDrawsApart)
{
    // Four of no power of two, one of a power-of-two width, one of a power-of-two height, one of powers of two both
    // ways: seven fill one draw; the eighth, of a shape whose slots are taken, starts the next.
    const std::vector<Vec2i> sizes = {{3, 3}, {5, 6}, {7, 3}, {6, 6}, {4, 3}, {3, 4}, {2, 2}, {5, 5}};
    std::vector<std::shared_ptr<Texture>> textures;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        textures.push_back(Plain(Color{static_cast<float>(i) / 7, 1, 0, 1}, sizes[i]));
    }
    SpriteBatch batch;
    batch.Begin({64, 64});
    // A null texture makes a plain shape. This one covers the canvas, so the pictures do not join
    // its draw.
    batch.AddQuad(nullptr, Rect{0, 0, 64, 64}, Color::FromRgb(0x2F4178));
    for (std::size_t i = 0; i < textures.size(); ++i) {
        // Quads start 7 units apart and are 3 wide, so they do not overlap, and column i * 7 + 1
        // is the middle of picture i.
        batch.AddQuad(textures[i].get(), Rect{static_cast<float>(i) * 7, 0, 3, 3}, WHITE);
    }
    ASSERT_EQ(batch.Draws().size(), 3u) << "the backdrop, seven pictures, one more";
    EXPECT_EQ(batch.Draws()[0].SampledSlots(), 0u) << "the backdrop reads no picture";
    EXPECT_EQ(batch.Draws()[1].SampledSlots(), SpriteBatch::TEXTURES_PER_DRAW - 1);
    for (const SpriteBatch::Draw& draw : batch.Draws()) {
        // Slot 0 is passed over. In the others a texture must sit within the half-open range its
        // size maps to, and the size given for that slot must map to the same range.
        for (std::size_t slot = 1; slot < draw.textures.size(); ++slot) {
            if (draw.textures[slot] != nullptr) {
                const auto [first, end] = SpriteBatch::SlotsFor(draw.textures[slot]->Size());
                EXPECT_TRUE(slot >= first && slot < end) << "slot " << slot;
                EXPECT_EQ(SpriteBatch::SlotsFor(SpriteBatch::SizeForSlot(slot)).first, first) << "slot " << slot;
            }
        }
    }
    const Image image = Draw(batch);
    EXPECT_EQ(Renderer::Stats().drawCalls, 3);
    EXPECT_EQ(Renderer::Stats().triangles, 18);
    EXPECT_EQ(Pixel(image, 32, 10), (Vec4{0x2F, 0x41, 0x78, 0xFF} / 255.0f)) << "y runs up from the bottom";
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(Pixel(image, i * 7 + 1, 62).r, static_cast<float>(i) / 7, 0.01f) << "texture " << i;
    }
}

TEST_F(SpriteBatchTest, APictureInTheLastSlotIsSampledPastTheEmptySlotsBeforeIt)
{
    // A picture of powers of two both ways takes the last slot, with nothing in the slots before it.
    const auto square = Plain(Color{0, 0, 1, 1}, {2, 2});
    const auto free = Plain(Color{1, 0, 0, 1});
    SpriteBatch batch;
    batch.Begin({64, 64});
    batch.AddQuad(nullptr, Rect{0, 0, 4, 4}, Color{0, 1, 0, 1});
    batch.AddQuad(square.get(), Rect{8, 0, 4, 4}, WHITE);
    batch.AddQuad(free.get(), Rect{16, 0, 4, 4}, WHITE);
    ASSERT_EQ(batch.Draws().size(), 1u);
    // Two textures are held, yet the count reaches the last slot: it tells how far the slots in
    // use go, not how many are filled.
    EXPECT_EQ(batch.Draws()[0].SampledSlots(), SpriteBatch::TEXTURES_PER_DRAW - 1);
    const Image image = Draw(batch);
    EXPECT_EQ(Renderer::Stats().drawCalls, 1);
    EXPECT_NEAR(Pixel(image, 1, 62).g, 1, 0.01f) << "the plain shape";
    EXPECT_NEAR(Pixel(image, 9, 62).b, 1, 0.01f) << "the picture in the last slot";
    EXPECT_NEAR(Pixel(image, 9, 62).r, 0, 0.01f);
    EXPECT_NEAR(Pixel(image, 17, 62).r, 1, 0.01f) << "the picture in the first";
}

TEST_F(SpriteBatchTest, AShapeJoinsTheLastDrawWhileThatCostsLessThanADrawCall)
{
    // On a 64-unit canvas a draw call is worth a texture read over 256 square units.
    const auto a = Plain(Color{1, 0, 0, 1});
    const auto b = Plain(Color{0, 1, 0, 1});
    struct Shape {
        const Texture* texture;
        Rect rect;
    };
    struct Case {
        const char* what;
        std::vector<Shape> shapes;
        std::size_t draws;
    };
    // In the first case the patch is 64 square units, under the 256 a draw call is worth, so both
    // pictures join. The second's backdrop is 4096, so the picture opens a new draw. A shape whose
    // picture the draw already holds adds no read, whatever its size, while a plain 4096 after a
    // picture would have that picture read across it. Plain after plain reads nothing, and shapes
    // wholly off the canvas leave no draw.
    const Case cases[] = {
        {"icons of two pictures on a small plain patch",
         {{nullptr, {0, 0, 8, 8}}, {a.get(), {0, 0, 4, 4}}, {b.get(), {8, 0, 4, 4}}},
         1},
        {"a new picture would be read over the whole backdrop",
         {{nullptr, {0, 0, 64, 64}}, {a.get(), {0, 0, 4, 4}}},
         2},
        {"a large shape of a picture the draw holds", {{a.get(), {0, 0, 4, 4}}, {a.get(), {0, 0, 64, 64}}}, 1},
        {"a large plain shape after a picture", {{a.get(), {0, 0, 4, 4}}, {nullptr, {0, 0, 64, 64}}}, 2},
        {"a large plain shape after small plain ones", {{nullptr, {0, 0, 4, 4}}, {nullptr, {0, 0, 64, 64}}}, 1},
        {"outside the canvas", {{a.get(), {0, -40, 64, 30}}, {b.get(), {70, 0, 4, 4}}}, 0},
    };
    for (const Case& test : cases) {
        SpriteBatch batch;
        batch.Begin({64, 64});
        for (const Shape& shape : test.shapes) {
            batch.AddQuad(shape.texture, shape.rect, WHITE);
        }
        EXPECT_EQ(batch.Draws().size(), test.draws) << test.what;
    }
}

TEST_F(SpriteBatchTest, ClipsWithoutBreakingTheBatchAndTints)
{
    SpriteBatch batch;
    batch.Begin({32, 32}); // stretched over the 64-pixel screen
    // Canvas units are two pixels here: the clip ends at unit 16, pixel 32, between the tested
    // columns 20 and 40.
    batch.SetClip(Rect{0, 0, 16, 32});
    batch.AddQuad(nullptr, Rect{0, 0, 32, 32}, Color{1, 0, 0, 1});
    batch.ClearClip();
    batch.AddQuad(nullptr, Rect{0, 0, 8, 8}, Color{0, 1, 0, 0.5f});
    // An empty rectangle clips everything away, unlike ClearClip, so the white quad leaves no
    // mark.
    batch.SetClip(Rect{});
    batch.AddQuad(nullptr, Rect{0, 0, 32, 32}, WHITE);
    EXPECT_EQ(batch.Draws().size(), 1u);
    const Image image = Draw(batch);
    EXPECT_EQ(Pixel(image, 20, 5), (Vec4{1, 0, 0, 1}));
    EXPECT_EQ(Pixel(image, 40, 5), (Vec4{0, 0, 0, 1})) << "clipped away";
    // Half green over red settles both channels at 0.5, which also shows that quads keep their
    // order within one draw.
    const Vec4 blend = Pixel(image, 5, 60);
    EXPECT_NEAR(blend.r, 0.5f, 0.01f);
    EXPECT_NEAR(blend.g, 0.5f, 0.01f);
}

TEST_F(SpriteBatchTest, NineSliceCornersKeepTheirSizeWhileTheMiddleStretches)
{
    // A 3x3 picture: a red frame one pixel wide round a green middle.
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 9; ++i) {
        const bool middle = i == 4;
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(middle ? 0 : 255),
                                     static_cast<std::uint8_t>(middle ? 255 : 0), 0, 255});
    }
    // Without smoothing the red and the green do not mix where the slices stretch, so exact
    // colours can be compared.
    const Texture frame({3, 3}, pixels, {.smooth = false});
    SpriteBatch batch;
    batch.Begin({64, 64});
    // The one-pixel borders are drawn 4 units thick. The rectangle spans 8 to 56 across and 8 to
    // 40 up, so the middle runs from 12 to 52 and from 12 to 36; row 64 - 13 is unit 12, its
    // lowest.
    batch.AddNineSlice(frame, Rect{8, 8, 48, 32}, {1, 1, 1, 1}, 4, WHITE);
    const Image image = Draw(batch);
    EXPECT_EQ(Pixel(image, 9, 64 - 9), (Vec4{1, 0, 0, 1})) << "bottom-left corner";
    EXPECT_EQ(Pixel(image, 32, 64 - 10), (Vec4{1, 0, 0, 1})) << "bottom edge, 4 units thick";
    EXPECT_EQ(Pixel(image, 32, 64 - 13), (Vec4{0, 1, 0, 1})) << "the stretched middle";
    EXPECT_EQ(Pixel(image, 54, 64 - 38), (Vec4{1, 0, 0, 1})) << "top-right corner";
    EXPECT_EQ(Pixel(image, 32, 64 - 45), (Vec4{0, 0, 0, 1})) << "nothing outside";
}

TEST_F(SpriteBatchTest, ACameraAboveTheInterfaceDrawsOverIt)
{
    SpriteBatch batch;
    batch.Begin({64, 64});
    batch.AddQuad(nullptr, Rect{0, 0, 64, 64}, Color::FromRgb(0xFFB62E));
    const Mesh quad(Primitives::Plane({1, 1}));
    Material red(MaterialKind::Unlit);
    red.properties.SetColor("_Color", Color::FromRgb(0xEF5350));
    const DrawItem item{.mesh = &quad, .material = &red, .layer = 5};
    // The quad is on layer 5, which this camera leaves out, so only the front one can show it.
    Camera world{.layerMask = ~Camera::LayerBit(5), .background = BLACK};
    // Keeps the colour already on the screen; clearing it would wipe the interface around the
    // quad.
    Camera front{.projection = ProjectionKind::Orthographic,
                 .orthographicSize = 2,
                 .layerMask = Camera::LayerBit(5),
                 .clearColor = false,
                 .depth = 10};
    front.position = {0, 5, 0};
    front.rotation = FromEuler({90, 0, 0});
    // Listed front first, as depth sets the order: the world, the overlay at 5, then the front
    // camera at 10.
    const Camera cameras[] = {front, world};
    const Overlay overlay{.depth = 5, .batch = &batch};
    m_renderer.Render({.cameras = cameras, .items = {&item, 1}, .overlays = {&overlay, 1}});
    const Image image = m_renderer.ReadScreen();
    EXPECT_EQ(Pixel(image, 32, 32), (Vec4{0xEF, 0x53, 0x50, 0xFF} / 255.0f));
    EXPECT_EQ(Pixel(image, 4, 4), (Vec4{0xFF, 0xB6, 0x2E, 0xFF} / 255.0f));
}

TEST(InterfaceOnANewDevice, DrawsAsItDidOnTheDeviceBefore)
{
    // Each device links its own programs: a program of the device before, kept by its number, would name nothing
    // on the new one, or one of the new device's other programs.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Window and renderer are destroyed at the end of each pass, the renderer first, so the second
    // pass starts on a device of its own.
    for (int device = 0; device < 2; ++device) {
        Window window(WindowOptions{.size = {64, 64}, .offscreen = true});
        Renderer renderer(window.DrawableSize());
        const Mesh quad(Primitives::Plane({1, 1}));
        Material green(MaterialKind::Unlit);
        green.properties.SetColor("_Color", Color{0, 1, 0, 1});
        const DrawItem item{.mesh = &quad, .material = &green};
        Camera camera{.projection = ProjectionKind::Orthographic, .orthographicSize = 2, .background = BLACK};
        camera.position = {0, 5, 0};
        camera.rotation = FromEuler({90, 0, 0});
        SpriteBatch batch;
        batch.Begin({64, 64});
        batch.AddQuad(nullptr, Rect{0, 0, 8, 8}, Color::FromRgb(0xFFB62E));
        const Overlay overlay{.batch = &batch};
        renderer.Render({.cameras = {&camera, 1}, .items = {&item, 1}, .overlays = {&overlay, 1}});
        const Image image = renderer.ReadScreen();
        EXPECT_NO_THROW(Gl::CheckErrors("the frame")) << "device " << device;
        // Row 61 is unit 2 from the bottom, inside the 8 x 8 quad. The bytes are widened to int so
        // that a failure prints numbers, not characters.
        const std::uint8_t* corner = image.At(2, 61);
        EXPECT_EQ((std::array<int, 4>{corner[0], corner[1], corner[2], corner[3]}),
                  (std::array<int, 4>{0xFF, 0xB6, 0x2E, 0xFF}))
            << "the interface, device " << device;
        const std::uint8_t* middle = image.At(32, 32);
        EXPECT_EQ((std::array<int, 4>{middle[0], middle[1], middle[2], middle[3]}),
                  (std::array<int, 4>{0, 0xFF, 0, 0xFF}))
            << "the world, device " << device;
    }
}

} // namespace
} // namespace Engine
