#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/events/event.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ZRGameplay {

/// Named 64-bit counters, each kept on its own in the preference store as "Resource_" + id and announced after
/// every change. A counter that was never registered is logged and reads 0.
class ResourcesManager final : public ZRCore::Utils::MonoSingleton<ResourcesManager> {
public:
    static constexpr std::string_view PREFS_RESOURCE = "Resource_";
    using StringLongDelegate = Engine::Event<std::string, std::int64_t>;

    /// (id, new value), raised after the preference and the map hold the new value.
    static inline StringLongDelegate ResourceValueChanged;
    static void SendResourceValueChanged(const std::string& resource, std::int64_t newValue)
    {
        ResourceValueChanged.Raise(resource, newValue);
    }

    /// Loads the stored value (0 on a first run) and announces it; a second registration is logged and ignored.
    void RegisterResource(const std::string& resourceId);
    bool IsRegistered(const std::string& resourceId) const { return m_resourcesValues.contains(resourceId); }
    std::int64_t GetResource(const std::string& resourceId) const;
    /// Adds a signed amount; counters may go below zero.
    void Add(const std::string& resourceId, std::int64_t value);
    void OverrideValue(const std::string& resourceId, std::int64_t newValue);
    /// Takes the cost when the counter covers it.
    bool Purchase(const std::string& resourceId, std::int64_t cost);
    bool CanAfford(const std::string& resourceId, std::int64_t cost) const;

private:
    void Init() override {}
    void Store(const std::string& resourceId, std::int64_t value);
    const std::int64_t* Find(const std::string& resourceId) const;

    std::map<std::string, std::int64_t> m_resourcesValues;
};

} // namespace ZRGameplay
