#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace ZRCore::UI {

/// Plays named states of the object's animator and calls back once when the asked-for state has finished; tracks the
/// known state the animator is in, resumes it when the object comes back, and can blend the position from where the
/// object stood when the state was asked for.
class UIAnimator final : public Engine::Component {
public:
    struct UIAnimState {
        std::string animationName;
        bool isPositionRelative = false;
        bool overrideFirstPosition = false;
    };

    static void Describe(Engine::Schema<UIAnimator>& schema);

    void PlayAnimation(const std::string& animationName, std::function<void()> onFinished = {}, float startTime = 0,
                       bool checkIsPlayingFirst = false, float crossFade = 0, int layer = 0);
    bool HasAnimationStateWithName(const std::string& name) const;
    /// The active state's name; "" when none.
    std::string GetCurrentAnim() const;
    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }
    void AddState(const std::string& name);
    void ChangeAnimaState(int index, const std::string& name);
    void SetAnimator(Engine::Animator* animator);
    Engine::Animator* GetAnimator() const;
    void SetAnimatorSpeed(float speed);
    void StopAnimator();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    const UIAnimState* Find(const std::string& name) const;
    void Activate(const UIAnimState& state);

    std::vector<UIAnimState> m_animStates;
    /// The state names as data gives them.
    std::vector<std::string> m_stateNames;
    std::vector<std::string> m_relativeStates;
    Engine::Ref<Engine::Animator> m_animator;
    bool m_useFirstFrameHack = false;
    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;
    Engine::Vec3 m_startPosition{0};
    bool m_animStarted = false;
    std::function<void()> m_animFinishedCallback;
    std::optional<UIAnimState> m_activeUIAnimState;
    std::optional<UIAnimState> m_incomingUIAnimState;
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
    int m_layer = 0;
    bool m_firstFrame = true;
};

} // namespace ZRCore::UI
