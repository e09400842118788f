#pragma once

#include "engine/animation/curve.h"
#include "engine/assets/assets.h"
#include "engine/scene/handler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a channel of a clip drives on its object.
enum class AnimatedProperty {
    LocalPosition, // channels x, y, z
    LocalEuler,    // degrees, channels x, y, z
    LocalScale,    // channels x, y, z
    Active,        // 1 active, 0 inactive
    Color,         // channels r, g, b, a of the object's ColorTarget
    Alpha,         // the object's AlphaTarget, else its ColorTarget's alpha
    Float,         // a named number of the object's FloatTarget
};

/// One animated number: one channel of one property of the object at `path` below the animated object ("" is the
/// object itself).
struct ClipChannel {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int component = 0;
    std::string name; // the FloatTarget's number
    Curve curve;
};

/// A handler called on the animated object when play passes `time` (seconds), as a message to its components.
struct ClipEvent {
    float time = 0;
    std::string handler;
    HandlerArgument argument;
};

/// Keyed motion for one object and those below it: moves, turns, scales, tints, fades and switches them, and calls
/// handlers at times. Loaded from "Animations/..." and shared by every animator that plays it.
class AnimationClip final {
public:
    explicit AnimationClip(std::string path = {}) : m_path(std::move(path)) {}

    /// The asset's path, for messages.
    const std::string& GetPath() const { return m_path; }
    /// Seconds of one pass.
    float GetLength() const { return m_length; }
    void SetLength(float seconds) { m_length = seconds; }
    bool IsLooping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }

    const std::vector<ClipChannel>& GetChannels() const { return m_channels; }
    void AddChannel(ClipChannel channel) { m_channels.push_back(std::move(channel)); }
    /// In time order.
    const std::vector<ClipEvent>& GetEvents() const { return m_events; }
    void AddEvent(ClipEvent event);

    /// The time within one pass for `time` seconds of play: held at the end, or wrapped when the clip loops.
    float GetPassTime(double time) const;
    /// Visits, in order, each event that play meets moving from `from` to `to` seconds (each pass of a looping clip
    /// counts). An event exactly at `from` is met only with `includeFrom`, which is for play that starts there.
    void ForEachEvent(double from, double to, bool includeFrom,
                      const std::function<void(const ClipEvent& event, std::size_t index)>& visit) const;

private:
    std::string m_path;
    float m_length = 0;
    bool m_looping = false;
    std::vector<ClipChannel> m_channels;
    std::vector<ClipEvent> m_events;
};

/// {"length", "loop", "ease", "tracks": [{"path", "property", "name", "ease", "keys"}],
/// "events": [{"time", "handler", "argument"}]}; see docs/assets.md.
template <>
struct AssetLoader<AnimationClip> {
    static std::shared_ptr<AnimationClip> Load(std::string_view path);
    /// Reads a clip from data already parsed; `file` names it in messages.
    static std::shared_ptr<AnimationClip> Read(const Json& json, const std::string& file);
};

} // namespace Engine
