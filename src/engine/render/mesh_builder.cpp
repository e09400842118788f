/*
 * Reads mesh descriptions and merges the parts of each into one mesh. Build walks the parts in
 * order: a PartReader checks the fields, ShapeOf makes the primitive, and MeshData::Append places
 * and tints it. MeshLibrary maps a name to a file, passes its JSON to Build and keeps the finished
 * mesh, so a second Get with the same name reads no file. Faults travel up as
 * std::invalid_argument: PartReader names the part and field, and Describe puts the file in front.
 */
#include "engine/render/mesh_builder.h"

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <stdexcept>

namespace Engine {

namespace {

using nlohmann::json;

/// Reads the fields of one part, naming the part and field in every complaint.
class PartReader {
public:
    // Keeps a reference to the part, so the JSON document must outlive the reader. `index` counts
    // from 0 and is used only in complaints.
    PartReader(const json& part, std::size_t index) : m_part(part), m_index(index) {}

    // [[noreturn]] lets the readers below use a value right after a failed check, and lets ShapeOf
    // end in Fail without a return. A result reads like: parts[2].radius: must be more than 0.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const
    {
        throw std::invalid_argument(fmt::format("parts[{}].{}: {}", m_index, field, problem));
    }

    // `least` is itself allowed, and its default of 0 refuses negative numbers. The fallback is
    // returned without being checked against it.
    float Number(const char* field, float fallback, float least = 0) const
    {
        const auto found = m_part.find(field);
        if (found == m_part.end()) {
            return fallback;
        }
        if (!found->is_number() || found->get<float>() < least) {
            Fail(field, fmt::format("must be a number of at least {}", least));
        }
        return found->get<float>();
    }

    float Positive(const char* field, float fallback) const
    {
        // Number already refuses negatives, so -1 is reported as "at least 0" and an exact 0
        // reaches the check below. The fallback goes through that check too.
        const float value = Number(field, fallback);
        if (!(value > 0)) {
            Fail(field, "must be more than 0");
        }
        return value;
    }

    // The upper limit keeps a description from asking for a huge number of vertices. A value
    // written as 20.0 is not an integer in JSON terms and is refused.
    int Count(const char* field, int fallback, int least, int most = 128) const
    {
        const auto found = m_part.find(field);
        if (found == m_part.end()) {
            return fallback;
        }
        if (!found->is_number_integer() || found->get<int>() < least || found->get<int>() > most) {
            Fail(field, fmt::format("must be a whole number from {} to {}", least, most));
        }
        return found->get<int>();
    }

    Vec3 Vector(const char* field, Vec3 fallback) const
    {
        const auto found = m_part.find(field);
        if (found == m_part.end()) {
            return fallback;
        }
        // A single number fills all three axes, so "scale": 2 means (2, 2, 2). Signs are not
        // checked here, since positions, rotations and mirroring scales may be negative.
        if (found->is_number()) {
            return Vec3{found->get<float>()};
        }
        if (!found->is_array() || found->size() != 3 || !IsNumbers(*found)) {
            Fail(field, "must be a list of three numbers");
        }
        return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
    }

    std::vector<Vec2> Points(const char* field, std::size_t least) const
    {
        const auto found = m_part.find(field);
        // Points have no fallback: an absent field gets the same complaint as a list that is too
        // short.
        if (found == m_part.end() || !found->is_array() || found->size() < least) {
            Fail(field, fmt::format("must be a list of at least {} [x, y] points", least));
        }
        std::vector<Vec2> points;
        for (const json& point : *found) {
            if (!point.is_array() || point.size() != 2 || !IsNumbers(point)) {
                Fail(field, "each point is a list of two numbers");
            }
            points.emplace_back(point[0].get<float>(), point[1].get<float>());
        }
        return points;
    }

    Color Colour() const
    {
        const auto found = m_part.find("color");
        if (found == m_part.end()) {
            return WHITE;
        }
        // Only an absent colour means white. A value that is not a string becomes nullopt here and
        // fails in the same way as a text that Color::Parse does not know.
        const std::optional<Color> color = found->is_string() ? Color::Parse(found->get<std::string>()) : std::nullopt;
        if (!color) {
            Fail("color", "must be \"#RRGGBB\", \"#RRGGBBAA\" or the name of a palette colour");
        }
        return *color;
    }

    std::string Shape() const
    {
        const auto found = m_part.find("shape");
        if (found == m_part.end() || !found->is_string()) {
            Fail("shape", "must name a shape");
        }
        return found->get<std::string>();
    }

private:
    // True for an empty list as well, so callers test the size first.
    static bool IsNumbers(const json& list)
    {
        return std::all_of(list.begin(), list.end(), [](const json& x) { return x.is_number(); });
    }

    const json& m_part;
    std::size_t m_index;
};

// Reads only the fields its shape uses and ignores the others, so a field's default depends on the
// shape: "radius" is 0.5 for a sphere but 0.25 for a capsule. C++ does not fix the order in which
// call arguments are evaluated, so with two bad fields either may be the one reported.
MeshData ShapeOf(const PartReader& part, const std::string& shape)
{
    if (shape == "sphere") {
        return Primitives::Sphere(part.Positive("radius", 0.5f), part.Count("segments", 20, 3),
                                  part.Count("rings", 14, 2));
    }
    if (shape == "capsule") {
        const float radius = part.Positive("radius", 0.25f);
        // Number rather than Positive, so a height of 0 is accepted.
        return Primitives::Capsule(radius, part.Number("height", 1), part.Count("segments", 18, 3),
                                   part.Count("rings", 6, 1));
    }
    if (shape == "roundedBox") {
        const Vec3 size = part.Vector("size", Vec3{1});
        // Vector lets zero and negative numbers through, so the size is checked here.
        if (size.x <= 0 || size.y <= 0 || size.z <= 0) {
            part.Fail("size", "must be more than 0 on every axis");
        }
        return Primitives::RoundedBox(size, part.Number("radius", 0.1f), part.Count("segments", 3, 1, 16));
    }
    if (shape == "cone") {
        // A topRadius of 0, the default, is allowed, while the base radius and the height must be
        // more than 0.
        return Primitives::Cone(part.Positive("radius", 0.5f), part.Number("topRadius", 0), part.Positive("height", 1),
                                part.Count("segments", 20, 3));
    }
    if (shape == "torus") {
        return Primitives::Torus(part.Positive("radius", 0.5f), part.Positive("tube", 0.15f),
                                 part.Count("segments", 28, 3), part.Count("sides", 12, 3));
    }
    if (shape == "lathe") {
        return Primitives::Lathe(part.Points("profile", 2), part.Count("segments", 20, 3));
    }
    if (shape == "extrude") {
        return Primitives::Extrude(part.Points("outline", 3), part.Positive("depth", 0.1f));
    }
    if (shape == "plane") {
        // Only x and z are used: a size of [2, 5, 3] gives a plane of 2 by 3.
        const Vec3 size = part.Vector("size", Vec3{1});
        return Primitives::Plane({size.x, size.z});
    }
    part.Fail("shape", fmt::format("\"{}\" is not one of sphere, capsule, roundedBox, cone, torus, lathe, extrude, "
                                   "plane",
                                   shape));
}

} // namespace

MeshData MeshBuilder::Build(const json& description)
{
    // The tests run from left to right, and each one makes the next valid. An empty list of parts
    // passes and gives an empty mesh.
    if (!description.is_object() || !description.contains("parts") || !description["parts"].is_array()) {
        throw std::invalid_argument("parts: a mesh description is an object with a list of parts");
    }
    MeshData mesh;
    const json& parts = description["parts"];
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].is_object()) {
            throw std::invalid_argument(fmt::format("parts[{}]: each part is an object", i));
        }
        const PartReader part(parts[i], i);
        const MeshData shape = ShapeOf(part, part.Shape());
        // A part without these fields stays where its primitive was built. A scale such as [-1, 1,
        // 1] mirrors the part, and Append then turns its triangles round.
        const Mat4 place = Compose(part.Vector("position", Vec3{0}), FromEuler(part.Vector("rotation", Vec3{0})),
                                   part.Vector("scale", Vec3{1}));
        mesh.Append(shape, place, part.Colour());
    }
    return mesh;
}

MeshLibrary::MeshLibrary(std::filesystem::path folder) : m_folder(std::move(folder)) {}

MeshLibrary::~MeshLibrary() = default;

// Joining a path with an absolute one, or with one that names another drive, drops the folder, and
// a ".." step climbs out of it, so all of these are refused. Only a whole step counts: "a..b"
// passes. The extension is added to the text, not swapped in, so "head.v2" becomes "head.v2.json".
std::filesystem::path MeshLibrary::FileOf(std::string_view name) const
{
    const std::filesystem::path relative(name);
    const bool escapes = relative.empty() || relative.is_absolute() || relative.has_root_name() ||
                         std::any_of(relative.begin(), relative.end(), [](const auto& step) { return step == ".."; });
    if (escapes) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a mesh name below the mesh folder", name));
    }
    return m_folder / (std::string(name) + ".json");
}

MeshData MeshLibrary::Describe(std::string_view name) const
{
    const std::filesystem::path file = FileOf(name);
    std::ifstream stream(file);
    if (!stream) {
        throw std::invalid_argument(fmt::format("{}: no such mesh", file.string()));
    }
    // json::exception does not derive from std::invalid_argument, so it needs a handler of its own
    // to reach callers as the same type. FileOf stays outside the block because its complaint
    // already names the mesh.
    try {
        return MeshBuilder::Build(json::parse(stream));
    } catch (const json::exception& error) {
        throw std::invalid_argument(fmt::format("{}: {}", file.string(), error.what()));
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(fmt::format("{}: {}", file.string(), error.what()));
    }
}

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name)
{
    // The map compares with std::less<>, so a string_view can be looked up without building a
    // string. The key is the name as given: "a/b" and "a/./b" would be built and kept as two
    // meshes.
    if (const auto found = m_meshes.find(name); found != m_meshes.end()) {
        return found->second;
    }
    // The mesh is built before anything is stored, so a fault leaves no entry behind and the next
    // Get tries again.
    auto mesh = std::make_shared<const Mesh>(Describe(name));
    m_meshes.emplace(std::string(name), mesh);
    return mesh;
}

} // namespace Engine
