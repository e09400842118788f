/*
 * Checks pictures on their way to and from files and through the GPU. The Image tests write
 * scratch files, load them back and compare sizes, pixels and error messages. The TextureTest
 * cases draw with the fixture's renderer or blit into small render targets, then read pixels back
 * to compare colours. Scratch files live in the system's temporary folder and are removed by the
 * test that made them.
 */
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

#include <fstream>
#include <unistd.h>

namespace Engine {
namespace {

// The process id in the name keeps test processes running side by side from overwriting each
// other's files. The same name gives the same path again within one process.
std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

TEST(Image, APngKeepsEveryPixelAndABadFileIsNamed)
{
    Image image({3, 2});
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // Six pixels of four bytes give the values 0 to 230, which are distinct and fit a byte.
        // Alpha varies too, so a change to any channel or a swap of two would show.
        image.pixels[i] = static_cast<std::uint8_t>(i * 10);
    }
    const auto file = Scratch("round.png");
    image.SavePng(file);
    const Image back = Image::Load(file);
    EXPECT_EQ(back.size, image.size);
    EXPECT_EQ(back.pixels, image.pixels);
    std::filesystem::remove(file);

    const auto broken = Scratch("broken.png");
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before Load opens it.
    std::ofstream(broken) << "not a picture";
    try {
        Image::Load(broken);
        ADD_FAILURE();
    } catch (const ImageError& error) {
        EXPECT_NE(std::string(error.what()).find(broken.string()), std::string::npos);
    }
    std::filesystem::remove(broken);
    EXPECT_THROW(Image().SavePng("/nonexistent/folder/x.png"), ImageError);
}

TEST(Image, AnSvgIsRasterisedAtTheSizeAskedFor)
{
    const auto file = Scratch("dot.svg");
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                           R"(<rect x="0" y="0" width="5" height="10" fill="#EF5350"/></svg>)";
    // A 0 leaves that side to follow from the other: 10x10 at width 40 becomes 40x40.
    const Image image = Image::LoadSvg(file, {40, 0});
    ASSERT_EQ(image.size, (Vec2i{40, 40}));
    // The smaller factor wins: 40 / 10 = 4 and 20 / 10 = 2, so the picture is scaled by 2.
    EXPECT_EQ(Image::LoadSvg(file, {40, 20}).size, (Vec2i{20, 20})) << "it fits, keeping its proportions";
    // The rectangle covers x from 0 to 5 of 10, which is 0 to 20 of 40. Column 5 lies well inside
    // it and column 35 well outside, away from the blended edge.
    EXPECT_EQ(image.At(5, 10)[0], 0xEF);
    EXPECT_EQ(image.At(5, 10)[3], 255);
    EXPECT_EQ(image.At(35, 10)[3], 0) << "the right half is empty";
    EXPECT_THROW(Image::LoadSvg(file, {0, 0}), ImageError);
    std::filesystem::remove(file);
}

class TextureTest : public RenderTest {};

TEST_F(TextureTest, AScreenshotOfTheScreenIsAPngOfIt)
{
    Camera camera{.background = Color::FromRgb(0x43C26B)};
    // No items are passed, so the screen holds only the camera's background colour.
    m_renderer.Render({.cameras = {&camera, 1}});
    const auto file = Scratch("shot.png");
    m_renderer.ReadScreen().SavePng(file);
    const Image shot = Image::Load(file);
    EXPECT_EQ(shot.size, SIZE);
    EXPECT_EQ(Pixel(shot, 10, 50), (Vec4{0x43, 0xC2, 0x6B, 0xFF} / 255.0f));
    std::filesystem::remove(file);
}

TEST_F(TextureTest, AMipmappedPictureShrinksToTheMeanOfItsPixels)
{
    // Red columns on the left, blue on the right. Drawn a quarter as large the two sides stay apart; drawn as one
    // pixel they mix in the share of their columns, odd sides included. An update makes the smaller levels again.
    const auto sides = [](Vec2i size, int leftColumns, std::uint32_t left, std::uint32_t right) {
        Image image(size);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const std::uint32_t rgb = x < leftColumns ? left : right;
                std::uint8_t* pixel = image.At(x, y);
                // The colour is 0xRRGGBB, and the cast keeps the low eight bits after each shift.
                pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
                pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
                pixel[2] = static_cast<std::uint8_t>(rgb);
                pixel[3] = 255;
            }
        }
        return image;
    };
    const Material unlit(MaterialKind::Unlit);
    RenderTarget one({1, 1});

    Texture square(sides({8, 8}, 4, 0xFF0000, 0x0000FF), {.mipmaps = true});
    RenderTarget quarter({2, 2});
    // Each target pixel covers 4x4 texels that lie wholly in one half, so red and blue must not
    // mix yet.
    quarter.Blit(square, unlit);
    EXPECT_NEAR(Pixel(quarter.ReadPixels(), 0, 1).r, 1, 0.02f);
    EXPECT_NEAR(Pixel(quarter.ReadPixels(), 1, 0).b, 1, 0.02f);

    // The expected red shares are 4/8, 2/8 and 3/7. Odd sides do not halve evenly: dropping the
    // last column of the 7 wide picture would give 3/6 = 0.5 instead of 0.429, outside the
    // tolerance.
    for (const auto& [size, leftColumns] : {std::pair{Vec2i{8, 8}, 4}, {Vec2i{8, 5}, 2}, {Vec2i{7, 3}, 3}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Texture texture(sides(size, leftColumns, 0xFF0000, 0x0000FF), {.mipmaps = true});
        one.Blit(texture, unlit);
        const Vec4 mixed = Pixel(one.ReadPixels(), 0, 0);
        const float red = static_cast<float>(leftColumns) / static_cast<float>(size.x);
        EXPECT_NEAR(mixed.r, red, 0.02f);
        EXPECT_NEAR(mixed.b, 1 - red, 0.02f);
        EXPECT_NEAR(mixed.a, 1, 0.01f);

        // With no left columns the whole picture is green. The one-pixel blit reads a small level,
        // so levels left over from the first picture would still show red and blue.
        texture.Update(sides(size, 0, 0, 0x00FF00).pixels);
        one.Blit(texture, unlit);
        EXPECT_NEAR(Pixel(one.ReadPixels(), 0, 0).g, 1, 0.02f);
    }
}

} // namespace
} // namespace Engine
