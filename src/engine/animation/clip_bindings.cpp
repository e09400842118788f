/*
 * Blends the channels of sampled clips into one pose and writes it to the objects at and below a
 * root. A pose runs BeginPose, then for each layer BeginLayer, Sample for its clips and EndLayer,
 * and finally Apply; no object is written before Apply. Clips share targets: channels with the
 * same path, property and name meet in one target, whichever clip they come from, and masks record
 * which of its four channels were driven. Each target keeps the values found when it was bound as
 * its rest, the base on which layers blend.
 */
#include "engine/animation/clip_bindings.h"

#include "engine/animation/animation_targets.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

namespace Engine {

ClipBindings::~ClipBindings() = default;

// Bindings go with the root because targets hold the old root's objects and rest values. The key
// and slot maps hold indices into m_targets, so all three are cleared together. Setting the same
// root again makes later samples take its present values as the rest.
void ClipBindings::SetRoot(GameObject* root)
{
    m_root = root;
    m_targets.clear();
    m_byKey.clear();
    m_slots.clear();
}

void ClipBindings::BeginPose()
{
    // Each pose starts from the rest and not from the last result, so partial weights do not build
    // up from frame to frame.
    for (Target& target : m_targets) {
        target.value = target.rest;
        target.poseMask = 0;
    }
}

// Clears only the layer's own sums; `value` stays, as it carries the result of the layers below
// into EndLayer.
void ClipBindings::BeginLayer()
{
    for (Target& target : m_targets) {
        target.layerSum = {};
        target.layerWeight = {};
        target.layerMask = 0;
    }
}

// Only gathers weighted sums, which EndLayer settles once all of the layer's clips are in. A
// channel that cannot be bound is skipped, and the others of the clip still play.
void ClipBindings::Sample(const std::shared_ptr<const AnimationClip>& clip, float passTime, float weight)
{
    if (clip == nullptr) {
        return;
    }
    const ClipSlots& slots = SlotsFor(clip);
    const std::vector<ClipChannel>& channels = clip->GetChannels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        Target& target = m_targets[static_cast<std::size_t>(slots.targets[i])];
        if (!Bind(target, *clip)) {
            continue;
        }
        const auto c = static_cast<std::size_t>(channels[i].component);
        target.layerSum[c] += weight * channels[i].curve.Evaluate(passTime);
        target.layerWeight[c] += weight;
        target.layerMask |= 1u << c;
    }
}

void ClipBindings::EndLayer(float weight)
{
    for (Target& target : m_targets) {
        for (std::size_t c = 0; c < 4; ++c) {
            if ((target.layerMask & (1u << c)) == 0) {
                continue;
            }
            // Weight that the layer's states leave unclaimed goes to the value before animation.
            const float total = target.layerWeight[c];
            // With a rest of 4, one state of value 8 at weight 0.25 sums to 2 and the unclaimed
            // 0.75 adds 3, giving 5. A total above 1 is divided out, so the result is an average
            // and does not overshoot.
            const float layered =
                total >= 1 ? target.layerSum[c] / total : target.layerSum[c] + (1 - total) * target.rest[c];
            // Moves what the lower layers left towards this layer: from 4 towards 5 at weight 0.5
            // gives 4.5, and a weight of 1 replaces it.
            target.value[c] += (layered - target.value[c]) * weight;
        }
        target.poseMask |= target.layerMask;
    }
}

// Writes only targets sampled in this pose. One that no clip drives any more is left as it stands,
// not put back to its rest.
void ClipBindings::Apply()
{
    for (Target& target : m_targets) {
        if (target.poseMask != 0 && target.bound && target.object) {
            Write(target);
        }
    }
}

// Built once per clip, with one target index per channel in channel order. Sample pairs the two
// lists by position, so a clip must not gain channels after its first sample.
const ClipBindings::ClipSlots& ClipBindings::SlotsFor(const std::shared_ptr<const AnimationClip>& clip)
{
    if (const auto at = m_slots.find(clip.get()); at != m_slots.end()) {
        return at->second;
    }
    ClipSlots slots{clip, {}};
    for (const ClipChannel& channel : clip->GetChannels()) {
        slots.targets.push_back(TargetFor(channel, *clip));
    }
    return m_slots.emplace(clip.get(), std::move(slots)).first->second;
}

// The component is left out of the key, so "localPosition.x" of one clip and "localPosition.y" of
// another share a target and are told apart by mask bits. Callers get an index, which stays right
// as m_targets grows.
int ClipBindings::TargetFor(const ClipChannel& channel, const AnimationClip& /*clip*/)
{
    auto key = std::make_tuple(channel.path, channel.property, channel.name);
    if (const auto at = m_byKey.find(key); at != m_byKey.end()) {
        return at->second;
    }
    Target target;
    target.path = channel.path;
    target.property = channel.property;
    target.name = channel.name;
    m_targets.push_back(std::move(target));
    const int index = static_cast<int>(m_targets.size()) - 1;
    m_byKey.emplace(std::move(key), index);
    return index;
}

namespace {

// Takes the first match. The interface goes to `found` for the calls, and the same object as a
// Component is returned, which Bind and Write test before they use the interface.
template <class Interface>
Component* FindImplementing(GameObject& object, Interface*& found)
{
    for (Interface* candidate : object.GetComponents<Interface>()) {
        found = candidate;
        return dynamic_cast<Component*>(candidate);
    }
    found = nullptr;
    return nullptr;
}

// An object may have several number holders, so each is asked for the name and the first that
// knows it is taken; the value read here is dropped.
Component* FindNumber(GameObject& object, const std::string& name, FloatTarget*& found)
{
    for (FloatTarget* candidate : object.GetComponents<FloatTarget>()) {
        float value = 0;
        if (candidate->GetAnimatedFloat(name, value)) {
            found = candidate;
            return dynamic_cast<Component*>(candidate);
        }
    }
    found = nullptr;
    return nullptr;
}

const char* Needs(AnimatedProperty property)
{
    switch (property) {
    case AnimatedProperty::Color:
        return "takes a colour";
    case AnimatedProperty::Alpha:
        return "takes an alpha or a colour";
    case AnimatedProperty::Float:
        return "has the number";
    default:
        return "";
    }
}

} // namespace

// Gives true when the target is ready to sample. A bound target passes at once; one whose object
// or needed component is gone is looked up afresh, with a new rest. A failed lookup is tried again
// at the next sample, so an object that appears later is picked up.
bool ClipBindings::Bind(Target& target, const AnimationClip& clip)
{
    const bool needsComponent = target.property == AnimatedProperty::Color ||
                                target.property == AnimatedProperty::Alpha ||
                                target.property == AnimatedProperty::Float;
    if (target.bound && target.object && (!needsComponent || target.component)) {
        return true;
    }
    target.bound = false;
    GameObject* root = m_root.Get();
    if (root == nullptr) {
        return false;
    }
    GameObject* object = target.path.empty() ? root : root->Find(target.path);
    Component* component = nullptr;
    if (object != nullptr) {
        switch (target.property) {
        case AnimatedProperty::Color:
            component = FindImplementing(*object, target.color);
            break;
        case AnimatedProperty::Alpha:
            component = FindImplementing(*object, target.alpha);
            if (component == nullptr) {
                component = FindImplementing(*object, target.color);
            }
            break;
        case AnimatedProperty::Float:
            component = FindNumber(*object, target.name, target.number);
            break;
        default:
            break;
        }
    }
    if (object == nullptr || (needsComponent && component == nullptr)) {
        // Sampling repeats the lookup while it fails, so the flag keeps the log to one message per
        // target.
        if (!target.reported) {
            target.reported = true;
            Log::Error(object == nullptr ? fmt::format("{}: no object \"{}\" below \"{}\" to animate", clip.GetPath(),
                                                       target.path, root->GetPath())
                                         : fmt::format("{}: no component of \"{}\" {} {}", clip.GetPath(),
                                                       object->GetPath(), Needs(target.property), target.name));
        }
        return false;
    }
    target.object = object;
    target.component = component;
    // Read goes through the object and interface pointers, so they are set first. `value` is set
    // too, because binding happens after BeginPose has already reset the other targets.
    target.rest = Read(target);
    target.value = target.rest;
    target.written = object->GetTransform().GetLocalRotation();
    // Seeds the pair that Write compares for LocalEuler, so the first write keeps the rest angles
    // on undriven axes. For other properties it goes unused.
    target.writtenEuler = Vec3(target.rest[0], target.rest[1], target.rest[2]);
    target.bound = true;
    return true;
}

std::array<float, 4> ClipBindings::Read(const Target& target) const
{
    const GameObject& object = *target.object;
    const Transform& transform = object.GetTransform();
    switch (target.property) {
    case AnimatedProperty::LocalPosition: {
        const Vec3 position = transform.GetLocalPosition();
        return {position.x, position.y, position.z, 0};
    }
    case AnimatedProperty::LocalEuler: {
        const Vec3 euler = transform.GetLocalEuler();
        return {euler.x, euler.y, euler.z, 0};
    }
    case AnimatedProperty::LocalScale: {
        const Vec3 scale = transform.GetLocalScale();
        return {scale.x, scale.y, scale.z, 0};
    }
    case AnimatedProperty::Active:
        return {object.IsActiveSelf() ? 1.0f : 0.0f};
    case AnimatedProperty::Color: {
        const Color color = target.color->GetColor();
        return {color.r, color.g, color.b, color.a};
    }
    case AnimatedProperty::Alpha:
        return {target.alpha != nullptr ? target.alpha->GetAlpha() : target.color->GetColor().a};
    case AnimatedProperty::Float: {
        float value = 0;
        target.number->GetAnimatedFloat(target.name, value);
        return {value};
    }
    }
    return {};
}

namespace {

// Replaces only the axes whose bit is set: a mask of 2 changes y and keeps the current x and z.
Vec3 Merge(Vec3 current, const std::array<float, 4>& value, unsigned mask)
{
    for (int c = 0; c < 3; ++c) {
        if ((mask & (1u << c)) != 0) {
            current[c] = value[static_cast<std::size_t>(c)];
        }
    }
    return current;
}

} // namespace

void ClipBindings::Write(Target& target)
{
    GameObject& object = *target.object;
    Transform& transform = object.GetTransform();
    const unsigned mask = target.poseMask;
    switch (target.property) {
    case AnimatedProperty::LocalPosition: {
        const Vec3 position = Merge(transform.GetLocalPosition(), target.value, mask);
        // An interface element is put back where its rectangle says at every layout: the rectangle moves with it.
        if (auto* rect = object.GetComponent<RectTransform>()) {
            rect->FollowLocalPosition(Vec2(position));
        }
        transform.SetLocalPosition(position);
        break;
    }
    case AnimatedProperty::LocalScale:
        transform.SetLocalScale(Merge(transform.GetLocalScale(), target.value, mask));
        break;
    case AnimatedProperty::LocalEuler: {
        // Angles read back from a turn need not be those written; while nothing else turned the object, the axes this
        // clip leaves alone keep the angles last written.
        const Quat current = transform.GetLocalRotation();
        const Vec3 base = current == target.written ? target.writtenEuler : transform.GetLocalEuler();
        target.writtenEuler = Merge(base, target.value, mask);
        transform.SetLocalEuler(target.writtenEuler);
        // Read back after setting, so the exact comparison at the next write is with the rotation
        // as the transform holds it.
        target.written = transform.GetLocalRotation();
        break;
    }
    case AnimatedProperty::Active:
        // A blend of on and off has to fall to one side: 0.5 and above is active, 0.3 is not.
        // SetActive is called only on a change.
        if (const bool active = target.value[0] >= 0.5f; object.IsActiveSelf() != active) {
            object.SetActive(active);
        }
        break;
    case AnimatedProperty::Color:
        // Last tested while sampling; writes to other targets may have run since, so the component
        // is tested again before its interface is used.
        if (target.component) {
            const Color old = target.color->GetColor();
            const std::array<float, 4> merged{
                (mask & 1u) ? target.value[0] : old.r, (mask & 2u) ? target.value[1] : old.g,
                (mask & 4u) ? target.value[2] : old.b, (mask & 8u) ? target.value[3] : old.a};
            target.color->SetColor({merged[0], merged[1], merged[2], merged[3]});
        }
        break;
    case AnimatedProperty::Alpha:
        // A null `alpha` means that Bind fell back to the colour, so only that colour's alpha is
        // changed.
        if (target.component && target.alpha != nullptr) {
            target.alpha->SetAlpha(target.value[0]);
        } else if (target.component) {
            target.color->SetColor(target.color->GetColor().WithAlpha(target.value[0]));
        }
        break;
    case AnimatedProperty::Float:
        if (target.component) {
            target.number->SetAnimatedFloat(target.name, target.value[0]);
        }
        break;
    }
}

} // namespace Engine
