#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/tasks/task.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class SceneLoad;
}

namespace ZRCore::SplashScreen {

/// The hand-over from the splash to the main scene. It shows the logo and waits for remote settings (or for the
/// loading gate to give up waiting); at that moment it runs the bootstrap's second phase once and starts loading the
/// main scene in the background, held at 0.9. When the logo has finished too, it lets the scene in and announces the
/// splash's end, by default once the new scene's canvas has registered.
class SplashScreenInterface : public Engine::Component {
public:
    static constexpr float SPLASH_LOAD_VALUE = 0.9f;

    static void Describe(Engine::Schema<SplashScreenInterface>& schema);

    /// Called once by the bootstrap; `finishedCallback` is its second phase.
    void Initialise(std::function<void()> finishedCallback);
    const std::shared_ptr<const Engine::Template>& GetSplashPrefab() const { return m_splashScreenPrefab; }

    /// Settings arrived, or the wait for them ran out: hands over (once) and notes that settings are in.
    void OnGameSettingsReceived();
    /// The splash's logo has closed.
    void DisableSplash();

    bool HasSplashFinished() const { return m_splashHasFinished; }
    bool IsSceneLoading() const { return m_sceneIsLoading; }

protected:
    /// Shows the splash pop-up, fading the logo for the splash length of game time; DisableSplash follows when it
    /// closes.
    virtual void StartSplash();

    std::string m_mainSceneName = "MainScene";
    /// Seconds of game time.
    float m_splashLength = 2.0f;
    std::shared_ptr<const Engine::Template> m_splashScreenPrefab;
    bool m_waitForCanvasOverride = true;

private:
    void LoadScene();
    void LoadMainScene();
    Engine::Task WaitForSplashOrGameSettings();
    Engine::Task ShowLogo(float length);
    void OnSceneLoadFinished();
    void SendCompletedEvent();

    bool m_hasGameSettings = false;
    bool m_splashHasFinished = false;
    bool m_sceneIsLoading = false;
    std::shared_ptr<Engine::SceneLoad> m_asyncOperation;
    std::function<void()> m_finishedCallback;
};

} // namespace ZRCore::SplashScreen
