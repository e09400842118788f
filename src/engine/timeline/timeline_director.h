#pragma once

#include "engine/animation/clip_bindings.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/timeline/timeline.h"

#include <memory>
#include <set>
#include <vector>

namespace Engine {

/// Plays a timeline over the loaded scenes: from its current time, to its end (where it holds, or loops), in the
/// frame's animation step. Each track's object is found by its path from a scene root, the director's own scene first.
class TimelineDirector final : public Component {
public:
    static void Describe(Schema<TimelineDirector>& schema);

    void SetTimeline(std::shared_ptr<const Timeline> timeline);
    const std::shared_ptr<const Timeline>& GetTimeline() const { return m_timeline; }

    /// Plays on from the current time; at the end that is a jump to the end pose. Playing already, nothing changes.
    void Play();
    /// Stops where it is: the time stays, activation tracks take their post-playback state.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    /// Seconds, within 0 .. the duration.
    double GetTime() const { return m_time; }
    /// Moves the time without calling the signals on the way; the pose follows at the next step while playing, or at
    /// Evaluate.
    void SetTime(double seconds);
    double GetDuration() const;
    /// Applies the pose of the current time now.
    void Evaluate();

    /// Advances every live director by the frame's time; the animation step.
    static void StepAll();

private:
    struct Track {
        Ref<GameObject> target;
        bool reported = false;
        bool activeBeforePlay = false;
        ClipBindings bindings;
    };

    void OnEnable() override;
    void OnDisable() override;

    void Step(double seconds);
    void Prepare();
    GameObject* Target(std::size_t track);
    void ApplyAt(double time);
    void Signal(double from, double to, bool includeFrom);

    std::shared_ptr<const Timeline> m_timeline;
    bool m_unscaledTime = false;
    std::vector<Track> m_tracks;
    std::set<const TimelineSignal*> m_unhandled; // reported once
    const Timeline* m_prepared = nullptr;
    double m_time = 0;
    bool m_playing = false;
    bool m_fromStart = false;
};

} // namespace Engine
