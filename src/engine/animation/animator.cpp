/*
 * Plays the states of an AnimatorController on a game object, layer by layer, and reports clip
 * events and finished states. StepAll drives the enabled animators. Step moves the layers on
 * through their transitions, poses the object from them, and only then raises the notices gathered
 * on the way. Play and the CrossFade calls change a layer's state at once, but the pose follows at
 * the next step. m_layers and m_parameters run parallel to the controller's own lists, so OnEnable
 * or SetController must have filled them before anything can play.
 */
#include "engine/animation/animator.h"

#include "engine/animation/live_list.h"
#include "engine/base/log.h"
#include "engine/scene/field_readers.h"
#include "engine/time/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

LiveList<Animator>& Live()
{
    // Never destroyed: objects that outlive it at exit still leave it as they go.
    static auto* live = new LiveList<Animator>();
    return *live;
}

} // namespace

void Animator::Describe(Schema<Animator>& schema)
{
    schema.Field("m_controller", &Animator::m_controller)
        .Field("m_speed", &Animator::m_speed)
        .Field("m_unscaledTime", &Animator::m_unscaledTime)
        .Handler("SetTrigger", &Animator::SetTriggerByName)
        .Handler("PlayState", &Animator::PlayStateByName);
}

void Animator::SetTriggerByName(std::string parameter)
{
    SetTrigger(parameter);
}

// The result of Play is dropped here, so a wrong state name shows only in the log.
void Animator::PlayStateByName(std::string state)
{
    Play(state);
}

void Animator::StepAll()
{
    Live().ForEach([](Animator& animator) {
        // An animator on unscaled time keeps its pace when the game's time is slowed or stopped.
        animator.Step(animator.m_unscaledTime ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
    });
}

void Animator::OnEnable()
{
    Live().Add(this);
    // A controller that came from data has not been through SetController, so its parameters have
    // no values yet and the counts differ. On a later enable the counts agree and the parameters
    // keep their values, while the layers start again from their entry states.
    if (m_controller != nullptr && m_parameters.size() != m_controller->GetParameters().size()) {
        SetController(m_controller); // set from data, before this first enable
    }
    ResetLayers();
}

void Animator::OnDisable()
{
    Live().Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    m_parameters.clear();
    if (m_controller != nullptr) {
        for (const AnimatorParameter& parameter : m_controller->GetParameters()) {
            m_parameters.push_back(parameter.defaultValue);
        }
    }
    ResetLayers();
}

// Puts each layer back to a pending entry state and the weight from the data, so a weight given to
// SetLayerWeight is lost here. Notices not yet raised are dropped with the playback they belong
// to.
void Animator::ResetLayers()
{
    m_layers.clear();
    m_notices.clear();
    if (m_controller == nullptr) {
        return;
    }
    for (const AnimatorLayer& data : m_controller->GetLayers()) {
        Layer layer;
        layer.weight = data.weight;
        m_layers.push_back(layer);
    }
}

// Looking things up.

const AnimatorLayer* Animator::LayerData(int layer) const
{
    // The bound is m_layers, not the controller's list: until ResetLayers has run there are no
    // layers and each lookup gives null. A layer that passes this check may therefore index both
    // lists.
    if (m_controller == nullptr || layer < 0 || layer >= static_cast<int>(m_layers.size())) {
        return nullptr;
    }
    return &m_controller->GetLayers()[static_cast<std::size_t>(layer)];
}

const AnimatorState* Animator::StateData(int layer, int state) const
{
    const AnimatorLayer* data = LayerData(layer);
    if (data == nullptr || state < 0 || state >= static_cast<int>(data->states.size())) {
        return nullptr;
    }
    return &data->states[static_cast<std::size_t>(state)];
}

float Animator::ClipLength(int layer, int state) const
{
    const AnimatorState* data = StateData(layer, state);
    return data != nullptr && data->clip != nullptr ? data->clip->GetLength() : 0.0f;
}

bool Animator::HasState(std::string_view state, int layer) const
{
    const AnimatorLayer* data = LayerData(layer);
    return data != nullptr && data->FindState(state) >= 0;
}

bool Animator::HasState(int nameHash, int layer) const
{
    const AnimatorLayer* data = LayerData(layer);
    return data != nullptr && data->FindState(nameHash) >= 0;
}

// Unlike HasState, this logs the miss, since here the caller means to play the state. A layer out
// of range ends the same way, as -1, so callers need only test the sign.
int Animator::FindPlayable(std::string_view state, int layer) const
{
    const AnimatorLayer* data = LayerData(layer);
    const int found = data != nullptr ? data->FindState(state) : -1;
    if (found < 0) {
        Log::Error(fmt::format("{}: the animator of \"{}\" has no state \"{}\" on layer {}",
                               m_controller != nullptr ? m_controller->GetPath() : "(no controller)",
                               GetGameObject().GetPath(), state, layer));
    }
    return found;
}

int Animator::FindPlayable(int nameHash, int layer) const
{
    const AnimatorLayer* data = LayerData(layer);
    const int found = data != nullptr ? data->FindState(nameHash) : -1;
    if (found < 0) {
        Log::Error(fmt::format("{}: the animator of \"{}\" has no state of hash {} on layer {}",
                               m_controller != nullptr ? m_controller->GetPath() : "(no controller)",
                               GetGameObject().GetPath(), nameHash, layer));
    }
    return found;
}

// Telling it what to play.

bool Animator::Play(std::string_view state, int layer, float normalisedTime)
{
    const int found = FindPlayable(state, layer);
    if (found >= 0) {
        Enter(layer, found, normalisedTime, 0);
    }
    return found >= 0;
}

bool Animator::Play(int nameHash, int layer, float normalisedTime)
{
    const int found = FindPlayable(nameHash, layer);
    if (found >= 0) {
        Enter(layer, found, normalisedTime, 0);
    }
    return found >= 0;
}

bool Animator::CrossFade(std::string_view state, float normalisedDuration, int layer, float normalisedTime)
{
    const int found = FindPlayable(state, layer);
    if (found >= 0) {
        FadeTo(layer, found, normalisedDuration, normalisedTime);
    }
    return found >= 0;
}

bool Animator::CrossFade(int nameHash, float normalisedDuration, int layer, float normalisedTime)
{
    const int found = FindPlayable(nameHash, layer);
    if (found >= 0) {
        FadeTo(layer, found, normalisedDuration, normalisedTime);
    }
    return found >= 0;
}

// The duration is a share of the state being left, not of the one being entered: 0.25 out of a
// 2-second state fades for 0.5 seconds. Before the entry state has begun, or from a state without
// a clip, the length is 0 and the change is a cut.
void Animator::FadeTo(int layer, int state, float normalisedDuration, float normalisedTime)
{
    const Layer& at = m_layers[static_cast<std::size_t>(layer)];
    const float length = at.pendingEntry ? 0.0f : ClipLength(layer, at.current.state);
    Enter(layer, state, normalisedTime, normalisedDuration * length);
}

bool Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalisedTime)
{
    const int found = FindPlayable(state, layer);
    if (found >= 0) {
        Enter(layer, found, normalisedTime, seconds);
    }
    return found >= 0;
}

// Steps this animator right away, apart from StepAll. Update(0) still enters a pending state,
// takes transitions that are due, poses the object and raises notices, with no time passing.
void Animator::Update(float seconds)
{
    Step(seconds);
}

float Animator::GetLayerWeight(int layer) const
{
    // The base layer counts in full whatever weight is stored for it; Pose applies the same rule.
    return LayerData(layer) != nullptr ? (layer == 0 ? 1.0f : m_layers[static_cast<std::size_t>(layer)].weight) : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (LayerData(layer) != nullptr) {
        m_layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

// Where it is.

AnimatorStateInfo Animator::Info(int layer, const Playback& playback) const
{
    const AnimatorState* state = StateData(layer, playback.state);
    if (state == nullptr) {
        return {};
    }
    AnimatorStateInfo info;
    info.name = state->name;
    info.nameHash = state->nameHash;
    info.length = ClipLength(layer, playback.state);
    // A state without a clip is over as soon as it begins.
    info.normalisedTime = info.length > 0 ? static_cast<float>(playback.time / info.length) : 1.0f;
    info.speed = state->speed;
    info.looping = state->clip != nullptr && state->clip->IsLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const
{
    const AnimatorLayer* data = LayerData(layer);
    if (data == nullptr) {
        return {};
    }
    const Layer& at = m_layers[static_cast<std::size_t>(layer)];
    // The entry state is entered only by the first step. Until then it is reported as the current
    // one, so a caller asking straight after enabling does not get an empty answer.
    if (at.pendingEntry) {
        Playback entry;
        entry.state = data->entry;
        return Info(layer, entry);
    }
    return Info(layer, at.current);
}

bool Animator::IsInTransition(int layer) const
{
    return LayerData(layer) != nullptr && m_layers[static_cast<std::size_t>(layer)].fading.state >= 0;
}

AnimatorStateInfo Animator::GetFadingStateInfo(int layer) const
{
    return IsInTransition(layer) ? Info(layer, m_layers[static_cast<std::size_t>(layer)].fading) : AnimatorStateInfo{};
}

float Animator::GetCurrentStateWeight(int layer) const
{
    if (!IsInTransition(layer)) {
        return 1;
    }
    const Layer& at = m_layers[static_cast<std::size_t>(layer)];
    // The share grows in a straight line: 0.1 seconds into a 0.4-second fade the current state has
    // 0.25 and the fading one the other 0.75.
    return at.fadeDuration > 0 ? std::clamp(at.fadeElapsed / at.fadeDuration, 0.0f, 1.0f) : 1.0f;
}

// Parameters.

const std::vector<AnimatorParameter>& Animator::GetParameters() const
{
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<AnimatorParameter> NONE;
    return m_controller != nullptr ? m_controller->GetParameters() : NONE;
}

int Animator::Parameter(std::string_view name) const
{
    const int found = m_controller != nullptr ? m_controller->FindParameter(name) : -1;
    // The second test matters before the first enable, when a controller from data already knows
    // the name but no value is stored. Such a call is logged, and the setter that made it changes
    // nothing.
    if (found < 0 || found >= static_cast<int>(m_parameters.size())) {
        Log::Error(fmt::format("{}: the animator of \"{}\" has no parameter \"{}\"",
                               m_controller != nullptr ? m_controller->GetPath() : "(no controller)",
                               GetGameObject().GetPath(), name));
        return -1;
    }
    return found;
}

// All parameter types share one list of floats, and the declared type is not checked here.
// Booleans and triggers are 0 or 1, and GetInteger cuts off any fraction, so 2.9 reads as 2.
void Animator::SetFloat(std::string_view parameter, float value)
{
    if (const int at = Parameter(parameter); at >= 0) {
        m_parameters[static_cast<std::size_t>(at)] = value;
    }
}

void Animator::SetInteger(std::string_view parameter, int value)
{
    SetFloat(parameter, static_cast<float>(value));
}

void Animator::SetBool(std::string_view parameter, bool value)
{
    SetFloat(parameter, value ? 1.0f : 0.0f);
}

// A trigger stays set until Take uses a transition with a condition on it, or ResetTrigger clears
// it. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view parameter)
{
    SetFloat(parameter, 1);
}

void Animator::ResetTrigger(std::string_view parameter)
{
    SetFloat(parameter, 0);
}

float Animator::GetFloat(std::string_view parameter) const
{
    const int at = Parameter(parameter);
    return at >= 0 ? m_parameters[static_cast<std::size_t>(at)] : 0.0f;
}

int Animator::GetInteger(std::string_view parameter) const
{
    return static_cast<int>(GetFloat(parameter));
}

bool Animator::GetBool(std::string_view parameter) const
{
    return GetFloat(parameter) != 0;
}

// Playing.

void Animator::EnterPending(int layer)
{
    // Enter clears the flag, so a Play made before the first step replaces the entry state, which
    // then never runs.
    if (m_layers[static_cast<std::size_t>(layer)].pendingEntry) {
        Enter(layer, LayerData(layer)->entry, 0, 0);
    }
}

// Reports a state as finished when it is left before its end. The finished flag keeps this to one
// notice for each entry, whether the state ended by itself, was left, or goes on playing as the
// fading side.
void Animator::Leave(int layer, Playback& playback)
{
    if (const AnimatorState* state = StateData(layer, playback.state); state != nullptr && !playback.finished) {
        playback.finished = true;
        m_notices.push_back({layer, state->name, nullptr, 0});
    }
}

void Animator::Enter(int layer, int state, float normalisedTime, float fadeSeconds)
{
    Layer& at = m_layers[static_cast<std::size_t>(layer)];
    at.pendingEntry = false;
    // Must come before the copy into fading, so that the copy is already marked finished and
    // Advance does not report it a second time.
    Leave(layer, at.current);
    // A fade needs a state to fade from; without one, or with no duration, the new state takes
    // over at once. A fade still under way is dropped, as a layer holds only one fading state.
    if (fadeSeconds > 0 && at.current.state >= 0) {
        at.fading = at.current;
        at.fadeElapsed = 0;
        at.fadeDuration = fadeSeconds;
    } else {
        at.fading = {};
    }
    // The start is given as a share of the new clip: 0.5 of a 3-second clip begins at 1.5 seconds.
    // Only a start at exactly 0 sets fromStart.
    at.current = {state, static_cast<double>(normalisedTime) * ClipLength(layer, state), normalisedTime == 0, false};
}

// All conditions must hold, and a transition without any always does. Equals and NotEqual compare
// floats exactly, which suits whole numbers best.
bool Animator::Holds(const AnimatorTransition& transition) const
{
    for (const TransitionCondition& condition : transition.conditions) {
        const float value = m_parameters[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
        case ConditionMode::If:
            holds = value != 0;
            break;
        case ConditionMode::IfNot:
            holds = value == 0;
            break;
        case ConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case ConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case ConditionMode::Equals:
            holds = value == condition.threshold;
            break;
        case ConditionMode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Finds the transition to take from the layer's current state. Without exit time the first in the
// controller's order wins, and from, to and at play no part. With exit time the earliest crossing
// between from and to wins, a tie going to the one listed first, and at receives that moment in
// the state's own time.
int Animator::FindTransition(int layer, bool withExitTime, double from, double to, double& at) const
{
    const AnimatorLayer& data = *LayerData(layer);
    const int current = m_layers[static_cast<std::size_t>(layer)].current.state;
    const double length = ClipLength(layer, current);
    const AnimatorState* state = StateData(layer, current);
    const bool looping = state != nullptr && state->clip != nullptr && state->clip->IsLooping();
    int found = -1;
    for (std::size_t i = 0; i < data.transitions.size(); ++i) {
        const AnimatorTransition& transition = data.transitions[i];
        // A negative from means any state, but such a transition never leads back into the state
        // already playing; only one that names the state as its source can restart it.
        const bool applies = transition.from == current || (transition.from < 0 && transition.to != current);
        if (!applies || transition.hasExitTime != withExitTime || !Holds(transition)) {
            continue;
        }
        if (!withExitTime) {
            return static_cast<int>(i);
        }
        // Taken once the state's time has reached the exit time, at the moment it did. In a looping state an exit time
        // under 1 comes round again each pass.
        double exit = static_cast<double>(transition.exitTime) * length;
        if (looping && transition.exitTime < 1 && length > 0) {
            // Moves the exit on to the first pass that has not gone by. With length 2 and exit
            // time 0.75 the exit is at 1.5; from 3.6 the ceiling of 1.05 is 2, so it becomes 5.5.
            // The max with 0 keeps it from landing before the first pass.
            exit += std::max(0.0, std::ceil((from - exit) / length)) * length;
        }
        // An exit already behind counts as reached now, so a transition whose conditions come true
        // late is taken at once instead of being missed.
        const double crossing = std::max(exit, from);
        if (crossing <= to && (found < 0 || crossing < at)) {
            found = static_cast<int>(i);
            at = crossing;
        }
    }
    return found;
}

void Animator::Take(int layer, int transition)
{
    const AnimatorTransition& taken = LayerData(layer)->transitions[static_cast<std::size_t>(transition)];
    // Only the triggers this transition asked for are used up; others stay set for a later one.
    // They must be cleared before the next search, or the same trigger could fire again in this
    // step.
    for (const TransitionCondition& condition : taken.conditions) {
        if (GetParameters()[static_cast<std::size_t>(condition.parameter)].type == ParameterType::Trigger) {
            m_parameters[static_cast<std::size_t>(condition.parameter)] = 0;
        }
    }
    Enter(layer, taken.to, taken.offset, taken.duration);
}

void Animator::Advance(int layer, Playback& playback, double to)
{
    const AnimatorState* state = StateData(layer, playback.state);
    if (state == nullptr) {
        return;
    }
    if (const std::shared_ptr<const AnimationClip>& clip = state->clip; clip != nullptr) {
        // Events are only noted here, because a handler could change the layers while they are
        // being advanced.
        clip->ForEachEvent(playback.time, to, playback.fromStart,
                           [this, layer, &clip](const ClipEvent&, std::size_t i) {
                               m_notices.push_back({layer, {}, clip, i});
                           });
    }
    playback.fromStart = false;
    playback.time = to;
    const float length = ClipLength(layer, playback.state);
    // A looping state also counts as finished, at the end of its first pass, and plays on. A state
    // with no length finishes on its first advance.
    if (!playback.finished && (length <= 0 || playback.time >= length)) {
        playback.finished = true;
        m_notices.push_back({layer, state->name, nullptr, 0});
    }
}

void Animator::AdvanceFading(int layer, float seconds)
{
    Layer& at = m_layers[static_cast<std::size_t>(layer)];
    if (at.fading.state < 0) {
        return;
    }
    Advance(layer, at.fading, at.fading.time + static_cast<double>(seconds) * StateData(layer, at.fading.state)->speed);
    // The fade runs on the animator's scaled seconds; the state's own speed changes only how fast
    // its clip moves.
    at.fadeElapsed += seconds;
    if (at.fadeElapsed >= at.fadeDuration) {
        at.fading = {};
    }
}

// Moves the current state on, stopping at an exit-time transition if one may be taken, and returns
// how many seconds that used. At speed 2, from 1.0 with 0.5 seconds the target is 2.0; an exit at
// 1.5 uses 0.25 and leaves 0.25 for the next state.
double Animator::AdvanceCurrent(int layer, float seconds, bool mayLeave, int& transition)
{
    Playback& current = m_layers[static_cast<std::size_t>(layer)].current;
    transition = -1;
    const AnimatorState* state = StateData(layer, current.state);
    if (state == nullptr) {
        return seconds;
    }
    const double from = current.time;
    const double to = from + static_cast<double>(seconds) * state->speed;
    double at = to;
    if (mayLeave) {
        transition = FindTransition(layer, true, from, to, at);
    }
    // Stopping at the crossing keeps events that lie beyond the exit from being noted.
    Advance(layer, current, transition >= 0 ? at : to);
    if (transition < 0) {
        return seconds;
    }
    return state->speed > 0 ? (at - from) / state->speed : 0.0;
}

void Animator::AdvanceLayer(int layer, float seconds)
{
    EnterPending(layer);
    const Layer& at = m_layers[static_cast<std::size_t>(layer)];
    double remaining = seconds;
    // Each round plays until the next transition; the bound stops states that would hand over to each other forever.
    for (int round = 0; round < 8; ++round) {
        bool free = at.fading.state < 0; // a cross-fade runs to its end before another transition
        if (free) {
            double unused = 0;
            if (const int taken = FindTransition(layer, false, 0, 0, unused); taken >= 0) {
                Take(layer, taken);
                // After a cut the new state may itself have a transition ready, so the search
                // starts again without using time. After a fade has begun, the new state plays out
                // the remaining time below and may not leave.
                free = at.fading.state < 0;
                if (free) {
                    continue;
                }
            }
        }
        AdvanceFading(layer, static_cast<float>(remaining));
        int transition = -1;
        const double used = AdvanceCurrent(layer, static_cast<float>(remaining), free, transition);
        if (transition < 0) {
            break;
        }
        if (LayerData(layer)->transitions[static_cast<std::size_t>(transition)].duration <= 0) {
            // Has to run before Take, which replaces the current state. With a fade it is not
            // needed, as the state left behind still has a share in Pose.
            PoseLeaving(layer);
        }
        Take(layer, transition);
        remaining = std::max(0.0, remaining - used);
    }
}

void Animator::PoseLeaving(int layer)
{
    // A long frame may cross a whole state: what it alone animates is left at its exit pose, not where the last frame
    // happened to sample it (a pop-up's fade-in would otherwise stop half-way).
    const Layer& at = m_layers[static_cast<std::size_t>(layer)];
    const AnimatorState* state = StateData(layer, at.current.state);
    if (state == nullptr || !state->clip) {
        return;
    }
    if (m_bindings.GetRoot() == nullptr) {
        m_bindings.SetRoot(&GetGameObject());
    }
    m_bindings.BeginPose();
    m_bindings.BeginLayer();
    m_bindings.Sample(state->clip, state->clip->GetPassTime(at.current.time), 1);
    m_bindings.EndLayer(layer == 0 ? 1.0f : at.weight);
    m_bindings.Apply();
}

void Animator::Pose()
{
    if (m_bindings.GetRoot() == nullptr) {
        m_bindings.SetRoot(&GetGameObject());
    }
    m_bindings.BeginPose();
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        const Layer& layer = m_layers[i];
        const int index = static_cast<int>(i);
        const float weight = GetCurrentStateWeight(index);
        m_bindings.BeginLayer();
        for (const auto& [playback, share] :
             {std::pair{&layer.fading, 1 - weight}, std::pair{&layer.current, weight}}) {
            if (const AnimatorState* state = StateData(index, playback->state); state != nullptr && state->clip) {
                m_bindings.Sample(state->clip, state->clip->GetPassTime(playback->time), share);
            }
        }
        m_bindings.EndLayer(i == 0 ? 1.0f : layer.weight);
    }
    m_bindings.Apply();
}

void Animator::Notify()
{
    // The list is taken out first because a handler may call Play or CrossFade, which add notices
    // while this loop runs. Those wait for the next step.
    const std::vector<Notice> notices = std::move(m_notices);
    m_notices.clear();
    // The handlers may destroy this animator, so self is tested before members are touched again,
    // both at the top of the loop and after SendMessage.
    const Ref<Animator> self = this;
    for (const Notice& notice : notices) {
        if (!self) {
            return; // a handler destroyed it
        }
        if (notice.clip == nullptr) {
            m_stateFinished.Raise(notice.layer, notice.state);
            continue;
        }
        const ClipEvent& event = notice.clip->GetEvents()[notice.event];
        const bool handled = GetGameObject().SendMessage(event.handler, event.argument);
        if (!self) {
            return;
        }
        // Inserting the clip and event succeeds only the first time, so a looping clip logs a
        // missing handler once and not on each pass.
        if (!handled && m_unhandled.emplace(notice.clip.get(), notice.event).second) {
            Log::Error(fmt::format("{}: events/{}: no component of \"{}\" has the handler \"{}\"",
                                   notice.clip->GetPath(), notice.event, GetGameObject().GetPath(), event.handler));
        }
    }
}

void Animator::Step(float seconds)
{
    if (m_controller == nullptr || m_layers.empty()) {
        return;
    }
    const float scaled = std::max(0.0f, seconds * m_speed); // play never runs backwards
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        AdvanceLayer(static_cast<int>(i), scaled);
    }
    // Posing before Notify lets handlers see the object as this step leaves it.
    Pose();
    Notify();
}

} // namespace Engine
