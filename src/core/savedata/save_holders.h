/*
 * Converts vectors and maps to holder text and back through one Element specialisation per
 * supported type; a type without one does not compile. Writing builds the JSON lists element by
 * element and hands the table to Encode. Reading runs Decode, then ReadList, which checks the kind
 * of each element. Failures reach the caller as std::runtime_error.
 */
#pragma once

#include "core/json/json_serializer.h"
#include "core/json/value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// The records in which lists and dictionaries are saved, as compact JSON text: {"savedList":[...]} for a list and
/// {"key":[...],"value":[...]} for a dictionary, the two lists matching index by index.
namespace ZRCore::SaveData::Holders {

/// How one element is written and read back; elements are numbers, booleans or text.
template <class T>
struct Element;

template <>
struct Element<int> {
    static Json::Value Write(int value) { return std::int32_t{value}; }
    static std::optional<int> Read(const Json::Value& value)
    {
        // Only the 32-bit kind is accepted: a Long yields nothing even when its number would fit,
        // and ReadList then throws.
        const std::int32_t* number = value.As<std::int32_t>();
        return number != nullptr ? std::optional<int>(*number) : std::nullopt;
    }
};
template <>
struct Element<std::int64_t> {
    static Json::Value Write(std::int64_t value) { return value; }
    static std::optional<std::int64_t> Read(const Json::Value& value)
    {
        // An Int is widened, so one list may mix both kinds, such as 5 held as an Int beside
        // 5000000000, which needs a Long.
        if (const std::int32_t* small = value.As<std::int32_t>()) {
            return *small;
        }
        const std::int64_t* number = value.As<std::int64_t>();
        return number != nullptr ? std::optional<std::int64_t>(*number) : std::nullopt;
    }
};
template <>
struct Element<float> {
    static Json::Value Write(float value) { return value; }
    static std::optional<float> Read(const Json::Value& value)
    {
        const std::optional<double> number = value.ToDouble();
        return number ? std::optional<float>(static_cast<float>(*number)) : std::nullopt;
    }
};
template <>
struct Element<double> {
    static Json::Value Write(double value) { return value; }
    static std::optional<double> Read(const Json::Value& value) { return value.ToDouble(); }
};
template <>
struct Element<bool> {
    static Json::Value Write(bool value) { return value; }
    static std::optional<bool> Read(const Json::Value& value)
    {
        const bool* flag = value.As<bool>();
        return flag != nullptr ? std::optional<bool>(*flag) : std::nullopt;
    }
};
template <>
struct Element<std::string> {
    static Json::Value Write(const std::string& value) { return value; }
    static std::optional<std::string> Read(const Json::Value& value)
    {
        const std::string* text = value.As<std::string>();
        return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
    }
};

template <class T>
Json::List WriteList(const std::vector<T>& values)
{
    Json::List list;
    for (const T& value : values) {
        list.push_back(Element<T>::Write(value));
    }
    return list;
}

/// Throws std::runtime_error naming what is wrong.
template <class T>
std::vector<T> ReadList(const Json::Value& value)
{
    const Json::List* list = value.As<Json::List>();
    if (list == nullptr) {
        throw std::runtime_error("not a list");
    }
    std::vector<T> values;
    for (const Json::Value& element : *list) {
        std::optional<T> read = Element<T>::Read(element);
        // One unfit element fails the entire list instead of being skipped; skipping would shift
        // the later indexes and pair a dictionary's keys with the wrong values.
        if (!read) {
            throw std::runtime_error("an element of type " + std::string(Json::KindName(element.GetKind())) +
                                     " does not fit");
        }
        values.push_back(std::move(*read));
    }
    return values;
}

/// The holder's text, or std::runtime_error.
std::string Encode(const Json::Table& holder);
/// The holder record read from its text, or std::runtime_error.
Json::Table Decode(const std::string& text);

template <class T>
std::string WriteListHolder(const std::vector<T>& values)
{
    return Encode(Json::Table{{"savedList", WriteList(values)}});
}

template <class T>
std::vector<T> ReadListHolder(const std::string& text)
{
    // The table from Decode is a temporary that lives until this statement ends, by when ReadList
    // has copied the elements out.
    return ReadList<T>(Decode(text)["savedList"]);
}

template <class K, class V>
std::string WriteDictionaryHolder(const std::map<K, V>& dictionary)
{
    Json::List keys;
    Json::List values;
    // One pass fills both lists, so index i in each belongs to the same pair, and the keys come
    // out in map order.
    for (const auto& [key, value] : dictionary) {
        keys.push_back(Element<K>::Write(key));
        values.push_back(Element<V>::Write(value));
    }
    return Encode(Json::Table{{"key", std::move(keys)}, {"value", std::move(values)}});
}

/// Adds the holder's pairs to `into`; what was added before a failure stays.
template <class K, class V>
void ReadDictionaryHolder(const std::string& text, std::map<K, V>& into)
{
    const Json::Table holder = Decode(text);
    const std::vector<K> keys = ReadList<K>(holder["key"]);
    // Both lists are read in full before the first insertion, so an unfit element in either leaves
    // the target map untouched.
    const std::vector<V> values = ReadList<V>(holder["value"]);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // With two keys and one value, the first pair is added and the second key throws.
        if (i >= values.size()) {
            throw std::runtime_error("fewer values than keys");
        }
        // emplace leaves an existing entry alone, so a key that was in the map before the call
        // fails just like one repeated in the text.
        if (!into.emplace(keys[i], values[i]).second) {
            throw std::runtime_error("the key is there twice");
        }
    }
}

} // namespace ZRCore::SaveData::Holders
