/*
 * Turns the engine's touch count into pressed, held and released states per finger, and answers
 * false while an ad or a listed pop-up blocks input. Initialise copies the limits from the boot
 * configuration and sizes the state, OnUpdate refreshes it, and the three getters read it through
 * one shared gate. Ad and pop-up events only shut or open that gate and leave the finger states
 * alone. The tracking-prompt steps at the end finish at once and otherwise just read stored
 * answers.
 */
#include "services/input/zr_input_controller.h"

#include "core/events/core_events.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/input/input.h"
#include "engine/scene/field_readers.h"
#include "monetisation/ads/ad_events.h"
#include "services/ui/pop_up_base.h"

#include <algorithm>

namespace ZRCore {

namespace Interface {

void CoreInputInterface::Describe(Engine::Schema<CoreInputInterface>& schema)
{
    schema.Field("m_maxFingerCount", &CoreInputInterface::m_maxFingerCount)
        .Field("m_stopInputDuringAds", &CoreInputInterface::m_stopInputDuringAds)
        .Field("m_popUpsToStopInput", &CoreInputInterface::m_popUpsToStopInput);
}

} // namespace Interface

namespace Input {

void ZRInputController::OnCreate()
{
    using ZRAds::Ads::AdEvents;
    Listen(AdEvents::AdStartedShow, &ZRInputController::HandleAdStarted);
    Listen(AdEvents::AdShown, &ZRInputController::HandleAdShown);
    Listen(AdEvents::AdFailedShow, &ZRInputController::HandleAdEnded);
    Listen(Events::CoreEvents::PopupShown, &ZRInputController::HandlePopUpShown);
    Listen(Events::CoreEvents::PopupClosed, &ZRInputController::HandlePopUpClosed);
}

void ZRInputController::Initialise(const Interface::CoreInputInterface& inputInterface)
{
    // A negative count becomes 0, so the cast below cannot turn it into a huge size.
    m_maxFingerCount = std::max(0, inputInterface.GetMaxFingerCount());
    m_stopInputDuringAds = inputInterface.GetStopInputDuringAds();
    m_popUpsToStopInput = inputInterface.GetPopUpsToStopInput();
    m_showingPopUps.clear();
    const auto count = static_cast<std::size_t>(m_maxFingerCount);
    m_mouseDown.assign(count, false);
    m_mouseDownThisFrame.assign(count, false);
    m_mouseUpThisFrame.assign(count, false);
}

// Slots go by count alone: slot i is held while there are more than i touches. One touch seen for
// two updates gives slot 0 down and held, then held only, then up on the next update.
void ZRInputController::OnUpdate()
{
    const int touches = Engine::Input::GetTouchCount();
    for (int i = 0; i < m_maxFingerCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const bool held = i < touches;
        // Both edges compare with the previous update's state, so m_mouseDown has to be
        // overwritten last.
        m_mouseDownThisFrame[index] = held && !m_mouseDown[index];
        m_mouseUpThisFrame[index] = !held && m_mouseDown[index];
        m_mouseDown[index] = held;
    }
}

// Tracking goes on behind the shut gate, so a press or release that falls in that time is not
// replayed later. A finger still down when the gate opens reads as held without a new down.
bool ZRInputController::Gated(const std::vector<bool>& values, int fingerIndex) const
{
    // The vectors are empty until Initialise has run, so until then any index ends here.
    if (fingerIndex < 0 || fingerIndex >= static_cast<int>(values.size())) {
        Debugging::Debugger::Error("Finger Index is not valid: " + std::to_string(fingerIndex));
        return false;
    }
    return values[static_cast<std::size_t>(fingerIndex)] && !m_interstitialShowing && m_showingPopUps.empty();
}

bool ZRInputController::GetMouseButtonDown(int fingerIndex) const
{
    return Gated(m_mouseDownThisFrame, fingerIndex);
}

bool ZRInputController::GetMouseButtonUp(int fingerIndex) const
{
    return Gated(m_mouseUpThisFrame, fingerIndex);
}

bool ZRInputController::GetMouseButton(int fingerIndex) const
{
    return Gated(m_mouseDown, fingerIndex);
}

// The setting is checked only here; the end of an ad clears the flag whatever the setting says.
void ZRInputController::HandleAdStarted()
{
    if (m_stopInputDuringAds) {
        m_interstitialShowing = true;
    }
}

void ZRInputController::HandleAdEnded()
{
    m_interstitialShowing = false;
}

void ZRInputController::HandlePopUpShown(UI::PopUpBase* popUp)
{
    // Pop-ups are matched by their exact registered type name. The second search keeps a pop-up
    // that is announced twice from being listed twice.
    const Engine::TypeInfo* type = popUp->GetTypeInfo();
    const std::string name = type != nullptr ? type->name : "";
    if (std::find(m_popUpsToStopInput.begin(), m_popUpsToStopInput.end(), name) != m_popUpsToStopInput.end() &&
        std::find(m_showingPopUps.begin(), m_showingPopUps.end(), popUp) == m_showingPopUps.end()) {
        m_showingPopUps.push_back(popUp);
    }
}

void ZRInputController::HandlePopUpClosed(UI::PopUpBase* popUp)
{
    // The stored pointer serves only as an identity and is not dereferenced. Closing a pop-up that
    // was never listed changes nothing.
    m_showingPopUps.erase(std::remove(m_showingPopUps.begin(), m_showingPopUps.end(), popUp), m_showingPopUps.end());
}

} // namespace Input

namespace IDFA {

void ZRIDFAManager::Initialise()
{
    Events::CoreEvents::SendOnIDFACompleted();
}

void ZRIDFAManager::TryShowSoftIDFAPopUp(const std::function<void()>& finishedCallback) const
{
    // The callback runs before this method returns. An empty std::function would throw when
    // called, hence the test.
    if (finishedCallback) {
        finishedCallback();
    }
}

void ZRIDFAManager::TryShowHardIDFAPopUp(const std::function<void()>& finishedCallback) const
{
    if (finishedCallback) {
        finishedCallback();
    }
}

bool ZRIDFAManager::IsIDFAAnswered() const
{
    CoreAccess* core = Umbrella::Core();
    return core != nullptr && core->IsIDFAHardPopUpAvailable() &&
           core->GetBool(SaveData::BucketCore::IDFA_HARD_ANSWERED, false);
}

bool ZRIDFAManager::IsIDFARejected() const
{
    CoreAccess* core = Umbrella::Core();
    // Acceptance defaults to true, so an answer stored without an acceptance value does not count
    // as a rejection.
    return IsIDFAAnswered() && core != nullptr && !core->GetBool(SaveData::BucketCore::IDFA_HARD_ACCEPTED, true);
}

} // namespace IDFA
} // namespace ZRCore
