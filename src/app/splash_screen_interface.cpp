#include "app/splash_screen_interface.h"

#include "core/events/core_events.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/scene.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/load_manager.h"
#include "services/ui/splash_screen_ui.h"
#include "settings/game_settings_events.h"

namespace ZRCore::SplashScreen {

using Debugging::Debugger;
using Events::CoreEvents;

void SplashScreenInterface::Describe(Engine::Schema<SplashScreenInterface>& schema)
{
    schema.Field("m_mainSceneName", &SplashScreenInterface::m_mainSceneName)
        .Field("m_splashLength", &SplashScreenInterface::m_splashLength)
        .Field("m_splashScreenPrefab", &SplashScreenInterface::m_splashScreenPrefab)
        .Field("m_waitForCanvasOverride", &SplashScreenInterface::m_waitForCanvasOverride);
}

void SplashScreenInterface::Initialise(std::function<void()> finishedCallback)
{
    m_finishedCallback = std::move(finishedCallback);
    // The shared canvas carries the splash across into the main scene.
    if (CoreAccess* core = Umbrella::Core()) {
        core->SetCanvasDontDestroy();
    }
    // A wait for settings that runs out hands over all the same.
    Listen(ZRGameCore::LoadGame::ZRLoadGameSettings::OnTimerRunOut, &SplashScreenInterface::OnGameSettingsReceived);
    Listen(ZRGameSettings::GameSettingsEvents::GameSettingsUpdated, &SplashScreenInterface::OnGameSettingsReceived);
    StartSplash();
    // The loading screen stays up while the splash holds it.
    if (ZRGameCore::GameCoreAccess* gameCore = Umbrella::GameCore()) {
        gameCore->RegisterObject(this, "SplashScreenInterface");
    }
    // Behind the logo the main scene's objects are made, unseen, a slice a frame, so that the hand-over's load has
    // little left to do when it lets them in.
    Engine::Scenes::Preload(m_mainSceneName);
}

void SplashScreenInterface::StartSplash()
{
    Engine::Ref<SplashScreenInterface> self(this);
    UI::SplashScreenUI* popUp = UI::PopUpBase::ShowPopup<UI::SplashScreenUI>(m_splashScreenPrefab, [self] {
        if (self) {
            self->DisableSplash();
        }
    });
    if (popUp != nullptr) {
        popUp->InitSplash(m_splashLength);
    } else {
        // Without a template or a canvas the logo's time still has to pass.
        StartTask(ShowLogo(m_splashLength));
    }
}

Engine::Task SplashScreenInterface::ShowLogo(float length)
{
    co_await Engine::WaitSeconds(length);
    DisableSplash();
}

void SplashScreenInterface::OnGameSettingsReceived()
{
    LoadScene();
    m_hasGameSettings = true;
}

void SplashScreenInterface::DisableSplash()
{
    m_splashHasFinished = true;
    if (m_hasGameSettings) {
        LoadScene();
    }
}

void SplashScreenInterface::LoadScene()
{
    if (m_sceneIsLoading) {
        return;
    }
    // Set before the second phase runs: a settings update raised inside it must not run it again.
    m_sceneIsLoading = true;
    if (m_finishedCallback) {
        m_finishedCallback();
    }
    LoadMainScene();
}

void SplashScreenInterface::LoadMainScene()
{
    if (m_waitForCanvasOverride) {
        CoreEvents::OnCanvasChanged.Subscribe(this, &SplashScreenInterface::SendCompletedEvent);
    }
    m_asyncOperation = Engine::Scenes::LoadAsync(m_mainSceneName, Engine::LoadMode::Single);
    m_asyncOperation->AllowActivation(false);
    StartTask(WaitForSplashOrGameSettings());
}

Engine::Task SplashScreenInterface::WaitForSplashOrGameSettings()
{
    while (true) {
        const bool loaded = m_asyncOperation->HasFailed() || m_asyncOperation->GetProgress() >= SPLASH_LOAD_VALUE;
        if (m_hasGameSettings && m_splashHasFinished && loaded) {
            OnSceneLoadFinished();
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

void SplashScreenInterface::OnSceneLoadFinished()
{
    if (m_asyncOperation->HasFailed()) {
        // The splash still ends, so that the start-up queue runs; the game stays on the boot scene.
        Debugger::Error("SplashScreenInterface: " + m_mainSceneName +
                        " could not be loaded: " + m_asyncOperation->GetError());
    }
    m_asyncOperation->AllowActivation(true);
    if (!m_waitForCanvasOverride || m_asyncOperation->HasFailed()) {
        SendCompletedEvent();
    }
}

void SplashScreenInterface::SendCompletedEvent()
{
    // The loading screen closes when its last holder has left.
    if (ZRGameCore::GameCoreAccess* gameCore = Umbrella::GameCore()) {
        gameCore->UnregisterObject(this, "SplashScreenInterface");
    }
    CoreEvents::SendOnSplashScreenCompleted(true);
    if (m_waitForCanvasOverride) {
        CoreEvents::OnCanvasChanged.Unsubscribe(this, &SplashScreenInterface::SendCompletedEvent);
    }
}

} // namespace ZRCore::SplashScreen
