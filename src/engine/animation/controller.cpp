/*
 * Turns the JSON of an animator controller into state machines in memory, resolving the names of
 * states and parameters to indices while it loads. Load fetches the JSON and Read builds from it:
 * parameters first, then the layers, and inside a layer the states before the entry and the
 * transitions, because the later parts look up the earlier ones by name. The lookups scan from the
 * front and give the first match or -1, and loading rejects duplicates. Bad input ends in
 * LoadContext::Fail, with Place objects naming the spot being read.
 */
#include "engine/animation/controller.h"

#include "engine/animation/data_reading.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <utility>

namespace Engine {

// The arithmetic is unsigned, so overflow wraps, and only the result becomes an int. Hashes can
// therefore be negative: an empty name keeps the start value 2166136261, which is -2128831035 as
// an int.
int StateNameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes from 0x80 up in the range 128 to 255. Where char is signed they
        // would otherwise extend to negative values, and a name with such bytes would hash
        // differently from platform to platform.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

int AnimatorLayer::FindState(std::string_view name) const
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares the stored hashes and does not hash the names again, so a state is found only if its
// nameHash was filled in, as ReadState does.
int AnimatorLayer::FindState(int nameHash) const
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

using AnimationData::Place;

// Reads a text and maps it to its value through a table of pairs. An absent key takes the fallback
// through the same search, so the fallback has to be one of the table's names.
template <class Value, std::size_t N>
Value ReadName(const Json& object, std::string_view key, std::string_view fallback,
               const std::array<std::pair<std::string_view, Value>, N>& names, LoadContext& context)
{
    const std::string name = AnimationData::Read<std::string>(object, key, std::string(fallback), context);
    std::string known;
    for (const auto& [text, value] : names) {
        if (text == name) {
            return value;
        }
        // Collects the names passed over so far; it is complete only when nothing matched, which
        // is when the message needs it.
        known += (known.empty() ? "" : ", ") + std::string(text);
    }
    Place place(context, std::string(key));
    // No return follows, so this relies on Fail not coming back.
    context.Fail(fmt::format("\"{}\" is none of {}", name, known));
}

constexpr std::array<std::pair<std::string_view, ParameterType>, 4> PARAMETER_TYPES{
    {{"float", ParameterType::Float},
     {"int", ParameterType::Int},
     {"bool", ParameterType::Bool},
     {"trigger", ParameterType::Trigger}}};

constexpr std::array<std::pair<std::string_view, ConditionMode>, 6> CONDITION_MODES{
    {{"if", ConditionMode::If},
     {"ifNot", ConditionMode::IfNot},
     {"greater", ConditionMode::Greater},
     {"less", ConditionMode::Less},
     {"equals", ConditionMode::Equals},
     {"notEqual", ConditionMode::NotEqual}}};

AnimatorParameter ReadParameter(const Json& json, LoadContext& context)
{
    AnimationData::CheckObject(json, {"name", "type", "default"}, context);
    AnimatorParameter parameter;
    parameter.name = AnimationData::ReadRequired<std::string>(json, "name", context);
    parameter.type = ReadName(json, "type", "float", PARAMETER_TYPES, context);
    if (const Json* value = AnimationData::Find(json, "default")) {
        Place place(context, "default");
        // A boolean suits only a bool or a trigger, stored as 1 or 0. A whole number suits every
        // type, and one with a fraction only a float: 2 is accepted for an int, but 2.5 is not,
        // nor is 2.0, which the JSON library keeps as floating point. A null default fails too.
        if (value->is_boolean() &&
            (parameter.type == ParameterType::Bool || parameter.type == ParameterType::Trigger)) {
            parameter.defaultValue = value->get<bool>() ? 1.0f : 0.0f;
        } else if (value->is_number() && (parameter.type == ParameterType::Float || value->is_number_integer())) {
            parameter.defaultValue = value->get<float>();
        } else {
            context.Fail("the default does not suit the parameter's type");
        }
    }
    return parameter;
}

// Which tests make sense for which type: exact comparison is kept to ints, ordering to floats and
// ints, and a trigger can be tested for being set but not for being unset.
bool ModeSuits(ConditionMode mode, ParameterType type)
{
    switch (mode) {
    case ConditionMode::If:
        return type == ParameterType::Bool || type == ParameterType::Trigger;
    case ConditionMode::IfNot:
        return type == ParameterType::Bool;
    case ConditionMode::Greater:
    case ConditionMode::Less:
        return type == ParameterType::Float || type == ParameterType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual:
        return type == ParameterType::Int;
    }
    return false;
}

TransitionCondition ReadCondition(const Json& json, const AnimatorController& controller, LoadContext& context)
{
    AnimationData::CheckObject(json, {"parameter", "mode", "threshold"}, context);
    TransitionCondition condition;
    const std::string name = AnimationData::ReadRequired<std::string>(json, "parameter", context);
    condition.parameter = controller.FindParameter(name);
    // Must come before the index is used below, where -1 cast to size_t would reach far outside
    // the list.
    if (condition.parameter < 0) {
        Place place(context, "parameter");
        context.Fail(fmt::format("no parameter is called \"{}\"", name));
    }
    // The mode defaults to "if", so a condition on a float or an int has to name its mode or it
    // fails the check below.
    condition.mode = ReadName(json, "mode", "if", CONDITION_MODES, context);
    condition.threshold = AnimationData::Read<float>(json, "threshold", 0, context);
    const AnimatorParameter& parameter = controller.GetParameters()[static_cast<std::size_t>(condition.parameter)];
    if (!ModeSuits(condition.mode, parameter.type)) {
        Place place(context, "mode");
        context.Fail(fmt::format("this mode cannot test the parameter \"{}\"", name));
    }
    return condition;
}

// Gives the index of a state in the layer, so the layer's states have to be complete before
// anything that refers to them is read.
int ReadStateName(const Json& json, std::string_view key, const AnimatorLayer& layer, LoadContext& context)
{
    const std::string name = AnimationData::ReadRequired<std::string>(json, key, context);
    const int state = layer.FindState(name);
    if (state < 0) {
        Place place(context, std::string(key));
        context.Fail(fmt::format("the layer has no state called \"{}\"", name));
    }
    return state;
}

AnimatorTransition ReadTransition(const Json& json, const AnimatorLayer& layer, const AnimatorController& controller,
                                  LoadContext& context)
{
    AnimationData::CheckObject(json, {"from", "to", "exitTime", "duration", "offset", "conditions"}, context);
    AnimatorTransition transition;
    const Json& from = AnimationData::Require(json, "from", context);
    // "any" is tested before the names of states and becomes -1; a state of that name cannot be
    // singled out here. "to" has no such word and must name a state.
    transition.from =
        from.is_string() && from.get<std::string>() == "any" ? -1 : ReadStateName(json, "from", layer, context);
    transition.to = ReadStateName(json, "to", layer, context);
    // Presence is recorded apart from the value because 0 is a valid exit time: "exitTime": 0 sets
    // the flag, while leaving the key out gives the same number without it.
    transition.hasExitTime = AnimationData::Find(json, "exitTime") != nullptr;
    transition.exitTime = AnimationData::Read<float>(json, "exitTime", 0, context);
    transition.duration = AnimationData::Read<float>(json, "duration", 0, context);
    transition.offset = AnimationData::Read<float>(json, "offset", 0, context);
    if (transition.duration < 0 || transition.exitTime < 0) {
        context.Fail("a transition's exit time and duration are not negative");
    }
    if (const Json* conditions = AnimationData::Find(json, "conditions")) {
        Place place(context, "conditions");
        AnimationData::CheckList(*conditions, context);
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            Place at(context, std::to_string(i));
            transition.conditions.push_back(ReadCondition((*conditions)[i], controller, context));
        }
    }
    // An empty list of conditions counts as none. An exit time of 0 is enough to pass.
    if (!transition.hasExitTime && transition.conditions.empty()) {
        context.Fail("a transition needs an exit time or a condition, or it would be taken at once, always");
    }
    return transition;
}

AnimatorState ReadState(const Json& json, LoadContext& context)
{
    AnimationData::CheckObject(json, {"name", "clip", "speed"}, context);
    AnimatorState state;
    state.name = AnimationData::ReadRequired<std::string>(json, "name", context);
    // Set here because ReadLayer compares hashes before it adds the state.
    state.nameHash = StateNameHash(state.name);
    state.speed = AnimationData::Read<float>(json, "speed", 1, context);
    if (state.speed < 0) {
        context.Fail("a state's speed is not negative");
    }
    // The clip is optional; a state without one keeps a null pointer, which users of the state
    // have to expect.
    if (const Json* clip = AnimationData::Find(json, "clip")) {
        Place place(context, "clip");
        FieldReader<std::shared_ptr<const AnimationClip>>::Read(*clip, state.clip, context);
    }
    return state;
}

AnimatorLayer ReadLayer(const Json& json, const AnimatorController& controller, LoadContext& context)
{
    AnimationData::CheckObject(json, {"name", "weight", "entry", "states", "transitions"}, context);
    AnimatorLayer layer;
    layer.name = AnimationData::Read<std::string>(json, "name", "", context);
    layer.weight = AnimationData::Read<float>(json, "weight", 1, context);
    {
        // The inner block ends the "states" place before the entry and transitions are read, so
        // that their errors are not reported under it.
        const Json& states = AnimationData::Require(json, "states", context);
        Place place(context, "states");
        AnimationData::CheckList(states, context);
        if (states.empty()) {
            context.Fail("a layer needs a state");
        }
        for (std::size_t i = 0; i < states.size(); ++i) {
            Place at(context, std::to_string(i));
            AnimatorState state = ReadState(states[i], context);
            // The hash is checked as well as the name: two different names with equal hashes are
            // also refused, since a lookup by hash would only ever find the first.
            if (layer.FindState(state.name) >= 0 || layer.FindState(state.nameHash) >= 0) {
                context.Fail(fmt::format("a second state is called \"{}\"", state.name));
            }
            layer.states.push_back(std::move(state));
        }
    }
    // Without an entry the layer starts in its first state; index 0 is valid because an empty list
    // was refused above.
    layer.entry = AnimationData::Find(json, "entry") != nullptr ? ReadStateName(json, "entry", layer, context) : 0;
    if (const Json* transitions = AnimationData::Find(json, "transitions")) {
        Place place(context, "transitions");
        AnimationData::CheckList(*transitions, context);
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            Place at(context, std::to_string(i));
            layer.transitions.push_back(ReadTransition((*transitions)[i], layer, controller, context));
        }
    }
    return layer;
}

} // namespace

std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::Load(std::string_view path)
{
    // The loaded JSON needs to last only for this statement, as Read copies names and numbers into
    // the controller.
    return Read(*Assets::LoadJson(path), std::string(path));
}

std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::Read(const Json& json, const std::string& file)
{
    LoadContext context(file, nullptr);
    AnimationData::CheckObject(json, {"parameters", "layers"}, context);
    auto controller = std::make_shared<AnimatorController>(file);
    // Parameters are optional but have to be added before the layers, whose conditions find them
    // by name in this controller.
    if (const Json* parameters = AnimationData::Find(json, "parameters")) {
        Place place(context, "parameters");
        AnimationData::CheckList(*parameters, context);
        for (std::size_t i = 0; i < parameters->size(); ++i) {
            Place at(context, std::to_string(i));
            AnimatorParameter parameter = ReadParameter((*parameters)[i], context);
            if (controller->FindParameter(parameter.name) >= 0) {
                context.Fail(fmt::format("a second parameter is called \"{}\"", parameter.name));
            }
            controller->AddParameter(std::move(parameter));
        }
    }
    const Json& layers = AnimationData::Require(json, "layers", context);
    Place place(context, "layers");
    AnimationData::CheckList(layers, context);
    if (layers.empty()) {
        context.Fail("a controller needs a layer");
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Place at(context, std::to_string(i));
        // Conditions and transitions hold indices and not pointers, so moving the layer into the
        // list, or the list growing, leaves them valid.
        controller->AddLayer(ReadLayer(layers[i], *controller, context));
    }
    return controller;
}

} // namespace Engine
