/*
 * Keeps two program-wide stores: a key table for each server object class, and the list of
 * registered object type names with their creators. A class's table is opened with CreateNewType,
 * filled with AddMapping and then read through the look-ups. Nothing here locks, so declaring and
 * registering must be finished before other threads read.
 */
#include "core/server_object/server_object_registry.h"

#include "core/logging/debugger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

namespace ZRServer::Server {
namespace {

// Holds the mappings twice over: the map finds one by key, while `declared` keeps the order.
// Copying a KeyTable would leave the copy's pointers aimed at the source's map.
struct KeyTable {
    DeclaredKeys declared;
    /// Nodes stay where they are as the map grows, so `declared` may point into it.
    std::unordered_map<std::string, MapObject> mappings;
};

// A function-local static is made on the first call, so registering also works while other static
// objects are still being initialised.
std::unordered_map<std::type_index, KeyTable>& Tables()
{
    static std::unordered_map<std::type_index, KeyTable> s_map;
    return s_map;
}

struct Registration {
    std::string objectType;
    std::type_index type;
    std::function<std::unique_ptr<Requests::ServerObjectBase>()> create;
};

// Searched from the front, so the earliest match wins.
std::vector<Registration>& Registrations()
{
    static std::vector<Registration> s_registrations;
    return s_registrations;
}

std::string ClassName(std::type_index type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence the free after the text is copied; on
    // failure the raw type name serves instead.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

} // namespace

bool ServerObjectMappings::HasType(std::type_index type)
{
    const auto& tables = Tables();
    return tables.find(type) != tables.end();
}

bool ServerObjectMappings::CreateNewType(std::type_index type)
{
    return Tables().try_emplace(type).second;
}

void ServerObjectMappings::AddMapping(std::type_index type, std::string_view serverKey, MapObject mapping)
{
    const auto table = Tables().find(type);
    if (table == Tables().end()) {
        return;
    }
    // try_emplace leaves the table as it was for a repeated key. Both lists grow only when the key
    // is new, which keeps them parallel: declaring "a", "b", "a" gives two keys and two mappings.
    const auto [at, added] = table->second.mappings.try_emplace(std::string(serverKey), std::move(mapping));
    if (added) {
        table->second.declared.keys.emplace_back(serverKey);
        table->second.declared.mappings.push_back(&at->second);
    }
}

// Silent when the class or key is unknown, unlike GetDeclared, which reports a missing table.
const MapObject* ServerObjectMappings::GetValue(std::type_index type, std::string_view serverKey)
{
    const auto table = Tables().find(type);
    if (table == Tables().end()) {
        return nullptr;
    }
    const auto mapping = table->second.mappings.find(std::string(serverKey));
    return mapping == table->second.mappings.end() ? nullptr : &mapping->second;
}

bool ServerObjectMappings::GetUploadable(std::type_index type, std::string_view serverKey)
{
    const MapObject* mapping = GetValue(type, serverKey);
    return mapping && mapping->uploadable;
}

// The pointer leads into the stored table, so a caller must not hold iterators over the keys while
// the class is still being declared.
const std::vector<std::string>* ServerObjectMappings::GetKeys(std::type_index type)
{
    const DeclaredKeys* declared = GetDeclared(type);
    return declared ? &declared->keys : nullptr;
}

const DeclaredKeys* ServerObjectMappings::GetDeclared(std::type_index type)
{
    const auto table = Tables().find(type);
    if (table == Tables().end()) {
        ZRCore::Debugging::Debugger::Error("s_map does not contain type: " + ClassName(type));
        return nullptr;
    }
    return &table->second.declared;
}

void ServerObjectFactory::Register(std::string objectType, std::type_index type,
                                   std::function<std::unique_ptr<Requests::ServerObjectBase>()> create)
{
    for (const Registration& registration : Registrations()) {
        // Only names are compared, so one class may be registered under several; each of them
        // creates it, and GetObjectType answers with the first.
        if (registration.objectType == objectType) {
            return;
        }
    }
    Registrations().push_back({std::move(objectType), type, std::move(create)});
}

std::unique_ptr<Requests::ServerObjectBase> ServerObjectFactory::CreateInstance(std::string_view objectType)
{
    for (const Registration& registration : Registrations()) {
        if (registration.objectType == objectType) {
            return registration.create();
        }
    }
    return nullptr;
}

std::optional<std::string> ServerObjectFactory::GetObjectType(std::type_index type)
{
    for (const Registration& registration : Registrations()) {
        if (registration.type == type) {
            return registration.objectType;
        }
    }
    return std::nullopt;
}

} // namespace ZRServer::Server
