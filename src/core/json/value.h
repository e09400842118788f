#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

/// The dynamic value model that the service layer's JSON codecs read and write.
namespace ZRCore::Json {

class Value;

/// A JSON array: values in order.
using List = std::vector<Value>;

/// A JSON object: string keys, each once, kept in the order they were first set, because request keys and
/// signatures are made from the written text.
class Table {
public:
    using Entry = std::pair<std::string, Value>;

    Table() = default;
    Table(std::initializer_list<Entry> entries);

    // Defined below Value: a vector's size needs its element complete.
    std::size_t Size() const;
    bool Empty() const;
    bool Contains(std::string_view key) const;

    /// The value under the key, or none.
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    /// The value under the key; a null value when there is none.
    const Value& operator[](std::string_view key) const;
    /// Sets the key, keeping its place when it is already there.
    Value& Set(std::string_view key, Value value);
    /// The value under the key, made null at the end when it is absent.
    Value& operator[](std::string_view key);
    bool Remove(std::string_view key);
    void Clear();
    /// Makes room for `count` entries in all, so that filling a table of known size moves and rehashes nothing.
    void Reserve(std::size_t count);

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }

    friend bool operator==(const Table& x, const Table& y);

private:
    /// Finds keys by view, without making a string of each.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_index;
};

/// One JSON value. Numbers keep their width: 32-bit and 64-bit integers, floats and doubles are told apart.
class Value {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, String, List, Table };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : m_data(value) {}
    Value(std::int32_t value) : m_data(value) {}
    Value(std::int64_t value) : m_data(value) {}
    /// `long long` where it is not the 64-bit integer type itself.
    template <class T>
    requires(std::is_same_v<T, long long> && !std::is_same_v<long long, std::int64_t>) Value(T value)
        : m_data(static_cast<std::int64_t>(value))
    {
    }
    Value(float value) : m_data(value) {}
    Value(double value) : m_data(value) {}
    Value(std::string value) : m_data(std::move(value)) {}
    Value(std::string_view value) : m_data(std::string(value)) {}
    Value(const char* value) : m_data(std::string(value)) {}
    Value(List value) : m_data(std::move(value)) {}
    Value(Table value) : m_data(std::move(value)) {}

    Kind GetKind() const { return static_cast<Kind>(m_data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsNumber() const;
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsTable() const { return GetKind() == Kind::Table; }

    /// The value when it is of exactly that type, or none.
    template <class T>
    const T* As() const
    {
        return std::get_if<T>(&m_data);
    }
    template <class T>
    T* As()
    {
        return std::get_if<T>(&m_data);
    }

    /// Any of the four number kinds as a double; none for other values.
    std::optional<double> ToDouble() const;

    friend bool operator==(const Value& x, const Value& y) { return x.m_data == y.m_data; }

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, List, Table> m_data;
};

/// The name of a kind, for messages: "Null", "Boolean", "Int32", "Int64", "Single", "Double", "String", "List",
/// "Table".
std::string_view KindName(Value::Kind kind);

inline std::size_t Table::Size() const
{
    return m_entries.size();
}

inline bool Table::Empty() const
{
    return m_entries.empty();
}

} // namespace ZRCore::Json
