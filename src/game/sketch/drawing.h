#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/sketch/sketch_canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class DrawingWidget;

/// Paints the sketch on the graphics device: each frame the new stroke points go as one array into the brush (or
/// eraser) material, blitted over the canvas render target once. Nothing is read back. The canvas and its undo copy
/// are shared by every game screen of a level, so that a replay shows the sketch again.
class GPUDrawer final : public Engine::Component {
public:
    static constexpr int TEXTURE_SIZE = 512;
    static constexpr int POINT_VECTORS = 20;

    static void Describe(Engine::Schema<GPUDrawer>& schema);

    /// Releases both render targets; the next canvas start makes new, clear ones.
    static void ReleaseTexture();
    static SketchCanvas* Canvas() { return s_rt.get(); }
    static bool HasCanvas() { return static_cast<bool>(s_rt); }

    /// Points in canvas texture coordinates, paired into the material's vectors.
    void SetPos(const std::vector<Engine::Vec2>& points);
    void SetColour(Engine::Color colour, bool forceTransparent);
    /// Makes the canvas transparent again.
    void Clear();
    bool IsEraser() const { return m_isEraser; }
    const std::vector<Engine::Vec4>& GetPoints() const { return m_uvs; }

    // For the canvas: the press that began this frame landed inside it, or the pointer went up.
    void NotePressInside() { m_pressInside = true; }
    void NoteRelease() { m_released = true; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void HandleUndo();
    Engine::Task PrepareUndo();
    float Radius() const;

    /// The canvas and its undo copy.
    static inline std::unique_ptr<SketchCanvas> s_rt;
    // The canvas lives on this world's graphics device.
    static inline const Engine::WorldReset s_reset{[] { s_rt.reset(); }};

    Engine::Ref<Engine::RawImage> m_image;
    Engine::Material m_mat{Engine::MaterialKind::Brush};
    Engine::Material m_eraserMat{Engine::MaterialKind::Eraser};
    std::vector<Engine::Vec4> m_uvs;
    Engine::Color m_color{0, 0, 0, 1};
    bool m_isEraser = false;
    bool m_pressInside = false;
    bool m_released = false;
};

/// Turns the pointer into stroke points on the canvas: each frame of a stroke, 40 points from where the pointer was
/// to where it is, in the canvas texture's coordinates, so that a fast stroke is unbroken and lies under the pointer
/// at any window size.
class DrawingArea final : public Engine::Component {
public:
    static constexpr int CIRCLE_STEPS = 40;

    static void Describe(Engine::Schema<DrawingArea>& schema);

    /// A sketch of this level exists (its canvas has started since the last reset).
    static bool HasDrawingBeenCreated() { return s_drawingCreated; }
    static void ResetDrawingArea() { s_drawingCreated = false; }

    void SetColor(Engine::Color colour, bool forceTransparent);
    void SetDrawingSound(std::string clip) { m_selectedDrawingSound = std::move(clip); }
    /// Strokes are taken from now on (the game screen's intro has ended).
    void CanStartDrawing() { m_canDraw = true; }
    bool IsDrawing() const { return m_drawing; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void HandlePressedNext();
    void HandleGameStarted();
    /// The pointer in canvas texture coordinates, clamped to the canvas and on its pixel grid.
    Engine::Vec2 TouchToPosition(Engine::Vec2 screenPoint) const;

    static inline bool s_drawingCreated = false;
    // Made again in the next world.
    static inline const Engine::WorldReset s_reset{[] { s_drawingCreated = false; }};

    Engine::Ref<Engine::RawImage> m_image;
    Engine::Ref<GPUDrawer> m_whiteboard;
    Engine::Ref<DrawingWidget> m_drawWidget;
    Engine::Vec2 m_drawStart{0};
    bool m_canDraw = false;
    bool m_drawing = false;
    Engine::Color m_color{0, 0, 0, 1};
    std::string m_selectedDrawingSound = "sketchDraw";
    float m_ftueDrawTimer = 0;
    bool m_ftueSent = false;
    float m_ftueDrawTargetTime = 0;
};

/// One colour of the toolbar: its colour is its picture's.
class ColourButton final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ColourButton>& schema);

    void Pressed();
    /// As Pressed, for the tutorial's prompt, whatever the drawing state.
    void FTUEButtonPress();
    void PlayPressSound();
    Engine::Color GetColour() const { return m_color; }
    Engine::Button* GetButton() const { return m_button.Get(); }

private:
    void OnCreate() override;
    void OnStart() override;

    Engine::Ref<Engine::Graphic> m_getColourFrom;
    bool m_startButton = false;
    Engine::Color m_color{0, 0, 0, 1};
    Engine::Ref<DrawingWidget> m_drawWidget;
    Engine::Ref<Engine::Button> m_button;
};

/// The sketch toolbar: colours, eraser, undo, clear and the skip offer of a replayed case, and the sketch's gender
/// and height stickers.
class DrawingWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<DrawingWidget>& schema);

    void PressColourButton(ColourButton& button);
    void PressTransparentButton();
    void PressedUndoButton();
    void PressedClearButton();
    /// The first press of each stroke: undo becomes possible.
    void EnableUndoButton();
    void EnableAllColourButtons();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void HandlePressedNext();
    DrawingArea* Area() const;
    /// Shows the shape and stickers of the sketch's gender and height, as the game manager holds them.
    void ShowStickers();
    /// Rings the button that is chosen.
    void ShowSelection();

    Engine::Ref<Engine::GameObject> m_drawingArea;
    Engine::Ref<Engine::GameObject> m_skipButton;
    Engine::Ref<Engine::Button> m_undoButton;
    Engine::Ref<Engine::Button> m_clearButton;
    std::vector<Engine::Ref<Engine::Button>> m_colorButtons;
    Engine::Ref<Engine::Button> m_transparentColorButton;
    Engine::Ref<Engine::GameObject> m_maleShape;
    Engine::Ref<Engine::GameObject> m_femaleShape;
    Engine::Ref<Engine::GameObject> m_maleSticker;
    Engine::Ref<Engine::GameObject> m_femaleSticker;
    Engine::Ref<Engine::GameObject> m_tallSticker;
    Engine::Ref<Engine::GameObject> m_mediumSticker;
    Engine::Ref<Engine::GameObject> m_smallSticker;
};

} // namespace Game
