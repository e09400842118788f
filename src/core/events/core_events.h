#pragma once

#include "engine/events/event.h"

#include <string>

namespace ZRCore::UI {
class PopUpBase;
}

namespace ZRCore::Events {

/// The core layer's system-wide notifications: lifecycle, pop-ups, the splash, the canvas, the back-end player and
/// ad removal. Publishers call a Send operation; listeners subscribe when created and unsubscribe when destroyed.
struct CoreEvents final {
    static inline Engine::Event<> SystemBackPressed;
    static inline Engine::Event<UI::PopUpBase*> PopupShown;
    static inline Engine::Event<UI::PopUpBase*> PopupClosed;
    static inline Engine::Event<bool> highPriorityOnApplicationPause;
    static inline Engine::Event<bool> lowPriorityOnApplicationPause;
    static inline Engine::Event<> highPriorityOnApplicationQuit;
    static inline Engine::Event<> lowPriorityOnApplicationQuit;
    static inline Engine::Event<> newPlayRecorded;
    static inline Engine::Event<> OnIDFACompleted;
    /// One-shot: each raise clears its listeners, so a listener hears it at most once.
    static inline Engine::Event<bool> OnSplashScreenCompleted;
    static inline Engine::Event<> OnCanvasChanged;
    static inline Engine::Event<> PlayerCreated;
    static inline Engine::Event<> PlayerUpdated;
    static inline Engine::Event<> OnNoAdsPurchased;

    static void SendSystemBackPressedEvent() { SystemBackPressed.Raise(); }
    static void SendPopupShownEvent(UI::PopUpBase* popUp) { PopupShown.Raise(popUp); }
    static void SendPopupClosedEvent(UI::PopUpBase* popUp) { PopupClosed.Raise(popUp); }
    static void SendHighPriorityOnApplicationPauseEvent(bool paused) { highPriorityOnApplicationPause.Raise(paused); }
    static void SendLowPriorityOnApplicationPauseEvent(bool paused) { lowPriorityOnApplicationPause.Raise(paused); }
    static void SendHighPriorityOnApplicationQuitEvent() { highPriorityOnApplicationQuit.Raise(); }
    static void SendLowPriorityOnApplicationQuitEvent() { lowPriorityOnApplicationQuit.Raise(); }
    static void SendNewPlayRecordedEvent() { newPlayRecorded.Raise(); }
    static void SendOnIDFACompleted() { OnIDFACompleted.Raise(); }
    /// `comingFromSplash` is false when the boot object has no splash and the bootstrap announces the end itself.
    static void SendOnSplashScreenCompleted(bool comingFromSplash);
    static void SendOnCanvasChangedEvent() { OnCanvasChanged.Raise(); }
    static void SendPlayerCreated() { PlayerCreated.Raise(); }
    static void SendPlayerUpdated() { PlayerUpdated.Raise(); }
    static void SendNoAdsPurchased() { OnNoAdsPurchased.Raise(); }
};

/// Pop-up counts and the full-screen subscription pop-up.
struct UIEvents final {
    /// The number of open pop-ups after counting the new one.
    static inline Engine::Event<int> PopUpShown;
    /// The number of pop-ups still open.
    static inline Engine::Event<int> PopUpClosed;
    static inline Engine::Event<> SubscriptionOpened;
    static inline Engine::Event<> SubscriptionClosed;

    static void SendPopUpShownEvent(int totalActivePopUps) { PopUpShown.Raise(totalActivePopUps); }
    static void SendPopUpClosedEvent(int totalActivePopUps) { PopUpClosed.Raise(totalActivePopUps); }
    static void SendSubscriptionOpenedEvent() { SubscriptionOpened.Raise(); }
    static void SendSubscriptionClosedEvent() { SubscriptionClosed.Raise(); }
};

} // namespace ZRCore::Events

namespace ZRDebug::Performance {

/// Controls of a performance capture; nothing in the game raises or hears them yet.
struct PerformanceEvents final {
    static inline Engine::Event<std::string> StartPerformanceDataCollectionEvent;
    static inline Engine::Event<> StopPerformanceDataCollectionEvent;
    static inline Engine::Event<bool> ActivateFPSEvent;
    static inline Engine::Event<float> FPSValuesEvent;

    static void SendStartPerformanceDataCollectionEvent(const std::string& fileName)
    {
        StartPerformanceDataCollectionEvent.Raise(fileName);
    }
    static void SendStopPerformanceDataCollectionEvent() { StopPerformanceDataCollectionEvent.Raise(); }
    static void SendActivateFPSEvent(bool isFPSActivated) { ActivateFPSEvent.Raise(isFPSActivated); }
    static void SendFPSValuesEvent(float fpsValue) { FPSValuesEvent.Raise(fpsValue); }
};

} // namespace ZRDebug::Performance
