/*
 * Implements the ordered table and the number helpers of the value type. Entries sit in a vector
 * in insertion order while a hash index maps each key to its place, so every change must keep the
 * two in step.
 */
#include "core/json/value.h"

namespace ZRCore::Json {
namespace {

const Value NULL_VALUE;

} // namespace

Table::Table(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries) {
        Set(entry.first, entry.second);
    }
}

bool Table::Contains(std::string_view key) const
{
    return Find(key) != nullptr;
}

// The pointer leads into the entry vector, so adding or removing entries can invalidate it.
const Value* Table::Find(std::string_view key) const
{
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
}

Value* Table::Find(std::string_view key)
{
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &m_entries[found->second].second;
}

const Value& Table::operator[](std::string_view key) const
{
    const Value* value = Find(key);
    // A missing key yields the shared null, so reading adds no entry.
    return value ? *value : NULL_VALUE;
}

Value& Table::Set(std::string_view key, Value value)
{
    Value& slot = (*this)[key];
    slot = std::move(value);
    return slot;
}

void Table::Reserve(std::size_t count)
{
    m_entries.reserve(count);
    m_index.reserve(count);
}

Value& Table::operator[](std::string_view key)
{
    if (Value* value = Find(key)) {
        return *value;
    }
    // The index comes first because the size before the append is the new entry's place.
    m_index.emplace(std::string(key), m_entries.size());
    return m_entries.emplace_back(std::string(key), Value()).second;
}

bool Table::Remove(std::string_view key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end()) {
        return false;
    }
    // Copied out before the erase invalidates the iterator.
    const std::size_t place = found->second;
    m_index.erase(found);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(place));
    // Entries behind the gap moved down by one: after removing place 1, index 3 becomes 2. Removal
    // thus takes time linear in the table's size.
    for (auto& [name, index] : m_index) {
        if (index > place) {
            --index;
        }
    }
    return true;
}

void Table::Clear()
{
    m_entries.clear();
    m_index.clear();
}

// Order counts: equal entries set in a different order compare unequal.
bool operator==(const Table& x, const Table& y)
{
    return x.m_entries == y.m_entries;
}

bool Value::IsNumber() const
{
    const Kind kind = GetKind();
    return kind == Kind::Int || kind == Kind::Long || kind == Kind::Float || kind == Kind::Double;
}

std::optional<double> Value::ToDouble() const
{
    switch (GetKind()) {
    case Kind::Int:
        return *As<std::int32_t>();
    case Kind::Long:
        return static_cast<double>(*As<std::int64_t>());
    case Kind::Float:
        return *As<float>();
    case Kind::Double:
        return *As<double>();
    default:
        return std::nullopt;
    }
}

std::string_view KindName(Value::Kind kind)
{
    // Must follow the order of Kind, whose number is the index.
    static constexpr std::string_view NAMES[] = {"Null",   "Boolean", "Int32", "Int64", "Single",
                                                 "Double", "String",  "List",  "Table"};
    return NAMES[static_cast<std::size_t>(kind)];
}

} // namespace ZRCore::Json
