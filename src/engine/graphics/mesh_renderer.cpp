/*
 * Holds what is needed to draw one mesh and keeps the list of enabled renderers, which the scene
 * renderer walks each frame to build its draw items.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/render/material.h"
#include "engine/scene/field_readers.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<MeshRenderer*>& Registry()
{
    // Never destroyed: objects that outlive the statics at exit still leave it.
    static auto* live = new std::vector<MeshRenderer*>();
    return *live;
}

} // namespace

void MeshRenderer::Describe(Schema<MeshRenderer>& schema)
{
    schema.Field("m_mesh", &MeshRenderer::m_mesh)
        .Field("m_material", &MeshRenderer::m_material)
        .Field("m_color", &MeshRenderer::m_color)
        .Field("m_shadowRadius", &MeshRenderer::m_shadowRadius)
        .Field("m_shadowOpacity", &MeshRenderer::m_shadowOpacity)
        .Field("m_sortOrder", &MeshRenderer::m_sortOrder)
        .Field("m_transparent", &MeshRenderer::m_transparent)
        .Field("m_encloses", &MeshRenderer::m_encloses);
}

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer()
{
    std::erase(Registry(), this);
}

void MeshRenderer::SetColor(Color color)
{
    m_color = color;
}

PropertyBlock& MeshRenderer::GetProperties()
{
    // The block is never replaced once made, so the reference stays good for the renderer's life.
    // Until the first call FindProperties gives null.
    if (!m_properties) {
        m_properties = std::make_unique<PropertyBlock>();
    }
    return *m_properties;
}

bool MeshRenderer::IsTransparent() const
{
    // The flag and the tint are tested first because asking for the material may load it. An alpha
    // of 0.5 is enough on its own; a material that cannot be made counts as opaque.
    if (m_transparent || m_color.a < 1) {
        return true;
    }
    const Material* material = m_material.Get();
    return material != nullptr && material->blend != BlendMode::Opaque;
}

const std::vector<MeshRenderer*>& MeshRenderer::Live()
{
    // The list itself, not a copy: enabling or disabling a renderer while looping over it breaks
    // the loop.
    return Registry();
}

void MeshRenderer::OnEnable()
{
    Registry().push_back(this);
}

void MeshRenderer::OnDisable()
{
    std::erase(Registry(), this);
}

} // namespace Engine
