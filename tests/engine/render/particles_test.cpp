/*
 * Steps particle emitters through fixed time steps and checks how many particles live, where they
 * are and how they fade, then draws one to see that it turns to the camera. An emitter is started
 * with Play, advanced with Update and read through its mesh. The numeric tests give equal minimum
 * and maximum values where chance would otherwise blur the result.
 */
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "render_fixture.h"

namespace Engine {
namespace {

TEST(ParticleEmitter, BurstsFallAndDieOnTime)
{
    // Equal limits for lifetime and speed, with no spread or drag, leave a path that can be worked
    // out by hand.
    ParticleEmitter emitter({.rate = 0,
                             .burst = 30,
                             .minLifetime = 1,
                             .maxLifetime = 1,
                             .minSpeed = 4,
                             .maxSpeed = 4,
                             .spread = 0,
                             .gravity = {0, -10, 0},
                             .drag = 0});
    emitter.Play({1, 2, 3});
    // The burst appears in Play itself, before the first Update.
    EXPECT_EQ(emitter.AliveCount(), 30u);
    emitter.Update(0.5f);
    const MeshData& data = emitter.GetMeshData();
    ASSERT_EQ(data.positions.size(), 120u) << "a quad a particle";
    // The expected height is that of a single step which changes the velocity first: 4 - 10 * 0.5
    // = -1, then 2 - 1 * 0.5 = 1.5. The exact parabola would give 2.75, so splitting the step
    // changes the result.
    EXPECT_NEAR(data.positions[0].y, 2 + 4 * 0.5f - 10 * 0.5f * 0.5f, 0.06f) << "thrown up, pulled down";
    EXPECT_NEAR(data.positions[0].x, 1, 1e-4f);
    // The age is now 1.1, past the lifetime of 1. With a rate of 0 nothing follows the burst, so
    // the emitter stops playing by itself.
    emitter.Update(0.6f);
    EXPECT_EQ(emitter.AliveCount(), 0u);
    EXPECT_FALSE(emitter.IsPlaying());
}

TEST(ParticleEmitter, ARateEmitsEvenlyUpToTheLimitAndFadesToItsEndColour)
{
    ParticleEmitter emitter({.rate = 10,
                             .burst = 0,
                             .maxParticles = 12,
                             .minLifetime = 5,
                             .maxLifetime = 5,
                             .palette = {Color::FromRgb(0xEF5350)},
                             .endColor = WHITE.WithAlpha(0)});
    emitter.Play({0, 0, 0});
    // Half a second at 10 a second makes 5 particles. A frame is worth only a sixth of one, so the
    // fraction has to carry over between updates.
    for (int frame = 0; frame < 30; ++frame) {
        emitter.Update(1.0f / 60);
    }
    EXPECT_EQ(emitter.AliveCount(), 5u);
    for (int frame = 0; frame < 120; ++frame) {
        emitter.Update(1.0f / 60);
    }
    // After 2.5 seconds the rate alone would have made 25. None has reached its lifetime of 5, so
    // the limit of 12 holds the count.
    EXPECT_EQ(emitter.AliveCount(), 12u);
    const Color first = emitter.GetMeshData().colors.front();
    // The red stays at the palette's value although the end colour is white: only alpha falls
    // here, to about 0.52 for a particle some 2.4 seconds old if the fade is linear.
    EXPECT_NEAR(first.r, Color::FromRgb(0xEF5350).r, 1e-4f);
    EXPECT_LT(first.a, 0.55f) << "older particles are fading";
    emitter.Stop();
    EXPECT_TRUE(emitter.IsPlaying()) << "those alive live on";
}

class ParticleDrawTest : public RenderTest {};

TEST_F(ParticleDrawTest, ParticlesFaceTheCameraFromAnyAngle)
{
    ParticleEmitter emitter({.burst = 1,
                             .minSpeed = 0,
                             .maxSpeed = 0,
                             .gravity = {0, 0, 0},
                             .startSize = 1,
                             .endSize = 1,
                             .aspect = 1,
                             .spin = 0});
    emitter.Play({0, 0, 0});
    emitter.Update(0.01f);
    const Material material(MaterialKind::Particle);
    // The item keeps plain pointers to the mesh and material, so both must outlive the Render
    // calls below.
    const DrawItem item{.mesh = &emitter.GetMesh(), .material = &material, .transparent = true};
    for (const float turn : {0.0f, 60.0f, 90.0f}) {
        Camera camera{.background = BLACK};
        camera.rotation = FromEuler({0, turn, 0});
        // Turning the offset with the camera moves it round the particle at distance 3, always
        // looking at it. At 90 degrees a quad fixed in the xy plane would be seen edge-on.
        camera.position = camera.rotation * Vec3{0, 0, -3};
        m_renderer.Render({.cameras = {&camera, 1}, .items = {&item, 1}});
        const Image image = m_renderer.ReadScreen();
        EXPECT_GT(Brightness(image, 32, 32), 0.9f) << turn;
        EXPECT_GT(Brightness(image, 32 + 8, 32 + 8), 0.9f) << "a square, not an edge-on sliver, at " << turn;
    }
}

} // namespace
} // namespace Engine
