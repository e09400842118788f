#pragma once

#include "engine/math/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <string>
#include <vector>

namespace Engine {

/// Makes every interface, input and collider type known to data and puts the interface's work on the frame: pointer
/// events at FrameStep::Input (after input is taken in), layout at FrameStep::BeforeDraw.
void RegisterUiTypes();

/// The quads of one canvas, in drawing order, for the drawing back end.
struct CanvasDrawList {
    Ref<Canvas> canvas;
    CanvasRenderMode mode = CanvasRenderMode::ScreenOverlay;
    int sortOrder = 0;
    int cameraDepth = 0;
    std::vector<UiQuad> quads;
};

/// One thing that a player can read or press, as the driver's `look` lists it.
struct UiItem {
    std::string path;
    std::string text;
    /// Screen pixels from the bottom left.
    Rect rect;
    bool pressable = false;
};

namespace Ui {

/// Fits every canvas to the screen and works out every rectangle.
void Layout();
/// Lays out, then collects what every canvas draws: camera canvases first, then overlays, each by sort order.
std::vector<CanvasDrawList> BuildDrawLists();
/// Each visible text, and each control that a press at the middle of its rectangle would reach.
std::vector<UiItem> ListItems();
/// Whether `object` has an enabled component that takes presses: a selectable or a pointer-down or click handler.
bool IsControl(const GameObject& object);

/// The root canvases, in drawing order.
std::vector<Canvas*> GetCanvases();

namespace Internal {
void AddCanvas(Canvas& canvas);
void RemoveCanvas(Canvas& canvas);
} // namespace Internal

} // namespace Ui
} // namespace Engine
