/*
 * Declares how JSON values are read into fields, with one FieldReader specialisation for each kind
 * of type. Enumerations, lists and references are read by the code here, the rest by definitions
 * elsewhere in the engine. A list reads its elements through the reader of their type, so lists of
 * references or of other lists need no reader of their own. Bad input goes to the context's Fail,
 * which the code here relies on not to return.
 */
#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "engine/scene/schema.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// Defined in the engine for each of these.
template <>
struct FieldReader<bool> {
    static void Read(const Json& json, bool& value, LoadContext& context);
};
template <>
struct FieldReader<int> {
    static void Read(const Json& json, int& value, LoadContext& context);
};
template <>
struct FieldReader<long long> {
    static void Read(const Json& json, long long& value, LoadContext& context);
};
template <>
struct FieldReader<float> {
    static void Read(const Json& json, float& value, LoadContext& context);
};
template <>
struct FieldReader<double> {
    static void Read(const Json& json, double& value, LoadContext& context);
};
template <>
struct FieldReader<std::string> {
    static void Read(const Json& json, std::string& value, LoadContext& context);
};
template <>
struct FieldReader<Vec2> {
    static void Read(const Json& json, Vec2& value, LoadContext& context);
};
template <>
struct FieldReader<Vec3> {
    static void Read(const Json& json, Vec3& value, LoadContext& context);
};
template <>
struct FieldReader<Vec4> {
    static void Read(const Json& json, Vec4& value, LoadContext& context);
};
template <>
struct FieldReader<Vec2i> {
    static void Read(const Json& json, Vec2i& value, LoadContext& context);
};
/// Euler angles in degrees.
template <>
struct FieldReader<Quat> {
    static void Read(const Json& json, Quat& value, LoadContext& context);
};
/// "#RRGGBB", "#RRGGBBAA", a palette name, or [r, g, b, a] in 0..1.
template <>
struct FieldReader<Color> {
    static void Read(const Json& json, Color& value, LoadContext& context);
};
/// [x, y, width, height].
template <>
struct FieldReader<Rect> {
    static void Read(const Json& json, Rect& value, LoadContext& context);
};

/// Scoped enumerations are written as their number.
template <class E>
struct FieldReader<E, std::enable_if_t<std::is_enum_v<E>>> {
    // The number is not compared with the enumerators, so whoever uses the field must cope with
    // one that matches none.
    static void Read(const Json& json, E& value, LoadContext& context)
    {
        value = static_cast<E>(JsonToInteger(json, context));
    }
};

template <class T>
struct FieldReader<std::vector<T>> {
    static void Read(const Json& json, std::vector<T>& value, LoadContext& context)
    {
        if (!JsonIsArray(json)) {
            context.Fail("expected a list");
        }
        // Replaces the old contents, with each element starting as T{}; an empty list leaves an
        // empty vector.
        value.assign(JsonSize(json), T{});
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The context holds the element's index while it is read: a list of three pushes "0",
            // "1" and "2" in turn, each taken off before the next.
            context.PushPlace(std::to_string(i));
            // A vector of bool packs its elements, so value[i] is a proxy that cannot bind to the
            // bool& that Read takes.
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                FieldReader<bool>::Read(JsonAt(json, i), item, context);
                value[i] = item;
            } else {
                FieldReader<T>::Read(JsonAt(json, i), value[i], context);
            }
            context.PopPlace();
        }
    }
};

/// An object of the same tree, by its path from the root.
template <>
struct FieldReader<Ref<GameObject>> {
    static void Read(const Json& json, Ref<GameObject>& value, LoadContext& context)
    {
        // JSON null clears the reference; anything else must be the path of an object.
        value = JsonIsNull(json) ? nullptr : &context.ResolveObject(JsonToString(json, context));
    }
};

/// A component of the same tree: the first of type T on the object at the path.
template <class T>
struct FieldReader<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    // T must be a complete type where this is used, as std::is_base_of requires.
    static void Read(const Json& json, Ref<T>& value, LoadContext& context)
    {
        if (JsonIsNull(json)) {
            value = nullptr;
            return;
        }
        GameObject& object = context.ResolveObject(JsonToString(json, context));
        T* component = object.GetComponent<T>();
        // A path that resolves is not enough: a missing component fails the load, so only an
        // explicit null leaves the reference empty.
        if (component == nullptr) {
            context.Fail("the object \"" + object.GetPath() + "\" has no component of the type this field needs");
        }
        value = component;
    }
};

} // namespace Engine
