/*
 * Collects the frame's cameras, meshes, particles, texts and overlays from the live components and
 * the added sources, and hands them to the renderer in one call. Install hooks Draw into the
 * world's frame steps and starts the warming of materials; Uninstall unhooks it. Each Draw also
 * does a small share of loading ahead, for packaged materials and for scenes that LookAhead was
 * told of. All of this works on the one State that Current returns.
 */
#include "engine/graphics/scene_renderer.h"

#include "engine/base/log.h"
#include "engine/files/resources.h"
#include "engine/graphics/camera_component.h"
#include "engine/graphics/device_asset.h"
#include "engine/graphics/light_component.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Engine::Graphics {
namespace {

struct State {
    // Not owned. Null before Install and after Uninstall, and Draw then returns at once.
    Renderer* renderer = nullptr;
    // 0 means that no step is added, which keeps a repeated Install from drawing twice a frame.
    World::StepId step = 0;
    // Keyed by a rising number, so sources run in the order they were added.
    std::map<int, OverlaySource> overlaySources;
    std::map<int, ItemSource> itemSources;
    int nextSource = 0;
    RenderStats last;
    // Kept between frames so that drawing makes no allocations once warm.
    std::vector<Camera> cameras;
    std::vector<DrawItem> items;
    std::vector<Overlay> overlays;
    /// Packaged materials not yet handed to the renderer to warm, a few a drawn frame.
    std::deque<std::string> toWarm;
    /// Renderers of a scene that waits to be let in, whose meshes and materials are made ahead, a few a drawn frame,
    /// so that the frame that first shows the scene finds them on the device.
    std::deque<Ref<MeshRenderer>> toMake;
};

/// Packaged materials loaded in one drawn frame at most: loading stops at the first that the renderer has not met in
/// another like it, or sooner, while it has work waiting.
constexpr int WARM_LOADS_PER_FRAME = 8;
/// Real time that a drawn frame may spend making a waiting scene's meshes, beyond the first: a mesh costs about
/// 0.1 ms, and most renderers share one already made.
constexpr std::chrono::microseconds MAKE_AHEAD_SLICE{1000};

// Goes down into subfolders and builds full names: an entry "Oak" in the folder "Wood" of
// "Materials" is queued as "Materials/Wood/Oak".
void ListMaterials(const std::string& folder, std::deque<std::string>& paths)
{
    for (const Resources::Entry& entry : Resources::List(folder)) {
        const std::string path = folder + "/" + entry.name;
        if (entry.isFolder) {
            ListMaterials(path, paths);
        } else {
            paths.push_back(path);
        }
    }
}

/// Every packaged material, and each kind as the code makes it, is warmed behind the first frames, so that the
/// scenes that come later find their pixel programs built.
void StartWarming(State& state)
{
    // Eraser is the upper end of the loop, so a kind with a higher value is not warmed here.
    for (int kind = 0; kind <= static_cast<int>(MaterialKind::Eraser); ++kind) {
        state.renderer->WarmUp(std::make_shared<const Material>(static_cast<MaterialKind>(kind)));
    }
    try {
        state.renderer->WarmUp(TextMesh::WarmingMaterial());
    } catch (const std::exception& error) {
        Log::Error(fmt::format("text's material cannot be made: {}", error.what()));
    }
    // Emptied first, so that a second Install does not queue the same materials twice.
    state.toWarm.clear();
    ListMaterials("Materials", state.toWarm);
}

void FeedWarming(State& state)
{
    for (int loaded = 0; loaded < WARM_LOADS_PER_FRAME && !state.toWarm.empty() && state.renderer->WarmingCount() == 0;
         ++loaded) {
        // Taken off the queue before loading, so a material that fails is logged once and not
        // tried again on the next frame.
        const std::string path = std::move(state.toWarm.front());
        state.toWarm.pop_front();
        try {
            state.renderer->WarmUp(Assets::Load<Material>(path));
        } catch (const std::exception& error) {
            Log::Error(fmt::format("{} cannot be made: {}", path, error.what()));
        }
    }
}

void MakeAhead(State& state)
{
    const auto started = std::chrono::steady_clock::now();
    // The first item is made without looking at the clock, so the queue shrinks on each drawn
    // frame. Time is checked only between items: at 400 microseconds each, they start at 0, 400
    // and 800, and the check at 1200 stops the loop after three.
    for (bool first = true; !state.toMake.empty(); first = false) {
        if (!first && std::chrono::steady_clock::now() - started >= MAKE_AHEAD_SLICE) {
            break;
        }
        const Ref<MeshRenderer> renderer = std::move(state.toMake.front());
        state.toMake.pop_front();
        // The renderer may be gone by the time its turn comes. The results of Get are ignored
        // because the renderer's own DeviceAsset keeps them, and failures are logged there.
        if (renderer) {
            renderer->GetMesh().Get();
            renderer->GetMaterial().Get();
        }
    }
}

State& Current()
{
    // Made on first use, so sources can be added before Install.
    static State state;
    return state;
}

void LookAhead(const std::vector<GameObject*>& roots)
{
    State& state = Current();
    std::vector<MeshRenderer*> renderers;
    for (const GameObject* root : roots) {
        root->GetComponentsInChildren(renderers, true);
    }
    for (MeshRenderer* renderer : renderers) {
        state.toMake.emplace_back(renderer);
    }
}

// White, which changes nothing when multiplied, stands in when "_Color" is absent or holds
// something other than a colour.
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
    // The product goes into the renderer's own block and leaves the shared material alone. It
    // starts from the material's colour each frame, so the tint does not build up: 0.5 over 0.8
    // stays 0.4. This must come before FindProperties below, since GetProperties may only now make
    // the block.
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
    // A copy, so that sorting leaves the live list in its own order. The stable sort keeps cameras
    // of equal depth in the order they were enabled.
    std::vector<CameraComponent*> cameras = CameraComponent::Live();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const CameraComponent* a, const CameraComponent* b) { return a->GetDepth() < b->GetDepth(); });
    for (CameraComponent* camera : cameras) {
        // Asked once per camera and frame, because a true answer uses up a render-once camera's
        // request.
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
            // Points into the emitter, which must therefore stay alive until Render below has
            // returned. No world matrix is taken from the object, so moving it does not carry
            // along a burst already begun.
            item.mesh = &emitter->GetMesh();
            item.material = material;
            item.layer = particles->GetGameObject().GetLayer();
            item.transparent = true;
            state.items.push_back(item);
        }
    }
    for (TextMesh* text : TextMesh::Live()) {
        DrawItem item;
        // Prepare fills in the material, properties and world; when it returns false the text adds
        // nothing to the frame. All texts share one quad.
        if (text->Prepare(item.material, item.properties, item.world)) {
            item.mesh = Mesh::UnitQuad().get();
            item.layer = text->GetGameObject().GetLayer();
            item.transparent = true;
            state.items.push_back(item);
        }
    }
    // Item sources run after the components' items are in and get the cameras chosen for this
    // frame, so they can add items to suit each view.
    for (const auto& [id, source] : state.itemSources) {
        source(state.cameras, state.items);
    }
    for (const auto& [id, source] : state.overlaySources) {
        source(state.overlays);
    }
    FeedWarming(state);
    MakeAhead(state);
    // Reset after the loading work, so that the figures kept for LastFrameStats cover the Render
    // call alone.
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
    // Set before StartWarming, which uses it. Only the address is kept, so the renderer must live
    // until Uninstall.
    state.renderer = &renderer;
    StartWarming(state);
    Scenes::SetBuiltAheadLooker(LookAhead);
    if (state.step == 0) {
        state.step = World::AddStep(FrameStep::Draw, Draw);
    }
}

void Uninstall()
{
    State& state = Current();
    state.renderer = nullptr;
    Scenes::SetBuiltAheadLooker({});
    // Renderers waiting to be made ahead are forgotten, but the added sources stay and serve again
    // after another Install.
    state.toMake.clear();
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
    // The figures of the last completed Draw; they stay readable after Uninstall.
    return Current().last;
}

} // namespace Engine::Graphics
