#pragma once

#include <memory>
#include <string>

namespace ZRGameSettings {
class GameSettings;
class GameSettingsManager;
} // namespace ZRGameSettings

namespace ZRMorva {
class MorvaGameSettings;
class MorvaGameSettingsManager;
} // namespace ZRMorva

namespace ZRCore {

/// The facade's section of the back-end-neutral settings view.
class GameSettingsAccess final {
public:
    explicit GameSettingsAccess(ZRGameSettings::GameSettingsManager& manager) : m_gameSettingsManager(manager) {}

    /// The current view (reading it may ask the back end for fresh settings); none while there is none.
    std::shared_ptr<const ZRGameSettings::GameSettings> GetGameSettings();
    /// The current view through the facade's section; none while there is no section or no view.
    static std::shared_ptr<const ZRGameSettings::GameSettings> Current();
    bool HasRemoteSettings();
    std::string GetABGroupText();

private:
    ZRGameSettings::GameSettingsManager& m_gameSettingsManager;
};

/// The facade's section of the settings document itself; reading it never asks the back end.
class MorvaGameSettingsAccess final {
public:
    explicit MorvaGameSettingsAccess(ZRMorva::MorvaGameSettingsManager& manager);

    /// The document the provider holds; none once the provider is gone.
    std::shared_ptr<const ZRMorva::MorvaGameSettings> GetMorvaGameSettings();
    bool HasRemoteSettings();

    /// The provider behind the section, cleared when it goes.
    struct Provider;

private:
    std::shared_ptr<Provider> m_provider;
};

} // namespace ZRCore
