/*
 * Starts animator states by name and follows them from the late update, where the state the
 * animator reports is compared with the one asked for. PlayAnimation starts a state and records it
 * as incoming; OnLateUpdate makes it active once the animator reports it, and from the next frame
 * on watches for its end and runs the callback. The same late step moves the object when the state
 * has a position flag. The clip time noted there lets OnEnable resume the active state where it
 * stood.
 */
#include "services/ui/ui_animator.h"

#include "core/logging/debugger.h"
#include "engine/animation/animator.h"
#include "engine/scene/field_readers.h"

#include <algorithm>

namespace ZRCore::UI {

using Debugging::Debugger;

void UIAnimator::Describe(Engine::Schema<UIAnimator>& schema)
{
    schema.Field("m_animStates", &UIAnimator::m_stateNames)
        .Field("m_relativeStates", &UIAnimator::m_relativeStates)
        .Field("m_animator", &UIAnimator::m_animator)
        .Field("m_useFirstFrameHack", &UIAnimator::m_useFirstFrameHack)
        .Field("m_continueAnimationOnEnable", &UIAnimator::m_continueAnimationOnEnable)
        .Field("m_turnOnAnimatorOnEnable", &UIAnimator::m_turnOnAnimatorOnEnable);
}

void UIAnimator::OnCreate()
{
    for (const std::string& name : m_stateNames) {
        AddState(name);
    }
    // The flag goes on states already listed, so the names above must be added first; a relative
    // name missing from that list has no effect.
    for (const std::string& name : m_relativeStates) {
        for (UIAnimState& state : m_animStates) {
            if (state.animationName == name) {
                state.isPositionRelative = true;
            }
        }
    }
    if (!m_animator) {
        m_animator = GetComponent<Engine::Animator>();
    }
}

void UIAnimator::OnEnable()
{
    if (!m_animator) {
        return;
    }
    m_animator->SetEnabled(m_turnOnAnimatorOnEnable);
    // The time is the last one OnLateUpdate saw: a state left at 0.4 of its length starts again at
    // 0.4.
    if (m_activeUIAnimState && m_continueAnimationOnEnable) {
        m_animator->Play(m_activeUIAnimState->animationName, m_layer, m_currentClipTime);
    }
}

void UIAnimator::OnDisable()
{
    if (m_animator) {
        m_animator->SetEnabled(false);
    }
}

// The pointer leads into m_animStates and holds only until that list grows, which is why the
// active and incoming states are kept as copies.
const UIAnimator::UIAnimState* UIAnimator::Find(const std::string& name) const
{
    const auto found = std::find_if(m_animStates.begin(), m_animStates.end(),
                                    [&](const UIAnimState& state) { return state.animationName == name; });
    return found != m_animStates.end() ? &*found : nullptr;
}

bool UIAnimator::HasAnimationStateWithName(const std::string& name) const
{
    return Find(name) != nullptr;
}

std::string UIAnimator::GetCurrentAnim() const
{
    return m_activeUIAnimState ? m_activeUIAnimState->animationName : "";
}

void UIAnimator::AddState(const std::string& name)
{
    if (!HasAnimationStateWithName(name)) {
        m_animStates.push_back({name});
    }
}

void UIAnimator::ChangeAnimaState(int index, const std::string& name)
{
    // An index outside the list is ignored. Only the name changes; the entry keeps its position
    // flags.
    if (index >= 0 && index < static_cast<int>(m_animStates.size())) {
        m_animStates[static_cast<std::size_t>(index)].animationName = name;
    }
}

void UIAnimator::SetAnimator(Engine::Animator* animator)
{
    m_animator = animator;
}

Engine::Animator* UIAnimator::GetAnimator() const
{
    return m_animator.Get();
}

void UIAnimator::SetAnimatorSpeed(float speed)
{
    if (m_animator) {
        m_animator->SetSpeed(speed);
    }
}

void UIAnimator::StopAnimator()
{
    if (m_animator) {
        m_animator->SetEnabled(false);
    }
}

// Each early return leaves the previous request as it was and does not run `onFinished`, so a
// caller that depends on the callback must first make sure the state can play.
void UIAnimator::PlayAnimation(const std::string& name, std::function<void()> onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade, int layer)
{
    if (!m_animator) {
        return;
    }
    if (!m_animator->IsEnabled()) {
        Debugger::Error("Trying to play animation: " + name + ", but animator is disabled");
        return;
    }
    if (checkIsPlayingFirst && m_animator->GetCurrentStateInfo(layer).IsName(name)) {
        Debugger::Error("Trying to play animation: " + name + ", but it is alreay playing");
        return;
    }
    if (!GetGameObject().IsActiveSelf() || !GetGameObject().IsActiveInHierarchy()) {
        Debugger::Error("Trying to play animation: " + name + ", but game object is not activeSelf or InHierachy");
        return;
    }
    const UIAnimState* state = Find(name);
    if (state == nullptr) {
        return; // an unknown state is ignored
    }
    // The new request replaces the earlier one together with its callback; a callback still
    // waiting is dropped without being run.
    m_incomingUIAnimState = *state;
    m_animFinishedCallback = std::move(onFinished);
    m_startPosition = GetTransform().GetLocalPosition();
    m_isOverrideFirstPosition = state->overrideFirstPosition;
    m_isRelativePosition = state->isPositionRelative;
    m_layer = layer;
    if (crossFade > 0) {
        m_animator->CrossFade(name, crossFade);
    } else {
        m_animator->Play(name, layer, startTime);
    }
    m_currentClipTime = 0;
    m_animStarted = false;
}

// Also used for listed states the animator enters by itself. Clearing m_activeAnimHasFinished arms
// the end check in OnLateUpdate.
void UIAnimator::Activate(const UIAnimState& state)
{
    m_activeUIAnimState = state;
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

void UIAnimator::OnUpdate()
{
    if (m_firstFrame) {
        // Happens once in the component's life: the flag is not set again, so a later enable does
        // not repeat the extra step.
        m_firstFrame = false;
        if (m_useFirstFrameHack && m_animator) {
            m_animator->Update(0.02f);
        }
    }
}

void UIAnimator::OnLateUpdate()
{
    if (!m_animator) {
        return;
    }
    // After the animation step: the pose of this frame is known.
    const Engine::AnimatorStateInfo info = m_animator->GetCurrentStateInfo(m_layer);
    m_currentClipTime = info.normalisedTime;
    // While a request waits for the animator to reach it, the end check below is skipped;
    // otherwise the end of the old state would run the new request's callback.
    if (m_incomingUIAnimState) {
        if (info.name == m_incomingUIAnimState->animationName) {
            Activate(*m_incomingUIAnimState);
            m_incomingUIAnimState.reset();
        }
    } else {
        if (!m_activeAnimHasFinished) {
            const bool left = !m_activeUIAnimState || info.name != m_activeUIAnimState->animationName;
            // A state ends when it has practically no length, has played through once (0.98 is
            // still running, 1.01 is over, also for a loop) or is no longer the one reported.
            if (info.length <= 1e-30f || info.normalisedTime >= 1 || left) {
                m_activeAnimHasFinished = true;
                if (m_animFinishedCallback) {
                    // Moved out and cleared before the call, because the callback may itself call
                    // PlayAnimation; clearing afterwards would wipe the callback it has just
                    // stored.
                    std::function<void()> callback = std::move(m_animFinishedCallback);
                    m_animFinishedCallback = nullptr;
                    callback();
                }
            }
        }
        const bool differs = !m_activeUIAnimState || info.name != m_activeUIAnimState->animationName;
        if (differs) {
            // A state missing from the list leaves the last known one active.
            if (const UIAnimState* entered = Find(info.name)) {
                Activate(*entered);
            }
        }
    }
    // The animated position counts as an offset from the start: a start x of 100 and an animated x
    // of 20 give 120.
    if (m_isRelativePosition) {
        GetTransform().SetLocalPosition(GetTransform().GetLocalPosition() + m_startPosition);
    } else if (m_isOverrideFirstPosition) {
        // Until the asked-for state is entered the share is 0 and the object stays at its start.
        // Later, from x 0 towards an animated x of 100, a share of 0.25 gives 25.
        const float t = std::clamp(m_animStarted ? info.normalisedTime : 0.0f, 0.0f, 1.0f);
        const Engine::Vec3 animated = GetTransform().GetLocalPosition();
        GetTransform().SetLocalPosition(m_startPosition + (animated - m_startPosition) * t);
    }
}

} // namespace ZRCore::UI
