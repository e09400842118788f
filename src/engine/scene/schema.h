#pragma once

#include "engine/scene/handler.h"
#include "engine/scene/object.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

namespace Engine {

class Component;
class GameObject;
using Json = nlohmann::json;

/// Raised by a loader for a broken asset: the message names the file and the place in it.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a field reader needs while an object tree is being made from data: the file, the place, and the made objects
/// that references point at.
class LoadContext {
public:
    LoadContext(std::string file, GameObject* root) : m_file(std::move(file)), m_root(root) {}

    const std::string& GetFile() const { return m_file; }
    GameObject* GetRoot() const { return m_root; }
    /// "file: place: message", thrown as an AssetError.
    [[noreturn]] void Fail(std::string_view message) const;
    void PushPlace(std::string place) { m_places.push_back(std::move(place)); }
    void PopPlace() { m_places.pop_back(); }
    /// The object whose component is being read, named before the other places. Its path is made only when a read
    /// fails: a template copied many times would otherwise spell out every path of every copy.
    void SetPlaceObject(const GameObject* object, std::string_view typeName)
    {
        m_placeObject = object;
        m_placeType = typeName;
    }
    std::string GetPlace() const;
    /// Files found already while this tree is made, so that a template that names one file many times looks it up
    /// once a copy. Without a set every lookup goes to the files.
    void SetFoundFiles(std::unordered_set<std::string>* found) { m_foundFiles = found; }
    bool WasFound(const std::string& path) const { return m_foundFiles != nullptr && m_foundFiles->contains(path); }
    void NoteFound(const std::string& path)
    {
        if (m_foundFiles != nullptr) {
            m_foundFiles->insert(path);
        }
    }

    /// An object by its path from the root of the tree being made; "" or "." is the root, and "/Root/Child" starts
    /// from the roots of the scene being made. Fails when absent.
    GameObject& ResolveObject(std::string_view path) const;
    /// The roots that "/" paths start from, while a scene is made.
    void SetSceneRoots(const std::vector<GameObject*>* roots) { m_sceneRoots = roots; }

private:
    std::string m_file;
    GameObject* m_root;
    const std::vector<GameObject*>* m_sceneRoots = nullptr;
    const GameObject* m_placeObject = nullptr;
    std::string_view m_placeType;
    std::unordered_set<std::string>* m_foundFiles = nullptr;
    std::vector<std::string> m_places;
};

/// Reads one field's value from data. Specialised in the engine for numbers, text, vectors, colours, lists, handles to
/// objects and components, assets and bindings; a type of the game may specialise it too.
template <class T, class Enable = void>
struct FieldReader;

// Helpers for readers written in headers, which see only the forward-declared JSON type.
bool JsonIsNull(const Json& json);
bool JsonIsString(const Json& json);
std::string JsonToString(const Json& json, const LoadContext& context);
bool JsonIsArray(const Json& json);
std::size_t JsonSize(const Json& json);
const Json& JsonAt(const Json& json, std::size_t index);
long long JsonToInteger(const Json& json, const LoadContext& context);

Component* FindComponentByTypeName(GameObject& object, std::string_view typeName);

/// A registered component type: its name, how to make one, its fields and its handlers.
struct TypeInfo {
    using FieldSetter = std::function<void(Component&, const Json&, LoadContext&)>;
    using HandlerCall = std::function<void(Component&, const HandlerArgument&)>;

    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::map<std::string, FieldSetter, std::less<>> fields;
    std::map<std::string, HandlerCall, std::less<>> handlers;
    const TypeInfo* base = nullptr;

    const FieldSetter* FindField(std::string_view field) const;
    const HandlerCall* FindHandler(std::string_view handler) const;
};

/// What a component type tells the loader about itself, in its static Describe.
template <class T>
class Schema {
public:
    explicit Schema(TypeInfo& info) : m_info(info) {}

    template <class Owner, class M>
    Schema& Field(std::string name, M Owner::*member)
    {
        m_info.fields[std::move(name)] = [member](Component& component, const Json& json, LoadContext& context) {
            FieldReader<M>::Read(json, static_cast<T&>(component).*member, context);
        };
        return *this;
    }
    /// A field of a record that the component keeps whole, such as its settings.
    template <class Owner, class R, class M>
    Schema& Field(std::string name, R Owner::*record, M R::*member)
    {
        m_info.fields[std::move(name)] = [record, member](Component& component, const Json& json,
                                                          LoadContext& context) {
            FieldReader<M>::Read(json, (static_cast<T&>(component).*record).*member, context);
        };
        return *this;
    }
    template <class Owner>
    Schema& Handler(std::string name, void (Owner::*method)())
    {
        m_info.handlers[std::move(name)] = [method](Component& component, const HandlerArgument&) {
            (static_cast<T&>(component).*method)();
        };
        return *this;
    }
    template <class Owner, class A>
    Schema& Handler(std::string name, void (Owner::*method)(A))
    {
        using Value = std::remove_cvref_t<A>;
        m_info.handlers[std::move(name)] = [method](Component& component, const HandlerArgument& argument) {
            const Value* value = std::get_if<Value>(&argument);
            (static_cast<T&>(component).*method)(value != nullptr ? *value : Value{});
        };
        return *this;
    }

private:
    TypeInfo& m_info;
};

/// Every component type that data may name.
namespace Types {

const TypeInfo* Find(std::string_view name);
const TypeInfo* Find(const std::type_info& type);
TypeInfo& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> make);

/// Registers T under `name` (once; a second call is ignored). T::Describe(Schema<T>&) adds fields and handlers, and
/// a base type registered earlier lends its own.
template <class T, class Base = void>
void Register(std::string name)
{
    if (Find(typeid(T)) != nullptr) {
        return;
    }
    TypeInfo& info = Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    if constexpr (!std::is_void_v<Base>) {
        info.base = Find(typeid(Base));
    }
    if constexpr (requires(Schema<T> & schema) { T::Describe(schema); }) {
        Schema<T> schema(info);
        T::Describe(schema);
    }
}

} // namespace Types

} // namespace Engine
