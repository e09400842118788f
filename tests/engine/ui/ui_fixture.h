/*
 * Gives interface tests a fixed screen, a clock that moves only when told to, and a way to turn
 * draw lists into pixels without a graphics device. A test derives from UiTest, builds its objects
 * after SetUp has run, and then steps the world with Frame or Tap. Compose takes the lists that
 * the interface builds and paints their quads in order into a bitmap, whose rows are stored from
 * the top although the quads' coordinates count from the bottom.
 */
#pragma once

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "engine/ui/bitmap.h"
#include "engine/ui/ui.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine::Testing {

/// A screen of a given size, the interface registered, the fixtures' assets and the build's fonts, a simulated clock.
class UiTest : public testing::Test {
protected:
    void SetUp() override
    {
        Paths::SetAssetsDirectory(::Testing::FixturesDirectory() / "assets");
        Paths::SetBakedDirectory(::Testing::BuildDirectory() / "baked");
        RegisterUiTypes();
        // Time starts at zero and the same clock is handed to Time and kept here, so advancing it
        // in Frame moves the engine's time.
        clock = std::make_shared<SimulatedClock>(0);
        Time::SetClock(clock);
        Screen::SetSize({540, 960});
        Screen::SetSafeAreaInsets({});
    }
    void Frame()
    {
        // The clock moves before the frame runs, so that the frame sees a step of a sixtieth of a
        // second.
        clock->Advance(1.0 / 60);
        World::RunFrame(false);
    }
    // Press and release are fed in separate frames, so the interface handles the press before the
    // release arrives.
    void Tap(Vec2 point)
    {
        Input::FeedPointer(PointerAction::Down, point);
        Frame();
        Input::FeedPointer(PointerAction::Up, point);
        Frame();
    }

    std::shared_ptr<SimulatedClock> clock;
};

/// Draws the interface's quads on the processor, as the graphics device would: for looking at in tests.
inline Bitmap Compose(const std::vector<CanvasDrawList>& lists, Vec2i size, Color background)
{
    Bitmap target(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            std::uint8_t* pixel = target.At(x, y);
            pixel[0] = static_cast<std::uint8_t>(background.r * 255);
            pixel[1] = static_cast<std::uint8_t>(background.g * 255);
            pixel[2] = static_cast<std::uint8_t>(background.b * 255);
            pixel[3] = 255;
        }
    }
    auto sample = [](const Bitmap& bitmap, Vec2 uv) {
        // Bilinear, with texture coordinates from the bottom left and rows stored from the top.
        const float fx = std::clamp(uv.x * bitmap.size.x - 0.5f, 0.0f, bitmap.size.x - 1.0f);
        // The flip turns a bottom-up coordinate into a row from the top, and the half puts texel
        // centres on whole numbers: in a bitmap 10 high, 0.95 gives 0.05 * 10 - 0.5 = 0, the
        // centre of the top row. The clamp repeats the edge texels beyond the last centre.
        const float fy = std::clamp((1 - uv.y) * bitmap.size.y - 0.5f, 0.0f, bitmap.size.y - 1.0f);
        const int x0 = static_cast<int>(fx);
        const int y0 = static_cast<int>(fy);
        // On the last column or row the neighbour is the texel itself, so nothing is read outside
        // the bitmap.
        const int x1 = std::min(x0 + 1, bitmap.size.x - 1);
        const int y1 = std::min(y0 + 1, bitmap.size.y - 1);
        const float tx = fx - x0;
        const float ty = fy - y0;
        Vec4 result(0);
        for (int c = 0; c < 4; ++c) {
            const float top = bitmap.At(x0, y0)[c] * (1 - tx) + bitmap.At(x1, y0)[c] * tx;
            const float bottom = bitmap.At(x0, y1)[c] * (1 - tx) + bitmap.At(x1, y1)[c] * tx;
            result[c] = (top * (1 - ty) + bottom * ty) / 255;
        }
        return result;
    };
    // Lists and quads are painted in the order given, each blended over what is already there, so
    // later ones cover earlier ones.
    for (const CanvasDrawList& list : lists) {
        for (const UiQuad& quad : list.quads) {
            for (const auto& triangle : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
                // The diagonal belongs to the first triangle only, so that no pixel is blended twice.
                const bool second = triangle[1] == 2;
                const Vec2 a = quad.corners[triangle[0]];
                const Vec2 b = quad.corners[triangle[1]];
                const Vec2 c = quad.corners[triangle[2]];
                // Twice the signed area; its sign depends on which way round the corners go.
                // Dividing by it below makes the weights of inside points positive for either
                // direction.
                const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                // A quad squeezed to a line or a point covers no pixel and would lead to a
                // division by zero.
                if (std::abs(area) < 1e-6f) {
                    continue;
                }
                // The box around the triangle is cut to the target, so no pixel outside is
                // written. A triangle wholly off the screen leaves an empty range.
                const Vec2 low = glm::max(glm::floor(glm::min(a, glm::min(b, c))), Vec2(0));
                const Vec2 high = glm::min(glm::ceil(glm::max(a, glm::max(b, c))), Vec2(size));
                for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y) {
                    for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
                        // A pixel belongs to the triangle if its centre does.
                        const Vec2 p(x + 0.5f, y + 0.5f);
                        if (quad.clip && !quad.clip->Contains(p)) {
                            continue;
                        }
                        // The weights say how much each corner contributes: 1 at the corner
                        // itself, 0 on the opposite side, and together 1.
                        const float w1 = ((c.x - a.x) * (p.y - a.y) - (c.y - a.y) * (p.x - a.x)) / -area;
                        const float w2 = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
                        const float w0 = 1 - w1 - w2;
                        // In the second triangle w2 belongs to the quad's last corner, so it is
                        // zero exactly on the shared diagonal.
                        if (w0 < 0 || w1 < 0 || w2 < 0 || (second && w2 <= 0)) {
                            continue;
                        }
                        const Vec2 uv =
                            quad.uvs[triangle[0]] * w0 + quad.uvs[triangle[1]] * w1 + quad.uvs[triangle[2]] * w2;
                        // A quad without a bitmap is filled with its plain colour.
                        Vec4 texel(1);
                        if (quad.bitmap) {
                            texel = sample(*quad.bitmap, uv);
                        }
                        const Vec4 color = texel * Vec4(quad.color.r, quad.color.g, quad.color.b, quad.color.a);
                        std::uint8_t* pixel = target.At(x, size.y - 1 - y);
                        for (int k = 0; k < 3; ++k) {
                            // The colour is weighted by its own alpha here, so it must not be
                            // multiplied beforehand. White at alpha 0.5 over black gives 127.5,
                            // stored as 127.
                            pixel[k] = static_cast<std::uint8_t>(
                                std::clamp(color[k] * 255 * color.a + pixel[k] * (1 - color.a), 0.0f, 255.0f));
                        }
                    }
                }
            }
        }
    }
    return target;
}

} // namespace Engine::Testing
