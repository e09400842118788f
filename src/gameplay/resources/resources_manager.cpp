/*
 * Mirrors every counter in a map, so reads and affordability checks use memory while the
 * preference store is read only at registration. Changes from Add, OverrideValue and Purchase all
 * pass through Store, which keeps the preference, the map and the event in step.
 */
#include "gameplay/resources/resources_manager.h"

#include "core/logging/debugger.h"
#include "gameplay/resources/player_prefs_extension.h"

namespace ZRGameplay {
namespace {

using ZRCore::Debugging::Debugger;

std::string KeyOf(const std::string& resourceId)
{
    return std::string(ResourcesManager::PREFS_RESOURCE) + resourceId;
}

} // namespace

void ResourcesManager::RegisterResource(const std::string& resourceId)
{
    const std::int64_t value = PlayerPrefsExtension::GetLong(KeyOf(resourceId), 0);
    if (m_resourcesValues.contains(resourceId)) {
        Debugger::Error("ResourcesManager: the resource \"" + resourceId + "\" is registered already");
        return;
    }
    // The map is filled before the event goes out, so a listener that calls GetResource already
    // finds the loaded value.
    m_resourcesValues[resourceId] = value;
    SendResourceValueChanged(resourceId, value);
}

// The pointer refers into the map, so it sees later changes to that counter. A failed lookup logs
// an error; IsRegistered tests without logging.
const std::int64_t* ResourcesManager::Find(const std::string& resourceId) const
{
    const auto found = m_resourcesValues.find(resourceId);
    if (found == m_resourcesValues.end()) {
        Debugger::Error("ResourcesManager: the resource \"" + resourceId + "\" is not registered");
        return nullptr;
    }
    return &found->second;
}

std::int64_t ResourcesManager::GetResource(const std::string& resourceId) const
{
    const std::int64_t* value = Find(resourceId);
    return value != nullptr ? *value : 0;
}

void ResourcesManager::Store(const std::string& resourceId, std::int64_t value)
{
    PlayerPrefsExtension::SetLong(KeyOf(resourceId), value);
    m_resourcesValues[resourceId] = value;
    SendResourceValueChanged(resourceId, value);
}

void ResourcesManager::Add(const std::string& resourceId, std::int64_t value)
{
    if (const std::int64_t* current = Find(resourceId)) {
        Store(resourceId, *current + value);
    }
}

void ResourcesManager::OverrideValue(const std::string& resourceId, std::int64_t newValue)
{
    // There is no Find here, so an id that is not registered gets an entry too.
    Store(resourceId, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, std::int64_t cost)
{
    const std::int64_t* current = Find(resourceId);
    // A counter of 50 pays a cost of 50 and drops to 0, but refuses 51 and stays unchanged.
    if (current == nullptr || *current < cost) {
        return false;
    }
    Store(resourceId, *current - cost);
    return true;
}

bool ResourcesManager::CanAfford(const std::string& resourceId, std::int64_t cost) const
{
    const std::int64_t* current = Find(resourceId);
    return current != nullptr && *current >= cost;
}

} // namespace ZRGameplay
