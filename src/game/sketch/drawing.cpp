/*
 * Turns pointer movement over the notepad into paint on one shared canvas, `s_rt`, and runs the
 * toolbar that picks the tool. Each frame `DrawingArea` gathers the pointer's path, resamples it
 * into evenly spaced points and hands them to `GPUDrawer`, whose own update paints them with the
 * current colour and radius. The start and the end of a stroke are noted on the drawer and handled
 * in that update: the undo copy is taken before the first paint, and the points are dropped after
 * the last. `DrawingWidget` passes colour, sound and clearing straight to those two components,
 * while undo travels as a gameplay event.
 */
#include "game/sketch/drawing.h"

#include "game/flow/game_haptics.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_sound.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/levels/level_manager.h"
#include "game/sketch/ftue.h"

#include "services/gamecore/game_core_events.h"

#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Used both for a new canvas and by `GPUDrawer::Clear`, so a cleared sketch is the same blank as a
// fresh one.
constexpr Engine::Color CLEAR_COLOUR{1, 1, 1, 0};
constexpr Engine::Color ERASER_COLOUR{1, 1, 1, 0.5f};

bool OnControl(Engine::Vec2 point)
{
    // The pressed object itself must carry the `Selectable`; a point with nothing under it counts
    // as free for drawing.
    Engine::GameObject* target = Engine::EventSystem::FindPressTarget(point);
    return target != nullptr && target->GetComponent<Engine::Selectable>() != nullptr;
}

/// `count` points spread evenly along the line through `corners` (two at least), both ends included.
std::vector<Engine::Vec2> AlongLine(const std::vector<Engine::Vec2>& corners, int count)
{
    // `count` must be at least 2, as the spacing divides by `count - 1`. For the corners (0,0),
    // (1,0), (1,3) and a count of 5 the length is 4 and the points lie 1 apart: (0,0), (1,0),
    // (1,1), (1,2), (1,3).
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::length(corners[i] - corners[i - 1]);
    }
    std::vector<Engine::Vec2> points;
    points.reserve(static_cast<std::size_t>(count));
    std::size_t leg = 1;
    float legStart = 0; // how far along the line the current leg begins
    for (int i = 0; i < count; ++i) {
        const float at = length * static_cast<float>(i) / static_cast<float>(count - 1);
        // `at` never decreases, so the search goes on from the leg of the previous point instead
        // of starting over. The bound on `leg` keeps the walk on the last leg should rounding put
        // `at` a little past the summed length.
        while (leg + 1 < corners.size() && legStart + glm::length(corners[leg] - corners[leg - 1]) < at) {
            legStart += glm::length(corners[leg] - corners[leg - 1]);
            ++leg;
        }
        const float legLength = glm::length(corners[leg] - corners[leg - 1]);
        // A leg without length would divide by zero. Taking its end instead lets a pointer that
        // has not moved give `count` equal points, which paint a dot.
        const float k = legLength > 0 ? std::clamp((at - legStart) / legLength, 0.0f, 1.0f) : 1.0f;
        points.push_back(corners[leg - 1] + (corners[leg] - corners[leg - 1]) * k);
    }
    return points;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// GPUDrawer

void GPUDrawer::Describe(Engine::Schema<GPUDrawer>& schema)
{
    schema.Field("m_image", &GPUDrawer::m_image);
}

// Frees the canvas for all drawers. The methods here test `s_rt` before use, so they do nothing to
// the canvas until a later `OnStart` makes a new one.
void GPUDrawer::ReleaseTexture()
{
    s_rt.reset();
}

void GPUDrawer::OnCreate()
{
    Listen(GameplayEvents::Undo, &GPUDrawer::HandleUndo);
}

void GPUDrawer::OnStart()
{
    // Without a graphics device (tests of the flow) the points are still made, and nothing is painted.
    if (!s_rt && SketchCanvas::DeviceAvailable()) {
        // Made only when no earlier drawer left one behind; a canvas that is still there keeps its
        // picture and is just shown again below.
        s_rt = std::make_unique<SketchCanvas>(TEXTURE_SIZE, CLEAR_COLOUR);
        StartTask(PrepareUndo());
    }
    if (m_image && s_rt) {
        m_image->SetTexture(s_rt->GetTexture());
    }
}

Engine::Task GPUDrawer::PrepareUndo()
{
    // Not in the frame that opens the screen, nor in those that make the row's people (a person a frame), and long
    // before the notepad comes up to be drawn on.
    co_await Engine::WaitSeconds(0.5);
    // The canvas may have been released during the wait.
    if (s_rt) {
        s_rt->PrepareUndo();
    }
}

void GPUDrawer::OnDestroy()
{
    // Only the image lets go of the texture. The canvas itself stays in `s_rt`, so the sketch
    // outlives this component and the next drawer can show it.
    if (m_image) {
        m_image->SetTexture(nullptr);
    }
}

float GPUDrawer::Radius() const
{
    const GameplaySettings settings = Tuning::Gameplay();
    return m_isEraser ? settings.gpuDrawingEraserSize : settings.gpuDrawingBrushSize;
}

void GPUDrawer::SetPos(const std::vector<Engine::Vec2>& points)
{
    // Two points share one vector, the first in x and y, the second in z and w. A last point
    // without a partner is left out, so 5 points give 2 vectors, and points beyond `POINT_VECTORS`
    // vectors are left out too. The new set replaces the old one.
    m_uvs.clear();
    for (std::size_t k = 0; k + 1 < points.size() && m_uvs.size() < POINT_VECTORS; k += 2) {
        m_uvs.push_back({points[k].x, points[k].y, points[k + 1].x, points[k + 1].y});
    }
}

void GPUDrawer::SetColour(Engine::Color colour, bool forceTransparent)
{
    // The flag, not the colour's alpha, makes the tool an eraser: it selects both the material and
    // the radius at the next paint.
    m_color = colour;
    m_isEraser = forceTransparent;
}

void GPUDrawer::Clear()
{
    // Points still waiting must go as well, or the next update would paint them onto the emptied
    // canvas.
    m_uvs.clear();
    if (s_rt) {
        s_rt->Clear(CLEAR_COLOUR);
    }
}

void GPUDrawer::OnUpdate()
{
    // Must come before the paint below, so that the kept picture does not yet hold the new stroke.
    // The flag is dropped right after, which gives one copy per press and not one per frame.
    if (m_pressInside && s_rt) {
        s_rt->KeepForUndo();
    }
    m_pressInside = false;
    if (!m_uvs.empty() && s_rt) {
        // The material is chosen at every paint from the current tool, so that a replay never starts on a stale one.
        const Engine::Material& material = m_isEraser ? m_eraserMat : m_mat;
        // Fewer points than the shader's array repeat the last one, which adds nothing.
        std::vector<Engine::Vec4> uvs = m_uvs;
        // The padding goes into a copy, and `back()` is valid because the branch is entered only
        // with points present. `m_uvs` stays filled until it is replaced, cleared or released.
        uvs.resize(POINT_VECTORS, uvs.back());
        s_rt->Paint(material, uvs, m_color, Radius());
    }
    // Emptied after painting: the frame of the release still paints its last stretch.
    if (m_released) {
        m_uvs.clear();
        m_released = false;
    }
}

void GPUDrawer::HandleUndo()
{
    if (s_rt) {
        s_rt->Undo();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// DrawingArea

void DrawingArea::Describe(Engine::Schema<DrawingArea>& schema)
{
    schema.Field("m_image", &DrawingArea::m_image)
        .Field("m_whiteboard", &DrawingArea::m_whiteboard)
        .Field("m_drawWidget", &DrawingArea::m_drawWidget);
}

void DrawingArea::OnCreate()
{
    Listen(GameplayEvents::PressedNext, &DrawingArea::HandlePressedNext);
    Listen(ZRGameCore::Events::GameCoreEvents::GameStarted, &DrawingArea::HandleGameStarted);
}

void DrawingArea::OnStart()
{
    s_drawingCreated = true;
    // The setting is divided by 1000 and cut to whole seconds, so 2500 gives a target of 2 s, not
    // 2.5 s.
    const std::int64_t wholeSeconds = Tuning::Gameplay().ftueDrawTimeStageOne / 1000;
    m_ftueDrawTargetTime = static_cast<float>(wholeSeconds);
    SetColor({0, 0, 0, 1}, false);
}

void DrawingArea::OnDisable()
{
    // A disabled area gets no update in which to see the button come up, so the stroke is ended
    // here. Otherwise the looping sound would play on and the drawer would keep its points.
    if (m_drawing) {
        m_drawing = false;
        GameSound::Stop(GameSound::CHANNEL_LOOP);
        if (m_whiteboard) {
            m_whiteboard->NoteRelease();
        }
    }
}

void DrawingArea::HandleGameStarted()
{
    s_drawingCreated = false;
}

void DrawingArea::HandlePressedNext()
{
    // Starts the second tutorial countdown. Timer, sent flag and target are reset together, so
    // `SendShowSecondFTUE` can go out once more after the stage-two time.
    m_ftueDrawTimer = 0;
    m_ftueSent = false;
    const std::int64_t wholeSeconds = Tuning::Gameplay().ftueDrawTimeStageTwo / 1000;
    m_ftueDrawTargetTime = static_cast<float>(wholeSeconds);
}

void DrawingArea::SetColor(Engine::Color colour, bool forceTransparent)
{
    m_color = colour;
    if (m_whiteboard) {
        m_whiteboard->SetColour(colour, forceTransparent);
    }
}

Engine::Vec2 DrawingArea::TouchToPosition(Engine::Vec2 screenPoint) const
{
    // The position is clamped to the canvas and snapped to whole texels, with halves going to the
    // even neighbour. On a side of 1000 texels, 0.12345 becomes 123 / 1000 = 0.123. Without an
    // image, or when the point cannot be mapped, the result is (0, 0).
    const std::optional<Engine::Vec2> uv = m_image ? m_image->ScreenToUv(screenPoint) : std::nullopt;
    const Engine::Vec2 clamped =
        uv ? Engine::Vec2(std::clamp(uv->x, 0.0f, 1.0f), std::clamp(uv->y, 0.0f, 1.0f)) : Engine::Vec2(0);
    const float size = static_cast<float>(GPUDrawer::TEXTURE_SIZE);
    return {Engine::RoundToEven(clamped.x * size) / size, Engine::RoundToEven(clamped.y * size) / size};
}

void DrawingArea::OnUpdate()
{
    const Engine::Vec2 pointer = Engine::Input::GetMousePosition();
    const bool inside = m_image && m_image->GetRectTransform().ContainsScreenPoint(pointer);
    // A press on a control (a colour, undo, clear, next) belongs to the control and starts no stroke.
    if (Engine::Input::GetMouseButtonDown(0) && FTUE::CanDraw() && !OnControl(pointer)) {
        GameplayEvents::SendStartedStrokeEvent();
        GameHaptics::Tap();
        // A further press during a running stroke must not move its start.
        if (!m_drawing) {
            if (m_drawWidget) {
                m_drawWidget->EnableUndoButton();
            }
            m_drawStart = TouchToPosition(pointer);
            m_drawing = true;
            // Only a press on the canvas itself is noted, so one beside it does not replace the
            // picture kept for undo.
            if (inside && m_whiteboard) {
                m_whiteboard->NotePressInside();
            }
        }
    }
    // Runs in the frame of the press too, so a tap without movement still yields a line of two
    // equal points and leaves a dot.
    if (m_canDraw && m_drawing && FTUE::CanDraw()) {
        GameSound::Play(m_selectedDrawingSound, GameSound::CHANNEL_LOOP);
        // Every place the pointer passed since the last frame: a quick hand moves several times between two frames,
        // and its curve must not turn into a straight line.
        const std::vector<Engine::Vec2>& path = Engine::Input::GetMousePath();
        std::vector<Engine::Vec2> line{m_drawStart};
        for (const Engine::Vec2 at : path.empty() ? std::vector<Engine::Vec2>{pointer} : path) {
            if (m_image && m_image->GetRectTransform().ContainsScreenPoint(at)) {
                line.push_back(TouchToPosition(at));
            } else {
                // Outside the canvas the stroke goes on from where the pointer comes back in.
                line.assign(1, TouchToPosition(at));
            }
        }
        // The end of this frame's path is the start of the next one's, which joins the stretches
        // without a gap. After a leave it is the point clamped to the canvas edge.
        m_drawStart = line.back();
        // A single point means the pointer was last outside the canvas: there is no stretch to
        // paint, and `AlongLine` needs two corners.
        if (line.size() > 1) {
            if (m_whiteboard) {
                m_whiteboard->SetPos(AlongLine(line, CIRCLE_STEPS));
            }
            // The tutorial clock runs on the first level only, and only in frames that add a
            // stretch: lifting the pointer pauses it without resetting it. With a target of 3 s
            // the event goes out in the first frame whose sum exceeds 3, and then not again until
            // `HandlePressedNext`.
            if (Progress::GetCurrentLevel() == 0 && !m_ftueSent) {
                m_ftueDrawTimer += Engine::Time::GetDeltaTime();
                if (m_ftueDrawTimer > m_ftueDrawTargetTime) {
                    m_ftueSent = true;
                    GameplayEvents::SendShowSecondFTUE();
                }
            }
        }
    }
    // Comes after the drawing step, so the path of the release frame has been handed over before
    // the drawer is told to drop its points.
    if (Engine::Input::GetMouseButtonUp(0) && m_drawing) {
        m_drawing = false;
        GameSound::Stop(GameSound::CHANNEL_LOOP);
        if (m_whiteboard) {
            m_whiteboard->NoteRelease();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// ColourButton

void ColourButton::Describe(Engine::Schema<ColourButton>& schema)
{
    schema.Field("m_getColourFrom", &ColourButton::m_getColourFrom)
        .Field("m_startButton", &ColourButton::m_startButton)
        .Field("m_drawWidget", &ColourButton::m_drawWidget)
        .Handler("Pressed", &ColourButton::Pressed)
        .Handler("PlayPressSound", &ColourButton::PlayPressSound);
}

void ColourButton::OnCreate()
{
    // Button and colour must be known before `OnStart`, where the start button already chooses
    // itself.
    m_button = GetComponent<Engine::Button>();
    if (m_getColourFrom) {
        m_color = m_getColourFrom->GetColor();
    }
}

void ColourButton::OnStart()
{
    // Goes past the `CanDraw` check in `Pressed`, so a colour is chosen from the start even while
    // the tutorial still forbids drawing.
    if (m_startButton) {
        FTUEButtonPress();
    }
}

void ColourButton::Pressed()
{
    if (FTUE::CanDraw()) {
        FTUEButtonPress();
    }
}

void ColourButton::FTUEButtonPress()
{
    if (m_drawWidget) {
        m_drawWidget->PressColourButton(*this);
    }
}

void ColourButton::PlayPressSound()
{
    GameSound::PlayOneShot("colourButtonPress");
}

// ---------------------------------------------------------------------------------------------------------------------
// DrawingWidget

void DrawingWidget::Describe(Engine::Schema<DrawingWidget>& schema)
{
    schema.Field("m_drawingArea", &DrawingWidget::m_drawingArea)
        .Field("m_skipButton", &DrawingWidget::m_skipButton)
        .Field("m_undoButton", &DrawingWidget::m_undoButton)
        .Field("m_clearButton", &DrawingWidget::m_clearButton)
        .Field("m_colorButtons", &DrawingWidget::m_colorButtons)
        .Field("m_transparentColorButton", &DrawingWidget::m_transparentColorButton)
        .Field("m_maleShape", &DrawingWidget::m_maleShape)
        .Field("m_femaleShape", &DrawingWidget::m_femaleShape)
        .Field("m_maleSticker", &DrawingWidget::m_maleSticker)
        .Field("m_femaleSticker", &DrawingWidget::m_femaleSticker)
        .Field("m_tallSticker", &DrawingWidget::m_tallSticker)
        .Field("m_mediumSticker", &DrawingWidget::m_mediumSticker)
        .Field("m_smallSticker", &DrawingWidget::m_smallSticker)
        .Handler("PressTransparentButton", &DrawingWidget::PressTransparentButton)
        .Handler("PressedUndoButton", &DrawingWidget::PressedUndoButton)
        .Handler("PressedClearButton", &DrawingWidget::PressedClearButton);
}

void DrawingWidget::OnCreate()
{
    Listen(GameplayEvents::PressedNext, &DrawingWidget::HandlePressedNext);
}

void DrawingWidget::OnEnable()
{
    ShowStickers();
    if (m_skipButton) {
        LevelManager* levels = LevelManager::Instance();
        m_skipButton->SetActive(levels != nullptr && levels->CanSkipLevel);
    }
    // Undo and clear are never shown together. A sketch left from before brings up clear;
    // otherwise undo is shown but cannot be pressed until a stroke calls `EnableUndoButton`.
    const bool sketchExists = DrawingArea::HasDrawingBeenCreated() && GPUDrawer::HasCanvas();
    if (m_undoButton) {
        m_undoButton->GetGameObject().SetActive(!sketchExists);
        m_undoButton->SetInteractable(false);
    }
    if (m_clearButton) {
        m_clearButton->GetGameObject().SetActive(sketchExists);
    }
}

void DrawingWidget::OnStart()
{
    // The picker makes its first choice as the screen is made, which may be after this toolbar came.
    ShowStickers();
}

void DrawingWidget::OnDisable()
{
    // The stickers stay on the paper when the toolbar goes (the notepad down for the row): they must tell the choice
    // as it stands then, not as it stood when the toolbar came.
    ShowStickers();
}

void DrawingWidget::ShowStickers()
{
    // This also runs from `OnDisable`, when the manager may not be there; the stickers then stay
    // as they are.
    if (!GameManager::Exist()) {
        return;
    }
    const GameManager* manager = GameManager::Instance();
    const auto show = [](const Engine::Ref<Engine::GameObject>& object, bool active) {
        if (object) {
            object->SetActive(active);
        }
    };
    // Any gender other than `FEMALE` shows the male shape and sticker. The height has no such
    // fallback: a value that matches none of the three hides all three stickers.
    const bool female = manager->Gender() == ConfigEnums::Gender::FEMALE;
    show(m_femaleShape, female);
    show(m_femaleSticker, female);
    show(m_maleShape, !female);
    show(m_maleSticker, !female);
    const ConfigEnums::Height height = manager->Height();
    show(m_tallSticker, height == ConfigEnums::Height::TALL);
    show(m_mediumSticker, height == ConfigEnums::Height::MEDIUM);
    show(m_smallSticker, height == ConfigEnums::Height::SMALL);
}

DrawingArea* DrawingWidget::Area() const
{
    // The referenced object carries both the `DrawingArea` and the `GPUDrawer`. The result is null
    // when the reference or the component is missing, so callers test it.
    return m_drawingArea ? m_drawingArea->GetComponent<DrawingArea>() : nullptr;
}

void DrawingWidget::EnableAllColourButtons()
{
    // First step of every choice: it wipes the previous one. The caller then disables the chosen
    // button and calls `ShowSelection` again, since the rings set here do not yet know the new
    // choice.
    for (const auto& button : m_colorButtons) {
        if (button) {
            button->SetInteractable(true);
        }
    }
    ShowSelection();
}

void DrawingWidget::ShowSelection()
{
    // The chosen colour (or the eraser) is the one button that cannot be pressed; its ring says so.
    for (const auto& button : m_colorButtons) {
        // Buttons without a child named "Selected" are passed over.
        if (Engine::GameObject* ring = button ? button->GetGameObject().Find("Selected") : nullptr) {
            ring->SetActive(!button->GetInteractable());
        }
    }
}

void DrawingWidget::EnableUndoButton()
{
    // Called as a stroke starts: from then on there is something to take back, so undo takes over
    // from clear.
    if (m_clearButton) {
        m_clearButton->GetGameObject().SetActive(false);
    }
    if (m_undoButton) {
        m_undoButton->GetGameObject().SetActive(true);
        m_undoButton->SetInteractable(true);
    }
}

void DrawingWidget::PressColourButton(ColourButton& button)
{
    // Must precede the disabling of the pressed button below, which it would otherwise undo.
    EnableAllColourButtons();
    if (DrawingArea* area = Area()) {
        // Passing false also leaves the eraser, so choosing a colour brings back the brush
        // material and size.
        area->SetColor(button.GetColour(), false);
        area->SetDrawingSound("sketchDraw");
    }
    GameHaptics::Tap();
    if (Engine::Button* own = button.GetButton()) {
        own->SetInteractable(false);
    }
    ShowSelection();
}

void DrawingWidget::PressTransparentButton()
{
    if (!FTUE::CanDraw()) {
        return;
    }
    EnableAllColourButtons();
    if (m_transparentColorButton) {
        m_transparentColorButton->SetInteractable(false);
    }
    ShowSelection();
    if (DrawingArea* area = Area()) {
        // Passing true switches the drawer to the eraser's material and radius, whatever the
        // colour.
        area->SetColor(ERASER_COLOUR, true);
        area->SetDrawingSound("sketchErase");
    }
    GameSound::PlayOneShot("eraserSelect");
    GameHaptics::Tap();
}

void DrawingWidget::PressedUndoButton()
{
    if (!FTUE::CanDraw()) {
        return;
    }
    // `GPUDrawer::HandleUndo` listens for this. The button is then disabled until the next stroke
    // enables it, so undo goes back one step and cannot be repeated.
    GameplayEvents::SendUndo();
    if (m_undoButton) {
        m_undoButton->SetInteractable(false);
    }
}

void DrawingWidget::PressedClearButton()
{
    if (m_clearButton) {
        m_clearButton->GetGameObject().SetActive(false);
    }
    // Undo returns disabled, because `GPUDrawer::Clear` keeps no copy of the picture it wipes.
    if (m_undoButton) {
        m_undoButton->GetGameObject().SetActive(true);
        m_undoButton->SetInteractable(false);
    }
    // Clear empties the canvas itself, not only the drawn state.
    if (m_drawingArea) {
        if (GPUDrawer* drawer = m_drawingArea->GetComponent<GPUDrawer>()) {
            drawer->Clear();
        }
    }
    GameplayEvents::SendPressedClearEvent();
}

void DrawingWidget::HandlePressedNext()
{
    // Only clear is hidden here; undo keeps its present state.
    if (m_clearButton) {
        m_clearButton->GetGameObject().SetActive(false);
    }
}

} // namespace Game
