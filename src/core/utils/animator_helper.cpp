/*
 * Plays animation states by name and polls the animator each frame to learn when a play has ended.
 * Play checks the request, stores a fresh record for the layer with the state as pending, lists
 * the layer as active and starts the animator. Update turns the pending state into the active one
 * once the animator reports its hash, and on a later call ends the play, unlists the layer and
 * runs the callback. Records outlast their plays, which lets OnEnable restart them. SetStates has
 * to come before Play, which starts nothing for a name outside the list.
 */
#include "core/utils/animator_helper.h"

#include "core/logging/debugger.h"

#include <algorithm>
#include <limits>

namespace ZRCore::Utils {

int AnimatorNameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char unit : name) {
        // The cast keeps bytes above 127 from being sign-extended into the high bits of the hash;
        // the unsigned product wraps at 32 bits by design.
        hash = (hash ^ static_cast<unsigned char>(unit)) * 16777619u;
    }
    return static_cast<int>(hash);
}

int AnimatorHelper::AnimationHelperState::GetAnimNameHash()
{
    // -1 marks a hash that has not been worked out yet.
    if (animationNameHash == -1) {
        animationNameHash = AnimatorNameHash(animationName);
    }
    return animationNameHash;
}

// Takes the state by value because Update passes the contents of nextAnimationState, which the
// reset below destroys.
void AnimatorHelper::LayerData::SetupNewActiveState(AnimationHelperState state)
{
    activeAnimationState = std::move(state);
    nextAnimationState.reset();
    currentlClipTime = startTime;
    animationFinished = false;
    animationStarted = true;
}

AnimatorHelper::AnimatorHelper(IAnimator* animator, std::string objectName, std::function<bool()> isActive)
    : m_animator(animator), m_objectName(std::move(objectName)), m_isActive(std::move(isActive))
{
}

void AnimatorHelper::Fail(const std::string& animationName, std::string_view reason) const
{
    Debugging::Debugger::Error("Trying to play animation: " + animationName + ", but " + std::string(reason));
}

void AnimatorHelper::Play(const std::string& animationName, Action onFinished, float startTime,
                          bool checkIsPlayingFirst, float crossFade, int layer)
{
    if (!m_animator || !m_animator->IsEnabled()) {
        return Fail(animationName, "animator is disabled");
    }
    // Without this check a play of the current state starts it afresh; with it the play is refused
    // and onFinished is dropped.
    if (checkIsPlayingFirst && m_animator->GetCurrentState(layer).nameHash == AnimatorNameHash(animationName)) {
        return Fail(animationName, "it is alreay playing");
    }
    if (m_isActive && !m_isActive()) {
        return Fail(animationName, "game object is not activeSelf or InHierachy");
    }
    const auto listed = std::find_if(m_animStates.begin(), m_animStates.end(), [&](const AnimationHelperState& state) {
        return state.animationName == animationName;
    });
    // An unlisted name ends the call without a message, and onFinished never runs.
    if (listed == m_animStates.end()) {
        return;
    }
    const int hash = listed->GetAnimNameHash();
    if (!m_animator->HasState(layer, hash)) {
        Debugging::Debugger::Error("Animation " + animationName + " on " + m_objectName +
                                   " does not exist as a state on its animator");
        return;
    }
    // The fresh record has no active state, so GetCurrentStateName returns "" until Update sees
    // the animator enter the new one.
    LayerData data;
    data.nextAnimationState = *listed;
    data.animationCompleteCallback = std::move(onFinished);
    data.startTime = startTime;
    m_animatorLayerDatas[layer] = std::move(data); // a pending callback of an earlier play never runs
    // A layer is listed once at most, so a play that replaces another keeps the layer's place in
    // the order.
    if (std::find(m_activeKeys.begin(), m_activeKeys.end(), layer) == m_activeKeys.end()) {
        m_activeKeys.push_back(layer);
    }
    if (crossFade > 0) {
        m_animator->CrossFade(hash, crossFade, layer, startTime);
    } else {
        m_animator->Play(hash, layer, startTime);
    }
}

void AnimatorHelper::Update()
{
    if (!m_animator) {
        return;
    }
    // Callbacks may start plays, which changes the list; walk the layers as they were when the frame began.
    const std::vector<int> layers = m_activeKeys;
    for (const int layer : layers) {
        const auto found = m_animatorLayerDatas.find(layer);
        if (found == m_animatorLayerDatas.end() ||
            std::find(m_activeKeys.begin(), m_activeKeys.end(), layer) == m_activeKeys.end()) {
            continue;
        }
        LayerData& data = found->second;
        const IAnimator::StateInfo current = m_animator->GetCurrentState(layer);
        data.currentlClipTime = current.normalizedTime;
        // While the new state is pending, the animator may still report the old one, for example
        // during a cross-fade. Its time must not count: an old state at 1.3 would otherwise
        // complete the new play at once.
        if (data.nextAnimationState) {
            if (current.nameHash == data.nextAnimationState->GetAnimNameHash()) {
                data.SetupNewActiveState(*data.nextAnimationState);
            }
            continue;
        }
        if (data.animationFinished) {
            continue;
        }
        const int activeHash = data.activeAnimationState ? data.activeAnimationState->GetAnimNameHash() : -1;
        // A play ends when its clip has practically no length, when one whole pass is done, or
        // when the animator has moved to another state. At 0.98 it goes on, at 1.02 it is
        // finished, so a looping state completes after its first pass.
        const bool finished = (current.hasClip && current.clipLength <= std::numeric_limits<float>::denorm_min()) ||
                              current.normalizedTime >= 1.0f || current.nameHash != activeHash;
        if (!finished) {
            continue;
        }
        data.animationFinished = true;
        // The layer is unlisted and the callback moved out before it runs, because it may call
        // Play on this same layer. That call replaces the record, which would destroy a callback
        // still stored there, and a later erase would unlist the new play.
        std::erase(m_activeKeys, layer);
        const Action callback = std::exchange(data.animationCompleteCallback, nullptr);
        if (callback) {
            callback();
        }
    }
}

void AnimatorHelper::OnEnable()
{
    if (!m_animator) {
        return;
    }
    // With m_turnOnAnimatorOnEnable false, this switches the animator off instead of leaving it as
    // it was.
    m_animator->SetEnabled(m_turnOnAnimatorOnEnable);
    if (!m_continueAnimationOnEnable) {
        return;
    }
    // Walks the records of finished plays too. Each state restarts without a cross-fade at the
    // time stored in its record, and a layer whose play had finished is not listed again, so its
    // callback does not run twice.
    for (auto& [layer, data] : m_animatorLayerDatas) {
        std::optional<AnimationHelperState>& state =
            data.activeAnimationState ? data.activeAnimationState : data.nextAnimationState;
        if (state) {
            m_animator->Play(state->GetAnimNameHash(), layer, data.currentlClipTime);
        }
    }
}

void AnimatorHelper::OnDisable()
{
    if (m_animator) {
        m_animator->SetEnabled(false);
    }
}

void AnimatorHelper::SetStates(const std::vector<std::string>& names)
{
    m_animStates.clear();
    for (const std::string& name : names) {
        AnimationHelperState state{name};
        state.GetAnimNameHash();
        m_animStates.push_back(std::move(state));
    }
}

void AnimatorHelper::ChangeAnimaState(std::size_t index, std::string name)
{
    if (index < m_animStates.size()) {
        // The new entry starts with hash -1, so the old name's hash is not reused; an index past
        // the end changes nothing.
        m_animStates[index] = {std::move(name)};
    }
}

bool AnimatorHelper::HasAnimationStateWithName(std::string_view name) const
{
    return std::any_of(m_animStates.begin(), m_animStates.end(),
                       [&](const AnimationHelperState& state) { return state.animationName == name; });
}

std::vector<std::string> AnimatorHelper::GetAnimatorParameters() const
{
    return m_animator ? m_animator->GetParameters() : std::vector<std::string>();
}

// The name stays available after the play has finished, until the next Play on the layer.
std::string AnimatorHelper::GetCurrentStateName(int layer) const
{
    const auto found = m_animatorLayerDatas.find(layer);
    if (found == m_animatorLayerDatas.end() || !found->second.activeAnimationState) {
        return "";
    }
    return found->second.activeAnimationState->animationName;
}

float AnimatorHelper::GetCurrentStateNormalisedTime(int layer) const
{
    // Read live from the animator, not from the layer's record, so it can pass 1.
    return m_animator ? m_animator->GetCurrentState(layer).normalizedTime : 0;
}

void AnimatorHelper::SetAnimatorSpeed(float speed)
{
    if (m_animator) {
        m_animator->SetSpeed(speed);
    }
}

// Layer records and pending callbacks stay; Play is refused until the animator is enabled again.
void AnimatorHelper::StopAnimator()
{
    if (m_animator) {
        m_animator->SetEnabled(false);
    }
}

void AnimatorHelper::SetBool(std::string_view name, bool value)
{
    if (m_animator) {
        m_animator->SetBool(name, value);
    }
}

void AnimatorHelper::SetInt(std::string_view name, int value)
{
    if (m_animator) {
        m_animator->SetInteger(name, value);
    }
}

void AnimatorHelper::SetFloat(std::string_view name, float value)
{
    if (m_animator) {
        m_animator->SetFloat(name, value);
    }
}

void AnimatorHelper::SetTrigger(std::string_view name)
{
    if (m_animator) {
        m_animator->SetTrigger(name);
    }
}

} // namespace ZRCore::Utils
