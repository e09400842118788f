/*
 * Turns the interface's draw lists into sprite batches and hands them to the scene renderer as
 * overlays. Install registers AddOverlays as a source; each call of that builds the lists, refills
 * the batches and drops textures whose bitmaps are gone. Batches and uploaded textures stay in one
 * shared State between calls, so they are reused from frame to frame.
 */
#include "engine/ui/ui_drawing.h"

#include "engine/graphics/scene_renderer.h"
#include "engine/input/screen.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "engine/ui/bitmap.h"
#include "engine/ui/ui.h"

#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace Engine::UiDrawing {
namespace {

/// A bitmap's copy on the graphics device, kept while the bitmap lives.
struct Uploaded {
    std::weak_ptr<const Bitmap> bitmap;
    std::shared_ptr<Texture> texture;
};

struct State {
    bool installed = false;
    // Reused by position in the list of canvases. The vector grows as needed and never shrinks,
    // and the pointers keep each batch at a fixed address while it grows.
    std::vector<std::unique_ptr<SpriteBatch>> batches;
    // Keyed by address, which a later bitmap may get again once the first is freed.
    std::map<const Bitmap*, Uploaded> textures;
};

State& Current()
{
    static State& state = *new State; // never destroyed: the device may be gone by then
    return state;
}

const Texture* TextureFor(const std::shared_ptr<const Bitmap>& bitmap)
{
    State& state = Current();
    Uploaded& entry = state.textures[bitmap.get()];
    // The weak reference tells a new bitmap at a reused address from the old one: lock() then
    // gives null or another bitmap, and the picture is uploaded afresh.
    if (!entry.texture || entry.bitmap.lock() != bitmap) {
        entry.bitmap = bitmap;
        entry.texture = std::make_shared<Texture>(bitmap->size, bitmap->rgba);
    }
    return entry.texture.get();
}

void Fill(SpriteBatch& batch, const CanvasDrawList& list)
{
    batch.Begin(Vec2(Screen::GetSize()));
    // Follows the clip last given to the batch, so that a run of quads with the same clip sets it
    // only once.
    std::optional<Rect> clip;
    for (const UiQuad& quad : list.quads) {
        if (quad.clip != clip) {
            clip = quad.clip;
            if (clip) {
                batch.SetClip(*clip);
            } else {
                batch.ClearClip();
            }
        }
        // The plain white picture is the batch's own untextured slot, which reads no texture.
        const bool plain = !quad.texture && (!quad.bitmap || quad.bitmap == Bitmap::White());
        const Texture* texture = quad.texture ? quad.texture.get() : plain ? nullptr : TextureFor(quad.bitmap);
        const SpriteVertex vertices[] = {{quad.corners[0], quad.uvs[0], quad.color},
                                         {quad.corners[1], quad.uvs[1], quad.color},
                                         {quad.corners[2], quad.uvs[2], quad.color},
                                         {quad.corners[3], quad.uvs[3], quad.color}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        constexpr std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        batch.AddTriangles(texture, vertices, indices);
    }
}

void AddOverlays(std::vector<Overlay>& overlays)
{
    State& state = Current();
    const std::vector<CanvasDrawList> lists = Ui::BuildDrawLists();
    while (state.batches.size() < lists.size()) {
        state.batches.push_back(std::make_unique<SpriteBatch>());
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        Fill(*state.batches[i], lists[i]);
        const bool overlay = lists[i].mode == CanvasRenderMode::ScreenOverlay;
        // The largest int puts overlay canvases at or above any camera depth. The batch stays
        // owned by the state.
        overlays.push_back({overlay ? std::numeric_limits<int>::max() : lists[i].cameraDepth, state.batches[i].get()});
    }
    // The lists still hold this frame's bitmaps, so a texture that was just used cannot be dropped
    // here.
    std::erase_if(state.textures, [](const auto& entry) { return entry.second.bitmap.expired(); });
}

} // namespace

void Install()
{
    State& state = Current();
    if (!state.installed) {
        state.installed = true;
        Graphics::AddOverlaySource(AddOverlays);
    }
}

} // namespace Engine::UiDrawing
