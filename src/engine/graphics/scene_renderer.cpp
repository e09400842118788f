#include "engine/graphics/scene_renderer.h"

#include "engine/graphics/camera_component.h"
#include "engine/graphics/light_component.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <map>

namespace Engine::Graphics {
namespace {

struct State {
    Renderer* renderer = nullptr;
    World::StepId step = 0;
    std::map<int, OverlaySource> overlaySources;
    std::map<int, ItemSource> itemSources;
    int nextSource = 0;
    RenderStats last;
    // Kept between frames so that drawing makes no allocations once warm.
    std::vector<Camera> cameras;
    std::vector<DrawItem> items;
    std::vector<Overlay> overlays;
};

State& Current()
{
    static State state;
    return state;
}

Color MaterialColor(const Material& material)
{
    if (const PropertyValue* value = material.properties.Find("_Color")) {
        if (const auto* color = std::get_if<Color>(value)) {
            return *color;
        }
    }
    return WHITE;
}

void AddRenderer(MeshRenderer& renderer, std::vector<DrawItem>& items)
{
    const Mesh* mesh = renderer.GetMesh().Get();
    const Material* material = renderer.GetMaterial().Get();
    if (mesh == nullptr || material == nullptr) {
        return;
    }
    if (renderer.GetColor() != WHITE) {
        renderer.GetProperties().SetColor("_Color", MaterialColor(*material) * renderer.GetColor());
    }
    const GameObject& object = renderer.GetGameObject();
    DrawItem item;
    item.mesh = mesh;
    item.material = material;
    item.properties = renderer.FindProperties();
    item.world = object.GetTransform().GetLocalToWorld();
    item.layer = object.GetLayer();
    item.sortOrder = renderer.GetSortOrder();
    item.transparent = renderer.IsTransparent();
    item.encloses = renderer.Encloses();
    item.shadow = {renderer.GetShadowRadius(), renderer.GetShadowOpacity()};
    items.push_back(item);
}

void Draw()
{
    State& state = Current();
    if (state.renderer == nullptr) {
        return;
    }
    state.cameras.clear();
    state.items.clear();
    state.overlays.clear();
    std::vector<CameraComponent*> cameras = CameraComponent::Live();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const CameraComponent* a, const CameraComponent* b) { return a->GetDepth() < b->GetDepth(); });
    for (CameraComponent* camera : cameras) {
        if (camera->TakeTurn()) {
            Camera view = camera->GetView();
            view.target = camera->GetTarget();
            state.cameras.push_back(view);
        }
    }
    for (MeshRenderer* renderer : MeshRenderer::Live()) {
        AddRenderer(*renderer, state.items);
    }
    for (ParticleSystem* particles : ParticleSystem::Live()) {
        ParticleEmitter* emitter = particles->GetEmitter();
        const Material* material = particles->GetMaterial();
        if (emitter != nullptr && material != nullptr && emitter->AliveCount() > 0) {
            DrawItem item;
            item.mesh = &emitter->GetMesh();
            item.material = material;
            item.layer = particles->GetGameObject().GetLayer();
            item.transparent = true;
            state.items.push_back(item);
        }
    }
    for (TextMesh* text : TextMesh::Live()) {
        DrawItem item;
        if (text->Prepare(item.material, item.properties, item.world)) {
            item.mesh = Mesh::UnitQuad().get();
            item.layer = text->GetGameObject().GetLayer();
            item.transparent = true;
            state.items.push_back(item);
        }
    }
    for (const auto& [id, source] : state.itemSources) {
        source(state.cameras, state.items);
    }
    for (const auto& [id, source] : state.overlaySources) {
        source(state.overlays);
    }
    Renderer::ResetStats();
    state.renderer->Render({state.cameras, state.items, state.overlays, LightComponent::Gather()});
    state.last = Renderer::Stats();
}

} // namespace

void RegisterTypes()
{
    Types::Register<MeshRenderer>("MeshRenderer");
    Types::Register<CameraComponent>("Camera");
    Types::Register<LightComponent>("Light");
    Types::Register<ParticleSystem>("ParticleSystem");
    Types::Register<TextMesh>("TextMesh");
}

void Install(Renderer& renderer)
{
    State& state = Current();
    state.renderer = &renderer;
    if (state.step == 0) {
        state.step = World::AddStep(FrameStep::Draw, Draw);
    }
}

void Uninstall()
{
    State& state = Current();
    state.renderer = nullptr;
    if (state.step != 0) {
        World::RemoveStep(state.step);
        state.step = 0;
    }
}

Renderer* GetRenderer()
{
    return Current().renderer;
}

void AddOverlaySource(OverlaySource source)
{
    State& state = Current();
    state.overlaySources[++state.nextSource] = std::move(source);
}

void AddItemSource(ItemSource source)
{
    State& state = Current();
    state.itemSources[++state.nextSource] = std::move(source);
}

RenderStats LastFrameStats()
{
    return Current().last;
}

} // namespace Engine::Graphics
