#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/handler.h"
#include "engine/scene/schema.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// Handlers to call when something happens, named in data (a button's press, a keyframe's event) or added by code.
/// Data calls reach the first component of the target object that has the handler.
class Binding {
public:
    struct Call {
        Ref<GameObject> target;
        std::string handler;
        HandlerArgument argument;
        std::string component;
    };

    void Invoke() const;
    /// Calls added by code run after those from data, in the order added; the tag removes them again.
    void AddListener(std::function<void()> listener, const void* tag = nullptr);
    void RemoveListener(const void* tag);
    void RemoveAllListeners() { m_listeners.clear(); }
    void AddCall(Call call) { m_calls.push_back(std::move(call)); }
    const std::vector<Call>& GetCalls() const { return m_calls; }
    bool IsEmpty() const { return m_calls.empty() && m_listeners.empty(); }

private:
    struct Listener {
        std::function<void()> call;
        const void* tag = nullptr;
    };
    std::vector<Call> m_calls;
    std::vector<Listener> m_listeners;
};

/// [{"target": "Path/To/Object", "handler": "OnPressed", "argument": 2, "component": "TypeName"}, ...]; the handler
/// must exist there. "component" picks the component when several on the object have the handler.
template <>
struct FieldReader<Binding> {
    static void Read(const Json& json, Binding& value, LoadContext& context);
};

} // namespace Engine
