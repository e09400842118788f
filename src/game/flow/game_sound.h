#pragma once

#include <string>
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
/// The name of what the channel's own voice is playing; empty when it is quiet.
std::string Playing(int channel);
/// Switches effects on or off, in the player's saved audio setting as well when the audio service runs.
void SetEffectsEnabled(bool enabled);
/// The player's audio setting when the audio service runs, else this run's switch.
bool GetEffectsEnabled();
/// The sound list has a clip of that name.
bool Has(std::string_view clip);

} // namespace GameSound
} // namespace Game
