#pragma once

#include "engine/animation/clip.h"
#include "engine/assets/assets.h"
#include "engine/scene/handler.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TimelineTrackType { Activation, Animation, Signal };

/// What an activation track leaves its object as when the director is stopped.
enum class PostPlayback { Leave, Active, Inactive, Revert };

/// What a timeline does at its end: stay there, or start again.
enum class TimelineWrap { Hold, Loop };

/// A stretch of a track: the object is active during it, or the clip plays during it (and holds its last pose after).
struct TimelineClip {
    double start = 0;
    double duration = 0;
    std::shared_ptr<const AnimationClip> clip; // animation tracks only
    double clipIn = 0;                         // seconds into the clip where the stretch begins
    float speed = 1;
};

/// A handler called on the track's object when play passes `time`.
struct TimelineSignal {
    double time = 0;
    std::string handler;
    HandlerArgument argument;
};

struct TimelineTrack {
    TimelineTrackType type = TimelineTrackType::Activation;
    /// The bound object's path from a scene root ("Cameras/Witness"); empty for the director's own object.
    std::string target;
    std::vector<TimelineClip> clips;     // in time order, not overlapping
    std::vector<TimelineSignal> signals; // in time order
    PostPlayback postPlayback = PostPlayback::Leave;
};

/// A scripted sequence over objects of the scene: tracks that switch objects on and off, play clips on them and call
/// handlers at times. Loaded from packaged data and played by a TimelineDirector.
class Timeline final {
public:
    explicit Timeline(std::string path = {}) : m_path(std::move(path)) {}

    const std::string& GetPath() const { return m_path; }
    /// Seconds.
    double GetDuration() const { return m_duration; }
    void SetDuration(double seconds) { m_duration = seconds; }
    TimelineWrap GetWrap() const { return m_wrap; }
    void SetWrap(TimelineWrap wrap) { m_wrap = wrap; }
    const std::vector<TimelineTrack>& GetTracks() const { return m_tracks; }
    void AddTrack(TimelineTrack track) { m_tracks.push_back(std::move(track)); }

private:
    std::string m_path;
    double m_duration = 0;
    TimelineWrap m_wrap = TimelineWrap::Hold;
    std::vector<TimelineTrack> m_tracks;
};

/// {"duration", "wrap", "tracks": [{"type", "target", "clips": [{"start", "duration", "clip", "clipIn", "speed"}],
/// "signals": [{"time", "handler", "argument"}], "postPlayback"}]}; see docs/assets.md.
template <>
struct AssetLoader<Timeline> {
    static std::shared_ptr<Timeline> Load(std::string_view path);
    static std::shared_ptr<Timeline> Read(const Json& json, const std::string& file);
};

} // namespace Engine
