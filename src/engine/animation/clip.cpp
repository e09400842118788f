/*
 * Stores a clip's channels and timed events, finds the events met between two times, and builds
 * clips from JSON. Reading goes top down: Load hands the parsed JSON to Read, which turns tracks
 * into channels, settles the length from them and the events' times, and then adds the events.
 * That order matters, since an event is checked against the finished length. Play time counts all
 * passes; GetPassTime folds it into a single pass, while ForEachEvent unfolds each event into the
 * passes it falls in.
 */
#include "engine/animation/clip.h"

#include "engine/animation/data_reading.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Engine {

// Inserts after the events of the same time, so the list stays sorted and events that share a time
// are met in the order they were added.
void AnimationClip::AddEvent(ClipEvent event)
{
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                                     [](float time, const ClipEvent& other) { return time < other.time; });
    m_events.insert(at, std::move(event));
}

float AnimationClip::GetPassTime(double time) const
{
    // A clip without length has the single time 0; this also keeps a zero divisor from std::fmod,
    // which would give NaN.
    if (!(m_length > 0)) {
        return 0;
    }
    if (m_looping) {
        // fmod keeps the sign of its first argument, so a negative time needs a pass added: with a
        // length of 2, 5 gives 1 and -0.5 becomes 1.5. The exact end, 2, wraps to 0.
        const double pass = std::fmod(time, static_cast<double>(m_length));
        return static_cast<float>(pass < 0 ? pass + m_length : pass);
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(m_length)));
}

// The span is open at `from` and closed at `to`, so an event on the border of two consecutive
// spans is met once. For a looping clip of 2 s with an event at 0.5, going from 1.5 to 4.5 covers
// passes 0 to 2: 0.5 is already behind, 2.5 and 4.5 are visited. A backward span visits nothing.
void AnimationClip::ForEachEvent(double from, double to, bool includeFrom,
                                 const std::function<void(const ClipEvent& event, std::size_t index)>& visit) const
{
    if (m_events.empty() || to < from) {
        return;
    }
    // Without a positive length the divisions below would be by zero, so such a clip, like one
    // that does not loop, has pass 0 alone.
    const bool looping = m_looping && m_length > 0;
    const double length = m_length;
    const double firstPass = looping ? std::floor(std::max(from, 0.0) / length) : 0;
    // A frame long enough to hold a thousand passes is a stall, not a performance; its events are not worth replaying.
    const double lastPass = looping ? std::min(std::floor(to / length), firstPass + 1000) : 0;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            const double at = pass * length + m_events[i].time;
            if ((at > from || (includeFrom && at == from)) && at <= to) {
                visit(m_events[i], i);
            }
        }
    }
}

namespace {

using AnimationData::KeyKind;
using AnimationData::Place;

struct PropertyName {
    std::string_view name;
    AnimatedProperty property;
    KeyKind kind;
    int component; // the first channel
};

constexpr std::array<PropertyName, 16> PROPERTIES{{
    {"localPosition", AnimatedProperty::LocalPosition, KeyKind::Vector, 0},
    {"localPosition.x", AnimatedProperty::LocalPosition, KeyKind::Number, 0},
    {"localPosition.y", AnimatedProperty::LocalPosition, KeyKind::Number, 1},
    {"localPosition.z", AnimatedProperty::LocalPosition, KeyKind::Number, 2},
    {"localEuler", AnimatedProperty::LocalEuler, KeyKind::Vector, 0},
    {"localEuler.x", AnimatedProperty::LocalEuler, KeyKind::Number, 0},
    {"localEuler.y", AnimatedProperty::LocalEuler, KeyKind::Number, 1},
    {"localEuler.z", AnimatedProperty::LocalEuler, KeyKind::Number, 2},
    {"localScale", AnimatedProperty::LocalScale, KeyKind::Vector, 0},
    {"localScale.x", AnimatedProperty::LocalScale, KeyKind::Number, 0},
    {"localScale.y", AnimatedProperty::LocalScale, KeyKind::Number, 1},
    {"localScale.z", AnimatedProperty::LocalScale, KeyKind::Number, 2},
    {"active", AnimatedProperty::Active, KeyKind::Flag, 0},
    {"color", AnimatedProperty::Color, KeyKind::Color, 0},
    {"alpha", AnimatedProperty::Alpha, KeyKind::Number, 0},
    {"float", AnimatedProperty::Float, KeyKind::Number, 0},
}};

// Gives a reference into the constant table, so it stays valid for the caller. Fail must not
// return, as no result follows it.
const PropertyName& ReadProperty(const Json& track, LoadContext& context)
{
    const std::string name = AnimationData::ReadRequired<std::string>(track, "property", context);
    for (const PropertyName& known : PROPERTIES) {
        if (known.name == name) {
            return known;
        }
    }
    Place place(context, "property");
    context.Fail(fmt::format("\"{}\" is no animated property (localPosition, localEuler, localScale and their .x, "
                             ".y, .z, active, color, alpha, float)",
                             name));
}

void ReadTrack(const Json& track, Ease clipEase, AnimationClip& clip, LoadContext& context)
{
    AnimationData::CheckObject(track, {"path", "property", "name", "ease", "keys"}, context);
    const PropertyName& property = ReadProperty(track, context);
    const std::string path = AnimationData::Read<std::string>(track, "path", "", context);
    const std::string name = AnimationData::Read<std::string>(track, "name", "", context);
    // Both sides must agree: a "float" track without a name fails, and so does a "color" track
    // with one.
    if ((property.property == AnimatedProperty::Float) != !name.empty()) {
        context.Fail("a \"float\" track, and only such a track, names its number with \"name\"");
    }
    const Ease ease = AnimationData::ReadEase(track, "ease", clipEase, context);
    std::vector<Curve> curves;
    {
        Place place(context, "keys");
        curves = AnimationData::ReadKeys(AnimationData::Require(track, "keys", context), property.kind, ease, context);
    }
    // Channels count up from the property's first: the one curve of "localScale.y" goes to channel
    // 1, while three curves of "localPosition" go to 0, 1 and 2.
    for (std::size_t i = 0; i < curves.size(); ++i) {
        clip.AddChannel(
            {path, property.property, property.component + static_cast<int>(i), name, std::move(curves[i])});
    }
}

void ReadEvent(const Json& event, AnimationClip& clip, LoadContext& context)
{
    AnimationData::CheckObject(event, {"time", "handler", "argument"}, context);
    ClipEvent read;
    read.time = AnimationData::ReadRequired<float>(event, "time", context);
    read.handler = AnimationData::ReadRequired<std::string>(event, "handler", context);
    read.argument = AnimationData::ReadArgument(event, context);
    if (read.handler.empty()) {
        context.Fail("an event names its handler");
    }
    if (read.time < 0 || read.time > clip.GetLength()) {
        context.Fail(fmt::format("the event at {} s lies outside the clip's {} s", read.time, clip.GetLength()));
    }
    clip.AddEvent(std::move(read));
}

} // namespace

std::shared_ptr<AnimationClip> AssetLoader<AnimationClip>::Load(std::string_view path)
{
    return Read(*Assets::LoadJson(path), std::string(path));
}

std::shared_ptr<AnimationClip> AssetLoader<AnimationClip>::Read(const Json& json, const std::string& file)
{
    LoadContext context(file, nullptr);
    AnimationData::CheckObject(json, {"length", "loop", "ease", "tracks", "events"}, context);
    auto clip = std::make_shared<AnimationClip>(file);
    clip->SetLooping(AnimationData::Read<bool>(json, "loop", false, context));
    const Ease ease = AnimationData::ReadEase(json, "ease", Ease::Linear, context);
    if (const Json* tracks = AnimationData::Find(json, "tracks")) {
        Place place(context, "tracks");
        AnimationData::CheckList(*tracks, context);
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            Place at(context, std::to_string(i));
            ReadTrack((*tracks)[i], ease, *clip, context);
        }
    }
    float lastKey = 0;
    for (const ClipChannel& channel : clip->GetChannels()) {
        lastKey = std::max(lastKey, channel.curve.GetEndTime());
    }
    // Without a "length" the clip lasts to its last key or event, whichever is later: keys ending
    // at 1 and an event at 1.5 give 1.5. A given "length" replaces this even when it is shorter,
    // and an event beyond it then fails.
    float length = lastKey;
    if (const Json* events = AnimationData::Find(json, "events"); events != nullptr && events->is_array()) {
        for (const Json& event : *events) {
            // This early look only gathers times, so it passes over malformed entries and leaves
            // them to the checks in the reading loop below.
            if (event.is_object() && event.contains("time") && event["time"].is_number()) {
                length = std::max(length, event["time"].get<float>());
            }
        }
    }
    length = AnimationData::Read<float>(json, "length", length, context);
    if (length < 0) {
        Place place(context, "length");
        context.Fail("a clip's length is not negative");
    }
    clip->SetLength(length);
    if (const Json* events = AnimationData::Find(json, "events")) {
        Place place(context, "events");
        AnimationData::CheckList(*events, context);
        for (std::size_t i = 0; i < events->size(); ++i) {
            Place at(context, std::to_string(i));
            ReadEvent((*events)[i], *clip, context);
        }
    }
    return clip;
}

} // namespace Engine
