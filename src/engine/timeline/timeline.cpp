/*
 * Turns a timeline's JSON into a Timeline and refuses data that the director could not play in
 * order. Load hands the parsed JSON to Read, which takes the tracks one by one through ReadTrack;
 * that settles the type first, because the type decides which keys and which reader apply. One
 * LoadContext runs through all the readers, and the scoped Place objects tell it which key or
 * index is being read. The readers count on context.Fail not coming back: what follows a failed
 * check takes the values as good.
 */
#include "engine/timeline/timeline.h"

#include "engine/animation/data_reading.h"
#include "engine/scene/field_readers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {
namespace {

using AnimationData::Place;

// The type has no default, since the other keys of a track are judged by it. The function ends in
// Fail without a return value, so Fail must never return here.
TimelineTrackType ReadType(const Json& track, LoadContext& context)
{
    const std::string type = AnimationData::ReadRequired<std::string>(track, "type", context);
    if (type == "activation") {
        return TimelineTrackType::Activation;
    }
    if (type == "animation") {
        return TimelineTrackType::Animation;
    }
    if (type == "signal") {
        return TimelineTrackType::Signal;
    }
    Place place(context, "type");
    context.Fail(fmt::format("\"{}\" is no track type (activation, animation, signal)", type));
}

// A missing key reads as "leave", for which the director changes nothing on stopping.
PostPlayback ReadPostPlayback(const Json& track, LoadContext& context)
{
    const std::string name = AnimationData::Read<std::string>(track, "postPlayback", "leave", context);
    if (name == "leave") {
        return PostPlayback::Leave;
    }
    if (name == "active") {
        return PostPlayback::Active;
    }
    if (name == "inactive") {
        return PostPlayback::Inactive;
    }
    if (name == "revert") {
        return PostPlayback::Revert;
    }
    Place place(context, "postPlayback");
    context.Fail(fmt::format("\"{}\" is none of leave, active, inactive, revert", name));
}

// The accepted keys depend on the track's type: an activation clip must state its duration, while
// an animation clip may leave it out and then runs to the end of its animation.
TimelineClip ReadClip(const Json& json, TimelineTrackType type, LoadContext& context)
{
    TimelineClip clip;
    if (type == TimelineTrackType::Activation) {
        AnimationData::CheckObject(json, {"start", "duration"}, context);
        clip.start = AnimationData::ReadRequired<double>(json, "start", context);
        clip.duration = AnimationData::ReadRequired<double>(json, "duration", context);
    } else {
        AnimationData::CheckObject(json, {"start", "duration", "clip", "clipIn", "speed"}, context);
        clip.start = AnimationData::ReadRequired<double>(json, "start", context);
        clip.clip = AnimationData::ReadRequired<std::shared_ptr<const AnimationClip>>(json, "clip", context);
        clip.clipIn = AnimationData::Read<double>(json, "clipIn", 0, context);
        clip.speed = AnimationData::Read<float>(json, "speed", 1, context);
        // This has to come before the division below, which needs a speed above zero.
        if (!(clip.speed > 0) || clip.clipIn < 0) {
            context.Fail("a clip plays at a speed above zero, from a time that is not negative");
        }
        // The default length is what remains of the animation after clipIn, at the clip's speed: 3
        // seconds of animation with clipIn 1 and speed 2 give (3 - 1) / 2 = 1 second. A clipIn at
        // or past the end gives 0, which the check below refuses unless the data states a
        // duration.
        const double rest = std::max(0.0, clip.clip->GetLength() - clip.clipIn) / clip.speed;
        clip.duration = AnimationData::Read<double>(json, "duration", rest, context);
    }
    if (clip.start < 0 || !(clip.duration > 0)) {
        context.Fail("a clip starts at a time that is not negative and lasts longer than nothing");
    }
    return clip;
}

void ReadClips(const Json& track, TimelineTrack& read, LoadContext& context)
{
    const Json& clips = AnimationData::Require(track, "clips", context);
    Place place(context, "clips");
    AnimationData::CheckList(clips, context);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        Place at(context, std::to_string(i));
        TimelineClip clip = ReadClip(clips[i], read.type, context);
        // Looking at the previous clip alone is enough, since each earlier one passed the same
        // test. Clips may touch: after one from 0 to 2, a start of 2 passes and 1.5 fails. The
        // director's binary search for the current clip relies on this order.
        if (!read.clips.empty() && clip.start < read.clips.back().start + read.clips.back().duration) {
            context.Fail("the clips of a track go in time order and do not overlap");
        }
        read.clips.push_back(std::move(clip));
    }
}

// Unlike clips, signals may be listed in any order and may share a time; the sort at the end
// brings them into time order.
void ReadSignals(const Json& track, TimelineTrack& read, LoadContext& context)
{
    const Json& signals = AnimationData::Require(track, "signals", context);
    Place place(context, "signals");
    AnimationData::CheckList(signals, context);
    for (std::size_t i = 0; i < signals.size(); ++i) {
        Place at(context, std::to_string(i));
        const Json& json = signals[i];
        AnimationData::CheckObject(json, {"time", "handler", "argument"}, context);
        TimelineSignal signal;
        signal.time = AnimationData::ReadRequired<double>(json, "time", context);
        signal.handler = AnimationData::ReadRequired<std::string>(json, "handler", context);
        signal.argument = AnimationData::ReadArgument(json, context);
        if (signal.time < 0 || signal.handler.empty()) {
            context.Fail("a signal names its handler and comes at a time that is not negative");
        }
        read.signals.push_back(std::move(signal));
    }
    // The sort is stable so that signals at the same time keep the order of the data, which is the
    // order their handlers are called in.
    std::stable_sort(read.signals.begin(), read.signals.end(),
                     [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
}

TimelineTrack ReadTrack(const Json& json, LoadContext& context)
{
    TimelineTrack track;
    AnimationData::CheckObject(json, {"type", "target", "clips", "signals", "postPlayback"}, context);
    track.type = ReadType(json, context);
    track.target = AnimationData::Read<std::string>(json, "target", "", context);
    const bool signals = track.type == TimelineTrackType::Signal;
    // A key that does not fit the type is an error and not ignored, so that misplaced data shows
    // at load.
    if (AnimationData::Find(json, signals ? "clips" : "signals") != nullptr ||
        (track.type != TimelineTrackType::Activation && AnimationData::Find(json, "postPlayback") != nullptr)) {
        context.Fail("signal tracks have signals; activation and animation tracks have clips, and only activation "
                     "tracks a post-playback state");
    }
    if (signals) {
        ReadSignals(json, track, context);
    } else {
        ReadClips(json, track, context);
        // Animation tracks come through here too, but the check above has refused the key for
        // them, so they get Leave.
        track.postPlayback = ReadPostPlayback(json, context);
    }
    return track;
}

} // namespace

std::shared_ptr<Timeline> AssetLoader<Timeline>::Load(std::string_view path)
{
    return Read(*Assets::LoadJson(path), std::string(path));
}

// The file name serves twice: for the context, and as the timeline's path, which the director puts
// in its own error messages.
std::shared_ptr<Timeline> AssetLoader<Timeline>::Read(const Json& json, const std::string& file)
{
    LoadContext context(file, nullptr);
    AnimationData::CheckObject(json, {"duration", "wrap", "tracks"}, context);
    auto timeline = std::make_shared<Timeline>(file);
    const std::string wrap = AnimationData::Read<std::string>(json, "wrap", "hold", context);
    if (wrap != "hold" && wrap != "loop") {
        Place place(context, "wrap");
        context.Fail(fmt::format("\"{}\" is no wrap (hold, loop)", wrap));
    }
    timeline->SetWrap(wrap == "loop" ? TimelineWrap::Loop : TimelineWrap::Hold);
    // Collects the latest clip end or signal time over all tracks: a clip ending at 4 and a signal
    // at 5 make it 5.
    double end = 0;
    {
        // The braces around this part end the "tracks" place before the duration is read, so a
        // failure there is not placed under the tracks.
        const Json& tracks = AnimationData::Require(json, "tracks", context);
        Place place(context, "tracks");
        AnimationData::CheckList(tracks, context);
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            Place at(context, std::to_string(i));
            TimelineTrack track = ReadTrack(tracks[i], context);
            for (const TimelineClip& clip : track.clips) {
                end = std::max(end, clip.start + clip.duration);
            }
            for (const TimelineSignal& signal : track.signals) {
                end = std::max(end, signal.time);
            }
            timeline->AddTrack(std::move(track));
        }
    }
    // A stated duration wins over the content's end and may be shorter or longer. If it is
    // shorter, a holding timeline stops there and never reaches later signals. Zero is allowed,
    // and is what an empty track list gives by default.
    const double duration = AnimationData::Read<double>(json, "duration", end, context);
    if (duration < 0) {
        Place place(context, "duration");
        context.Fail("a timeline's duration is not negative");
    }
    timeline->SetDuration(duration);
    return timeline;
}

} // namespace Engine
