#pragma once

#include <string_view>

namespace Game {

/// Plays the game's sound effects by their name in the sound list ("positiveButton", "sketchDraw"), each on a
/// channel: 2 one-shot effects, 3 and 4 the game's loops. Silent where the device has no sound, and while sound
/// effects are switched off.
namespace GameSound {

inline constexpr int CHANNEL_SFX = 2;
inline constexpr int CHANNEL_LOOP = 3;
inline constexpr int CHANNEL_DOG = 4;

void PlayOneShot(std::string_view clip, int channel = CHANNEL_SFX);
/// Plays on the channel's own voice; unless `force`, not when that voice already plays the same clip.
void Play(std::string_view clip, int channel, bool loop = false, bool force = false);
void Stop(int channel);
void SetEffectsEnabled(bool enabled);
bool GetEffectsEnabled();

} // namespace GameSound
} // namespace Game
