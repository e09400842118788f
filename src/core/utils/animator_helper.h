#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZRCore::Utils {

/// The hash by which an animation state machine knows its states' names (32-bit FNV-1a of the UTF-8 name).
int AnimatorNameHash(std::string_view name);

/// What AnimatorHelper needs of an animation state machine. The scene's animator component implements it.
class IAnimator {
public:
    struct StateInfo {
        int nameHash = -1;
        /// Whole plays so far plus the fraction of the current one.
        float normalizedTime = 0;
        bool hasClip = false;
        float clipLength = 0;
    };

    virtual ~IAnimator() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool HasState(int layer, int nameHash) const = 0;
    virtual StateInfo GetCurrentState(int layer) const = 0;
    /// Blends into the state over `transition`, a fraction of the current state's length.
    virtual void CrossFade(int nameHash, float transition, int layer, float normalizedTime) = 0;
    virtual void Play(int nameHash, int layer, float normalizedTime) = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual std::vector<std::string> GetParameters() const = 0;
    virtual void SetBool(std::string_view name, bool value) = 0;
    virtual void SetInteger(std::string_view name, int value) = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    virtual void SetTrigger(std::string_view name) = 0;
};

/// Plays named states of an animation state machine, a layer at a time, and reports when a play completes; on
/// re-enable it restarts what each layer was playing. The component that owns it passes on its enable, disable
/// and update calls and tells whether its object is active.
class AnimatorHelper final {
public:
    using Action = std::function<void()>;

    /// A state the helper may play; its name hash is worked out once.
    struct AnimationHelperState {
        std::string animationName;
        int animationNameHash = -1;

        int GetAnimNameHash();
    };

    /// What one layer is doing.
    struct LayerData {
        std::optional<AnimationHelperState> activeAnimationState;
        Action animationCompleteCallback;
        float currentlClipTime = 0;
        float startTime = 0;
        std::optional<AnimationHelperState> nextAnimationState;
        bool animationFinished = false;
        bool animationStarted = false;

        void SetupNewActiveState(AnimationHelperState state);
    };

    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;

    /// `objectName` names the object in messages; `isActive` tells whether it is active itself and in the
    /// hierarchy (active when not given).
    explicit AnimatorHelper(IAnimator* animator = nullptr, std::string objectName = {},
                            std::function<bool()> isActive = {});

    /// Plays a listed state on a layer; `onFinished` runs once when the play completes, unless another play on the
    /// layer replaces it first.
    void Play(const std::string& animationName, Action onFinished = {}, float startTime = 0,
              bool checkIsPlayingFirst = false, float crossFade = 0, int layer = 0);

    void SetStates(const std::vector<std::string>& names);
    void ChangeAnimaState(std::size_t index, std::string name);
    bool HasAnimationStateWithName(std::string_view name) const;
    const std::vector<AnimationHelperState>& GetAnimationList() const { return m_animStates; }
    const std::vector<AnimationHelperState>& AnimStates() const { return m_animStates; }

    void SetAnimator(IAnimator* animator) { m_animator = animator; }
    IAnimator* GetAnimator() const { return m_animator; }
    std::vector<std::string> GetAnimatorParameters() const;
    /// "" when the layer has played nothing.
    std::string GetCurrentStateName(int layer = 0) const;
    float GetCurrentStateNormalisedTime(int layer = 0) const;
    void SetAnimatorSpeed(float speed);
    void StopAnimator();

    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);

    /// Each frame while enabled: notes entered states and completes finished plays.
    void Update();
    void OnEnable();
    void OnDisable();

private:
    void Fail(const std::string& animationName, std::string_view reason) const;

    IAnimator* m_animator;
    std::string m_objectName;
    std::function<bool()> m_isActive;
    std::vector<AnimationHelperState> m_animStates;
    std::map<int, LayerData> m_animatorLayerDatas;
    /// Layers with a play in progress, in the order they were first played.
    std::vector<int> m_activeKeys;
};

} // namespace ZRCore::Utils
