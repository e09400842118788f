/*
 * Lays straight-alpha pictures over a bitmap, clipped to its edges, and keeps the one white pixel
 * that plain rectangles share.
 */
#include "engine/ui/bitmap.h"

#include <algorithm>

namespace Engine {

void Bitmap::BlendOver(const std::uint8_t* source, Vec2i sourceSize, int pitch, Vec2i topLeft)
{
    for (int y = 0; y < sourceSize.y; ++y) {
        const int ty = topLeft.y + y;
        // The source may hang over any edge; the parts outside are skipped, because At does not
        // check its range.
        if (ty < 0 || ty >= size.y) {
            continue;
        }
        for (int x = 0; x < sourceSize.x; ++x) {
            const int tx = topLeft.x + x;
            if (tx < 0 || tx >= size.x) {
                continue;
            }
            const std::uint8_t* from = source + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4;
            std::uint8_t* to = At(tx, ty);
            const float a = from[3] / 255.0f;
            // Besides saving work, this keeps `out` above zero for the division below.
            if (a <= 0) {
                continue;
            }
            // Half-opaque 200 over opaque 100 gives below = 0.5, out = 1 and a value of 200 * 0.5
            // + 100 * 0.5 = 150. Dividing by `out` brings the colour back to straight alpha.
            const float below = to[3] / 255.0f * (1 - a);
            const float out = a + below;
            for (int c = 0; c < 3; ++c) {
                const float value = (from[c] * a + to[c] * below) / out;
                // The cast cuts off the fraction, so adding a half rounds to the nearest value.
                to[c] = static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            }
            to[3] = static_cast<std::uint8_t>(std::clamp(out * 255 + 0.5f, 0.0f, 255.0f));
        }
    }
}

const std::shared_ptr<const Bitmap>& Bitmap::White()
{
    static const std::shared_ptr<const Bitmap> white = [] {
        auto bitmap = std::make_shared<Bitmap>(Vec2i(1));
        std::fill(bitmap->rgba.begin(), bitmap->rgba.end(), std::uint8_t{255});
        return bitmap;
    }();
    return white;
}

} // namespace Engine
