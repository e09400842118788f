/*
 * Reads particle settings from JSON and runs one emitter per component. Play makes the emitter on
 * first use, OnUpdate advances it while it plays, and the scene renderer finds it through Live and
 * draws its mesh. Leaving the list in OnDisable is what takes the particles out of the picture.
 */
#include "engine/graphics/particle_system.h"

#include "engine/scene/field_readers.h"
#include "engine/time/time.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {
namespace {

std::vector<ParticleSystem*>& Registry()
{
    // Never destroyed: objects that outlive the statics at exit still leave it.
    static auto* live = new std::vector<ParticleSystem*>();
    return *live;
}

// A missing key leaves the value as it was, so defaults survive. The key is pushed as a place
// around the read, so that the context knows where it is.
template <class T>
void ReadKey(const Json& json, const char* key, T& value, LoadContext& context)
{
    if (const auto at = json.find(key); at != json.end()) {
        context.PushPlace(key);
        FieldReader<T>::Read(*at, value, context);
        context.PopPlace();
    }
}

void ReadRange(const Json& json, const char* key, float& min, float& max, LoadContext& context)
{
    // Starts from the current bounds, so a missing key writes the same pair back; [1, 3] gives a
    // minimum of 1 and a maximum of 3.
    Vec2 range{min, max};
    ReadKey(json, key, range, context);
    min = range.x;
    max = range.y;
}

} // namespace

void FieldReader<ParticleSettings>::Read(const Json& json, ParticleSettings& value, LoadContext& context)
{
    if (!json.is_object()) {
        context.Fail("particle settings are an object");
    }
    // Both are read through an int and converted at the end, starting from the current values so
    // that a missing key changes nothing.
    int maxParticles = static_cast<int>(value.maxParticles);
    int seed = static_cast<int>(value.seed);
    ReadKey(json, "rate", value.rate, context);
    ReadKey(json, "burst", value.burst, context);
    ReadKey(json, "maxParticles", maxParticles, context);
    ReadRange(json, "lifetime", value.minLifetime, value.maxLifetime, context);
    ReadRange(json, "speed", value.minSpeed, value.maxSpeed, context);
    ReadKey(json, "direction", value.direction, context);
    ReadKey(json, "spread", value.spread, context);
    ReadKey(json, "gravity", value.gravity, context);
    ReadKey(json, "drag", value.drag, context);
    ReadKey(json, "palette", value.palette, context);
    ReadKey(json, "startColor", value.startColor, context);
    ReadKey(json, "endColor", value.endColor, context);
    ReadKey(json, "startSize", value.startSize, context);
    ReadKey(json, "endSize", value.endSize, context);
    ReadKey(json, "aspect", value.aspect, context);
    ReadKey(json, "spin", value.spin, context);
    ReadKey(json, "seed", seed, context);
    // Clamped while still signed: -5 becomes 1, where a direct cast to size_t would give an
    // enormous count.
    value.maxParticles = static_cast<std::size_t>(std::max(maxParticles, 1));
    // A negative seed wraps around and stays usable: -1 becomes 4294967295.
    value.seed = static_cast<std::uint32_t>(seed);
}

void ParticleSystem::Describe(Schema<ParticleSystem>& schema)
{
    schema.Field("m_settings", &ParticleSystem::m_settings)
        .Field("m_material", &ParticleSystem::m_material)
        .Field("m_playOnEnable", &ParticleSystem::m_playOnEnable)
        .Handler("Play", &ParticleSystem::Play)
        .Handler("Stop", &ParticleSystem::Stop);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem()
{
    std::erase(Registry(), this);
}

void ParticleSystem::Play()
{
    // The settings are handed over only when the emitter is made; later plays reuse it. The
    // position is read anew at each Play.
    if (!m_emitter) {
        m_emitter = std::make_unique<ParticleEmitter>(m_settings);
    }
    m_emitter->Play(GetTransform().GetPosition());
}

void ParticleSystem::Stop()
{
    // Stopping before the first Play is allowed and does nothing.
    if (m_emitter) {
        m_emitter->Stop();
    }
}

bool ParticleSystem::IsPlaying() const
{
    return m_emitter && m_emitter->IsPlaying();
}

const std::vector<ParticleSystem*>& ParticleSystem::Live()
{
    return Registry();
}

void ParticleSystem::OnEnable()
{
    Registry().push_back(this);
    // Joins the list before playing; with the flag set, each enabling starts a play, not just the
    // first.
    if (m_playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    // The emitter is neither stopped nor dropped here, so it keeps its state while the component
    // is off the list.
    std::erase(Registry(), this);
}

void ParticleSystem::OnUpdate()
{
    if (m_emitter && m_emitter->IsPlaying()) {
        m_emitter->Update(Time::GetDeltaTime());
    }
}

} // namespace Engine
