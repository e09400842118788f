#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Text;
} // namespace Engine

namespace ZRGameCore {

namespace Interface {
class GameCoreInterface;
}

namespace Events {
/// Raised once, when the loading screen has gone.
struct ZRLoadEvents final {
    static inline Engine::Event<> LoadScreenClosedEvent;
    static void SendLoadScreenClosedEvent() { LoadScreenClosedEvent.Raise(); }
};
} // namespace Events

namespace LoadGame {

/// Keeps the loading screen over the start until everything that asked to be waited for has said it is done.
class ZRLoadManager final {
public:
    void Initialise(Interface::GameCoreInterface* configuration, Engine::Canvas* canvas);
    void AddObject(const void* object, const std::string& typeName);
    void UnregisterObject(const void* object, const std::string& typeName);
    bool IsFinished() const { return m_loadingScreenFinished; }
    int RegisteredCount() const { return static_cast<int>(m_objectsRegistered.size()); }

private:
    void CheckClosure();

    std::vector<const void*> m_objectsRegistered;
    Engine::Ref<Engine::GameObject> m_loadScreen;
    bool m_loadingScreenFinished = false;
};

/// The loading screen's own waiter: holds it until the first settings arrive or a wait that depends on the boot
/// count runs out (10 s on the first boot).
class ZRLoadGameSettings final : public Engine::Component {
public:
    static constexpr std::int64_t TIME_WAIT_MS_FIRST_BOOT = 10000;
    static constexpr std::int64_t TIME_WAIT_MS_OTHER_BOOT = 1000;
    static inline std::int64_t LoadingStartTime = -1;
    static inline Engine::Event<> OnTimerRunOut;

    static void Describe(Engine::Schema<ZRLoadGameSettings>&) {}
    float GetTimeRemaining() const { return m_timeRemaining; }

private:
    void OnStart() override;
    /// The wait after the first boot: the settings view's GameCore timeout in ms, else 1000.
    static std::int64_t WaitOnSubsequentBoots();
    void OnUpdate() override;
    void OnDestroy() override;
    void HandleSettingsUpdated();
    void Unregister();
    /// "game_loaded", once: now, or when the splash hands over while analytics is not there yet.
    void SendGameLoadedEvent(bool settingsReceived);
    void HandleSplashScreenCompleted(bool comingFromSplash);
    void AddGameLoadedEvent(bool settingsReceived);

    float m_timeRemaining = 0;
    bool m_gameLoadedAnalyticSent = false;
    bool m_pendingSettingsReceived = false;
    bool m_started = false;
    bool m_done = false;
    bool m_registered = false;
};

/// The loading screen: shows the localised "LoadingScreen.Loading".
class ZRLoadScreen final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ZRLoadScreen>& schema);

private:
    void OnStart() override;
    Engine::Ref<Engine::Text> m_loadingText;
};

} // namespace LoadGame
} // namespace ZRGameCore
