/*
 * Turns JSON into the typed values of component fields, and keeps the table through which data
 * names component types. A loader finds a type by name, then a field's setter along the type's
 * chain of bases, and the setter calls the reader for the member's C++ type. Readers check the
 * kind of JSON first and report a mismatch through the context, which throws, so a field is
 * assigned only from a value that passed. The registry is one static table shared by all callers;
 * a base type has to be in it before a type that names it as base, because the link is looked up
 * at registration.
 */
#include "engine/scene/schema.h"

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace Engine {

// Loading contexts.

void LoadContext::Fail(std::string_view message) const
{
    const std::string place = GetPlace();
    throw AssetError(m_file + (place.empty() ? "" : ": " + place) + ": " + std::string(message));
}

// With the object path "Hall/Door", type "Hinge" and pushed part "speed" this gives "Hall/Door
// Hinge/speed". Without an object the pushed parts alone are joined by slashes, and with neither
// the result is empty, which Fail uses to leave the place out.
std::string LoadContext::GetPlace() const
{
    std::string place = m_placeObject != nullptr ? m_placeObject->GetPath() + " " + std::string(m_placeType) : "";
    for (const std::string& part : m_places) {
        place += place.empty() ? part : "/" + part;
    }
    return place;
}

// A path without a leading slash needs a context that has a root. With a slash, the first scene
// root of that name decides: if the rest is missing below it, later roots of the same name are not
// tried.
GameObject& LoadContext::ResolveObject(std::string_view path) const
{
    GameObject* found = nullptr;
    if (path.starts_with('/')) {
        const std::string_view rest = path.substr(1);
        const std::string_view name = rest.substr(0, rest.find('/'));
        // Without scene roots the loop runs over an empty list, so each "/" path ends in the
        // failure below.
        for (GameObject* root : m_sceneRoots != nullptr ? *m_sceneRoots : std::vector<GameObject*>{}) {
            if (root->GetName() == name) {
                // For "/Hall/Door/Knob" the name is "Hall", and skipping its 4 letters and the
                // slash leaves "Door/Knob" to search for below that root.
                found = name.size() == rest.size() ? root : root->Find(rest.substr(name.size() + 1));
                break;
            }
        }
    } else {
        found = path.empty() || path == "." ? m_root : m_root->Find(path);
    }
    if (found == nullptr) {
        Fail("no object at \"" + std::string(path) + "\"");
    }
    return *found;
}

// Reading JSON in headers that see only its declaration.

bool JsonIsNull(const Json& json)
{
    return json.is_null();
}

bool JsonIsString(const Json& json)
{
    return json.is_string();
}

std::string JsonToString(const Json& json, const LoadContext& context)
{
    if (!json.is_string()) {
        context.Fail("expected text");
    }
    return json.get<std::string>();
}

bool JsonIsArray(const Json& json)
{
    return json.is_array();
}

std::size_t JsonSize(const Json& json)
{
    return json.size();
}

// An index past the end throws the JSON library's own exception and not an AssetError, so callers
// keep it below JsonSize. The result refers into the given JSON and lives no longer than it.
const Json& JsonAt(const Json& json, std::size_t index)
{
    return json.at(index);
}

long long JsonToInteger(const Json& json, const LoadContext& context)
{
    // The parser stores 3.0 as a floating number, so 3 passes here and 3.0 is refused.
    if (!json.is_number_integer()) {
        context.Fail("expected a whole number");
    }
    return json.get<long long>();
}

// The name of a base type also finds a component derived from it. The first match in the object's
// component order wins, and a component without type information is passed over.
Component* FindComponentByTypeName(GameObject& object, std::string_view typeName)
{
    for (const auto& component : object.GetAllComponents()) {
        for (const TypeInfo* type = component->GetTypeInfo(); type != nullptr; type = type->base) {
            if (type->name == typeName) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// The type registry.

const TypeInfo::FieldSetter* TypeInfo::FindField(std::string_view field) const
{
    // The type's own map is searched before its base's, so a derived type can replace a base field
    // by registering the same name.
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        if (const auto at = type->fields.find(field); at != type->fields.end()) {
            return &at->second;
        }
    }
    return nullptr;
}

// Searches nearest type first, as for fields; null means that neither the type nor a base has the
// handler.
const TypeInfo::HandlerCall* TypeInfo::FindHandler(std::string_view handler) const
{
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        if (const auto at = type->handlers.find(handler); at != type->handlers.end()) {
            return &at->second;
        }
    }
    return nullptr;
}

namespace Types {
namespace {

/// Hashes a name given as any kind of string, so that a lookup by view makes no string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Both maps and the base links point into the deque, so an entry must stay in place for as long as
// the registry is in use.
struct Registry {
    std::deque<TypeInfo> types; // stable addresses
    // Looked up for every component of every object a scene or template makes.
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Registry& Current()
{
    // Made on first use, so a type can register during static initialisation whatever the order of
    // the source files.
    static Registry registry;
    return registry;
}

} // namespace

const TypeInfo* Find(std::string_view name)
{
    const auto& byName = Current().byName;
    const auto at = byName.find(name);
    return at != byName.end() ? at->second : nullptr;
}

// Matches the exact type only, not its bases. Register relies on a null result here to tell a
// first registration from a repeated one.
const TypeInfo* Find(const std::type_info& type)
{
    const auto& byType = Current().byType;
    const auto at = byType.find(std::type_index(type));
    return at != byType.end() ? at->second : nullptr;
}

// The entry is appended, so references handed out earlier stay valid. A name already taken points
// to the new type afterwards, while the earlier type can still be found by its C++ type.
TypeInfo& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> make)
{
    Registry& registry = Current();
    TypeInfo& info = registry.types.emplace_back();
    info.name = std::move(name);
    info.type = type;
    info.make = std::move(make);
    // The key comes from the entry, as the parameter was moved from above.
    registry.byName[info.name] = &info;
    registry.byType[type] = &info;
    return info;
}

} // namespace Types

// Field readers.

namespace {

template <class Number>
Number ReadNumber(const Json& json, const LoadContext& context)
{
    if (!json.is_number()) {
        context.Fail("expected a number");
    }
    return json.get<Number>();
}

template <int N>
glm::vec<N, float> ReadVector(const Json& json, const LoadContext& context)
{
    glm::vec<N, float> value(0);
    // One number fills all components, so a scale of 2 reads as (2, 2, 2). A list must have
    // exactly N entries: [1, 2] fails for a Vec3.
    if (json.is_number() && N > 1) {
        return glm::vec<N, float>(json.get<float>());
    }
    if (!json.is_array() || json.size() != N) {
        context.Fail("expected a list of " + std::to_string(N) + " numbers");
    }
    for (int i = 0; i < N; ++i) {
        value[i] = ReadNumber<float>(json[static_cast<std::size_t>(i)], context);
    }
    return value;
}

} // namespace

void FieldReader<bool>::Read(const Json& json, bool& value, LoadContext& context)
{
    // Only JSON true and false pass; 1, 0 and "true" are refused.
    if (!json.is_boolean()) {
        context.Fail("expected true or false");
    }
    value = json.get<bool>();
}

void FieldReader<int>::Read(const Json& json, int& value, LoadContext& context)
{
    value = static_cast<int>(JsonToInteger(json, context));
}

void FieldReader<long long>::Read(const Json& json, long long& value, LoadContext& context)
{
    value = JsonToInteger(json, context);
}

void FieldReader<float>::Read(const Json& json, float& value, LoadContext& context)
{
    value = ReadNumber<float>(json, context);
}

void FieldReader<double>::Read(const Json& json, double& value, LoadContext& context)
{
    value = ReadNumber<double>(json, context);
}

void FieldReader<std::string>::Read(const Json& json, std::string& value, LoadContext& context)
{
    value = JsonToString(json, context);
}

void FieldReader<Vec2>::Read(const Json& json, Vec2& value, LoadContext& context)
{
    value = ReadVector<2>(json, context);
}

void FieldReader<Vec2i>::Read(const Json& json, Vec2i& value, LoadContext& context)
{
    // Unlike the float vectors, a single number is not spread over both components, and an entry
    // such as 1.0 fails as not whole.
    if (!json.is_array() || json.size() != 2) {
        context.Fail("expected a list of 2 whole numbers");
    }
    value = {static_cast<int>(JsonToInteger(json[0], context)), static_cast<int>(JsonToInteger(json[1], context))};
}

void FieldReader<Vec3>::Read(const Json& json, Vec3& value, LoadContext& context)
{
    value = ReadVector<3>(json, context);
}

void FieldReader<Vec4>::Read(const Json& json, Vec4& value, LoadContext& context)
{
    value = ReadVector<4>(json, context);
}

void FieldReader<Quat>::Read(const Json& json, Quat& value, LoadContext& context)
{
    // Data gives three Euler angles, not the four parts of a quaternion.
    value = FromEuler(ReadVector<3>(json, context));
}

void FieldReader<Color>::Read(const Json& json, Color& value, LoadContext& context)
{
    if (json.is_string()) {
        const auto parsed = Color::Parse(json.get<std::string>());
        if (!parsed) {
            context.Fail("\"" + json.get<std::string>() + "\" is no colour");
        }
        value = *parsed;
        return;
    }
    // Three numbers mean an opaque colour: [1, 0, 0] becomes (1, 0, 0, 1). Anything else falls
    // through to the four-number read, where a lone 0.5 sets alpha to 0.5 as well.
    if (json.is_array() && json.size() == 3) {
        const Vec3 rgb = ReadVector<3>(json, context);
        value = {rgb.r, rgb.g, rgb.b, 1};
        return;
    }
    const Vec4 rgba = ReadVector<4>(json, context);
    value = {rgba.r, rgba.g, rgba.b, rgba.a};
}

void FieldReader<Rect>::Read(const Json& json, Rect& value, LoadContext& context)
{
    const Vec4 numbers = ReadVector<4>(json, context);
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

} // namespace Engine
