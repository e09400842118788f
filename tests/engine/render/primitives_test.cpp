/*
 * Checks generated meshes by their geometry instead of by stored vertex lists, and the camera
 * mathematics by points whose place is known. The helpers at the top measure closedness, signed
 * volume and agreement of normals, and both the primitive and the mesh builder tests use them.
 * Builder and library tests also require errors that name the part, field or file at fault. The
 * frustum and camera tests need no renderer, since they work on matrices and rays alone.
 */
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/primitives.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <tuple>
#include <unistd.h>

namespace Engine {
namespace {

using Key = std::tuple<long, long, long>;

// Rounds to a grid of 0.0001, so vertices that share a place but differ in normal or colour count
// as one corner: x = 0.50001 and x = 0.5 both give 5000. Whole numbers also make the key usable in
// an ordered map.
Key KeyOf(Vec3 p)
{
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

/// Every edge, by welded position, is used once in each direction: the surface is closed and consistently wound.
void ExpectClosed(const MeshData& mesh)
{
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const Key a = KeyOf(mesh.positions[mesh.indices[i + k]]);
            // The modulo closes the triangle, pairing its third corner with the first.
            const Key b = KeyOf(mesh.positions[mesh.indices[i + (k + 1) % 3]]);
            // A failed ASSERT leaves only this function, and the calling test goes on. It also
            // needs the function to return void.
            ASSERT_NE(a, b) << "a degenerate triangle at " << i / 3;
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << "an edge used twice in one direction";
        // Two neighbouring triangles with the same winding run along their shared edge in opposite
        // directions, so each edge must find its reverse.
        ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "an open edge";
    }
}

/// Positive when the triangles face out.
float Volume(const MeshData& mesh)
{
    // Adds the signed volumes of the tetrahedra between the origin and each triangle. On a closed
    // surface the parts outside the solid cancel, so the origin may lie anywhere; on an open one
    // the sum would depend on where the mesh stands.
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        const Vec3 b = mesh.positions[mesh.indices[i + 1]];
        const Vec3 c = mesh.positions[mesh.indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}

/// Share of triangles whose winding agrees with their vertices' normals.
float NormalsAgree(const MeshData& mesh)
{
    int agree = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        // The cross product of two sides points to where the triangle faces by its winding. It is
        // compared with the normal of the first corner only.
        const Vec3 facing =
            glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
        agree += glm::dot(facing, mesh.normals[mesh.indices[i]]) > 0 ? 1 : 0;
    }
    // The mesh must have triangles, or this divides 0 by 0; the caller asserts that first.
    return static_cast<float>(agree) / static_cast<float>(mesh.TriangleCount());
}

// One row of the solids table: how to make the mesh, the volume expected and the full extents of
// its bounds. A volume of 0 means that no exact figure is given and only the sign is checked.
struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    float volume;
    Vec3 size;
};

TEST(Primitives, AreClosedOutwardSolidsOfTheirSize)
{
    const float pi = PI;
    // Profile points are radius and height. Neither end touches the axis, so the lathe has to add
    // a cap at the bottom and the top to close the solid.
    const std::vector<Vec2> vase{{0.2f, 0}, {0.3f, 0.2f}, {0.15f, 0.5f}, {0.2f, 0.6f}};
    const std::vector<Vec2> bottomUp{{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    // The same outline in reverse order must also give a solid that faces out, so the winding
    // cannot simply follow the order of the input.
    const std::vector<Vec2> topDown(bottomUp.rbegin(), bottomUp.rend());
    // A concave outline, which a plain fan of triangles from an arbitrary corner may not fill
    // correctly. Its area is 2 + 1 = 3, and a depth of 0.5 makes the volume 1.5.
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const std::vector<Vec2> ellClockwise(ell.rbegin(), ell.rend());
    // Volumes come from the formulas of the smooth solids. The capsule's height of 1.5 includes
    // both caps of radius 0.25, which leaves a cylinder of length 1.
    const std::vector<ShapeCase> cases{
        {"sphere", [] { return Primitives::Sphere(0.5f, 48, 32); }, 4.0f / 3 * pi * 0.125f, Vec3{1}},
        {"capsule",
         [] { return Primitives::Capsule(0.25f, 1.5f, 48, 16); },
         pi * 0.0625f * 1.0f + 4.0f / 3 * pi * 0.015625f,
         {0.5f, 1.5f, 0.5f}},
        {"rounded box",
         [] {
             // The full box holds 6. Rounding takes (8 - 4/3 pi) r^3 off the eight corners
             // together and (4 - pi) r^2 per unit of length off the four edges along each axis.
             // With r = 0.2 the straight edges are 0.6, 1.6 and 2.6 long, the sides less 2r.
             return Primitives::RoundedBox({1, 2, 3}, 0.2f, 8);
         },
         6 - (8 - 4.0f / 3 * pi) * 0.008f - (4 - pi) * 0.04f * (0.6f + 1.6f + 2.6f),
         {1, 2, 3}},
        {"sharp box",
         [] {
             // Radius 0 shrinks the rounding to nothing, yet the mesh must not contain the
             // collapsed triangles that ExpectClosed rejects.
             return Primitives::RoundedBox({1, 1, 1}, 0, 3);
         },
         1, Vec3{1}},
        {"cone", [] { return Primitives::Cone(0.5f, 0, 1, 64); }, pi * 0.25f / 3, Vec3{1}},
        {"frustum", [] { return Primitives::Cone(0.5f, 0.25f, 1, 64); }, pi / 3 * (0.25f + 0.125f + 0.0625f), Vec3{1}},
        {"torus", [] { return Primitives::Torus(1, 0.25f, 64, 32); }, 2 * pi * pi * 0.0625f, {2.5f, 0.5f, 2.5f}},
        {"lathe, open ends capped", [vase] { return Primitives::Lathe(vase, 48); }, 0, {0.6f, 0.6f, 0.6f}},
        {"lathe given top down", [topDown] { return Primitives::Lathe(topDown, 64); }, pi * 0.25f, {1, 1, 1}},
        {"extrude", [ell] { return Primitives::Extrude(ell, 0.5f); }, 1.5f, {2, 2, 0.5f}},
        {"extrude clockwise", [ellClockwise] { return Primitives::Extrude(ellClockwise, 0.5f); }, 1.5f, {2, 2, 0.5f}},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        const MeshData mesh = shape.make();
        ASSERT_GT(mesh.TriangleCount(), 0u);
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        // Comes before the volume, which means something only for a closed surface.
        ExpectClosed(mesh);
        EXPECT_GT(Volume(mesh), 0);
        if (shape.volume > 0) {
            // Flat facets cut a little off curved solids, hence a tolerance of 2% of the volume
            // instead of a fixed one.
            EXPECT_NEAR(Volume(mesh), shape.volume, shape.volume * 0.02f);
        }
        EXPECT_GT(NormalsAgree(mesh), 0.99f);
        const Vec3 size = mesh.ComputeBounds().Size();
        EXPECT_NEAR(size.x, shape.size.x, 1e-3f);
        EXPECT_NEAR(size.y, shape.size.y, 1e-3f);
        EXPECT_NEAR(size.z, shape.size.z, 1e-3f);
    }
}

TEST(Primitives, SmoothShapesHaveUnitNormalsAndExtrudedCornersStaySharp)
{
    const MeshData sphere = Primitives::Sphere(2);
    for (std::size_t i = 0; i < sphere.positions.size(); ++i) {
        ASSERT_NEAR(glm::length(sphere.normals[i]), 1, 1e-4f);
        // On a sphere of radius 2 about the origin, position / 2 is the outward unit normal, so
        // the dot product is 1 only when both point the same way.
        ASSERT_NEAR(glm::dot(sphere.normals[i], sphere.positions[i] / 2.0f), 1, 1e-3f);
    }
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const MeshData block = Primitives::Extrude(square, 1);
    for (const Vec3 normal : block.normals) {
        // For a unit vector this sum is 1 only along an axis. A normal averaged over a corner,
        // such as (0.707, 0.707, 0), would give 1.414.
        EXPECT_NEAR(std::abs(normal.x) + std::abs(normal.y) + std::abs(normal.z), 1, 1e-5f);
    }
}

TEST(MeshBuilder, MergesPartsWithTheirPlaceAndColour)
{
    const auto description = nlohmann::json::parse(R"({"parts": [
        {"shape": "sphere", "radius": 0.5, "position": [0, 2, 0], "color": "#FF0000"},
        {"shape": "roundedBox", "size": [1, 1, 1], "radius": 0.1, "scale": [2, 1, 1], "rotation": [0, 90, 0]},
        {"shape": "cone", "radius": 0.5, "height": 1, "scale": [1, -1, 1], "color": "green"}
    ]})");
    const MeshData mesh = MeshBuilder::Build(description);
    ExpectClosed(mesh);
    EXPECT_GT(Volume(mesh), 0) << "a mirrored part keeps facing out";
    const Bounds bounds = mesh.ComputeBounds();
    // The sphere is the highest part: its centre at 2 plus its radius of 0.5.
    EXPECT_NEAR(bounds.max.y, 2.5f, 1e-4f);
    EXPECT_NEAR(bounds.Size().z, 2, 1e-3f) << "the box's 2 along x turned onto z";
    // The first and last vertices carry the colours of the first and last parts, so parts must be
    // appended in the order they are listed.
    EXPECT_EQ(mesh.colors.front(), Color::FromRgb(0xFF0000));
    EXPECT_EQ(mesh.colors.back(), *Color::Parse("green"));
}

TEST(MeshBuilder, NamesThePartAndFieldAtFault)
{
    // Parts count from 0. In the first case a valid part precedes the faulty one, so the message
    // must give the real index, 1, and not a constant.
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"({"parts": [{"shape": "sphere"}, {"shape": "sphere", "radius": -1}]})", "parts[1].radius"},
        {R"({"parts": [{"shape": "blob"}]})", "parts[0].shape"},
        {R"({"parts": [{"shape": "lathe", "profile": [[0, 1]]}]})", "parts[0].profile"},
        {R"({"parts": [{"shape": "torus", "color": "#12"}]})", "parts[0].color"},
        {R"({"parts": [{"shape": "sphere", "segments": 2.5}]})", "parts[0].segments"},
        {R"({"parts": [{"shape": "roundedBox", "size": [1, 0, 1]}]})", "parts[0].size"},
        {R"({"shapes": []})", "parts"},
    };
    for (const auto& [text, place] : cases) {
        try {
            MeshBuilder::Build(nlohmann::json::parse(text));
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(place), std::string::npos) << error.what();
        }
    }
}

TEST(MeshLibrary, RefusesNamesOutsideItsFolderAndNamesTheFileOfAFault)
{
    const auto folder = std::filesystem::temp_directory_path() / ("meshes-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "bad.json") << R"({"parts": [{"shape": "cube"}]})";
    MeshLibrary library(folder);
    // A name may not climb out of the folder, be absolute or be empty. Joining an absolute path
    // with the / operator of std::filesystem discards the folder on the left, so joining alone
    // would not keep the name inside.
    for (const char* name : {"../secret", "/etc/passwd", ""}) {
        EXPECT_THROW(library.Describe(name), std::invalid_argument) << name;
    }
    try {
        // The name is given without its extension, while the message must join the file's full
        // name with the place of the fault inside it.
        library.Describe("bad");
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("bad.json: parts[0].shape"), std::string::npos) << error.what();
    }
    std::filesystem::remove_all(folder);
}

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsTheRest)
{
    Camera camera;
    // The camera looks along +z, so the origin is 10 ahead of it, z = -20 is 10 behind it and z =
    // 200 is 210 away, past the far plane.
    camera.position = {0, 0, -10};
    const Frustum frustum(camera.ViewProjection(1));
    const auto box = [](Vec3 centre) { return Bounds{centre - Vec3{0.5f}, centre + Vec3{0.5f}}; };
    EXPECT_TRUE(frustum.Intersects(box({0, 0, 0})));
    EXPECT_TRUE(frustum.Intersects(box({4.9f, 0, 0})));
    EXPECT_FALSE(frustum.Intersects(box({0, 0, -20})));
    EXPECT_FALSE(frustum.Intersects(box({30, 0, 0})));
    EXPECT_FALSE(frustum.Intersects(box({0, 0, 200})));
    // Default bounds enclose nothing and must count as unseen.
    EXPECT_FALSE(frustum.Intersects(Bounds{}));
}

TEST(Camera, ScreenPointsAndRaysAgree)
{
    Camera camera;
    camera.position = {1, 2, -8};
    camera.rotation = FromEuler({10, -5, 0});
    const Vec2 screen{540, 960};
    for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{1, 1, 3}, Vec3{-1, 2, 0}}) {
        const std::optional<Vec2> point = camera.WorldToScreenPoint(world, screen);
        ASSERT_TRUE(point);
        const Ray ray = camera.ScreenPointToRay(*point, screen);
        const Vec3 toWorld = world - ray.origin;
        // For a unit direction this is the sine of the angle between the ray and the line to the
        // point, so the tolerance does not grow with distance.
        EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)) / glm::length(toWorld), 0, 1e-3f);
    }
    // A point behind the camera has no place on the screen, so the result is empty and not a
    // mirrored position.
    EXPECT_FALSE(camera.WorldToScreenPoint(camera.position - camera.rotation * FORWARD, screen));
    const std::optional<Vec2> ahead = camera.WorldToScreenPoint(camera.position + camera.rotation * FORWARD, screen);
    // A point straight ahead falls in the middle of the 540x960 screen.
    EXPECT_NEAR(ahead->x, 270, 0.01f);
    EXPECT_NEAR(ahead->y, 480, 0.01f);
}

} // namespace
} // namespace Engine
