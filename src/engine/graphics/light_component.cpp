/*
 * Keeps the list of enabled lights and folds it into the single Lights value that the scene
 * renderer passes on with each drawn frame.
 */
#include "engine/graphics/light_component.h"

#include "engine/scene/field_readers.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<LightComponent*>& Registry()
{
    // Never destroyed: objects that outlive the statics at exit still leave it.
    static auto* live = new std::vector<LightComponent*>();
    return *live;
}

} // namespace

void LightComponent::Describe(Schema<LightComponent>& schema)
{
    schema.Field("m_role", &LightComponent::m_role)
        .Field("m_color", &LightComponent::m_color)
        .Field("m_intensity", &LightComponent::m_intensity)
        .Field("m_ambient", &LightComponent::m_ambient);
}

LightComponent::~LightComponent()
{
    std::erase(Registry(), this);
}

Lights LightComponent::Gather()
{
    Lights lights;
    for (const LightComponent* light : Registry()) {
        const Vec3 direction = light->GetTransform().Forward();
        // Alpha is set after the scaling, so it is 1 whatever the intensity.
        const Color color = (light->m_color * light->m_intensity).WithAlpha(1);
        if (light->m_role == Role::Key) {
            // Each light overwrites the slot of its role, so of two enabled keys the one enabled
            // last wins, its ambient included. A role without a light keeps what Lights starts
            // with.
            lights.keyDirection = direction;
            lights.key = color;
            lights.ambient = light->m_ambient;
        } else {
            lights.fillDirection = direction;
            lights.fill = color;
        }
    }
    return lights;
}

void LightComponent::OnEnable()
{
    Registry().push_back(this);
}

void LightComponent::OnDisable()
{
    std::erase(Registry(), this);
}

} // namespace Engine
