/*
 * Helpers that read animation data from JSON strictly, and the conversion of a list of keys into
 * curves. The small readers check shapes, look up keys and report what is wrong through the
 * LoadContext. ReadKeys builds on them in two passes: it reads every key into a ReadKey, then
 * makes one Curve per channel, first applying eases and then the tangents spelled out in the data.
 */
#include "engine/animation/data_reading.h"

#include "engine/scene/field_readers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace Engine::AnimationData {

// Refusing unknown keys means that a misspelt optional key is reported, where it would otherwise
// quietly leave the default in place.
void CheckObject(const Json& json, std::initializer_list<std::string_view> allowed, LoadContext& context)
{
    if (!json.is_object()) {
        context.Fail("expected an object");
    }
    for (const auto& [key, value] : json.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            context.Fail(fmt::format("unknown key \"{}\"", key));
        }
    }
}

void CheckList(const Json& json, LoadContext& context)
{
    if (!json.is_array()) {
        context.Fail("expected a list");
    }
}

// The pointer leads into `object` and is good only as long as that lives unchanged. A key whose
// value is null counts as found, so nullptr means the key is absent, or that `object` is no object
// at all.
const Json* Find(const Json& object, std::string_view key)
{
    const auto at = object.find(key);
    return at != object.end() ? &*at : nullptr;
}

const Json& Require(const Json& object, std::string_view key, LoadContext& context)
{
    const Json* found = Find(object, key);
    if (found == nullptr) {
        context.Fail(fmt::format("\"{}\" is missing", key));
    }
    return *found;
}

HandlerArgument ReadArgument(const Json& object, LoadContext& context)
{
    const Json* argument = Find(object, "argument");
    // An absent argument and an explicit null both give the default-constructed HandlerArgument.
    if (argument == nullptr || argument->is_null()) {
        return {};
    }
    if (argument->is_boolean()) {
        return argument->get<bool>();
    }
    // Has to come before is_number, which is true of integers too: 3 is passed on as an int and
    // 3.0 as a float.
    if (argument->is_number_integer()) {
        return argument->get<int>();
    }
    if (argument->is_number()) {
        return argument->get<float>();
    }
    if (argument->is_string()) {
        return argument->get<std::string>();
    }
    Place place(context, "argument");
    context.Fail("a handler's argument is a number, text or true or false");
}

Ease ReadEase(const Json& object, std::string_view key, Ease fallback, LoadContext& context)
{
    const Json* found = Find(object, key);
    // The fallback covers only an absent key; a name that is present but unknown is an error.
    if (found == nullptr) {
        return fallback;
    }
    Place place(context, std::string(key));
    const std::string name = JsonToString(*found, context);
    const auto ease = ParseEase(name);
    if (!ease) {
        context.Fail(fmt::format("\"{}\" is no ease (linear, easeIn, easeOut, easeInOut, constant)", name));
    }
    return *ease;
}

// The number of curves ReadKeys makes, and the length a list of tangents must have.
int ChannelCount(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Vector:
        return 3;
    case KeyKind::Color:
        return 4;
    case KeyKind::Number:
    case KeyKind::Flag:
        break;
    }
    return 1;
}

namespace {

// A key as written, before it is split into channels. Only the first ChannelCount entries of the
// arrays count. The optionals tell a tangent of 0 or a linear ease from one not given, which
// leaves the choice to the defaults in ReadKeys.
struct ReadKey {
    float time = 0;
    std::array<float, 4> values{};
    std::optional<Ease> ease;
    std::optional<std::array<float, 4>> in;
    std::optional<std::array<float, 4>> out;
};

std::array<float, 4> ReadValue(const Json& json, KeyKind kind, LoadContext& context)
{
    Place place(context, "value");
    switch (kind) {
    case KeyKind::Number: {
        float value = 0;
        FieldReader<float>::Read(json, value, context);
        // The entries not listed are filled with zeros, here and in the cases below.
        return {value};
    }
    case KeyKind::Vector: {
        Vec3 value{0};
        FieldReader<Vec3>::Read(json, value, context);
        return {value.x, value.y, value.z};
    }
    case KeyKind::Color: {
        Color value;
        FieldReader<Color>::Read(json, value, context);
        return {value.r, value.g, value.b, value.a};
    }
    case KeyKind::Flag: {
        bool value = false;
        FieldReader<bool>::Read(json, value, context);
        // Flags travel through curves as 1 and 0, like any other channel.
        return {value ? 1.0f : 0.0f};
    }
    }
    return {};
}

/// One slope for every channel, or one a channel.
std::array<float, 4> ReadTangent(const Json& json, int channels, LoadContext& context)
{
    std::array<float, 4> slopes{};
    if (json.is_number()) {
        // Fills all four entries whatever the kind; those beyond its channels are not read.
        slopes.fill(json.get<float>());
        return slopes;
    }
    // A colour needs four slopes and a vector three; a number may give its one slope bare or as a
    // list of one.
    if (!json.is_array() || static_cast<int>(json.size()) != channels) {
        context.Fail(fmt::format("a tangent is a number or a list of {}", channels));
    }
    for (int i = 0; i < channels; ++i) {
        FieldReader<float>::Read(json[static_cast<std::size_t>(i)], slopes[static_cast<std::size_t>(i)], context);
    }
    return slopes;
}

ReadKey ReadOne(const Json& json, KeyKind kind, LoadContext& context)
{
    ReadKey key;
    // The short form carries no ease or tangents, so the optionals stay empty.
    if (json.is_array()) {
        if (json.size() != 2) {
            context.Fail("a key is [time, value] or {\"time\", \"value\"}");
        }
        FieldReader<float>::Read(json[0], key.time, context);
        key.values = ReadValue(json[1], kind, context);
        return key;
    }
    CheckObject(json, {"time", "value", "in", "out", "ease"}, context);
    key.time = ReadRequired<float>(json, "time", context);
    key.values = ReadValue(Require(json, "value", context), kind, context);
    // Checked for presence first, so that the track's default ease can apply when the key names
    // none.
    if (Find(json, "ease") != nullptr) {
        key.ease = ReadEase(json, "ease", Ease::Linear, context);
    }
    const int channels = ChannelCount(kind);
    if (const Json* in = Find(json, "in")) {
        Place place(context, "in");
        key.in = ReadTangent(*in, channels, context);
    }
    if (const Json* out = Find(json, "out")) {
        Place place(context, "out");
        key.out = ReadTangent(*out, channels, context);
    }
    return key;
}

} // namespace

std::vector<Curve> ReadKeys(const Json& keys, KeyKind kind, Ease defaultEase, LoadContext& context)
{
    CheckList(keys, context);
    if (keys.empty()) {
        context.Fail("a track needs at least one key");
    }
    std::vector<ReadKey> read;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Place place(context, std::to_string(i));
        read.push_back(ReadOne(keys[i], kind, context));
        // Strict order keeps `read` and the keys of each curve in step: the sort in Curve moves
        // nothing, and index i means the same key in both. The negation also refuses equal times.
        if (i > 0 && !(read[i].time > read[i - 1].time)) {
            context.Fail("keys go in time order, each at a time of its own");
        }
    }
    const int channels = ChannelCount(kind);
    std::vector<Curve> curves;
    for (int channel = 0; channel < channels; ++channel) {
        const auto c = static_cast<std::size_t>(channel);
        std::vector<Keyframe> frames;
        frames.reserve(read.size());
        for (const ReadKey& key : read) {
            frames.push_back({key.time, key.values[c], 0, 0});
        }
        Curve curve(std::move(frames));
        for (std::size_t i = 0; i + 1 < read.size(); ++i) {
            // A key's ease shapes the stretch that leaves it, so the last key's own ease has no
            // effect. Flags are held whatever the data says, which keeps them at 0 or 1 and not in
            // between.
            curve.SetSegmentEase(i, kind == KeyKind::Flag ? Ease::Constant : read[i].ease.value_or(defaultEase));
        }
        // Runs after all eases are set, since each ease overwrites the tangents at both ends of
        // its stretch. Between 0 at time 0 and 10 at time 1, linear sets both slopes to 10; an
        // "in" of 0 on the second key then makes the curve arrive flat. A finite "out" alone does
        // not undo "constant", as the next key's in tangent still holds.
        for (std::size_t i = 0; i < read.size() && kind != KeyKind::Flag; ++i) {
            Keyframe frame = curve.GetKeys()[i];
            frame.inTangent = read[i].in ? (*read[i].in)[c] : frame.inTangent;
            frame.outTangent = read[i].out ? (*read[i].out)[c] : frame.outTangent;
            // The time is unchanged, so this replaces key i in place and adds none.
            curve.AddKey(frame);
        }
        curves.push_back(std::move(curve));
    }
    return curves;
}

} // namespace Engine::AnimationData
