/*
 * Checks the mesh outline at two levels. The first tests call its static functions on hand-made
 * meshes and on the table of depth tests, with no renderer involved. The drawing test then places
 * two outlined heads in an offscreen scene, renders frames, and judges the result by draw counts,
 * by pixels on one row of the screenshot and by the values in the fill's property block. Its steps
 * build on each other: each mode change stays in force for the checks after it.
 */
#include "engine/graphics/camera_component.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/storage/paths.h"
#include "engine/time/time.h"
#include "engine/window/window.h"
#include "gameplay/outline/mesh_outline.h"
#include "support/folders.h"

#include "support/offscreen_scene.h"

#include <gtest/gtest.h>

#include <set>

namespace ZRGameCore {
namespace {

using Engine::Vec3;
using Mode = MeshOutline::Mode;

/// Six faces of four vertices each: 24 vertices on 8 corners, each face with its own normal.
Engine::MeshData Cube()
{
    // Three axes times two signs times four corners gives the 24 vertices. Just positions and
    // normals are filled in, which is all the smoothing test needs.
    Engine::MeshData cube;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0F, 1.0F}) {
            Vec3 normal(0);
            normal[axis] = sign;
            // The two axes that span the face: for axis 1 they are 2 and 0.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            for (float a : {-1.0F, 1.0F}) {
                for (float b : {-1.0F, 1.0F}) {
                    // Starting from the normal fixes the coordinate along the face's axis at -1 or
                    // 1; the other two are then set to the corner.
                    Vec3 p = normal;
                    p[u] = a;
                    p[v] = b;
                    cube.positions.push_back(p);
                    cube.normals.push_back(normal);
                }
            }
        }
    }
    return cube;
}

TEST(OutlineNormalsTest, ACubesCornersShareTheSumOfTheirThreeFaces)
{
    const Engine::MeshData cube = Cube();
    ASSERT_EQ(cube.positions.size(), 24U);
    const std::vector<Vec3> smoothed = MeshOutline::SmoothNormals(cube);
    ASSERT_EQ(smoothed.size(), 24U);
    std::set<std::tuple<float, float, float>> distinct;
    for (std::size_t i = 0; i < 24; ++i) {
        // The three face normals at a corner add up to the corner's own position. At (1, -1, 1)
        // the sum is (1, -1, 1), about (0.577, -0.577, 0.577) once normalised.
        const Vec3 expected = glm::normalize(cube.positions[i]);
        EXPECT_NEAR(glm::distance(smoothed[i], expected), 0, 1e-6F) << i;
        distinct.insert({smoothed[i].x, smoothed[i].y, smoothed[i].z});
    }
    // The set compares floats exactly, so the three vertices of a corner must get identical
    // normals, not just close ones. A difference in the last bit would leave more than eight
    // entries and open cracks in a hull pushed out along them.
    EXPECT_EQ(distinct.size(), 8U);

    Engine::MeshData lone;
    // The second and third vertices share a position but have opposite normals. Normalising their
    // zero sum directly would give NaN, so a zero vector is expected instead.
    lone.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    lone.normals = {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}};
    const std::vector<Vec3> kept = MeshOutline::SmoothNormals(lone);
    EXPECT_EQ(kept[0], Vec3(0, 1, 0)); // alone: its own
    EXPECT_EQ(kept[1], Vec3(0));       // opposite normals sum to nothing
}

TEST(OutlineNormalsTest, DepthTestsFollowTheModeTable)
{
    using D = Engine::DepthCompare;
    // One row per mode in enum order, the mask's test first and the fill's second. A new mode
    // needs a row here and a number below, since the loop runs to MODE_COUNT and indexes both.
    const std::vector<std::pair<D, D>> table = {{D::Always, D::Always},
                                                {D::Always, D::LessEqual},
                                                {D::Always, D::Greater},
                                                {D::LessEqual, D::Always},
                                                {D::LessEqual, D::Greater}};
    for (int m = 0; m < MeshOutline::MODE_COUNT; ++m) {
        EXPECT_EQ(MeshOutline::DepthTests(static_cast<Mode>(m)), table[static_cast<std::size_t>(m)]);
        // Pins the enum's numeric values too: Always has to stay 8 and LessEqual 4.
        const std::array<int, 5> maskValues{8, 8, 8, 4, 4};
        EXPECT_EQ(static_cast<int>(table[static_cast<std::size_t>(m)].first), maskValues[static_cast<std::size_t>(m)]);
    }
}

/// Outlined heads, drawn offscreen.
class OutlineDrawingTest : public Testing::OffscreenScene {
protected:
    OutlineDrawingTest() : OffscreenScene({0, 1.45F, -2.4F}) {}
    // Both heads load the same mesh path, which is what lets the test expect one shared entry. The
    // width set here is the one read back from the fill block later.
    MeshOutline* Head(Vec3 position, Engine::Color color)
    {
        Engine::GameObject* head = Engine::GameObject::Create("Head");
        head->GetTransform().SetPosition(position);
        auto* renderer = head->AddComponent<Engine::MeshRenderer>();
        renderer->SetMesh(Engine::DeviceAsset<Engine::Mesh>("Meshes/people/head"));
        renderer->SetMaterial(Engine::DeviceAsset<Engine::Material>("Materials/toon"));
        MeshOutline* outline = head->AddComponent<MeshOutline>();
        outline->SetOutlineColor(color);
        outline->SetOutlineWidth(0.04F);
        return outline;
    }
};

TEST_F(OutlineDrawingTest, TwoOutlinesShareOneBakeAndDrawAroundTheirMeshes)
{
    MeshOutline* left = Head({-0.45F, 0, 0}, {1, 0.2F, 0.2F, 1});
    MeshOutline* right = Head({0.45F, 0, 0}, {0.1F, 0.4F, 1, 1});
    Engine::World::RunFrame(true);
    EXPECT_TRUE(left->IsInitialised() && right->IsInitialised());
    EXPECT_EQ(MeshOutline::RegisteredMeshes(), std::set<std::string>{"Meshes/people/head"});
    EXPECT_EQ(Engine::Graphics::LastFrameStats().drawCalls, 6); // each head, its mask and its fill
    const Engine::Image shot = renderer.ReadScreen();
    // The images are written for a person to look at; no check compares them.
    shot.SavePng(Testing::BuildDirectory() / "outline_heads.png");

    // Along the middle row, the left head's rim is red before its face begins.
    bool red = false;
    // The search stops at the first match. The rim's colour has green and blue at 0.2, about 51 of
    // 255, so the limit of 90 leaves room for blending.
    for (int x = 0; x < 100 && !red; ++x) {
        const std::uint8_t* p = shot.At(x, 100);
        red = p[0] > 200 && p[1] < 90 && p[2] < 90;
    }
    EXPECT_TRUE(red);

    // Drawn over everything, the outline still leaves the head's own pixels alone: the mask's stencil keeps them.
    left->SetOutlineMode(Mode::OutlineAll);
    Engine::World::RunFrame(true);
    const Engine::Image all = renderer.ReadScreen();
    all.SavePng(Testing::BuildDirectory() / "outline_all.png");
    auto isRed = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; };
    int redInside = 0;
    // Columns 30 to 69 of the row are taken to lie inside the left head, where no outline colour
    // may show.
    for (int x = 30; x < 70; ++x) {
        redInside += isRed(all.At(x, 100)) ? 1 : 0;
    }
    EXPECT_EQ(redInside, 0) << "no fill over the face";
    bool rim = false;
    for (int x = 0; x < 100 && !rim; ++x) {
        rim = isRed(all.At(x, 100));
    }
    EXPECT_TRUE(rim);

    right->SetOutlineMode(Mode::SilhouetteOnly);
    // Setting the mode leaves the block as it was; the frame that follows writes the zero width.
    EXPECT_FLOAT_EQ(std::get<float>(*right->FillBlock().Find("_OutlineWidth")), 0.04F);
    Engine::World::RunFrame(true);
    EXPECT_FLOAT_EQ(std::get<float>(*right->FillBlock().Find("_OutlineWidth")), 0); // on the next frame

    right->GetGameObject().SetActive(false); // no longer drawn
    Engine::World::RunFrame(true);
    // The left head's three draws remain: the head, its mask and its fill.
    EXPECT_EQ(Engine::Graphics::LastFrameStats().drawCalls, 3);
}

} // namespace
} // namespace ZRGameCore
