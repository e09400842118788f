/*
 * Chooses at compile time, from a member's C++ type, how a decoded JSON value fills it and how it
 * is written back. The traits and concepts sort types into plain values, server objects, pointers
 * to them, arrays and maps; ParseMember and Generate branch on these and recurse into the
 * elements. AddMapping wraps both in the closures of a MemberAccess, so they run once per key and
 * object. Nested objects are handed to ParseNested and GenerateHashTable. ServerObjectBase has to
 * be defined before this code is read, since the templates call its methods and test for it as a
 * base.
 */
#pragma once

// The generic part of the server object mechanism: how each kind of member is filled from a decoded JSON value and
// written back. Included by server_object_base.h; not for direct use.

#include "core/json/value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ZRServer::Requests::Members {

/// The plain member types, and the names messages give them.
enum class Scalar { Bool, Int, Long, Float, String, Table };

// Left undefined on purpose of the concept below: naming the value of a type without a
// specialisation fails to compile, which makes IsScalar false for it.
template <class T>
struct ScalarOf;
template <>
struct ScalarOf<bool> : std::integral_constant<Scalar, Scalar::Bool> {
};
template <>
struct ScalarOf<std::int32_t> : std::integral_constant<Scalar, Scalar::Int> {
};
template <>
struct ScalarOf<std::int64_t> : std::integral_constant<Scalar, Scalar::Long> {
};
template <>
struct ScalarOf<float> : std::integral_constant<Scalar, Scalar::Float> {
};
template <>
struct ScalarOf<std::string> : std::integral_constant<Scalar, Scalar::String> {
};
// Shares its conversion target with std::string; Assign and Generate deal with the optional part.
template <>
struct ScalarOf<std::optional<std::string>> : std::integral_constant<Scalar, Scalar::String> {
};
template <>
struct ScalarOf<ZRCore::Json::Table> : std::integral_constant<Scalar, Scalar::Table> {
};

template <class T>
concept IsScalar = requires
{
    ScalarOf<T>::value;
};
// std::is_base_of needs a complete T, so a nested class must be defined, not just declared, before
// a member of it is mapped.
template <class T>
concept IsObject = std::is_base_of_v<ServerObjectBase, T>;

template <class T>
struct PointerTraits : std::false_type {
};
// True only when the pointee is a server object; a unique_ptr to another type matches no branch
// and stops at the static_assert in ParseMember.
template <class T>
struct PointerTraits<std::unique_ptr<T>> : std::bool_constant<IsObject<T>> {
    using Element = T;
};
template <class T>
concept IsObjectPointer = PointerTraits<T>::value;

template <class T>
struct ArrayTraits : std::false_type {
};
template <class E>
struct ArrayTraits<std::vector<E>> : std::true_type {
    using Element = E;
    static constexpr bool nullable = false;
};
template <class E>
struct ArrayTraits<std::optional<std::vector<E>>> : std::true_type {
    using Element = E;
    // Lets Generate tell an absent array, written as null, from an empty one, written as an empty
    // list.
    static constexpr bool nullable = true;
};
template <class T>
concept IsArray = ArrayTraits<T>::value;

template <class T>
struct MapTraits : std::false_type {
};
template <class V>
struct MapTraits<std::map<std::string, V>> : std::true_type {
    using Element = V;
};
template <class T>
concept IsMap = MapTraits<T>::value;

std::string_view ScalarName(Scalar scalar);
/// The value as a table; an empty one, with an error, when it is something else.
const ZRCore::Json::Table& ReadTable(const ZRCore::Json::Value& value, std::string_view key);
/// The value as a list; an empty one, with an error, when it is something else.
const ZRCore::Json::List& ReadList(const ZRCore::Json::Value& value, std::string_view key);
/// The value converted to the member's type by the conversion rules, with their messages; none when refused.
std::optional<ZRCore::Json::Value> Convert(const ZRCore::Json::Value& value, Scalar target, std::string_view key);
void WarnMapMismatch(const ZRCore::Json::Value& value, Scalar target, std::string_view key);

// Succeeds only when the value already holds exactly the member's type; otherwise the member is
// untouched, so the caller may convert and try again.
template <IsScalar T>
bool Assign(T& member, const ZRCore::Json::Value& value)
{
    using Held = std::conditional_t<std::is_same_v<T, std::optional<std::string>>, std::string, T>;
    if (const Held* held = value.As<Held>()) {
        member = *held;
        return true;
    }
    return false;
}

// Tries the value as it is before asking Convert, so matching types skip the conversion rules.
// When the conversion is refused the member keeps its former content and the result is false.
template <IsScalar T>
bool StoreScalar(T& member, const ZRCore::Json::Value& value, std::string_view key)
{
    if (Assign(member, value)) {
        return true;
    }
    const std::optional<ZRCore::Json::Value> converted = Convert(value, ScalarOf<T>::value, key);
    return converted && Assign(member, *converted);
}

// Declared ahead of ParseMember because argument-dependent lookup would not search this namespace
// when the templates are instantiated.
template <class T>
void FillArray(std::vector<T>& out, const ZRCore::Json::List& list, bool initEmptyArrays, std::string_view key);
template <class V>
void FillMap(std::map<std::string, V>& map, const ZRCore::Json::Table& table, std::string_view key);

template <class T>
void ParseMember(T& member, const ZRCore::Json::Value& value, std::string_view key, bool initEmptyArrays)
{
    if constexpr (IsMap<T>) {
        FillMap(member, ReadTable(value, key), key);
    } else if constexpr (IsArray<T>) {
        const ZRCore::Json::List& list = ReadList(value, key);
        // ReadList also answers an empty list for a value of the wrong kind. Without
        // initEmptyArrays such a value leaves the member alone: an absent array stays absent and
        // an earlier one keeps its elements. With the flag the member becomes an empty array.
        if (!list.empty() || initEmptyArrays) {
            // Sized to the list up front so that positions match: if the second of three values
            // for an int32_t array is refused, slot 1 stays 0 and the third still lands in slot 2.
            std::vector<typename ArrayTraits<T>::Element> array(list.size());
            FillArray(array, list, initEmptyArrays, key);
            member = std::move(array);
        }
    } else if constexpr (IsObjectPointer<T>) {
        // An object already held is filled in place. A value that is no table still creates the
        // object, because ReadTable then gives an empty table to parse.
        if (!member) {
            member = std::make_unique<typename PointerTraits<T>::Element>();
        }
        member->ParseNested(ReadTable(value, key));
    } else if constexpr (IsObject<T>) {
        member.ParseNested(ReadTable(value, key));
    } else {
        static_assert(IsScalar<T>, "not a kind of member that server objects know");
        StoreScalar(member, value, key);
    }
}

template <class T>
void FillArray(std::vector<T>& out, const ZRCore::Json::List& list, bool initEmptyArrays, std::string_view key)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if constexpr (IsObjectPointer<T>) {
            // An element that is no table leaves a null pointer in its slot, so whoever walks the
            // array has to expect null entries.
            if (const ZRCore::Json::Table* table = list[i].As<ZRCore::Json::Table>()) {
                out[i] = std::make_unique<typename PointerTraits<T>::Element>();
                out[i]->ParseNested(*table);
            }
        } else if constexpr (IsObject<T>) {
            if (const ZRCore::Json::Table* table = list[i].As<ZRCore::Json::Table>()) {
                out[i].ParseNested(*table);
            }
        } else if constexpr (IsArray<T>) {
            static const ZRCore::Json::List EMPTY;
            const ZRCore::Json::List* inner = list[i].As<ZRCore::Json::List>();
            inner = inner ? inner : &EMPTY;
            // The same rule as for a whole member, applied to each inner array. Reading [[1,2],[]]
            // into optional inner arrays without initEmptyArrays gives {1,2} and an absent array;
            // with it, {1,2} and an empty one. An inner value that is no list counts as empty.
            if (!inner->empty() || initEmptyArrays) {
                std::vector<typename ArrayTraits<T>::Element> array(inner->size());
                FillArray(array, *inner, initEmptyArrays, key);
                out[i] = std::move(array);
            }
        } else {
            static_assert(IsScalar<T>, "arrays hold plain values, server objects or arrays");
            StoreScalar(out[i], list[i], key);
        }
    }
}

// Merges into the map: names missing from the table keep their entries, and nested objects already
// present are filled in place.
template <class V>
void FillMap(std::map<std::string, V>& map, const ZRCore::Json::Table& table, std::string_view key)
{
    for (const auto& [name, value] : table) {
        if constexpr (IsObjectPointer<V>) {
            std::unique_ptr<typename PointerTraits<V>::Element>& slot = map[name];
            if (!slot) {
                slot = std::make_unique<typename PointerTraits<V>::Element>();
            }
            slot->ParseNested(ReadTable(value, key));
        } else if constexpr (IsObject<V>) {
            map[name].ParseNested(ReadTable(value, key));
        } else if constexpr (IsMap<V>) {
            FillMap(map[name], ReadTable(value, key), key);
        } else if constexpr (IsArray<V>) {
            const ZRCore::Json::List& list = ReadList(value, key);
            std::vector<typename ArrayTraits<V>::Element> array(list.size());
            // Maps take no initEmptyArrays flag; passing true creates empty inner arrays as well,
            // and the entry is replaced even by an empty list.
            FillArray(array, list, true, key);
            map[name] = std::move(array);
        } else {
            static_assert(IsScalar<V>, "not a kind of map value that server objects know");
            // A null is passed over without a warning, and an earlier entry under that name stays.
            if (value.IsNull()) {
                continue;
            }
            // Converted in a local first, because map[name] would add an entry even for a value
            // that is then refused.
            V stored{};
            bool assigned = Assign(stored, value);
            if (!assigned) {
                const std::optional<ZRCore::Json::Value> converted = Convert(value, ScalarOf<V>::value, key);
                assigned = converted && Assign(stored, *converted);
            }
            if (assigned) {
                map[name] = std::move(stored);
            } else {
                WarnMapMismatch(value, ScalarOf<V>::value, key);
            }
        }
    }
}

// Takes the member by non-const reference because GenerateHashTable is not const.
template <class T>
ZRCore::Json::Value Generate(T& member, bool onlyUploadableFields)
{
    if constexpr (IsMap<T>) {
        ZRCore::Json::Table table;
        for (auto& [name, value] : member) {
            table.Set(name, Generate(value, onlyUploadableFields));
        }
        return table;
    } else if constexpr (IsArray<T>) {
        if constexpr (ArrayTraits<T>::nullable) {
            if (!member) {
                return nullptr;
            }
        }
        // Binds to the vector itself, whether optional or not; a copy would not compile for
        // elements held by unique_ptr.
        auto& array = [&]() -> auto&
        {
            if constexpr (ArrayTraits<T>::nullable) {
                return *member;
            } else {
                return member;
            }
        }
        ();
        ZRCore::Json::List list;
        for (auto& element : array) {
            list.push_back(Generate(element, onlyUploadableFields));
        }
        return list;
    } else if constexpr (IsObjectPointer<T>) {
        // A null pointer is written as an empty table, not as null, so reading the output back
        // creates an object where there was none.
        return member ? ZRCore::Json::Value(member->GenerateHashTable(onlyUploadableFields))
                      : ZRCore::Json::Value(ZRCore::Json::Table());
    } else if constexpr (IsObject<T>) {
        return member.GenerateHashTable(onlyUploadableFields);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return member ? ZRCore::Json::Value(*member) : ZRCore::Json::Value();
    } else {
        return ZRCore::Json::Value(member);
    }
}

/// Declares the key tables of the server objects a member holds, however deeply.
template <class T>
void RegisterNestedTypes()
{
    // Peels off one container per step: a map of optional arrays of object pointers reaches the
    // object class after three. Plain values end the recursion with nothing to do.
    if constexpr (IsMap<T>) {
        RegisterNestedTypes<typename MapTraits<T>::Element>();
    } else if constexpr (IsArray<T>) {
        RegisterNestedTypes<typename ArrayTraits<T>::Element>();
    } else if constexpr (IsObjectPointer<T>) {
        RegisterNestedTypes<typename PointerTraits<T>::Element>();
    } else if constexpr (IsObject<T>) {
        // EnsureMappings needs an instance, so a nested class must be constructible without
        // arguments. A class holding pointers to itself comes through here again, which ends only
        // because a class is declared just once.
        T probe;
        probe.EnsureMappings();
    }
}

} // namespace ZRServer::Requests::Members
