/*
 * Draws two looping scenes, each as a function that paints one whole picture for a given phase.
 * Nothing is kept between calls: every position follows from the phase and the canvas size.
 * Movement completes whole cycles as the phase goes from 0 to 1, so the end joins the start. Each
 * scene is painted from back to front, with the sea bands partly covering what stands in them and
 * the title last. AllTrailers pairs the functions with the names used for their files.
 */
#include "trailers.h"

#include <cmath>
#include <numbers>

namespace Trailers {

namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;

float Wave(float x, float phase, float height, float length, float speed)
{
    // `length` is the pixels from crest to crest and `height` the swing to either side. `speed` is
    // in cycles a loop and must be a whole number for the loop to close; a positive one moves the
    // crests left, a negative one right.
    return height * std::sin(x / length * TAU + phase * TAU * speed);
}

/// A folded paper boat bobbing across a sunny harbour, with gulls overhead.
void PaperHarbour(Canvas& canvas, float phase)
{
    const auto w = static_cast<float>(canvas.Width());
    const auto h = static_cast<float>(canvas.Height());
    canvas.VerticalGradient(Hex(0x8FD8F0), Hex(0xD9F2F7));
    canvas.Disc(w * 0.8f, h * 0.2f, h * 0.11f, Hex(0xFFE28A));
    canvas.Disc(w * 0.8f, h * 0.2f, h * 0.16f, Hex(0xFFE28A), 0.25f);
    // Far harbour wall and houses.
    const float shore = h * 0.55f;
    canvas.Rectangle(0, shore - h * 0.05f, w, h * 0.06f, Hex(0xB9774A));
    const std::uint32_t roofs[] = {0xEF5350, 0x2BB3A8, 0xFFB62E, 0x2F4178, 0xEF5350};
    for (int i = 0; i < 5; ++i) {
        const float x = w * (0.06f + 0.1f * static_cast<float>(i));
        // Odd houses stand 0.03 of the height taller than even ones, so the roof line is uneven.
        const float top = shore - h * (0.16f + 0.03f * static_cast<float>(i % 2));
        canvas.Rectangle(x, top, w * 0.08f, shore - top, Hex(0xFFF8E9));
        canvas.Polygon({x - 3, top, x + w * 0.04f, top - h * 0.06f, x + w * 0.08f + 3, top},
                       Hex(roofs[static_cast<std::size_t>(i)]));
        canvas.Rectangle(x + w * 0.025f, top + h * 0.04f, w * 0.03f, h * 0.04f, Hex(0x2F4178), 0.8f);
    }
    // Gulls.
    for (int i = 0; i < 3; ++i) {
        // Each gull crosses one full width a loop and wraps at the right edge: the third starts at
        // 0.8 of the width, wraps at phase 0.2 and ends where it began.
        const float gx = std::fmod(w * (0.2f + 0.3f * static_cast<float>(i)) + phase * w, w);
        // Adding i shifts each gull's bobbing and flapping by a radian, so they do not move in
        // step.
        const float gy = h * (0.18f + 0.05f * static_cast<float>(i)) + 3 * std::sin(phase * TAU * 2 + i);
        const float flap = 4 * std::sin(phase * TAU * 4 + i);
        canvas.Polygon({gx - 10, gy - flap, gx, gy + 3, gx + 10, gy - flap, gx, gy}, Hex(0x23263A));
    }
    // The sea, in three bands that move against each other.
    canvas.FillBelow([&](float x) { return shore + Wave(x, phase, 3, 60, 1); }, Hex(0x3FA7D6));
    // Eases there and back: 0.12 of the width at phase 0, 0.88 at phase 0.5, and 0.12 again at
    // phase 1.
    const float boatX = w * (0.12f + 0.76f * (0.5f - 0.5f * std::cos(phase * TAU)));
    const float boatY = h * 0.7f + Wave(boatX, phase, 5, 90, 2);
    // The cosine of the angle whose sine lifts the boat, so the hull leans along the slope of its
    // wave, by at most 0.12 radians or about 7 degrees.
    const float tilt = 0.12f * std::cos(boatX / 90 * TAU + phase * TAU * 2);
    // Turns a point given relative to the boat by the tilt, then moves it to the boat's place, so
    // that hull and sail lean as one piece.
    auto at = [&](float dx, float dy) {
        return std::pair{boatX + dx * std::cos(tilt) - dy * std::sin(tilt),
                         boatY + dx * std::sin(tilt) + dy * std::cos(tilt)};
    };
    const auto [ax, ay] = at(-48, 0);
    const auto [bx, by] = at(48, 0);
    const auto [cx, cy] = at(30, 22);
    const auto [dx, dy] = at(-30, 22);
    const auto [sx, sy] = at(0, -52);
    const auto [lx, ly] = at(-22, 0);
    const auto [rx, ry] = at(22, 0);
    canvas.Polygon({lx, ly, sx, sy, rx, ry}, Hex(0xF0CB83));
    canvas.Polygon({sx, sy, rx, ry, (sx + rx) / 2 + 6, (sy + ry) / 2}, Hex(0xDDB46A));
    // The corners go round the hull in order; swapping two of them would make the outline cross
    // itself.
    canvas.Polygon({ax, ay, bx, by, cx, cy, dx, dy}, Hex(0xFFF8E9));
    // Drawn after the boat so that the water covers the lower hull; at 0.85 opacity it still shows
    // through faintly.
    canvas.FillBelow([&](float x) { return h * 0.74f + Wave(x, phase, 4, 45, -1); }, Hex(0x2B8CC4), 0.85f);
    canvas.FillBelow([&](float x) { return h * 0.86f + Wave(x, phase, 3, 35, 2); }, Hex(0x2F6FB0));
    // A dark panel keeps the title readable over the moving water. At 240 rows it spans 201.6 to
    // 232.8, and the letters 205.2 to 226.2.
    canvas.Rectangle(w * 0.12f, h * 0.84f, w * 0.76f, h * 0.13f, Hex(0x23263A), 0.35f);
    canvas.Text("PAPER HARBOUR", w / 2, h * 0.855f, 3, Hex(0xFFF8E9));
}

/// A little lighthouse sweeping its beam over a starry sea.
void TinyLighthouse(Canvas& canvas, float phase)
{
    const auto w = static_cast<float>(canvas.Width());
    const auto h = static_cast<float>(canvas.Height());
    canvas.VerticalGradient(Hex(0x1B2250), Hex(0x3A4A8C));
    for (int i = 0; i < 28; ++i) {
        // Multiples of a fixed step, wrapped to the sky, scatter the stars but give the same
        // places in every frame. Star 4 lands at 389.24 - 384 = 5.24 on a canvas 384 wide.
        const float x = std::fmod(static_cast<float>(i) * 97.31f, w);
        const float y = std::fmod(static_cast<float>(i) * 41.77f, h * 0.5f);
        // Opacity swings between 0.1 and 1, so a star never goes out fully; the term with i keeps
        // them out of step.
        const float twinkle = 0.55f + 0.45f * std::sin(phase * TAU * 2 + static_cast<float>(i) * 1.7f);
        canvas.Disc(x, y, 1.2f + 0.6f * static_cast<float>(i % 3), Hex(0xFFF8E9), twinkle);
    }
    canvas.Disc(w * 0.17f, h * 0.2f, h * 0.08f, Hex(0xFFF1C4));
    // A disc close to the sky's colour covers part of the one before and leaves a crescent.
    canvas.Disc(w * 0.17f + h * 0.04f, h * 0.18f, h * 0.07f, Hex(0x1F2757));
    // The beam turns once a loop; it shows while it points our way.
    const float towerX = w * 0.68f;
    const float lampY = h * 0.3f;
    const float angle = phase * TAU;
    // The sign gives the side: full length to the right at phase 0, nothing at 0.25, full length
    // to the left at 0.5. The far end widens as the beam shortens, from 13 pixels either side of
    // the lamp to nearly 40.
    const float reach = std::cos(angle) * w * 0.75f;
    const float spread = 0.1f + 0.9f * std::fabs(std::sin(angle));
    canvas.Polygon({towerX, lampY - 4, towerX + reach, lampY - 30 * spread - 10, towerX + reach,
                    lampY + 30 * spread + 10, towerX, lampY + 4},
                   Hex(0xFFE28A), 0.35f + 0.25f * std::fabs(std::cos(angle)));
    // Rocks and the striped tower.
    canvas.Polygon({towerX - 60, h * 0.78f, towerX - 30, h * 0.66f, towerX + 20, h * 0.64f, towerX + 70, h * 0.78f},
                   Hex(0x4A4E69));
    const float base = h * 0.66f;
    const float top = h * 0.34f;
    for (int band = 0; band < 4; ++band) {
        const float y0 = base - (base - top) * static_cast<float>(band) / 4;
        const float y1 = base - (base - top) * static_cast<float>(band + 1) / 4;
        // Half the width shrinks from 20 at the foot to 12 at the top. Each band starts with the
        // width the last one ended on, 18 between the first two, so the sides stay straight.
        const float half0 = 20 - 8 * static_cast<float>(band) / 4;
        const float half1 = 20 - 8 * static_cast<float>(band + 1) / 4;
        canvas.Polygon({towerX - half0, y0, towerX + half0, y0, towerX + half1, y1, towerX - half1, y1},
                       Hex(band % 2 == 0 ? 0xEF5350 : 0xFFF8E9));
    }
    canvas.Rectangle(towerX - 14, top - 18, 28, 18, Hex(0x23263A));
    canvas.Rectangle(towerX - 10, top - 15, 20, 12, Hex(0xFFE28A));
    canvas.Polygon({towerX - 17, top - 18, towerX, top - 34, towerX + 17, top - 18}, Hex(0xEF5350));
    canvas.Disc(towerX, lampY - h * 0.02f, 9, Hex(0xFFE28A), 0.5f);
    // The sea goes over the foot of the rocks, whose lower edge at 0.78 of the height lies beneath
    // this waterline.
    canvas.FillBelow([&](float x) { return h * 0.74f + Wave(x, phase, 3, 50, 1); }, Hex(0x26346E));
    canvas.FillBelow([&](float x) { return h * 0.82f + Wave(x, phase, 3, 40, -2); }, Hex(0x2F4178));
    canvas.Rectangle(w * 0.1f, h * 0.84f, w * 0.8f, h * 0.13f, Hex(0x111428), 0.4f);
    canvas.Text("TINY LIGHTHOUSE", w / 2, h * 0.855f, 3, Hex(0xFFE28A));
}

} // namespace

const std::vector<Trailer>& AllTrailers()
{
    // Built on the first call and kept for the whole run, so the reference stays valid. A new
    // title needs a drawing function and an entry here.
    static const std::vector<Trailer> trailers = {{"paper_harbour", &PaperHarbour},
                                                  {"tiny_lighthouse", &TinyLighthouse}};
    return trailers;
}

} // namespace Trailers
