/*
 * Builds triangle meshes for simple solids from a few measurements. The round shapes first lay out
 * a profile in the (radius, y) half-plane and hand it to Revolve, which turns it about the y axis;
 * the box, the extrusion and the plane place their vertices directly. All of them go through
 * AddVertex and AddTriangle, and since the latter reads normals to choose the winding, a
 * triangle's vertices must be in the mesh before it. A hard edge is made by giving one place two
 * vertices with different normals.
 */
#include "engine/render/primitives.h"

#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Primitives {

namespace {

/// Below this, lengths count as zero.
constexpr float TINY = 1e-6f;
/// Profile and outline corners sharper than this keep a hard edge.
const float CREASE_COSINE = std::cos(glm::radians(40.0f));

/// A point of a revolved profile: where it is in the (radius, y) half-plane and which way it faces there.
struct ProfilePoint {
    Vec2 at;
    Vec2 normal;
    // Becomes the second texture coordinate of the whole ring. Torus sets it directly; the other
    // profiles leave it 0 until SpreadV fills it in.
    float v;
};

// Grows the four vertex arrays together, so that the returned index is good for each of them.
std::uint32_t AddVertex(MeshData& mesh, Vec3 position, Vec3 normal, Vec2 uv)
{
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    mesh.colors.push_back(WHITE);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

/// Winds the triangle so that it faces the way its vertices' normals say.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const std::vector<Vec3>& p = mesh.positions;
    const Vec3 facing = glm::cross(p[b] - p[a], p[c] - p[a]);
    // Only the sign of the dot product matters, so the sum of the normals need not be scaled to
    // unit length.
    const Vec3 intended = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(facing, intended) < 0) {
        std::swap(b, c);
    }
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

/// The angle table of a full turn, with the last entry exactly the first so that the seam closes.
std::vector<Vec2> Turn(int steps)
{
    // One entry more than the steps: 4 steps give (1, 0), (0, 1), (-1, 0), (0, -1) and (1, 0)
    // again, near enough.
    std::vector<Vec2> table(static_cast<std::size_t>(steps) + 1);
    for (int j = 0; j < steps; ++j) {
        const float angle = 2 * PI * static_cast<float>(j) / static_cast<float>(steps);
        table[static_cast<std::size_t>(j)] = {std::cos(angle), std::sin(angle)};
    }
    table.back() = table.front();
    return table;
}

// Makes a ring of segments + 1 vertices for each profile point and joins neighbouring rings with
// two triangles per segment. The first and last vertex of a ring share a place but have u 0 and 1,
// so a texture wraps without running backwards over the last segment.
MeshData Revolve(std::span<const ProfilePoint> profile, int segments)
{
    MeshData mesh;
    const std::vector<Vec2> turn = Turn(segments);
    std::vector<std::uint32_t> previous;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& point = profile[i];
        std::vector<std::uint32_t> row;
        for (std::size_t j = 0; j < turn.size(); ++j) {
            const Vec2 round = turn[j];
            // Snaps a pole onto the axis, where the rounded cosine of 90 degrees would leave a
            // tiny radius or a negative one.
            const float r = point.at.x < TINY ? 0.0f : point.at.x;
            row.push_back(
                AddVertex(mesh, {r * round.x, point.at.y, r * round.y},
                          Normalized(Vec3{point.normal.x * round.x, point.normal.y, point.normal.x * round.y}),
                          {static_cast<float>(j) / static_cast<float>(segments), point.v}));
        }
        // Two points at one place are a crease: both rings are kept for their normals, but no
        // faces are put between them.
        if (i > 0 && glm::distance(profile[i - 1].at, point.at) > TINY) {
            const bool fromPole = profile[i - 1].at.x < TINY;
            const bool toPole = point.at.x < TINY;
            for (std::size_t j = 0; j + 1 < turn.size(); ++j) {
                // At a pole the ring shrinks to one place, so one triangle of each pair would have
                // no area. Leaving it out gives a fan, and nothing at all between two poles.
                if (!fromPole) {
                    AddTriangle(mesh, previous[j], previous[j + 1], row[j + 1]);
                }
                if (!toPole) {
                    AddTriangle(mesh, previous[j], row[j + 1], row[j]);
                }
            }
        }
        // Done even when no faces were added, so that after a crease the next faces start from the
        // ring with the new normal.
        previous = std::move(row);
    }
    return mesh;
}

/// Points of a round end, from its pole to its rim: `from` and `to` in degrees of latitude.
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centreY, float from, float to, int steps)
{
    // Both ends are included, so `steps` gives steps + 1 points and must be at least 1: from -90
    // to 90 in 2 steps gives latitudes -90, 0 and 90.
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::radians(LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        const Vec2 normal{std::cos(angle), std::sin(angle)};
        profile.push_back({Vec2{radius * normal.x, centreY + radius * normal.y}, normal, 0});
    }
}

/// Sets each point's v by the distance along the profile, 0 at the start and 1 at the end.
void SpreadV(std::vector<ProfilePoint>& profile)
{
    // The first point's v is not written in this loop, so it must come in as 0. Distances of 0, 1,
    // 1 and 3 along the profile end as 0, 1/3, 1/3 and 1; the two points of a crease share their
    // v.
    float length = 0;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        length += glm::distance(profile[i - 1].at, profile[i].at);
        profile[i].v = length;
    }
    for (ProfilePoint& point : profile) {
        point.v = length > 0 ? point.v / length : 0;
    }
}

// Positive for a counter-clockwise polygon, negative for a clockwise one. The unit square (0,0),
// (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(std::span<const Vec2> polygon)
{
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

/// The outward normal of the edge from `a` to `b` of a counter-clockwise polygon.
Vec2 EdgeNormal(Vec2 a, Vec2 b)
{
    const Vec2 along = b - a;
    // A quarter turn clockwise: the bottom edge of a square, running along (1, 0), gets (0, -1),
    // which points out of it.
    return Normalized(Vec2{along.y, -along.x});
}

/// Drops points that repeat their neighbour.
std::vector<Vec2> WithoutRepeats(std::span<const Vec2> points, bool closed)
{
    std::vector<Vec2> kept;
    for (const Vec2 point : points) {
        // Measured from the last point kept, not the last one given, so a run of tiny steps still
        // yields a point once it has gone far enough.
        if (kept.empty() || glm::distance(kept.back(), point) > TINY) {
            kept.push_back(point);
        }
    }
    // The end of a closed outline also neighbours its start. More than one trailing point can lie
    // that close, hence the loop.
    while (closed && kept.size() > 1 && glm::distance(kept.front(), kept.back()) <= TINY) {
        kept.pop_back();
    }
    return kept;
}

/// Each point of an open polyline with its normal on each side; the two are equal where the line bends gently.
struct Corner {
    Vec2 before;
    Vec2 after;
};

Corner CornerAt(Vec2 before, Vec2 after)
{
    // The dot product of unit normals is the cosine of the bend, and it falls as the bend grows:
    // 30 degrees gives 0.87 and is smoothed, 90 degrees gives 0 and stays sharp, against a limit
    // of about 0.77.
    if (glm::dot(before, after) >= CREASE_COSINE) {
        const Vec2 smooth = Normalized(before + after);
        return {smooth, smooth};
    }
    return {before, after};
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so Triangulate will not
// cut an ear whose border another vertex touches.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    const auto side = [](Vec2 from, Vec2 to, Vec2 point) {
        return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
    };
    return side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0;
}

/// Ear clipping of a counter-clockwise simple polygon: index triples into it.
std::vector<std::uint32_t> Triangulate(std::span<const Vec2> polygon)
{
    // The vertices not yet cut off, in outline order. Each ear removes one, so a pentagon gives
    // two ears and then its last three vertices: n - 2 triangles for n points.
    std::vector<std::uint32_t> left(polygon.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = static_cast<std::uint32_t>(i);
    }
    std::vector<std::uint32_t> triangles;
    std::size_t guard = 0;
    while (left.size() > 3 && guard < polygon.size() * polygon.size()) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t a = left[(i + left.size() - 1) % left.size()];
            const std::uint32_t b = left[i];
            const std::uint32_t c = left[(i + 1) % left.size()];
            const Vec2 ab = polygon[b] - polygon[a];
            const Vec2 bc = polygon[c] - polygon[b];
            // The corner at b turns inward or runs nearly straight, so it is no ear.
            if (ab.x * bc.y - ab.y * bc.x <= TINY) {
                continue;
            }
            const bool empty = std::none_of(left.begin(), left.end(), [&](std::uint32_t other) {
                return other != a && other != b && other != c &&
                       Inside(polygon[other], polygon[a], polygon[b], polygon[c]);
            });
            if (empty) {
                triangles.insert(triangles.end(), {a, b, c});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        // With no ear to be found, the triangles cut so far are returned and the rest of the
        // polygon stays uncovered.
        if (!clipped) {
            break;
        }
    }
    if (left.size() == 3) {
        triangles.insert(triangles.end(), {left[0], left[1], left[2]});
    }
    return triangles;
}

/// The grid coordinates of one axis of a rounded box: the round part at each end in equal angles, one flat step
/// between.
std::vector<float> BoxSteps(float half, float radius, int segments)
{
    // For half 1, radius 0.5 and 2 segments the steps are -1, -0.707, -0.5, 0.5, 0.707 and 1. The
    // tangent spaces them so that, seen from the centre of the rounding, they lie at equal angles.
    std::vector<float> candidates;
    const float flat = half - radius;
    for (int i = segments; i >= 0; --i) {
        candidates.push_back(-flat - radius * std::tan(PI / 4 * static_cast<float>(i) / static_cast<float>(segments)));
    }
    for (int i = 0; i <= segments; ++i) {
        candidates.push_back(flat + radius * std::tan(PI / 4 * static_cast<float>(i) / static_cast<float>(segments)));
    }
    // The outer steps are set exactly, so that faces meeting at an edge compute the same points
    // there.
    candidates.front() = -half;
    candidates.back() = half;
    std::vector<float> steps;
    for (const float step : candidates) {
        // Steps coincide when the radius is 0 or when it uses up the whole half side; repeats
        // would make faces without area.
        if (steps.empty() || step - steps.back() > TINY) {
            steps.push_back(step);
        }
    }
    steps.back() = half;
    return steps;
}

void AddBoxFace(MeshData& mesh, int axis, float sign, Vec3 half, float radius, int segments)
{
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const std::vector<float> us = BoxSteps(half[u], radius, segments);
    const std::vector<float> vs = BoxSteps(half[v], radius, segments);
    const Vec3 inner = half - Vec3{radius};
    Vec3 faceNormal{0};
    faceNormal[axis] = sign;
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (std::size_t j = 0; j < vs.size(); ++j) {
        for (std::size_t i = 0; i < us.size(); ++i) {
            Vec3 p{0};
            p[axis] = sign * half[axis];
            p[u] = us[i];
            p[v] = vs[j];
            // The nearest point of the inner box, from which the surface lies `radius` away. With
            // half 1 and radius 0.5, the grid point (1, 1, 0.5) has core (0.5, 0.5, 0.5) and
            // normal (0.707, 0.707, 0), and lands at (0.854, 0.854, 0.5).
            const Vec3 core = glm::clamp(p, -inner, inner);
            const Vec3 out = p - core;
            const Vec3 normal = radius > 0 && glm::length(out) > TINY ? Normalized(out) : faceNormal;
            AddVertex(mesh, core + normal * radius, normal,
                      {static_cast<float>(i) / static_cast<float>(us.size() - 1),
                       static_cast<float>(j) / static_cast<float>(vs.size() - 1)});
        }
    }
    // Vertices were added row by row along u, so one step in j skips a whole row.
    const auto at = [&](std::size_t i, std::size_t j) { return base + static_cast<std::uint32_t>(j * us.size() + i); };
    for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
        for (std::size_t i = 0; i + 1 < us.size(); ++i) {
            AddTriangle(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            AddTriangle(mesh, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

/// The profile of a lathe made ready: bottom up, closed on the axis at both ends, creased where it bends hard.
std::vector<ProfilePoint> LatheProfile(std::span<const Vec2> given)
{
    std::vector<Vec2> points = WithoutRepeats(given, false);
    for (Vec2& point : points) {
        point.x = std::max(point.x, 0.0f);
    }
    if (points.size() < 2) {
        return {};
    }
    // The points (1, 0), (1, 2) become (0, 0), (1, 0), (1, 2), (0, 2): a cylinder with both lids.
    if (points.front().x > TINY) {
        points.insert(points.begin(), Vec2{0, points.front().y});
    }
    if (points.back().x > TINY) {
        points.push_back(Vec2{0, points.back().y});
    }
    // Closed along the axis, the outline must turn counter-clockwise for its normals to face out.
    if (SignedArea(points) < 0) {
        std::reverse(points.begin(), points.end());
    }
    std::vector<ProfilePoint> profile;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // An end point has a single edge, whose normal then serves for both sides, so it is never
        // split.
        const Vec2 before = i > 0 ? EdgeNormal(points[i - 1], points[i]) : EdgeNormal(points[i], points[i + 1]);
        const Vec2 after = i + 1 < points.size() ? EdgeNormal(points[i], points[i + 1]) : before;
        const Corner corner = CornerAt(before, after);
        profile.push_back({points[i], corner.before, 0});
        // CornerAt returns the same vector twice for a gentle bend, so exact comparison is enough
        // to tell a crease, which needs a second point.
        if (corner.after != corner.before) {
            profile.push_back({points[i], corner.after, 0});
        }
    }
    SpreadV(profile);
    return profile;
}

} // namespace

MeshData Sphere(float radius, int segments, int rings)
{
    std::vector<ProfilePoint> profile;
    // At least two steps, since a single one would join pole to pole and give no surface.
    AddArc(profile, radius, 0, -90, 90, std::max(rings, 2));
    SpreadV(profile);
    return Revolve(profile, std::max(segments, 3));
}

MeshData Capsule(float radius, float height, int segments, int rings)
{
    // Half the length of the straight part: height 3 and radius 0.5 give 1, so the ends reach y =
    // -1.5 and 1.5. A height under twice the radius gives 0, and the shape is a sphere.
    const float middle = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    AddArc(profile, radius, -middle, -90, 0, std::max(rings, 1));
    // This arc starts at the rim where the first one ended, `2 * middle` higher; Revolve's faces
    // between those two rings are the straight wall.
    AddArc(profile, radius, middle, 0, 90, std::max(rings, 1));
    SpreadV(profile);
    return Revolve(profile, std::max(segments, 3));
}

MeshData RoundedBox(Vec3 size, float radius, int segments)
{
    const Vec3 half = glm::abs(size) * 0.5f;
    // A larger radius would make the inner box of AddBoxFace negative, so it stops at half the
    // shortest side.
    const float round = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            AddBoxFace(mesh, axis, sign, half, round, round > 0 ? std::max(segments, 1) : 1);
        }
    }
    return mesh;
}

MeshData Cone(float radius, float topRadius, float height, int segments)
{
    const float half = height * 0.5f;
    // Perpendicular to the slanted side, which runs along (topRadius - radius, height). Radius 1,
    // top 0 and height 1 give (0.707, 0.707).
    const Vec2 side = Normalized(Vec2{height, radius - topRadius});
    // The bottom rim appears twice, facing down and then sideways, which keeps its edge hard.
    std::vector<ProfilePoint> profile{{{0, -half}, {0, -1}, 0},
                                      {{radius, -half}, {0, -1}, 0},
                                      {{radius, -half}, side, 0},
                                      {{topRadius, half}, side, 0}};
    if (topRadius > TINY) {
        profile.push_back({{topRadius, half}, {0, 1}, 0});
        profile.push_back({{0, half}, {0, 1}, 0});
    }
    SpreadV(profile);
    return Revolve(profile, std::max(segments, 3));
}

MeshData Torus(float radius, float tube, int segments, int sides)
{
    std::vector<ProfilePoint> profile;
    const std::vector<Vec2> circle = Turn(std::max(sides, 3));
    // The table's last entry repeats its first, which closes the tube. Its points are evenly
    // spaced, so v comes straight from the index.
    for (std::size_t i = 0; i < circle.size(); ++i) {
        profile.push_back({Vec2{radius, 0} + circle[i] * tube, circle[i],
                           static_cast<float>(i) / static_cast<float>(circle.size() - 1)});
    }
    return Revolve(profile, std::max(segments, 3));
}

MeshData Lathe(std::span<const Vec2> profile, int segments)
{
    return Revolve(LatheProfile(profile), std::max(segments, 3));
}

MeshData Extrude(std::span<const Vec2> outline, float depth)
{
    std::vector<Vec2> polygon = WithoutRepeats(outline, true);
    MeshData mesh;
    if (polygon.size() < 3) {
        return mesh;
    }
    if (SignedArea(polygon) < 0) {
        std::reverse(polygon.begin(), polygon.end());
    }
    Vec2 low = polygon.front();
    Vec2 high = polygon.front();
    for (const Vec2 p : polygon) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Stretches the outline's bounding box over the whole texture; the lower bound avoids dividing
    // by zero for an outline with no width or height.
    const auto uvOf = [&](Vec2 p) { return (p - low) / glm::max(high - low, Vec2{TINY}); };
    const float half = std::abs(depth) * 0.5f;
    // One triangulation serves both caps, as AddTriangle turns the triangles of the one that faces
    // the other way.
    const std::vector<std::uint32_t> caps = Triangulate(polygon);
    for (const float z : {-half, half}) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (const Vec2 p : polygon) {
            AddVertex(mesh, {p, z}, {0, 0, z < 0 ? -1 : 1}, uvOf(p));
        }
        for (std::size_t i = 0; i + 2 < caps.size(); i += 3) {
            AddTriangle(mesh, base + caps[i], base + caps[i + 1], base + caps[i + 2]);
        }
    }
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % n];
        const Vec2 edge = EdgeNormal(a, b);
        // A side takes the leaving normal at its start and the arriving normal at its end. On a
        // gentle bend these equal the neighbouring side's, so the shading runs on smoothly; on a
        // square each side stays flat.
        const Vec2 atA = CornerAt(EdgeNormal(polygon[(i + n - 1) % n], a), edge).after;
        const Vec2 atB = CornerAt(edge, EdgeNormal(b, polygon[(i + 2) % n])).before;
        // u advances by edge count, not length: each side of a four-sided outline covers a quarter
        // of the texture.
        const float u0 = static_cast<float>(i) / static_cast<float>(n);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(n);
        const std::uint32_t a0 = AddVertex(mesh, {a, -half}, {atA, 0}, {u0, 0});
        const std::uint32_t b0 = AddVertex(mesh, {b, -half}, {atB, 0}, {u1, 0});
        const std::uint32_t b1 = AddVertex(mesh, {b, half}, {atB, 0}, {u1, 1});
        const std::uint32_t a1 = AddVertex(mesh, {a, half}, {atA, 0}, {u0, 1});
        AddTriangle(mesh, a0, b0, b1);
        AddTriangle(mesh, a0, b1, a1);
    }
    return mesh;
}

MeshData Plane(Vec2 size)
{
    MeshData mesh;
    const Vec2 half = size * 0.5f;
    const std::uint32_t a = AddVertex(mesh, {-half.x, 0, -half.y}, UP, {0, 0});
    const std::uint32_t b = AddVertex(mesh, {half.x, 0, -half.y}, UP, {1, 0});
    const std::uint32_t c = AddVertex(mesh, {half.x, 0, half.y}, UP, {1, 1});
    const std::uint32_t d = AddVertex(mesh, {-half.x, 0, half.y}, UP, {0, 1});
    // In this order the corners face down, so AddTriangle swaps two of them to agree with UP.
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
    return mesh;
}

} // namespace Engine::Primitives
