#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/mesh_data.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Mesh;

struct ParticleSettings {
    /// Particles a second while emitting.
    float rate = 0;
    /// Particles at once when the emitter starts.
    int burst = 40;
    std::size_t maxParticles = 400;
    float minLifetime = 1.2f;
    float maxLifetime = 2.0f;
    float minSpeed = 3;
    float maxSpeed = 6;
    /// Where particles head, in the emitter's space, and how far they stray from it (degrees).
    Vec3 direction = UP;
    float spread = 35;
    Vec3 gravity{0, -6, 0};
    /// Slows particles by this share of their speed each second, so that confetti floats.
    float drag = 0.8f;
    /// Each particle takes one at random, multiplied by the colour over its life.
    std::vector<Color> palette{WHITE};
    Color startColor = WHITE;
    Color endColor = WHITE.WithAlpha(0);
    float startSize = 0.12f;
    float endSize = 0.08f;
    /// Width over height of each quad; confetti is a little strip.
    float aspect = 0.6f;
    /// Fastest spin, in degrees a second.
    float spin = 360;
    std::uint32_t seed = 1;
};

/// A simple emitter for small celebrations: particles are moved on the processor and drawn as camera-facing
/// quads of one mesh, with a material of the kind Particle.
class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings);
    ~ParticleEmitter();

    /// Emits the burst from `position` (world space) and starts the rate.
    void Play(Vec3 position);
    /// Stops new particles; those alive live on.
    void Stop() { m_emitting = false; }
    void Emit(int count);
    /// Advances by `seconds` and rebuilds the mesh.
    void Update(float seconds);

    std::size_t AliveCount() const { return m_particles.size(); }
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    /// Built on first use; draw it with an identity world matrix.
    const Mesh& GetMesh();
    const MeshData& GetMeshData() const { return m_data; }

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float angle;
        float spinSpeed;
        Color color;
    };

    float Random(float min, float max);
    Vec3 RandomDirection();
    void BuildMesh();

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    Vec3 m_origin{0};
    bool m_emitting = false;
    float m_pending = 0;
    std::uint64_t m_state;
    MeshData m_data;
    std::unique_ptr<Mesh> m_mesh;
    bool m_meshStale = true;
};

} // namespace Engine
