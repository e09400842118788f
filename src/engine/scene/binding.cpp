/*
 * Turns JSON lists of handler calls into bindings and runs them. While loading, Read resolves each
 * target and checks that it has the handler, then stores the call; Invoke later finds the handler
 * again through the component's type and passes it the stored argument. Listeners added by code
 * are kept in a list of their own, which runs after the data calls.
 */
#include "engine/scene/binding.h"

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Follows the base links, so a call that names a base type also accepts a component derived from
// it.
bool IsOfType(const TypeInfo& type, std::string_view name)
{
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        if (at->name == name) {
            return true;
        }
    }
    return false;
}

} // namespace

void Binding::Invoke() const
{
    // Copies: a call may change the binding or destroy its owner.
    const std::vector<Call> calls = m_calls;
    // A listener removed during this run is still called, as the loop reads the copy.
    const std::vector<Listener> listeners = m_listeners;
    for (const Call& call : calls) {
        GameObject* target = call.target.Get();
        if (target == nullptr) {
            continue;
        }
        for (const auto& component : target->GetAllComponents()) {
            const TypeInfo* type = component->GetTypeInfo();
            if (!call.component.empty() && (type == nullptr || !IsOfType(*type, call.component))) {
                continue;
            }
            const auto* handler = type != nullptr ? type->FindHandler(call.handler) : nullptr;
            if (handler != nullptr) {
                (*handler)(*component, call.argument);
                // One call reaches one component. Leaving at once also keeps the walk off a
                // component list that the handler may have changed.
                break;
            }
        }
    }
    for (const Listener& listener : listeners) {
        listener.call();
    }
}

void Binding::AddListener(std::function<void()> listener, const void* tag)
{
    m_listeners.push_back({std::move(listener), tag});
}

// Null removes the listeners added without a tag, since null is their default.
void Binding::RemoveListener(const void* tag)
{
    std::erase_if(m_listeners, [tag](const Listener& listener) { return listener.tag == tag; });
}

namespace {

HandlerArgument ReadArgument(const Json& json, const LoadContext& context)
{
    if (json.is_null()) {
        return {};
    }
    if (json.is_boolean()) {
        return json.get<bool>();
    }
    // Tested before is_number, which is true for integers too: 2 is kept as an int, 2.5 as a
    // float.
    if (json.is_number_integer()) {
        return json.get<int>();
    }
    if (json.is_number()) {
        return json.get<float>();
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    context.Fail("a handler's argument is a number, text or true or false");
}

bool HasHandler(const GameObject& object, std::string_view handler)
{
    for (const auto& component : object.GetAllComponents()) {
        const TypeInfo* type = component->GetTypeInfo();
        if (type != nullptr && type->FindHandler(handler) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

void FieldReader<Binding>::Read(const Json& json, Binding& value, LoadContext& context)
{
    if (!json.is_array()) {
        context.Fail("a binding is a list of {\"target\", \"handler\"}");
    }
    value = Binding{};
    for (const Json& entry : json) {
        if (!entry.is_object() || !entry.contains("handler")) {
            context.Fail("a binding is a list of {\"target\", \"handler\"}");
        }
        GameObject& target = context.ResolveObject(entry.value("target", ""));
        const std::string handler = JsonToString(entry["handler"], context);
        // Checked here so that a misspelt handler fails the load; Invoke passes over one it cannot
        // find.
        if (!HasHandler(target, handler)) {
            context.Fail(fmt::format("no component of \"{}\" has the handler \"{}\"", target.GetPath(), handler));
        }
        // A missing argument becomes JSON null, which ReadArgument turns into a default
        // HandlerArgument.
        value.AddCall(
            {&target, handler, ReadArgument(entry.value("argument", Json()), context), entry.value("component", "")});
    }
}

} // namespace Engine
