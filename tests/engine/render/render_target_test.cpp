/*
 * Checks clearing, copying, blitting and reading back on render targets, first with plain colours
 * and then with the brush and eraser materials. Each test draws into a target and looks at the
 * pixels ReadPixels returns, whose first row is the top, while blit regions count rows from the
 * bottom. Targets keep their content between blits, so a test's steps build on one another until a
 * Clear.
 */
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "render_fixture.h"

#include <cmath>

namespace Engine {
namespace {

class RenderTargetTest : public RenderTest {
protected:
    /// Paints one frame of a stroke: 40 points from `from` to `to`, two to a vector, in texture coordinates.
    void Stroke(RenderTarget& canvas, const Material& material, Vec2 from, Vec2 to, Color color = BLACK)
    {
        std::vector<Vec4> uvs;
        for (int i = 0; i < 40; i += 2) {
            const Vec2 a = from + (to - from) * (static_cast<float>(i) / 40);
            const Vec2 b = from + (to - from) * (static_cast<float>(i + 1) / 40);
            uvs.emplace_back(a, b);
        }
        PropertyBlock block;
        block.SetVectorArray("_uvs", uvs);
        block.SetColor("_brushColor", color);
        canvas.Blit(*Texture::Black(), material, &block);
    }

    static float Alpha(const Image& image, int x, int y) { return image.At(x, y)[3] / 255.0f; }

    Material m_brush{MaterialKind::Brush};
    Material m_eraser{MaterialKind::Eraser};
};

TEST_F(RenderTargetTest, ClearCopyAndReadGiveBackThePixels)
{
    RenderTarget canvas({16, 8});
    RenderTarget undo({16, 8});
    canvas.Clear(Color{1, 1, 1, 0});
    Image image = canvas.ReadPixels();
    EXPECT_EQ(Pixel(image, 3, 3), (Vec4{1, 1, 1, 0}));
    canvas.CopyTo(undo);
    canvas.Clear(Color::FromRgb(0xFF0000));
    EXPECT_EQ(Pixel(canvas.ReadPixels(), 15, 7), (Vec4{1, 0, 0, 1}));
    undo.CopyTo(canvas);
    EXPECT_EQ(Pixel(canvas.ReadPixels(), 15, 7), (Vec4{1, 1, 1, 0})) << "undo brings the copy back";

    RenderTarget smooth({16, 8}, {.samples = 4});
    undo.CopyTo(smooth);
    EXPECT_EQ(Pixel(smooth.ReadPixels(), 0, 0), (Vec4{1, 1, 1, 0})) << "a multisampled target takes a copy too";
    smooth.Clear(Color::FromRgb(0x00FF00));
    EXPECT_EQ(Pixel(smooth.ReadPixels(), 15, 7), (Vec4{0, 1, 0, 1})) << "and reads as cleared once cleared";
    // A target cannot be the source of its own blit; the call must throw instead of reading the
    // texture it writes.
    EXPECT_THROW(canvas.Blit(*canvas.ColorTexture(), Material(MaterialKind::Unlit)), std::invalid_argument);
}

TEST_F(RenderTargetTest, ABlitDrawsTheSourceThroughTheMaterial)
{
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Without smoothing the four texels stay unmixed: red and green over blue and white, each
    // filling 2 x 2 pixels of the target.
    const Texture source({2, 2}, pixels, {.smooth = false});
    RenderTarget target({4, 4});
    Material tinted(MaterialKind::Unlit);
    tinted.properties.SetColor("_Color", Color{1, 1, 1, 1});
    PropertyBlock half;
    half.SetColor("_Color", Color{0.5f, 0.5f, 0.5f, 1});
    target.Blit(source, tinted);
    const Image image = target.ReadPixels();
    EXPECT_EQ(Pixel(image, 0, 0), (Vec4{1, 0, 0, 1})) << "the source's top left lands top left";
    EXPECT_EQ(Pixel(image, 3, 0), (Vec4{0, 1, 0, 1}));
    EXPECT_EQ(Pixel(image, 0, 3), (Vec4{0, 0, 1, 1}));
    // The block's colour wins over the material's for this blit: the white texel times 0.5 reads
    // back as 0.5.
    target.Blit(source, tinted, &half);
    EXPECT_NEAR(Pixel(target.ReadPixels(), 3, 3).r, 0.5f, 0.01f);
    EXPECT_EQ(Renderer::Stats().drawCalls, 2);
}

TEST_F(RenderTargetTest, ABrushStrokeIsRoundAndUnbrokenAndTheEraserClearsIt)
{
    RenderTarget canvas({128, 128});
    canvas.Clear(Color{1, 1, 1, 0});
    // Radii are shares of the target's width: 4 / 128 is 4 pixels here, and the eraser's is 8.
    m_brush.properties.SetFloat("_radius", 4.0f / 128);
    m_eraser.properties.SetFloat("_radius", 8.0f / 128);
    // A fast stroke: each frame's 40 points are 1.5 pixels apart.
    Stroke(canvas, m_brush, {0.25f, 0.5f}, {0.75f, 0.5f}, Color::FromRgb(0x2F4178));
    const Image stroke = canvas.ReadPixels();
    // Centres run from pixel 32 to 32 + 64 * 39 / 40 = 94.4, so this range stays on the stroke.
    for (int x = 34; x <= 94; ++x) {
        ASSERT_GT(Alpha(stroke, x, 64), 0.95f) << "a gap at " << x;
    }
    EXPECT_EQ(Pixel(stroke, 64, 64), (Vec4{0x2F, 0x41, 0x78, 0xFF} / 255.0f));
    EXPECT_GT(Alpha(stroke, 32 - 2, 64), 0.9f) << "the round cap reaches past the first point";
    EXPECT_EQ(Alpha(stroke, 32 - 6, 64), 0);
    EXPECT_EQ(Alpha(stroke, 64, 64 - 6), 0) << "as thick as the radius says";
    EXPECT_GT(Alpha(stroke, 64, 64 - 3), 0.9f);

    // Painting the same points again, as the canvas does until new ones come, keeps the edge soft.
    const float edge = Alpha(stroke, 64, 64 - 4);
    // Row 60 lies on the rim, 4 pixels from the centre line. Plain alpha blending would build it
    // up, from 0.5 to 0.75 for instance, and repeated frames would harden the edge.
    Stroke(canvas, m_brush, {0.25f, 0.5f}, {0.75f, 0.5f}, Color::FromRgb(0x2F4178));
    EXPECT_NEAR(Alpha(canvas.ReadPixels(), 64, 64 - 4), edge, 0.01f);

    // Equal ends put all 40 points on one spot, a dab 8 pixels in radius; column 40 is 24 away
    // from it.
    Stroke(canvas, m_eraser, {0.5f, 0.5f}, {0.5f, 0.5f});
    const Image erased = canvas.ReadPixels();
    EXPECT_EQ(Pixel(erased, 64, 64), (Vec4{1, 1, 1, 0}));
    EXPECT_GT(Alpha(erased, 40, 64), 0.95f) << "only under the eraser";
}

TEST_F(RenderTargetTest, ABlitWithARegionDrawsOnlyInsideItClampedToTheTarget)
{
    RenderTarget target({16, 16});
    Material red(MaterialKind::Unlit);
    red.properties.SetColor("_Color", Color::FromRgb(0xFF0000));
    target.Clear(Color{1, 1, 1, 0});
    // Pixels 4..5 across and 2..4 up from the texture's first row, which the read-back shows last.
    target.Blit(*Texture::White(), red, nullptr, {4, 2}, {6, 5});
    const Image image = target.ReadPixels();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Rows flip as 15 - y, so image rows 11 to 13 match the region's 2 to 4; the end
            // corner is exclusive.
            const bool inside = x >= 4 && x < 6 && 15 - y >= 2 && 15 - y < 5;
            ASSERT_EQ(Pixel(image, x, y), inside ? (Vec4{1, 0, 0, 1}) : (Vec4{1, 1, 1, 0})) << x << "," << y;
        }
    }

    // Past the edges the region is cut to the target; wholly outside it draws nothing, not the whole target.
    target.Clear(Color{1, 1, 1, 0});
    target.Blit(*Texture::White(), red, nullptr, {-8, -8}, {100, 100});
    EXPECT_EQ(Pixel(target.ReadPixels(), 15, 0), (Vec4{1, 0, 0, 1}));
    target.Clear(Color{1, 1, 1, 0});
    // Cutting leaves the first region with no area, and the second has its corners reversed;
    // neither may fall back to a full draw.
    target.Blit(*Texture::White(), red, nullptr, {20, 20}, {30, 30});
    target.Blit(*Texture::White(), red, nullptr, {6, 6}, {2, 2});
    EXPECT_EQ(Pixel(target.ReadPixels(), 8, 8), (Vec4{1, 1, 1, 0}));

    // The scissor is the blit's alone: a whole blit after it covers everything.
    target.Blit(*Texture::White(), red);
    EXPECT_EQ(Pixel(target.ReadPixels(), 0, 15), (Vec4{1, 0, 0, 1}));
}

} // namespace
} // namespace Engine
