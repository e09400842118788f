#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"

#include <functional>
#include <string>
#include <vector>

namespace ZRCore::UI {
class PopUpBase;
}

namespace ZRCore {

namespace Interface {

/// The boot object's input configuration.
class CoreInputInterface final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CoreInputInterface>& schema);
    int GetMaxFingerCount() const { return m_maxFingerCount; }
    bool GetStopInputDuringAds() const { return m_stopInputDuringAds; }
    /// The type names of the pop-ups that block input while open.
    const std::vector<std::string>& GetPopUpsToStopInput() const { return m_popUpsToStopInput; }

private:
    int m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
    std::vector<std::string> m_popUpsToStopInput;
};

} // namespace Interface

namespace Input {

/// Touch state per finger, held back while a full-screen ad shows or a blocking pop-up is open.
class ZRInputController final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ZRInputController>&) {}
    void Initialise(const Interface::CoreInputInterface& inputInterface);
    bool GetMouseButtonDown(int fingerIndex) const;
    bool GetMouseButtonUp(int fingerIndex) const;
    bool GetMouseButton(int fingerIndex) const;

private:
    void OnUpdate() override;
    void OnCreate() override;
    bool Gated(const std::vector<bool>& values, int fingerIndex) const;
    void HandleAdStarted();
    void HandleAdEnded();
    void HandleAdShown(const std::string&) { HandleAdEnded(); }
    void HandlePopUpShown(UI::PopUpBase* popUp);
    void HandlePopUpClosed(UI::PopUpBase* popUp);

    int m_maxFingerCount = 1;
    bool m_stopInputDuringAds = true;
    std::vector<std::string> m_popUpsToStopInput;
    std::vector<bool> m_mouseDown;
    std::vector<bool> m_mouseDownThisFrame;
    std::vector<bool> m_mouseUpThisFrame;
    bool m_interstitialShowing = false;
    std::vector<UI::PopUpBase*> m_showingPopUps;
};

} // namespace Input

namespace IDFA {

/// The tracking-prompt steps; on this platform they complete at once, with no prompt.
class ZRIDFAManager final {
public:
    void Initialise();
    void TryShowSoftIDFAPopUp(const std::function<void()>& finishedCallback) const;
    void TryShowHardIDFAPopUp(const std::function<void()>& finishedCallback) const;
    void SetExistingTrackingEnabled() {}
    /// The stored answer to the hard prompt, where the device has one; false here, where it has none.
    bool IsIDFAAnswered() const;
    bool IsIDFARejected() const;
};

} // namespace IDFA
} // namespace ZRCore
