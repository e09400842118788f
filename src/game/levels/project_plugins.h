#pragma once

#include "core/plugins/server_interface.h"
#include "engine/scene/schema.h"

namespace Game {

/// The game's back-end plug-in: it registers the level catalogue's object types. Every other answer is the base's.
class ProjectServerInterface final : public ZRCore::ServerInterface, public ZRCore::IServer {
public:
    static void Describe(Engine::Schema<ProjectServerInterface>& schema);

    ZRCore::IServer& GetServer() override { return *this; }
    /// Registers "quillo_level" and then "level_order"; a type registered before stays as it was.
    void Initialise(ZRCore::ServerInterface& serverInterface,
                    ZRCore::Utils::DeviceSettingsManager* deviceSettings) override;
    void DoOnApplicationPause(bool /*isPaused*/) override {}
    void DoOnApplicationQuit() override {}
};

} // namespace Game
