/*
 * Moves each enabled director along its timeline and puts the result on the scene's objects.
 * StepAll gives each director its delta; Step works out the stretch of time passed, ApplyAt sets
 * active states and poses for the new time, and Signal then calls the handlers the stretch went
 * over. Prepare must run before Target or ApplyAt, because m_tracks is indexed in step with the
 * timeline's tracks. Handlers may change or destroy the director, so signals come last in a step.
 */
#include "engine/timeline/timeline_director.h"

#include "engine/animation/live_list.h"
#include "engine/base/log.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

LiveList<TimelineDirector>& Live()
{
    // Never destroyed: objects that outlive it at exit still leave it as they go.
    static auto* live = new LiveList<TimelineDirector>();
    return *live;
}

} // namespace

void TimelineDirector::Describe(Schema<TimelineDirector>& schema)
{
    schema.Field("m_timeline", &TimelineDirector::m_timeline)
        .Field("m_unscaledTime", &TimelineDirector::m_unscaledTime);
}

// Only directors between OnEnable and OnDisable are in the list. The delta is chosen per director,
// so one on unscaled time goes on while the time scale is zero.
void TimelineDirector::StepAll()
{
    Live().ForEach([](TimelineDirector& director) {
        director.Step(director.m_unscaledTime ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
    });
}

void TimelineDirector::OnEnable()
{
    Live().Add(this);
}

void TimelineDirector::OnDisable()
{
    Live().Remove(this);
}

// Ends any play at once, without the post-playback states that Stop would apply.
void TimelineDirector::SetTimeline(std::shared_ptr<const Timeline> timeline)
{
    m_timeline = std::move(timeline);
    m_time = 0;
    m_playing = false;
    m_fromStart = true;
    // Makes the next Prepare rebuild the bindings even if the same timeline is set again, or a new
    // one happens to lie at the old one's address.
    m_prepared = nullptr;
}

double TimelineDirector::GetDuration() const
{
    return m_timeline != nullptr ? m_timeline->GetDuration() : 0.0;
}

// Without a timeline the duration is 0, so the time is too. Going back to 0 sets m_fromStart
// again, so that signals at time 0 are called by the next step.
void TimelineDirector::SetTime(double seconds)
{
    m_time = std::clamp(seconds, 0.0, GetDuration());
    m_fromStart = m_time == 0;
}

void TimelineDirector::Play()
{
    if (m_timeline == nullptr || m_playing) {
        return;
    }
    Prepare();
    m_playing = true;
    // A step calls the signals after its starting time, which would miss those at exactly 0; the
    // flag lets the first step include them. Play resumed at 2.5 does not call a signal at 2.5
    // again.
    m_fromStart = m_time == 0;
    const std::vector<TimelineTrack>& tracks = m_timeline->GetTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].type == TimelineTrackType::Activation) {
            if (GameObject* target = Target(i)) {
                // Taken before the first step switches anything, so that Revert can bring this
                // state back.
                m_tracks[i].activeBeforePlay = target->IsActiveSelf();
            }
        }
    }
}

void TimelineDirector::Stop()
{
    if (!m_playing) {
        return;
    }
    m_playing = false;
    const std::vector<TimelineTrack>& tracks = m_timeline->GetTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // Objects of animation tracks are not touched and keep the pose last applied.
        GameObject* target = tracks[i].type == TimelineTrackType::Activation ? Target(i) : nullptr;
        if (target == nullptr) {
            continue;
        }
        switch (tracks[i].postPlayback) {
        case PostPlayback::Leave:
            break;
        case PostPlayback::Active:
            target->SetActive(true);
            break;
        case PostPlayback::Inactive:
            target->SetActive(false);
            break;
        case PostPlayback::Revert:
            target->SetActive(m_tracks[i].activeBeforePlay);
            break;
        }
    }
}

// Calls no signals and leaves the time as it is, so it also works for showing a pose while
// stopped.
void TimelineDirector::Evaluate()
{
    if (m_timeline != nullptr) {
        Prepare();
        ApplyAt(m_time);
    }
}

// Makes one Track for each of the timeline's tracks, at the same index, and does nothing while the
// timeline stays the same. Clearing before the resize drops the old targets, bindings and reported
// flags.
void TimelineDirector::Prepare()
{
    if (m_prepared != m_timeline.get()) {
        m_tracks.clear();
        m_tracks.resize(m_timeline->GetTracks().size());
        m_unhandled.clear();
        m_prepared = m_timeline.get();
    }
}

// Returns the object found earlier while it still exists, otherwise looks it up again. Null means
// that no loaded scene has it, and callers skip the track.
GameObject* TimelineDirector::Target(std::size_t track)
{
    Track& bound = m_tracks[track];
    if (GameObject* target = bound.target.Get()) {
        return target;
    }
    const std::string& path = m_timeline->GetTracks()[track].target;
    GameObject* found = nullptr;
    if (path.empty()) {
        found = &GetGameObject();
    } else if (Scene* own = GetGameObject().GetScene()) {
        found = own->Find(path);
    }
    found = found != nullptr ? found : Scenes::FindInLoaded(path);
    if (found == nullptr) {
        // Only the message is held back: the lookup is repeated at each call, so an object whose
        // scene is loaded later is still found.
        if (!bound.reported) {
            bound.reported = true;
            Log::Error(fmt::format("{}: tracks/{}: no object \"{}\" in the loaded scenes", m_timeline->GetPath(), track,
                                   path));
        }
        return nullptr;
    }
    bound.target = found;
    bound.bindings.SetRoot(found);
    return found;
}

void TimelineDirector::ApplyAt(double time)
{
    const std::vector<TimelineTrack>& tracks = m_timeline->GetTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        if (track.type == TimelineTrackType::Signal) {
            continue;
        }
        GameObject* target = Target(i);
        if (target == nullptr) {
            continue;
        }
        if (track.type == TimelineTrackType::Activation) {
            // Both ends count: a clip from 1 to 3 is still active at exactly 3, so an object whose
            // clip ends with a holding timeline stays on.
            const bool active = std::any_of(track.clips.begin(), track.clips.end(), [time](const TimelineClip& clip) {
                return clip.start <= time && time <= clip.start + clip.duration;
            });
            if (target->IsActiveSelf() != active) {
                target->SetActive(active);
            }
            continue;
        }
        // The last clip begun plays, and holds its final pose until the next begins.
        const auto next = std::upper_bound(track.clips.begin(), track.clips.end(), time,
                                           [](double t, const TimelineClip& clip) { return t < clip.start; });
        // With clips starting at 1 and 4, time 3 takes the first and time 4 the second. Before 1
        // there is no clip, and the object is left alone.
        if (next == track.clips.begin()) {
            continue;
        }
        const TimelineClip& clip = *(next - 1);
        // For a clip with start 2, duration 3, clipIn 0.5 and speed 2, time 4 gives 0.5 + 2 * 2 =
        // 4.5. From time 5 on, the min keeps it at 0.5 + 3 * 2 = 6.5, which holds the last pose.
        const double local = clip.clipIn + std::min(time - clip.start, clip.duration) * clip.speed;
        ClipBindings& bindings = m_tracks[i].bindings;
        bindings.BeginPose();
        bindings.BeginLayer();
        bindings.Sample(clip.clip, clip.clip->GetPassTime(local), 1);
        bindings.EndLayer(1);
        bindings.Apply();
    }
}

// Calls the signals after `from` up to and including `to`, so that consecutive steps neither skip
// nor repeat one. When looping, `to` may lie beyond the duration.
void TimelineDirector::Signal(double from, double to, bool includeFrom)
{
    struct Call {
        Ref<GameObject> target;
        const TimelineSignal* signal;
        std::size_t track;
    };
    // The calls are gathered before any handler runs, as a handler may change what is being walked
    // here. They go by pass, then track, then time, so signals of different tracks within one step
    // are not in time order overall.
    std::vector<Call> calls;
    const std::vector<TimelineTrack>& tracks = m_timeline->GetTracks();
    const double duration = m_timeline->GetDuration();
    const bool looping = m_timeline->GetWrap() == TimelineWrap::Loop && duration > 0;
    // With a duration of 4, a step from 3.5 to 4.5 covers passes 0 and 1: a signal at 3.75 falls
    // in the first, and one at 0.25 counts as 4.25 in the second. The limit of 1000 further passes
    // bounds the work when the duration is tiny against the step.
    const double firstPass = looping ? std::floor(from / duration) : 0;
    const double lastPass = looping ? std::min(std::floor(to / duration), firstPass + 1000) : 0;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            for (const TimelineSignal& signal : tracks[i].signals) {
                const double at = pass * duration + signal.time;
                if ((at > from || (includeFrom && at == from)) && at <= to) {
                    calls.push_back({Target(i), &signal, i});
                }
            }
        }
    }
    // The local timeline keeps the signals that the calls point to alive, and `self` turns empty
    // once the director is gone, after which no member may be touched.
    const Ref<TimelineDirector> self = this;
    const std::shared_ptr<const Timeline> timeline = m_timeline; // a handler may change or destroy the director
    for (const Call& call : calls) {
        GameObject* target = call.target.Get();
        if (target == nullptr) {
            continue;
        }
        const bool handled = target->SendMessage(call.signal->handler, call.signal->argument);
        if (!self) {
            return;
        }
        if (!handled && m_unhandled.insert(call.signal).second) {
            Log::Error(fmt::format("{}: tracks/{}: no component of \"{}\" has the handler \"{}\"", timeline->GetPath(),
                                   call.track, target->GetPath(), call.signal->handler));
        }
    }
}

void TimelineDirector::Step(double seconds)
{
    if (!m_playing || m_timeline == nullptr) {
        return;
    }
    Prepare();
    const double duration = m_timeline->GetDuration();
    const bool looping = m_timeline->GetWrap() == TimelineWrap::Loop && duration > 0;
    const double from = m_time;
    // A looping `to` stays unwrapped so that Signal can tell the passes apart; otherwise it stops
    // at the duration. A loop of zero duration counts as holding, which keeps fmod from dividing
    // by zero.
    const double to = looping ? from + seconds : std::min(from + seconds, duration);
    const bool fromStart = m_fromStart;
    // Cleared before the signals are called, so that a handler that sets the time back to 0 has
    // its new flag kept.
    m_fromStart = false;
    m_time = looping ? std::fmod(to, duration) : to;
    if (!looping && m_time >= duration) {
        m_playing = false; // holds the end: nothing changes any more, and the time stays there
    }
    ApplyAt(looping ? m_time : to);
    Signal(from, to, fromStart);
}

} // namespace Engine
