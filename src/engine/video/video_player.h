#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Texture;

/// Plays a local video file into a texture that an interface picture (RawImage) shows. The file is opened and its
/// pictures decoded a few ahead on the shared worker pool, so a frame never waits for the decoder; the main thread
/// only uploads the picture that is due. Playback runs on unscaled time. Sound tracks are not played: the player
/// shows pictures only, and its mute switch is kept for callers that set it.
class VideoPlayer final : public Component {
public:
    enum class State { Idle, Preparing, Prepared, Playing, Paused, Failed };

    static void Describe(Schema<VideoPlayer>& schema);
    ~VideoPlayer() override;

    /// A file path; a "file://" prefix is dropped. Changing it stops the player.
    void SetUrl(std::string url);
    const std::string& GetUrl() const { return m_url; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    void SetLooping(bool looping) { m_isLooping = looping; }
    bool IsLooping() const { return m_isLooping; }
    void SetMuted(bool muted) { m_muted = muted; }
    bool IsMuted() const { return m_muted; }

    /// Opens the file and decodes its first picture; PrepareCompleted or ErrorReceived follows on a later frame.
    void Prepare();
    /// Plays from where it stands, preparing first when needed.
    void Play();
    void Pause();
    /// Back to Idle: the file is closed and the texture kept as it was.
    void Stop();

    State GetState() const { return m_state; }
    bool IsPrepared() const
    {
        return m_state == State::Prepared || m_state == State::Playing || m_state == State::Paused;
    }
    bool IsPlaying() const { return m_state == State::Playing; }
    /// Known once prepared; 0 before.
    std::int64_t GetFrameCount() const;
    Vec2i GetSize() const;
    double GetLength() const;
    /// The picture shown, counted from 0; -1 before the first.
    std::int64_t GetFrame() const { return m_frame; }
    /// The picture shown; none until the first has been decoded.
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }

    /// Called on the main thread, from the player's update.
    std::function<void()> PrepareCompleted;
    /// The end of the video was reached (also when it loops and starts again).
    std::function<void()> LoopPointReached;
    std::function<void(const std::string&)> ErrorReceived;

private:
    struct Shared;
    static void DecodeAhead(const std::shared_ptr<Shared>& shared, bool rewind);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Decode(bool rewind);
    void TakeResults();
    void ShowDue();
    void Show(std::vector<std::uint8_t> rgba, std::int64_t index);
    void Fail(const std::string& error);
    void ReachedEnd();

    std::string m_url;
    bool m_playOnAwake = false;
    bool m_isLooping = false;
    bool m_muted = false;

    State m_state = State::Idle;
    bool m_playWhenPrepared = false;
    double m_time = 0; ///< seconds of playback from the first picture
    std::int64_t m_frame = -1;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Texture> m_texture;
};

} // namespace Engine
