#pragma once

#include "core/server_object/server_object_base.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace ZRServer::Server {

/// One declared key: the member it fills and whether requests may upload it.
struct MapObject {
    Requests::MemberAccess field;
    bool uploadable = false;
};

/// A class's keys in declaration order, each beside its mapping.
struct DeclaredKeys {
    std::vector<std::string> keys;
    std::vector<const MapObject*> mappings;
};

/// The key table of every server object class: server key to member, in declaration order. Filled once per class
/// on the main thread and never emptied; the look-ups only read it.
class ServerObjectMappings final {
public:
    /// Whether the class has a table; only reads, so threads may ask side by side once every class is declared.
    static bool HasType(std::type_index type);
    /// True when the class had no table and now has an empty one.
    static bool CreateNewType(std::type_index type);
    /// Ignored when the class has no table or already declares the key.
    static void AddMapping(std::type_index type, std::string_view serverKey, MapObject mapping);
    static const MapObject* GetValue(std::type_index type, std::string_view serverKey);
    static bool GetUploadable(std::type_index type, std::string_view serverKey);
    /// The keys in declaration order; none, with an error, for a class without a table.
    static const std::vector<std::string>* GetKeys(std::type_index type);
    /// The keys with their mappings, found with one look-up; none, with an error, for a class without a table.
    static const DeclaredKeys* GetDeclared(std::type_index type);
};

/// Maps the wire name of an object type ("object_type") to its class, in registration order.
class ServerObjectFactory final {
public:
    /// A name registered before keeps its first class. Declares the class's key table.
    template <class T>
    static void RegisterType(std::string objectType)
    {
        static_assert(std::is_base_of_v<Requests::ServerObjectBase, T>);
        Register(std::move(objectType), typeid(T), [] { return std::make_unique<T>(); });
        T probe;
        probe.EnsureMappings();
    }

    /// A new empty object of the class registered under the name; none for an unknown name.
    static std::unique_ptr<Requests::ServerObjectBase> CreateInstance(std::string_view objectType);
    /// The first name registered for exactly that class.
    static std::optional<std::string> GetObjectType(std::type_index type);
    template <class T>
    static std::optional<std::string> GetObjectType()
    {
        return GetObjectType(typeid(T));
    }

private:
    static void Register(std::string objectType, std::type_index type,
                         std::function<std::unique_ptr<Requests::ServerObjectBase>()> create);
};

} // namespace ZRServer::Server
