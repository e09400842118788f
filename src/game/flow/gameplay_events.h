/*
 * Declares a set of static events, each paired with a Send function that raises it. Code that
 * wants to react listens on the event itself, while code with something to announce calls the Send
 * function, so neither side needs to include the other. Two events carry a value, a suspect and a
 * flag, and the rest are bare signals. As static inline members they exist once for the whole
 * program and do not belong to a scene.
 */
#pragma once

#include "engine/events/event.h"

namespace Game {

// A forward declaration is enough, since just a pointer to the suspect passes through here.
class Suspect;

/// The game's announcements of what happened in a level, so that screens, the canvas, the row and the extras react
/// to each other without holding references. Raised on the main thread.
struct GameplayEvents final {
    static inline Engine::Event<Suspect*> PlayerTouched;
    static inline Engine::Event<> ShowArrestButton;
    static inline Engine::Event<> PersonArrested;
    static inline Engine::Event<> StartedStroke;
    // True shows the start screen and false hides it; StartScreen applies the flag to its canvas
    // group.
    static inline Engine::Event<bool> ShowStartScreen;
    static inline Engine::Event<> SkipLevelEvent;
    static inline Engine::Event<> PressedNext;
    static inline Engine::Event<> PressedClear;
    static inline Engine::Event<> GenderChosedEvent;
    static inline Engine::Event<> PickMaleEvent;
    static inline Engine::Event<> PickFemaleEvent;
    // FakeSplashScreen waits for this signal to give up its registration and destroy its object.
    static inline Engine::Event<> GameManagerStarted;
    static inline Engine::Event<> ToSuspectSelection;
    static inline Engine::Event<> LevelCompleteScreenOpen;
    static inline Engine::Event<> LevelCompleteScreenClose;
    static inline Engine::Event<> Undo;
    static inline Engine::Event<> GameScreenIntroComplete;
    static inline Engine::Event<> ShowSecondFTUE;
    static inline Engine::Event<> DecisionIntroComplete;
    static inline Engine::Event<> EnableFTUECamera;
    static inline Engine::Event<> SuspectCameraMoved;
    static inline Engine::Event<> RetryQuillo;
    // StartScreen::StartGame raises this before it switches the case choice on, and not when the
    // choice is already open.
    static inline Engine::Event<> PickACaseOpen;

    static void SendPlayerTouchedEvent(Suspect* suspect) { PlayerTouched.Raise(suspect); }
    static void SendShowArrestButton() { ShowArrestButton.Raise(); }
    static void SendPersonArrestedEvent() { PersonArrested.Raise(); }
    static void SendStartedStrokeEvent() { StartedStroke.Raise(); }
    static void SendShowStartScreen(bool show) { ShowStartScreen.Raise(show); }
    static void SendSkipLevelEvent() { SkipLevelEvent.Raise(); }
    /// Also plays the positive-button sound, when anyone listens.
    static void SendPressedNextEvent();
    static void SendPressedClearEvent() { PressedClear.Raise(); }
    static void SendGenderChosedEvent() { GenderChosedEvent.Raise(); }
    static void SendPickMaleEvent() { PickMaleEvent.Raise(); }
    static void SendPickFemaleEvent() { PickFemaleEvent.Raise(); }
    static void SendGameManagerStarted() { GameManagerStarted.Raise(); }
    static void SendToSuspectSelection() { ToSuspectSelection.Raise(); }
    static void SendLevelCompleteScreenOpen() { LevelCompleteScreenOpen.Raise(); }
    static void SendLevelCompleteScreenClose() { LevelCompleteScreenClose.Raise(); }
    static void SendUndo() { Undo.Raise(); }
    static void SendGameScreenIntroComplete() { GameScreenIntroComplete.Raise(); }
    static void SendShowSecondFTUE() { ShowSecondFTUE.Raise(); }
    static void SendDecisionIntroComplete() { DecisionIntroComplete.Raise(); }
    static void SendEnableFTUECamera() { EnableFTUECamera.Raise(); }
    static void SendSuspectCameraMoved() { SuspectCameraMoved.Raise(); }
    static void SendRetryQuillo() { RetryQuillo.Raise(); }
    static void SendPickACaseOpen() { PickACaseOpen.Raise(); }
};

} // namespace Game
