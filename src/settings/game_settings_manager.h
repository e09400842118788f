#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace ZRGameSettings {

class GameSettings;
class GameSettingsInterface;

/// A settings provider: it holds a document and hands out the neutral view of it.
class IGameSettings {
public:
    virtual ~IGameSettings() = default;
    virtual void Initialise(GameSettingsInterface& component) = 0;
    virtual void DoOnApplicationPause(bool isPaused) = 0;
    /// The current view; none while the provider holds no loaded document.
    virtual std::shared_ptr<const GameSettings> GetGameSettings() = 0;
};

/// Base of a provider's component on the boot object.
class GameSettingsInterface : public Engine::Component {
public:
    virtual IGameSettings& GetGameSettingsServer() = 0;
    virtual bool HasSettings() { return false; }
    virtual std::string GetABGroupText() { return {}; }
};

/// The back-end-neutral settings service: every module reads the view through it (and the facade), never a
/// settings back end. Without a provider every read gives an all-absent view.
class GameSettingsManager final {
public:
    ~GameSettingsManager();

    /// Takes the component's provider and starts it; called once at start-up.
    void Initialise(GameSettingsInterface& component);
    std::shared_ptr<const GameSettings> GetGameSettings();
    bool HasSettings();
    std::string GetABGroupText();
    void DoOnApplicationPause(bool isPaused);

private:
    IGameSettings* m_gameSettings = nullptr;
    Engine::Ref<GameSettingsInterface> m_gameSettingsInterface;
};

} // namespace ZRGameSettings
