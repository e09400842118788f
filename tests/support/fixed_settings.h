#pragma once

#include "core/facade/umbrella.h"
#include "engine/scene/game_object.h"
#include "settings/game_settings.h"
#include "settings/game_settings_manager.h"

#include <memory>

namespace Testing {

/// A provider that holds a fixed view, as one does after loading the cached settings.
class FixedSettings final : public ZRGameSettings::GameSettingsInterface, public ZRGameSettings::IGameSettings {
public:
    ZRGameSettings::IGameSettings& GetGameSettingsServer() override { return *this; }
    bool HasSettings() override { return view != nullptr; }
    void Initialise(ZRGameSettings::GameSettingsInterface&) override {}
    void DoOnApplicationPause(bool) override {}
    std::shared_ptr<const ZRGameSettings::GameSettings> GetGameSettings() override
    {
        ++reads;
        return view;
    }
    std::shared_ptr<const ZRGameSettings::GameSettings> view;
    int reads = 0;
};

/// The facade's settings section over a `FixedSettings`, for as long as it lives.
class FixedSettingsSection final {
public:
    FixedSettingsSection() : m_provider(Engine::GameObject::Create("Settings")->AddComponent<FixedSettings>())
    {
        m_service.Initialise(*m_provider);
        ZRCore::Umbrella::InitialiseGameSettingsUmbrella(m_service);
    }
    ~FixedSettingsSection() { ZRCore::Umbrella::CloseGameSettingsUmbrella(m_service); }
    FixedSettingsSection(const FixedSettingsSection&) = delete;
    FixedSettingsSection& operator=(const FixedSettingsSection&) = delete;

    FixedSettings& Provider() { return *m_provider; }
    /// Replaces the view with a new one that `edit` fills in.
    template <class Edit>
    void Set(Edit edit)
    {
        auto view = std::make_shared<ZRGameSettings::GameSettings>();
        edit(*view);
        m_provider->view = std::move(view);
    }

private:
    FixedSettings* m_provider;
    ZRGameSettings::GameSettingsManager m_service;
};

} // namespace Testing
