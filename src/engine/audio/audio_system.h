#pragma once

#include <memory>

namespace Engine {

class AudioClip;
class AudioMixer;
struct AudioMixing;

/// The sound output of the game: it opens the device, keeps every source in step with the audio clock and mixes
/// each through its group and the listener volume. Playback is tracked on the clock the caller brings to Update,
/// not on the device, so with no sound card (or a silent system) everything goes on unheard: positions advance,
/// clips end and loops wrap at the same moments as they would be heard. Main thread only.
class AudioSystem final {
public:
    /// Opens the default sound device; without one, plays silently and says so once in the log.
    static std::unique_ptr<AudioSystem> Open();
    /// Never opens a device.
    static std::unique_ptr<AudioSystem> Silent();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    /// Closes the device; sources that outlive the system go on silently.
    ~AudioSystem();

    bool HasDevice() const;

    /// Brings every source and mixer to `now`, in seconds on the audio clock: the real, unscaled time of the game
    /// clock, so that a paused game does not stretch its sounds.
    void Update(double now);
    double Now() const;

    /// Multiplies everything heard.
    void SetListenerVolume(float volume);
    float ListenerVolume() const;

    /// Plays a clip once, through no group, with nothing to stop it: a sound left to finish on its own.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1);

    /// Keeps a mixer's blends on this clock. A source routed to a group does this for its mixer.
    void AddMixer(std::shared_ptr<AudioMixer> mixer);

    /// Sources, one-shots included, that are playing or waiting out a delay.
    int PlayingCount() const;

    /// What sources share with the system; it outlives the system while a source holds it.
    const std::shared_ptr<AudioMixing>& Mixing() const { return m_mixing; }

private:
    explicit AudioSystem(std::shared_ptr<AudioMixing> mixing) : m_mixing(std::move(mixing)) {}

    std::shared_ptr<AudioMixing> m_mixing;
};

} // namespace Engine
