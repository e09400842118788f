/*
 * Passes settings reads from a global facade to the manager, and from there to the provider found
 * on a component. The manager copes with having no provider by giving an empty view, false or an
 * empty string. The facade is one object for the whole program: the first manager registered owns
 * it, and it goes away when that manager is destroyed or the world is reset.
 */
#include "settings/game_settings_manager.h"

#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "engine/scene/world.h"
#include "settings/game_settings.h"

namespace ZRGameSettings {

// The facade holds on to this manager, so it has to be closed before the manager's memory goes
// away.
GameSettingsManager::~GameSettingsManager()
{
    ZRCore::Umbrella::CloseGameSettingsUmbrella(*this);
}

void GameSettingsManager::Initialise(GameSettingsInterface& component)
{
    m_gameSettingsInterface = Engine::Ref<GameSettingsInterface>(&component);
    // The provider is borrowed from the component, not owned. That is why the code that uses this
    // pointer tests the component reference as well.
    m_gameSettings = &component.GetGameSettingsServer();
    // Starts the provider last, so a settings read made during its start-up already reaches it.
    m_gameSettings->Initialise(component);
}

std::shared_ptr<const GameSettings> GameSettingsManager::GetGameSettings()
{
    if (!m_gameSettings || !m_gameSettingsInterface) {
        // This view is never null, though all its sections are. The return below can be null while
        // the provider has no loaded document, so callers must handle both cases.
        return std::make_shared<FallbackSettings>();
    }
    return m_gameSettings->GetGameSettings();
}

bool GameSettingsManager::HasSettings()
{
    return m_gameSettingsInterface && m_gameSettingsInterface->HasSettings();
}

std::string GameSettingsManager::GetABGroupText()
{
    return m_gameSettingsInterface ? m_gameSettingsInterface->GetABGroupText() : std::string();
}

void GameSettingsManager::DoOnApplicationPause(bool isPaused)
{
    // A pause that arrives before Initialise is dropped, not kept for later.
    if (m_gameSettings && m_gameSettingsInterface) {
        m_gameSettings->DoOnApplicationPause(isPaused);
    }
}

} // namespace ZRGameSettings

namespace ZRCore {

namespace {
std::unique_ptr<GameSettingsAccess> s_gameSettingsAccess;
ZRGameSettings::GameSettingsManager* s_gameSettingsOwner = nullptr;
// Clears the pointer and its owner together; a stale owner address could otherwise match a manager
// created later at the same place.
const Engine::WorldReset s_reset([] {
    s_gameSettingsAccess.reset();
    s_gameSettingsOwner = nullptr;
});
} // namespace

GameSettingsAccess* Umbrella::GameSettings()
{
    return s_gameSettingsAccess.get();
}

void Umbrella::InitialiseGameSettingsUmbrella(ZRGameSettings::GameSettingsManager& manager)
{
    // The first manager wins. While a facade exists, a call with another manager changes nothing.
    if (!s_gameSettingsAccess) {
        s_gameSettingsAccess = std::make_unique<GameSettingsAccess>(manager);
        s_gameSettingsOwner = &manager;
    }
}

void Umbrella::CloseGameSettingsUmbrella(const ZRGameSettings::GameSettingsManager& manager)
{
    // Compares addresses, so destroying a manager that never became the owner leaves the owner's
    // facade open.
    if (s_gameSettingsOwner == &manager) {
        s_gameSettingsAccess.reset();
        s_gameSettingsOwner = nullptr;
    }
}

std::shared_ptr<const ZRGameSettings::GameSettings> GameSettingsAccess::GetGameSettings()
{
    return m_gameSettingsManager.GetGameSettings();
}

std::shared_ptr<const ZRGameSettings::GameSettings> GameSettingsAccess::Current()
{
    GameSettingsAccess* access = Umbrella::GameSettings();
    // Null has two causes here: no facade is open, or the provider has no document yet. Callers
    // need one null test for both, then one per section.
    return access != nullptr ? access->GetGameSettings() : nullptr;
}

bool GameSettingsAccess::HasRemoteSettings()
{
    return m_gameSettingsManager.HasSettings();
}

std::string GameSettingsAccess::GetABGroupText()
{
    return m_gameSettingsManager.GetABGroupText();
}

} // namespace ZRCore
