#pragma once

#include "engine/animation/clip_bindings.h"
#include "engine/animation/controller.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// Where a layer of an animator is: its state, how far through it, and how long one pass of its clip is.
struct AnimatorStateInfo {
    std::string name; // empty when the layer has no state
    int nameHash = 0;
    /// Passes played: 0.5 halfway through the first, 1 at its end, 2.25 a quarter into the third of a looping clip.
    float normalisedTime = 0;
    /// Seconds of one pass of the clip; 0 for a state without one.
    float length = 0;
    float speed = 1;
    bool looping = false;

    bool IsName(std::string_view other) const { return name == other; }
};

/// Plays the states of a controller on this object and those below it: each layer starts in its entry state, follows
/// the controller's transitions by itself, and plays or cross-fades to a state when told. Runs in the frame's
/// animation step, after tasks and before late updates. Re-enabling starts every layer again from its entry state.
class Animator final : public Component {
public:
    static void Describe(Schema<Animator>& schema);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return m_controller; }

    bool HasState(std::string_view state, int layer = 0) const;
    bool HasState(int nameHash, int layer = 0) const;
    /// Jumps to the state, `normalisedTime` into it, from the next animation step. Gives false, logging why, when the
    /// layer has no such state.
    bool Play(std::string_view state, int layer = 0, float normalisedTime = 0);
    /// The same with the state known by its name's hash (StateNameHash).
    bool Play(int nameHash, int layer = 0, float normalisedTime = 0);
    /// Fades from the current state to this one over a fraction of the current state's length.
    bool CrossFade(std::string_view state, float normalisedDuration, int layer = 0, float normalisedTime = 0);
    bool CrossFade(int nameHash, float normalisedDuration, int layer = 0, float normalisedTime = 0);
    bool CrossFadeInFixedTime(std::string_view state, float seconds, int layer = 0, float normalisedTime = 0);
    /// Advances by `seconds` (times the speed) and applies the pose now.
    void Update(float seconds);

    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    float GetLayerWeight(int layer) const;
    /// The first layer always weighs 1.
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// The state being faded out, while a cross-fade lasts.
    AnimatorStateInfo GetFadingStateInfo(int layer = 0) const;
    /// How much of the pose is the current state's: rises from 0 to 1 over a cross-fade, 1 outside one.
    float GetCurrentStateWeight(int layer = 0) const;

    const std::vector<AnimatorParameter>& GetParameters() const;
    void SetFloat(std::string_view parameter, float value);
    void SetInteger(std::string_view parameter, int value);
    void SetBool(std::string_view parameter, bool value);
    void SetTrigger(std::string_view parameter);
    /// For buttons and keyframes that name a trigger or a state in data.
    void SetTriggerByName(std::string parameter);
    void PlayStateByName(std::string state);
    void ResetTrigger(std::string_view parameter);
    float GetFloat(std::string_view parameter) const;
    int GetInteger(std::string_view parameter) const;
    bool GetBool(std::string_view parameter) const;

    /// Raised with the layer and the state's name once for each time a state is entered: when it first plays to its
    /// end, or when it is left before that.
    Event<int, const std::string&>& StateFinished() { return m_stateFinished; }

    /// Advances every live animator by the frame's time; the animation step.
    static void StepAll();

private:
    struct Playback {
        int state = -1;
        double time = 0;        // seconds into the clip, counting every pass
        bool fromStart = false; // the next advance also meets events at `time`
        bool finished = false;
    };
    struct Layer {
        Playback current;
        Playback fading;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        bool pendingEntry = true;
        float weight = 1;
    };
    struct Notice {
        int layer = 0;
        std::string state;                         // a state that finished
        std::shared_ptr<const AnimationClip> clip; // or a clip whose event is met
        std::size_t event = 0;
    };

    void OnEnable() override;
    void OnDisable() override;

    const AnimatorLayer* LayerData(int layer) const;
    const AnimatorState* StateData(int layer, int state) const;
    float ClipLength(int layer, int state) const;
    int FindPlayable(std::string_view state, int layer) const;
    int FindPlayable(int nameHash, int layer) const;
    void FadeTo(int layer, int state, float normalisedDuration, float normalisedTime);
    AnimatorStateInfo Info(int layer, const Playback& playback) const;
    void ResetLayers();
    void EnterPending(int layer);
    void Enter(int layer, int state, float normalisedTime, float fadeSeconds);
    void Leave(int layer, Playback& playback);
    void AdvanceLayer(int layer, float seconds);
    void AdvanceFading(int layer, float seconds);
    double AdvanceCurrent(int layer, float seconds, bool mayLeave, int& transition);
    void Advance(int layer, Playback& playback, double to);
    int FindTransition(int layer, bool withExitTime, double from, double to, double& at) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Take(int layer, int transition);
    void Pose();
    /// Writes the current state of `layer` at its present time, as it hands over without a cross-fade.
    void PoseLeaving(int layer);
    void Notify();
    void Step(float seconds);
    int Parameter(std::string_view name) const;

    std::shared_ptr<const AnimatorController> m_controller;
    float m_speed = 1;
    bool m_unscaledTime = false;
    std::vector<Layer> m_layers;
    std::vector<float> m_parameters;
    ClipBindings m_bindings;
    std::vector<Notice> m_notices;
    std::set<std::pair<const AnimationClip*, std::size_t>> m_unhandled;
    Event<int, const std::string&> m_stateFinished;
};

} // namespace Engine
