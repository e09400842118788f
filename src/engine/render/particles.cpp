/*
 * Moves particles on the processor and writes them out as one mesh of quads. Play and Update
 * create particles through Emit; Update then moves them, drops the expired ones and rebuilds the
 * mesh data, which GetMesh passes on when asked. Particles emitted between updates count as alive
 * at once but appear in the mesh only after the next Update. Random draws share one state, so
 * adding or reordering a draw changes what a given seed produces.
 */
#include "engine/render/particles.h"

#include "engine/math/scalar.h"
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

/// The rotation that takes UP to `axis`, a unit vector.
Quat FromUp(Vec3 axis)
{
    const float cosine = glm::dot(UP, axis);
    // Near 0 or 180 degrees the cross product below shrinks towards zero and gives no usable axis,
    // so both ends are handled apart. 0.9999 is the cosine of about 0.8 degrees.
    if (cosine > 0.9999f) {
        return NO_ROTATION;
    }
    if (cosine < -0.9999f) {
        return AngleAxis(180, RIGHT);
    }
    return glm::angleAxis(std::acos(cosine), Normalized(glm::cross(UP, axis)));
}

} // namespace

// The seed is read from m_settings because the parameter has been moved from, which works as
// m_settings is declared before m_state. The + 1 keeps seed 0 from giving state 0, which xorshift
// can never leave.
ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : m_settings(std::move(settings)), m_state(m_settings.seed * 0x9E3779B97F4A7C15ull + 1)
{
    // Emit subtracts 1 from the palette's size, which would wrap round on an empty list.
    if (m_settings.palette.empty()) {
        m_settings.palette.push_back(WHITE);
    }
}

// Defined here because unique_ptr needs the complete Mesh to delete it, and the header only
// declares that class.
ParticleEmitter::~ParticleEmitter() = default;

float ParticleEmitter::Random(float min, float max)
{
    // xorshift64*: cheap, and the same sequence on every machine.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    // Keeps the top 24 bits, as many as a float holds exactly, so dividing by 2^24 gives a share
    // from 0 up to just below 1.
    const std::uint64_t bits = (m_state * 0x2545F4914F6CDD1Dull) >> 40;
    return min + (max - min) * static_cast<float>(bits) / static_cast<float>(1u << 24);
}

Vec3 ParticleEmitter::RandomDirection()
{
    const Vec3 axis = Normalized(m_settings.direction) == Vec3{0} ? UP : Normalized(m_settings.direction);
    const Quat toAxis = FromUp(axis);
    const float cosSpread = std::cos(glm::radians(std::clamp(m_settings.spread, 0.0f, 180.0f)));
    // Equal bands of height on a sphere have equal area, so drawing the cosine evenly spreads
    // directions evenly over the cap; drawing the angle would crowd them at the centre. A spread
    // of 180 covers the whole sphere, and 0 gives the axis itself.
    const float y = Random(cosSpread, 1);
    const float around = Random(0, 2 * PI);
    const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
    return toAxis * Vec3{ring * std::cos(around), y, ring * std::sin(around)};
}

void ParticleEmitter::Play(Vec3 position)
{
    m_origin = position;
    m_emitting = m_settings.rate > 0;
    m_pending = 0;
    Emit(m_settings.burst);
}

void ParticleEmitter::Emit(int count)
{
    // Particles beyond maxParticles are skipped, not saved for later.
    for (int i = 0; i < count && m_particles.size() < m_settings.maxParticles; ++i) {
        Particle particle;
        particle.position = m_origin;
        particle.velocity = RandomDirection() * Random(m_settings.minSpeed, m_settings.maxSpeed);
        particle.age = 0;
        // The lower limit keeps BuildMesh from dividing by zero.
        particle.lifetime = std::max(Random(m_settings.minLifetime, m_settings.maxLifetime), 1e-3f);
        particle.angle = Random(0, 2 * PI);
        particle.spinSpeed = glm::radians(Random(-m_settings.spin, m_settings.spin));
        const auto pick = static_cast<std::size_t>(Random(0, static_cast<float>(m_settings.palette.size())));
        particle.color = m_settings.palette[std::min(pick, m_settings.palette.size() - 1)];
        m_particles.push_back(particle);
    }
    m_meshStale = true;
}

void ParticleEmitter::Update(float seconds)
{
    if (m_emitting) {
        // Carries the fraction over between frames: a rate of 30 at 60 frames a second adds 0.5
        // each time, so one particle appears every second frame.
        m_pending += m_settings.rate * seconds;
        const int due = static_cast<int>(m_pending);
        m_pending -= static_cast<float>(due);
        Emit(due);
    }
    // Clamped at 0 so that a long step stops particles instead of reversing them: drag 0.8 over 2
    // seconds would give -0.6.
    const float keep = std::max(0.0f, 1 - m_settings.drag * seconds);
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + m_settings.gravity * seconds) * keep;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spinSpeed * seconds;
    }
    // Runs before BuildMesh, so age / lifetime stays below 1 there.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    BuildMesh();
}

void ParticleEmitter::BuildMesh()
{
    m_data.Clear();
    constexpr Vec2 CORNERS[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Particle& particle : m_particles) {
        const float t = particle.age / particle.lifetime;
        const float size = LerpUnclamped(m_settings.startSize, m_settings.endSize, t);
        const Color color = particle.color * LerpUnclamped(m_settings.startColor, m_settings.endColor, t);
        const Vec2 half{size * m_settings.aspect * 0.5f, size * 0.5f};
        const float c = std::cos(particle.angle);
        const float s = std::sin(particle.angle);
        const auto base = static_cast<std::uint32_t>(m_data.positions.size());
        for (const Vec2 corner : CORNERS) {
            const Vec2 offset = corner * half;
            // All four vertices sit at the particle's centre, and the normal carries the rotated
            // corner offset instead of a direction. Its length is the quad's size, so it must not
            // be normalized. At size 0.12 and aspect 0.6 the half extents are 0.036 and 0.06.
            m_data.positions.push_back(particle.position);
            m_data.normals.push_back({offset.x * c - offset.y * s, offset.x * s + offset.y * c, 0});
            m_data.uvs.push_back((corner + Vec2{1}) * 0.5f);
            m_data.colors.push_back(color);
        }
        for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
            m_data.indices.push_back(base + index);
        }
    }
    m_meshStale = true;
}

// Uploads only when the data may have changed, so several updates between two draws cost one
// upload.
const Mesh& ParticleEmitter::GetMesh()
{
    if (!m_mesh) {
        m_mesh = std::make_unique<Mesh>(m_data);
    } else if (m_meshStale) {
        m_mesh->Update(m_data);
    }
    m_meshStale = false;
    return *m_mesh;
}

} // namespace Engine
