/*
 * Raises the next-button event and plays its sound, both skipped when nobody listens.
 */
#include "game/flow/gameplay_events.h"

#include "game/flow/game_sound.h"

namespace Game {

void GameplayEvents::SendPressedNextEvent()
{
    if (!PressedNext.HasListeners()) {
        return;
    }
    PressedNext.Raise();
    GameSound::PlayOneShot("positiveButton");
}

} // namespace Game
