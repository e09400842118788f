#pragma once

#include "engine/animation/clip.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {

class AlphaTarget;
class ColorTarget;
class Component;
class FloatTarget;
class GameObject;

/// Where the channels of clips land on the objects below one root, and the pose being put together for them this
/// frame. A property keeps the value it had before any clip touched it, so that cross-fades and light layers blend
/// from there. Kept by an animator, and by each animation track of a timeline.
class ClipBindings final {
public:
    ClipBindings() = default;
    ClipBindings(const ClipBindings&) = delete;
    ClipBindings& operator=(const ClipBindings&) = delete;
    ClipBindings(ClipBindings&&) = default;
    ClipBindings& operator=(ClipBindings&&) = default;
    ~ClipBindings();

    /// Paths of tracks are read from `root`; forgets every earlier binding.
    void SetRoot(GameObject* root);
    GameObject* GetRoot() const { return m_root.Get(); }

    /// A new pose: every property starts from its value before animation.
    void BeginPose();
    /// Layers blend over one another; within one, the states sampled share the weight.
    void BeginLayer();
    void Sample(const std::shared_ptr<const AnimationClip>& clip, float passTime, float weight);
    /// Lays the layer over the pose below it: fully at weight 1.
    void EndLayer(float weight);
    /// Writes each property the pose touched.
    void Apply();

private:
    struct Target {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        std::string name;
        Ref<GameObject> object;
        Ref<Component> component;
        ColorTarget* color = nullptr;
        AlphaTarget* alpha = nullptr;
        FloatTarget* number = nullptr;
        bool bound = false;
        bool reported = false;
        std::array<float, 4> rest{};
        std::array<float, 4> value{};
        std::array<float, 4> layerSum{};
        std::array<float, 4> layerWeight{};
        unsigned layerMask = 0;
        unsigned poseMask = 0;
        Quat written = NO_ROTATION; // the last turn written, to keep the authored angles across frames
        Vec3 writtenEuler{0};
    };
    struct ClipSlots {
        std::shared_ptr<const AnimationClip> clip; // kept so that the key stays unique
        std::vector<int> targets;
    };

    const ClipSlots& SlotsFor(const std::shared_ptr<const AnimationClip>& clip);
    int TargetFor(const ClipChannel& channel, const AnimationClip& clip);
    bool Bind(Target& target, const AnimationClip& clip);
    std::array<float, 4> Read(const Target& target) const;
    void Write(Target& target);

    Ref<GameObject> m_root;
    std::vector<Target> m_targets;
    std::map<std::tuple<std::string, AnimatedProperty, std::string>, int> m_byKey;
    std::map<const AnimationClip*, ClipSlots> m_slots;
};

} // namespace Engine
