#pragma once

#include "engine/graphics/device_asset.h"
#include "engine/render/particles.h"
#include "engine/scene/component.h"

#include <memory>

namespace Engine {

/// {"rate", "burst", "maxParticles", "lifetime": [min, max], "speed": [min, max], "direction", "spread", "gravity",
/// "drag", "palette": [colours], "startColor", "endColor", "startSize", "endSize", "aspect", "spin", "seed"}; every key
/// may be left out.
template <>
struct FieldReader<ParticleSettings> {
    static void Read(const Json& json, ParticleSettings& value, LoadContext& context);
};

/// Confetti and other small bursts at its object's place; plays on enable when asked, or by its Play handler.
class ParticleSystem : public Component {
public:
    static void Describe(Schema<ParticleSystem>& schema);
    ParticleSystem();
    ~ParticleSystem() override;

    void Play();
    void Stop();
    bool IsPlaying() const;

    /// The emitter and its material, for drawing; null until it has played.
    ParticleEmitter* GetEmitter() { return m_emitter.get(); }
    const Material* GetMaterial() const { return m_material.Get(); }

    static const std::vector<ParticleSystem*>& Live();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    ParticleSettings m_settings;
    DeviceAsset<Material> m_material;
    bool m_playOnEnable = false;
    std::unique_ptr<ParticleEmitter> m_emitter;
};

} // namespace Engine
