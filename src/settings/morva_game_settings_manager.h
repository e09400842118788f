#pragma once

#include "engine/scene/schema.h"
#include "server/request_adapters.h"
#include "settings/game_settings_manager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZRMorva {

class MorvaGameSettings;

/// The back end's settings provider: it holds the current settings document and its neutral view, loads the
/// document lazily from the back-end cache and the back end, asks again at most every ten minutes when somebody
/// reads the view, and announces each fresh document. Reading the document itself never asks.
class MorvaGameSettingsManager final : public ZRGameSettings::GameSettingsInterface,
                                       public ZRGameSettings::IGameSettings,
                                       public ZRServer::Requests::GameSettingsServer::IDelegate {
public:
    static constexpr std::int32_t GAME_SETTINGS_REQUEST_DELAY = 600000;
    static constexpr std::int32_t GAME_SETTINGS_REQUEST_CACHE_TIME = 540000;

    static void Describe(Engine::Schema<MorvaGameSettingsManager>& schema);

    MorvaGameSettingsManager();
    ~MorvaGameSettingsManager() override;

    ZRGameSettings::IGameSettings& GetGameSettingsServer() override { return *this; }
    bool HasSettings() override { return m_hasSettings; }
    std::string GetABGroupText() override { return m_abGroup; }

    void Initialise(ZRGameSettings::GameSettingsInterface& component) override;
    void DoOnApplicationPause(bool isPaused) override;
    std::shared_ptr<const ZRGameSettings::GameSettings> GetGameSettings() override;

    /// The current document; the boot document until one is loaded.
    std::shared_ptr<const MorvaGameSettings> GetMorvaGameSettings() const { return m_morvaGameSettings; }
    void InvalidateSettings();
    bool IsRequestPending() const { return m_requestSent; }
    std::int64_t GetTotalTimeInPause() const { return m_totalTimeInPause; }

    void GetGameSettingsSuccess(const ZRServer::Requests::Answer& response) override;
    void GetGameSettingsCache(const ZRServer::Requests::Answer& response) override;
    void GetGameSettingsFail() override;

private:
    void RequestGameSettings();
    void HandleNewPlayer(const ZRServer::Requests::Player& player);
    static std::shared_ptr<MorvaGameSettings> DocumentOf(const ZRServer::Requests::Answer& response);
    void TakeDocument(std::shared_ptr<MorvaGameSettings> document);
    /// "game_settings_received" after a fresh document, timed from the loading gate's start.
    void SendSettingsReceivedEvent() const;

    std::shared_ptr<MorvaGameSettings> m_morvaGameSettings;
    std::int64_t m_lastGameSettingsRequestTime = 0;
    bool m_requestSent = false;
    bool m_hasSettings = false;
    std::unique_ptr<ZRServer::Requests::GameSettingsServer> m_gameSettingsServer;
    std::int64_t m_totalTimeInPause = 0;
    std::int64_t m_lastPauseTime = 0;
    std::string m_abGroup;
    std::shared_ptr<const ZRGameSettings::GameSettings> m_morvaSettingsAdapter;
    bool m_initialised = false;
};

} // namespace ZRMorva
