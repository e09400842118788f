#include "game/sketch/sketch_canvas.h"

#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int SIZE = 128;
constexpr float RADIUS = 3.0f / SIZE;
constexpr Engine::Color CLEAR{1, 1, 1, 0};

/// A canvas on a graphics device with no display, read back through a copy for the test's eyes only.
class SketchCanvasTest : public testing::Test {
protected:
    SketchCanvasTest()
        : m_window(
              (setenv("SDL_VIDEODRIVER", "offscreen", 1), Engine::WindowOptions{.size = {64, 64}, .offscreen = true})),
          m_renderer(m_window.DrawableSize())
    {
    }

    /// The canvas's alpha, indexed by pixel column and row from the texture's first row.
    std::vector<float> Alphas(const Game::SketchCanvas& canvas)
    {
        Engine::RenderTarget copy({SIZE, SIZE}, {.depth = false});
        Engine::Material unlit(Engine::MaterialKind::Unlit);
        unlit.properties.SetColor("_Color", Engine::Color{1, 1, 1, 1});
        copy.Blit(*canvas.GetTexture(), unlit);
        const Engine::Image image = copy.ReadPixels();
        std::vector<float> alphas(static_cast<std::size_t>(SIZE * SIZE));
        for (int row = 0; row < SIZE; ++row) {
            for (int x = 0; x < SIZE; ++x) {
                alphas[static_cast<std::size_t>(row) * SIZE + x] = image.At(x, SIZE - 1 - row)[3] / 255.0f;
            }
        }
        return alphas;
    }

    Engine::Window m_window;
    Engine::Renderer m_renderer;
    Engine::Material m_brush{Engine::MaterialKind::Brush};
};

TEST_F(SketchCanvasTest, APaintTouchesOnlyThePixelsAroundItsPoints)
{
    Game::SketchCanvas canvas(SIZE, CLEAR);
    // A short stretch from (40, 30) to (56, 34) in pixels, twenty pairs as the drawer sends them.
    const Engine::Vec2 from = Engine::Vec2(40, 30) / float(SIZE);
    const Engine::Vec2 to = Engine::Vec2(56, 34) / float(SIZE);
    std::vector<Engine::Vec4> points;
    for (int i = 0; i < 40; i += 2) {
        points.emplace_back(from + (to - from) * (i / 39.0f), from + (to - from) * ((i + 1) / 39.0f));
    }
    canvas.Paint(m_brush, points, Engine::Color{0, 0, 0, 1}, RADIUS);

    const std::vector<float> alphas = Alphas(canvas);
    int painted = 0;
    for (int row = 0; row < SIZE; ++row) {
        for (int x = 0; x < SIZE; ++x) {
            const float alpha = alphas[static_cast<std::size_t>(row) * SIZE + x];
            // Distance from the pixel's centre to the stretch, in pixels.
            const Engine::Vec2 p(x + 0.5f, row + 0.5f);
            const Engine::Vec2 a = from * float(SIZE);
            const Engine::Vec2 ab = to * float(SIZE) - a;
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            const float d = glm::length(p - a - ab * t);
            if (d > 3 + 1.5f) {
                ASSERT_EQ(alpha, 0) << "paint far from the points at " << x << "," << row;
            } else if (d < 3 - 1.5f) {
                ASSERT_GT(alpha, 0.95f) << "a gap in the stroke at " << x << "," << row;
            }
            painted += alpha > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(painted, 16 * 4);

    // A second paint elsewhere leaves the first one as it was: only its own box is drawn.
    const std::vector<Engine::Vec4> dot(20, Engine::Vec4(100, 100, 100, 100) / float(SIZE));
    canvas.Paint(m_brush, dot, Engine::Color{0, 0, 0, 1}, RADIUS);
    const std::vector<float> after = Alphas(canvas);
    EXPECT_GT(after[static_cast<std::size_t>(100 * SIZE + 100)], 0.95f);
    for (int row = 0; row < 80; ++row) {
        for (int x = 0; x < SIZE; ++x) {
            const std::size_t at = static_cast<std::size_t>(row) * SIZE + x;
            ASSERT_EQ(after[at], alphas[at]) << x << "," << row;
        }
    }
}

TEST_F(SketchCanvasTest, WhateverTheMaterialOnlyTheBoxAroundThePointsIsDrawn)
{
    // An unlit material covers every pixel it is given, which shows the bound the brush's own edge would hide.
    Engine::Material flat(Engine::MaterialKind::Unlit);
    flat.properties.SetColor("_Color", Engine::Color{1, 1, 1, 1});
    Game::SketchCanvas canvas(SIZE, CLEAR);
    std::vector<Engine::Vec4> points(19, Engine::Vec4(20, 60, 30, 64) / float(SIZE));
    points.push_back(Engine::Vec4(30, 64, 36, 70) / float(SIZE));
    canvas.Paint(flat, points, Engine::Color{0, 0, 0, 1}, RADIUS);

    const std::vector<float> alphas = Alphas(canvas);
    for (int row = 0; row < SIZE; ++row) {
        for (int x = 0; x < SIZE; ++x) {
            const bool nearBox = x >= 20 - 3 - 3 && x < 36 + 3 + 3 && row >= 60 - 3 - 3 && row < 70 + 3 + 3;
            const bool inReach = x >= 20 - 3 && x < 36 + 3 && row >= 60 - 3 && row < 70 + 3;
            const float alpha = alphas[static_cast<std::size_t>(row) * SIZE + x];
            if (!nearBox) {
                ASSERT_EQ(alpha, 0) << "drawn outside the stroke's box at " << x << "," << row;
            } else if (inReach) {
                ASSERT_EQ(alpha, 1) << "the box misses the brush's reach at " << x << "," << row;
            }
        }
    }
}

TEST_F(SketchCanvasTest, UndoGivesBackWhatWasKeptAndBeforeAnyKeepTheEmptyCanvas)
{
    const std::vector<Engine::Vec4> dot(20, Engine::Vec4(64, 64, 64, 64) / float(SIZE));
    const auto at = [](const std::vector<float>& alphas) { return alphas[std::size_t{64} * SIZE + 64]; };
    // The undo copy is made a moment after the canvas, or by the first keep if that comes first.
    for (const bool preparedAhead : {false, true}) {
        SCOPED_TRACE(preparedAhead ? "undo copy made ahead" : "no undo copy yet");
        Game::SketchCanvas canvas(SIZE, CLEAR);
        if (preparedAhead) {
            canvas.PrepareUndo();
        }
        canvas.Paint(m_brush, dot, Engine::Color{0, 0, 0, 1}, RADIUS);
        ASSERT_GT(at(Alphas(canvas)), 0.95f);
        canvas.Undo();
        EXPECT_EQ(at(Alphas(canvas)), 0) << "nothing was kept: the canvas is empty again";

        canvas.Paint(m_brush, dot, Engine::Color{0, 0, 0, 1}, RADIUS);
        canvas.KeepForUndo();
        canvas.Clear(CLEAR);
        canvas.Undo();
        EXPECT_GT(at(Alphas(canvas)), 0.95f) << "the kept stroke comes back";
    }
}

} // namespace
