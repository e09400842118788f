/*
 * Fills server objects from JSON tables and writes them back, using the keys and member accessors
 * that each class declares through AddMappings. ParseResponse either reads everything at once or
 * keeps the table and reads a few keys, leaving the rest to Populate. Parsing and generating both
 * go through EnsureMappings, which registers the object's dynamic type on first use. The Members
 * functions check the kind of a JSON value and convert between scalar kinds.
 */
#include "core/server_object/server_object_base.h"

#include "core/logging/debugger.h"
#include "core/server_object/server_object_registry.h"
#include "engine/math/scalar.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace ZRServer::Requests {
namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::Json::Value;
using Kind = ZRCore::Json::Value::Kind;
using Server::ServerObjectMappings;

// What a document reads at once when its full parse is deferred. Each key must also be declared in
// AddMappings, since ParseResponseForKeys passes over a key without a mapping.
const std::vector<std::string> DOCUMENT_KEYS = {"object_id", "object_type", "deleted_on", "created_on", "updated_on"};

std::type_index TypeOf(const ServerObjectBase& object)
{
    // On a polymorphic reference typeid gives the most derived class, so base-class code here
    // finds the mappings of the concrete type.
    return typeid(object);
}

} // namespace

bool ServerObjectBase::IsNewer(const ServerObjectBase* /*cached*/) const
{
    return true;
}

void ServerObjectBase::Initialise(const std::string& /*objectId*/) {}

void ServerObjectBase::ParseResponePartial(const ZRCore::Json::Table& /*table*/, bool /*initEmptyArrays*/) {}

std::optional<std::string> ServerObjectBase::GetObjectID() const
{
    return std::nullopt;
}

std::vector<std::string> ServerObjectBase::GetCacheDependecies()
{
    Populate();
    return {};
}

void ServerObjectBase::ParseResponse(ZRCore::Json::Table table, bool populateNow)
{
    m_responseData = std::move(table);
    if (populateNow) {
        ParseFully(false);
        m_populated = true;
    } else {
        // The table stays in m_responseData until Populate reads it in full, these partial keys
        // included.
        ParseResponePartial(m_responseData, false);
    }
}

void ServerObjectBase::ParseNested(const ZRCore::Json::Table& table)
{
    m_responseData.Clear();
    ParseEveryKey(table, false);
    m_populated = true;
}

void ServerObjectBase::Populate()
{
    // An empty response leaves the flag unset, so an object that was populated too early can still
    // read a table it is given later.
    if (!m_populated && !m_responseData.Empty()) {
        ParseFully(false);
        m_populated = true;
    }
}

void ServerObjectBase::Clone(ServerObjectBase& other)
{
    // Copies by way of a table: the other object is populated and written out, members that are
    // not uploadable included, then read in here. Members without a mapping are not copied, and a
    // null entry leaves the member here as it was.
    RestoreMembers(other.GenerateHashTable(false));
}

void ServerObjectBase::RestoreMembers(const ZRCore::Json::Table& table)
{
    ParseEveryKey(table, true);
}

ZRCore::Json::Table ServerObjectBase::GenerateHashTable(bool onlyUploadableFields)
{
    // A deferred response has to be read first, or the table would carry old member values for the
    // keys still waiting.
    Populate();
    ZRCore::Json::Table table;
    PopulateHashTable(table, onlyUploadableFields);
    return table;
}

void ServerObjectBase::PopulateHashTable(ZRCore::Json::Table& table, bool onlyUploadableFields)
{
    EnsureMappings();
    const Server::DeclaredKeys* declared = ServerObjectMappings::GetDeclared(TypeOf(*this));
    if (!declared) {
        return;
    }
    table.Reserve(table.Size() + declared->keys.size());
    for (std::size_t i = 0; i < declared->keys.size(); ++i) {
        const Server::MapObject& mapping = *declared->mappings[i];
        if (!onlyUploadableFields || mapping.uploadable) {
            table.Set(declared->keys[i], mapping.field.generate(*this, onlyUploadableFields));
        }
    }
}

void ServerObjectBase::EnsureMappings()
{
    const std::type_index type = TypeOf(*this);
    // A class declared already is only looked up, which worker threads that write objects out may do side by side.
    if (ServerObjectMappings::HasType(type) || !ServerObjectMappings::CreateNewType(type)) {
        return;
    }
    // AddMappingAccess registers only while this is set, and always under this type. When a
    // derived AddMappings calls its base's, the inherited keys are therefore filed under the
    // derived class.
    m_declaring = type;
    AddMappings();
    m_declaring.reset();
}

void ServerObjectBase::ParseFully(bool initEmptyArrays)
{
    ParseEveryKey(m_responseData, initEmptyArrays);
}

void ServerObjectBase::ParseEveryKey(const ZRCore::Json::Table& table, bool initEmptyArrays)
{
    EnsureMappings();
    const Server::DeclaredKeys* declared = ServerObjectMappings::GetDeclared(TypeOf(*this));
    if (!declared) {
        return;
    }
    // Walks the declared keys and not the table, so entries that the class did not declare are
    // ignored.
    for (std::size_t i = 0; i < declared->keys.size(); ++i) {
        const Value* value = table.Find(declared->keys[i]);
        if (value && !value->IsNull()) { // else the member keeps its value
            declared->mappings[i]->field.parse(*this, *value, declared->keys[i], initEmptyArrays);
        }
    }
}

void ServerObjectBase::ParseResponseForKeys(const ZRCore::Json::Table& table, const std::vector<std::string>& keys,
                                            bool initEmptyArrays)
{
    EnsureMappings();
    for (const std::string& key : keys) {
        const Value* value = table.Find(key);
        if (!value || value->IsNull()) {
            continue; // the member keeps its value
        }
        if (const Server::MapObject* mapping = ServerObjectMappings::GetValue(TypeOf(*this), key)) {
            mapping->field.parse(*this, *value, key, initEmptyArrays);
        }
    }
}

void ServerObjectBase::AddMappingAccess(std::string_view serverKey, MemberAccess access, bool uploadable)
{
    if (m_declaring) {
        ServerObjectMappings::AddMapping(*m_declaring, serverKey, {std::move(access), uploadable});
    }
}

bool ServerObjectDocument::IsNewer(const ServerObjectBase* cached) const
{
    const auto* document = dynamic_cast<const ServerObjectDocument*>(cached);
    // dynamic_cast gives null both for a null pointer and for an object that is not a document;
    // either counts as older.
    if (!document) {
        return true;
    }
    // Asked of the cached copy, not of this object: a copy that answers true is kept whatever the
    // timestamps say.
    if (document->DisableOverwriteCache()) {
        return false;
    }
    // Equal stamps give false, so the same revision received again does not count as newer.
    return document->updatedOn < updatedOn;
}

void ServerObjectDocument::Initialise(const std::string& objectId)
{
    isTempObject = true;
    objectID = objectId;
    objectType = Server::ServerObjectFactory::GetObjectType(TypeOf(*this)).value_or("");
}

void ServerObjectDocument::ParseResponePartial(const ZRCore::Json::Table& table, bool initEmptyArrays)
{
    ParseResponseForKeys(table, DOCUMENT_KEYS, initEmptyArrays);
}

std::optional<std::string> ServerObjectDocument::GetObjectID() const
{
    return objectID;
}

bool ServerObjectDocument::DisableOverwriteCache() const
{
    return false;
}

// EnsureMappings makes a single call to the most derived override, so a subclass with its own keys
// has to call this one too, or its document keys are not parsed or written.
void ServerObjectDocument::AddMappings()
{
    AddMapping("object_id", &ServerObjectDocument::objectID);
    AddMapping("object_type", &ServerObjectDocument::objectType);
    AddMapping("deleted_on", &ServerObjectDocument::deletedOn);
    AddMapping("created_on", &ServerObjectDocument::createdOn);
    AddMapping("updated_on", &ServerObjectDocument::updatedOn);
}

namespace Members {
namespace {

std::string_view ValueName(const Value& value)
{
    return ZRCore::Json::KindName(value.GetKind());
}

void TypeMismatch(const Value& value, Scalar target, std::string_view key)
{
    Debugger::Error(fmt::format("Types do not match! Found a {} but expecting a {} for server object {}",
                                ValueName(value), ScalarName(target), key));
}

void PrecisionLoss(std::string_view from, Scalar target, std::string_view key)
{
    Debugger::Warning(fmt::format("Potential loss of precision. Casting from {} to {} for server object {}", from,
                                  ScalarName(target), key));
}

template <class Integer>
std::optional<Value> FitInteger(double number)
{
    const auto lowest = static_cast<double>(std::numeric_limits<Integer>::min()); // exact: a power of two
    // The range is checked before the cast because casting an out-of-range double to an integer is
    // undefined. The upper bound is exclusive: for 32 bits 2147483647 passes and 2147483648 does
    // not. It is derived from the minimum because the 64-bit maximum has no exact double and would
    // round up to 2^63. NaN fails both comparisons and is turned away by the negation.
    if (!(number >= lowest && number < -lowest)) {
        return std::nullopt;
    }
    return Value(static_cast<Integer>(number));
}

std::optional<Value> FromNumber(const Value& value, Scalar target, std::string_view key)
{
    const Kind kind = value.GetKind();
    // Stays empty for a pair without a branch below. A value already of the target kind is such a
    // pair: Int to Int ends as a mismatch.
    std::optional<Value> converted;
    if (kind == Kind::Float && (target == Scalar::Int || target == Scalar::Long)) {
        PrecisionLoss("Single", target, key);
        // Rounded before FitInteger, whose cast would otherwise cut the fraction off and turn 2.7
        // into 2.
        const double rounded = Engine::RoundToEven(*value.As<float>());
        converted = target == Scalar::Int ? FitInteger<std::int32_t>(rounded) : FitInteger<std::int64_t>(rounded);
    } else if (kind == Kind::Long && target == Scalar::Float) {
        PrecisionLoss("Int64", target, key);
        converted = Value(static_cast<float>(*value.As<std::int64_t>()));
    } else if (kind == Kind::Long && target == Scalar::Int) {
        PrecisionLoss("Int64", target, key);
        // Going through double cannot change the outcome: each 32-bit value is exact in a double,
        // and a Long large enough to be rounded is far out of range anyway.
        converted = FitInteger<std::int32_t>(static_cast<double>(*value.As<std::int64_t>()));
    } else if (kind == Kind::Int && target == Scalar::Float) {
        converted = Value(static_cast<float>(*value.As<std::int32_t>()));
    } else if (kind == Kind::Int && target == Scalar::Long) {
        converted = Value(static_cast<std::int64_t>(*value.As<std::int32_t>()));
    }
    if (!converted) {
        TypeMismatch(value, target, key); // also a number beyond the member's range
    }
    return converted;
}

std::string NumberText(const Value& value)
{
    switch (value.GetKind()) {
    case Kind::Int:
        return std::to_string(*value.As<std::int32_t>());
    case Kind::Long:
        return std::to_string(*value.As<std::int64_t>());
    // Only Float arrives here, because Convert passes on just Int, Long and Float.
    default:
        return fmt::format("{}", *value.As<float>());
    }
}

template <class Number>
std::optional<Value> ParseText(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the whole text: "12" is read, while "12 ", "+12" and, for an integer,
    // "12.5" give nothing. So does a number out of range, such as "3000000000" for 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return Value(number);
}

std::optional<Value> FromString(const std::string& text, Scalar target, std::string_view key)
{
    // Logged even when the text then parses and its number is returned.
    Debugger::Error(
        fmt::format("Types do not match. Casting from a string to a {} for server object {}", ScalarName(target), key));
    switch (target) {
    case Scalar::Int:
        return ParseText<std::int32_t>(text);
    case Scalar::Long:
        return ParseText<std::int64_t>(text);
    case Scalar::Float:
        return ParseText<float>(text);
    default:
        return std::nullopt;
    }
}

} // namespace

std::string_view ScalarName(Scalar scalar)
{
    switch (scalar) {
    case Scalar::Bool:
        return "Boolean";
    case Scalar::Int:
        return "Int32";
    case Scalar::Long:
        return "Int64";
    case Scalar::Float:
        return "Single";
    case Scalar::String:
        return "String";
    case Scalar::Table:
        return "Table";
    }
    return "";
}

// The result refers into the given value and is valid only as long as that is. On a mismatch it
// refers to a static empty table, so callers need no null check.
const ZRCore::Json::Table& ReadTable(const Value& value, std::string_view key)
{
    static const ZRCore::Json::Table EMPTY;
    if (const ZRCore::Json::Table* table = value.As<ZRCore::Json::Table>()) {
        return *table;
    }
    Debugger::Error(fmt::format("Could cast server object type {} to type Table for key {}", ValueName(value), key));
    return EMPTY;
}

const ZRCore::Json::List& ReadList(const Value& value, std::string_view key)
{
    static const ZRCore::Json::List EMPTY;
    if (const ZRCore::Json::List* list = value.As<ZRCore::Json::List>()) {
        return *list;
    }
    Debugger::Error(fmt::format("Could cast server object type {} to type List for key {}", ValueName(value), key));
    return EMPTY;
}

// Numbers convert among themselves through FromNumber; number to text and text to number also
// convert, but log an error. Other pairs, such as Bool to Int, give an empty result without a
// message from here.
std::optional<Value> Convert(const Value& value, Scalar target, std::string_view key)
{
    const Kind kind = value.GetKind();
    const bool isNumber = kind == Kind::Int || kind == Kind::Long || kind == Kind::Float; // a double is not
    const bool toNumber = target == Scalar::Int || target == Scalar::Long || target == Scalar::Float;
    if (isNumber && toNumber) {
        return FromNumber(value, target, key);
    }
    if (isNumber && target == Scalar::String) {
        Debugger::Error(fmt::format("Types do not match. Casting to a string from a {} for server object {}",
                                    ValueName(value), key));
        return Value(NumberText(value));
    }
    if (kind == Kind::String && toNumber) {
        return FromString(*value.As<std::string>(), target, key);
    }
    return std::nullopt;
}

// Only logs, as a warning under the SERVER_OBJECT system, where TypeMismatch reports the same
// wording as an error.
void WarnMapMismatch(const Value& value, Scalar target, std::string_view key)
{
    Debugger::Warning(fmt::format("Types do not match! Found a {} but expecting a {} for server object {}",
                                  ValueName(value), ScalarName(target), key),
                      ZRCore::Debugging::SharedSystems::Systems::SERVER_OBJECT);
}

} // namespace Members

} // namespace ZRServer::Requests
