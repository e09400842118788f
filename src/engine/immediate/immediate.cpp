/*
 * Collects single-frame draws and pre-render hooks in one process-wide state and passes them to
 * the scene through an item source. When the scene asks for items, the source runs the hooks,
 * appends everything queued and empties the queue. A draw issued from a hook therefore lands in
 * the same frame.
 */
#include "engine/immediate/immediate.h"

#include "engine/graphics/scene_renderer.h"

#include <map>
#include <vector>

namespace Engine::Immediate {
namespace {

struct State {
    std::vector<DrawItem> queued;
    // Keyed by rising id, so walking the map runs the hooks in the order they were added.
    std::map<int, std::function<void()>> before;
    int nextId = 0;
    bool installed = false;
};

State& Current()
{
    static State& state = *new State; // never destroyed: components that outlive main still unhook
    return state;
}

/// Runs over its own copy of the hooks, since a hook may remove itself.
void RunHooks(std::map<int, std::function<void()>> hooks)
{
    for (const auto& [id, hook] : hooks) {
        hook();
    }
}

} // namespace

void DrawMesh(const Mesh& mesh, const Material& material, const PropertyBlock* properties, const Mat4& world, int layer,
              int sortOrder, bool transparent)
{
    DrawItem item;
    // Only addresses are stored, so the caller keeps ownership of the mesh, material and block.
    item.mesh = &mesh;
    item.material = &material;
    item.properties = properties;
    item.world = world;
    item.layer = layer;
    item.sortOrder = sortOrder;
    item.transparent = transparent;
    Current().queued.push_back(item);
}

int AddBeforeRender(std::function<void()> hook)
{
    State& state = Current();
    // Incremented before use: the first id is 1, which leaves 0 free to mean no hook.
    state.before[++state.nextId] = std::move(hook);
    return state.nextId;
}

void RemoveBeforeRender(int id)
{
    // An id that is unknown or already removed is ignored.
    Current().before.erase(id);
}

void Install()
{
    State& state = Current();
    if (state.installed) {
        return;
    }
    state.installed = true;
    Graphics::AddItemSource([](const std::vector<Camera>&, std::vector<DrawItem>& items) {
        State& current = Current();
        // Must come before the insert below, or draws queued by hooks would miss this frame. A
        // hook added by another hook first runs in the next frame.
        RunHooks(current.before);
        items.insert(items.end(), current.queued.begin(), current.queued.end());
        current.queued.clear();
    });
}

} // namespace Engine::Immediate
