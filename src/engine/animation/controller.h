#pragma once

#include "engine/animation/clip.h"
#include "engine/assets/assets.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class ParameterType { Float, Int, Bool, Trigger };

/// A value that transitions test. A trigger is a flag that the transition it lets through takes back.
struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
    int parameter = 0; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

/// A way out of a state (or out of any state), taken once the state has played to `exitTime` (when it has one) and
/// every condition holds.
struct AnimatorTransition {
    int from = -1; // the state; -1 for any state
    int to = 0;
    bool hasExitTime = false;
    float exitTime = 0; // normalised
    float duration = 0; // seconds of cross-fade
    float offset = 0;   // normalised time at which the destination starts
    std::vector<TransitionCondition> conditions;
};

/// A named state: a clip and the speed it plays at.
struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int entry = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    /// -1 when the layer has no such state.
    int FindState(std::string_view name) const;
    int FindState(int nameHash) const;
};

/// The state machines an animator runs: layers of named states with an entry state each, the transitions between
/// them and the parameters those test. Loaded from "Animations/..." and shared.
class AnimatorController final {
public:
    explicit AnimatorController(std::string path = {}) : m_path(std::move(path)) {}

    const std::string& GetPath() const { return m_path; }
    const std::vector<AnimatorLayer>& GetLayers() const { return m_layers; }
    const std::vector<AnimatorParameter>& GetParameters() const { return m_parameters; }
    /// -1 when there is no such parameter.
    int FindParameter(std::string_view name) const;

    void AddLayer(AnimatorLayer layer) { m_layers.push_back(std::move(layer)); }
    void AddParameter(AnimatorParameter parameter) { m_parameters.push_back(std::move(parameter)); }

private:
    std::string m_path;
    std::vector<AnimatorLayer> m_layers;
    std::vector<AnimatorParameter> m_parameters;
};

/// {"parameters": [{"name", "type", "default"}], "layers": [{"name", "weight", "entry", "states": [{"name", "clip",
/// "speed"}], "transitions": [{"from", "to", "exitTime", "duration", "offset", "conditions": [{"parameter", "mode",
/// "threshold"}]}]}]}; see docs/assets.md.
template <>
struct AssetLoader<AnimatorController> {
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
    static std::shared_ptr<AnimatorController> Read(const Json& json, const std::string& file);
};

/// The hash by which states are also known: 32-bit FNV-1a of the name.
int StateNameHash(std::string_view name);

} // namespace Engine
