#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/handler.h"
#include "engine/scene/schema.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// Small helpers shared by the loaders of clips, controllers and timelines: typed reads that name the place of a
/// fault, and the keyed values of tracks.
namespace Engine::AnimationData {

/// Names a place in the file while it is being read.
class Place {
public:
    Place(LoadContext& context, std::string place) : m_context(context) { m_context.PushPlace(std::move(place)); }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place() { m_context.PopPlace(); }

private:
    LoadContext& m_context;
};

/// Fails unless `json` is an object whose keys are all among `allowed`.
void CheckObject(const Json& json, std::initializer_list<std::string_view> allowed, LoadContext& context);
/// Fails unless `json` is a list.
void CheckList(const Json& json, LoadContext& context);
const Json* Find(const Json& object, std::string_view key);
const Json& Require(const Json& object, std::string_view key, LoadContext& context);

template <class T>
T Read(const Json& object, std::string_view key, T fallback, LoadContext& context)
{
    if (const Json* found = Find(object, key)) {
        Place place(context, std::string(key));
        FieldReader<T>::Read(*found, fallback, context);
    }
    return fallback;
}

template <class T>
T ReadRequired(const Json& object, std::string_view key, LoadContext& context)
{
    const Json& found = Require(object, key, context);
    Place place(context, std::string(key));
    T value{};
    FieldReader<T>::Read(found, value, context);
    return value;
}

/// A handler's argument: absent, true or false, a whole number, a number or text.
HandlerArgument ReadArgument(const Json& object, LoadContext& context);
Ease ReadEase(const Json& object, std::string_view key, Ease fallback, LoadContext& context);

/// What the keys of a track hold.
enum class KeyKind {
    Number, // 1 channel
    Vector, // x, y, z
    Color,  // r, g, b, a
    Flag,   // true or false, held from key to key
};
int ChannelCount(KeyKind kind);

/// Reads a list of keys, [time, value] or {"time", "value", "in", "out", "ease"}, into one curve a channel.
std::vector<Curve> ReadKeys(const Json& keys, KeyKind kind, Ease defaultEase, LoadContext& context);

} // namespace Engine::AnimationData
