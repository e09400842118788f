#include "game/sketch/game_screen.h"

#include "game/flow/game_haptics.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_texts.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/progress.h"
#include "game/flow/tuning.h"
#include "game/flow/ui_motion.h"
#include "game/parade/choose_guilty_widget.h"
#include "game/sketch/drawing.h"
#include "game/sketch/ftue.h"

#include "core/facade/ads_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "services/ui/ui_animator.h"

#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

#include <fmt/format.h>

#include <algorithm>

namespace Game {

namespace {

constexpr const char* ANIM_FTUE_PENCIL_SHIRT = "FTUE_Pencil_Shirt";
constexpr const char* ANIM_FTUE_PENCIL_GLASSES = "FTUE-Pencil_Glasses";
constexpr float INTRO_SECONDS = 0.45f;
constexpr float CARD_IN_SECONDS = 0.3f;
constexpr float CARD_OUT_SECONDS = 0.18f;
constexpr float UI_REMOVE_SECONDS = 0.25f;
// The notepad's rest and away positions, in the screen's reference units.
constexpr Engine::Vec2 NOTEPAD_UP{0, 0};
constexpr Engine::Vec2 NOTEPAD_AWAY{0, -1100};
// Down, the notepad is a thumbnail in the bottom-left corner, its paper (this wide at full size) this far in from the
// safe area's left edge and above its bottom.
constexpr float NOTEPAD_DOWN_SCALE = 0.36f;
constexpr float NOTEPAD_PAPER_WIDTH = 440;
constexpr Engine::Vec2 NOTEPAD_DOWN_MARGIN{16, 12};
// The reference width, for a safe area not yet laid out.
constexpr float REFERENCE_WIDTH = 540;
// Up, the notepad and its toolbar stand this tall above the safe area's bottom, and the statement cards end this far
// below its top (canvas units at the reference size).
constexpr float NOTEPAD_UP_HEIGHT = 642;
constexpr float CARDS_BOTTOM = 318;
// The toolbar's half width and its foot above the notepad's, and the room the banner's close button takes: it stands
// on the banner's right end, above the safe area's bottom, with a small gap round it.
constexpr float TOOLBAR_HALF_WIDTH = 236;
constexpr float TOOLBAR_FOOT = 14;
constexpr float BANNER_CLOSE_ROOM = 50;

/// Whether the banner's close button stands above the bottom right corner of the safe area.
bool BannerCloseShows()
{
    ZRCore::AdsAccess* ads = ZRCore::Umbrella::Ads();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return ads != nullptr && ads->GetBannerAdsEnabled() && ads->GetBannersHeight() > 0 && core != nullptr &&
           core->CanShowBannerCloseButton();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// DescriptionWidget

void DescriptionWidget::Describe(Engine::Schema<DescriptionWidget>& schema)
{
    schema.Field("m_maintext", &DescriptionWidget::m_maintext).Field("m_count", &DescriptionWidget::m_count);
}

void DescriptionWidget::Intro(const std::string& text, int n, int of)
{
    if (m_maintext) {
        m_maintext->SetText(text);
    }
    if (m_count) {
        m_count->SetText(fmt::format("{}/{}", n, of));
    }
    StartTask(IntroTask());
}

Engine::Task DescriptionWidget::IntroTask()
{
    GetGameObject().SendMessage("AnimEvent_PlaySpeechBubbleSound", {});
    co_await UiMotion::PopIn(&GetGameObject(), CARD_IN_SECONDS);
    GameplayEvents::SendDecisionIntroComplete();
}

void DescriptionWidget::Outro(std::function<void()> callback)
{
    StartTask(OutroTask(std::move(callback)));
}

Engine::Task DescriptionWidget::OutroTask(std::function<void()> callback)
{
    co_await UiMotion::PopOut(&GetGameObject(), CARD_OUT_SECONDS);
    if (callback) {
        callback();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// GameScreen

void GameScreen::Describe(Engine::Schema<GameScreen>& schema)
{
    schema.Field("m_chooseGuiltyWidget", &GameScreen::m_chooseGuiltyWidget)
        .Field("m_descriptionsWidgetModel", &GameScreen::m_descriptionsWidgetModel)
        .Field("m_cardParent", &GameScreen::m_cardParent)
        .Field("m_drawingArea", &GameScreen::m_drawingArea)
        .Field("m_notepad", &GameScreen::m_notepad)
        .Field("m_nexttext", &GameScreen::m_nexttext)
        .Field("m_nextButton", &GameScreen::m_nextButton)
        .Field("m_drawFtue0", &GameScreen::m_drawFtue0)
        .Field("m_drawFtue1", &GameScreen::m_drawFtue1)
        .Field("m_ftueAnimator", &GameScreen::m_ftueAnimator)
        .Field("m_ftureGroup", &GameScreen::m_ftureGroup)
        .Field("m_stickers", &GameScreen::m_stickers)
        .Field("m_removedOnArrest", &GameScreen::m_removedOnArrest)
        .Handler("PressedNext", &GameScreen::PressedNext)
        .Handler("OnNotePadZoomPressed", &GameScreen::OnNotePadZoomPressed);
}

void GameScreen::OnCreate()
{
    if (m_nextButton) {
        m_nextButton->SetActive(false);
        if (const auto* rect = m_nextButton->GetComponent<Engine::RectTransform>()) {
            m_nextAt = rect->GetAnchoredPosition();
        }
    }
    m_levelData = LevelManager::Instance()->GetCurrentLevel();
    Listen(GameplayEvents::PersonArrested, &GameScreen::HandlePersonArrested);
    Listen(GameplayEvents::StartedStroke, &GameScreen::HandleStartedStroke);
    Listen(GameplayEvents::SkipLevelEvent, &GameScreen::HandleSkipLevel);
    Listen(GameplayEvents::PressedClear, &GameScreen::HandlePressedClear);
    Listen(GameplayEvents::ShowSecondFTUE, &GameScreen::HandleShowSecondFTUE);
    if (m_ftureGroup) {
        m_ftureGroup->GetGameObject().SetActive(false);
    }
    if (m_nexttext) {
        m_nexttext->SetText(GameTexts::Get("DrawingWidget.NextButton"));
    }
    if (m_chooseGuiltyWidget) {
        m_chooseGuiltyWidget->GetGameObject().SetActive(false);
    }
    if (m_drawingArea) {
        m_drawingArea->SetEnabled(false);
    }
    // Below the screen until the intro brings it up.
    if (m_notepad) {
        if (auto* rect = m_notepad->GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition(NOTEPAD_AWAY);
        }
    }
}

void GameScreen::OnEnable()
{
    m_drawingDone = DrawingArea::HasDrawingBeenCreated() && GPUDrawer::HasCanvas();
    if (m_drawingDone && m_nextButton && m_introStarted && !IsChoosingGuilty()) {
        m_nextButton->SetActive(true);
    }
}

void GameScreen::DoIntro()
{
    if (m_introStarted) {
        return;
    }
    m_introStarted = true;
    StartTask(IntroTask());
}

float GameScreen::UpScale() const
{
    // On a short screen (towards 3:4) the notepad shrinks towards its foot, so that no statement goes under it.
    const Engine::GameObject* safe = m_notepad ? m_notepad->GetParent() : nullptr;
    const auto* rect = safe != nullptr ? safe->GetComponent<Engine::RectTransform>() : nullptr;
    const float height = rect != nullptr ? rect->GetRect().height : 0;
    const auto scaleFor = [&](float lift) {
        return std::clamp((height - CARDS_BOTTOM - lift) / NOTEPAD_UP_HEIGHT, 0.6f, 1.0f);
    };
    return height <= 0 ? 1.0f : scaleFor(UpAt(scaleFor(0)).y);
}

Engine::Vec2 GameScreen::UpAt(float scale) const
{
    // On a narrow screen the toolbar's right end reaches over the banner's close button: the notepad then stands on
    // top of the button instead.
    const Engine::GameObject* safe = m_notepad ? m_notepad->GetParent() : nullptr;
    const auto* rect = safe != nullptr ? safe->GetComponent<Engine::RectTransform>() : nullptr;
    const float width = rect != nullptr && rect->GetRect().width > 0 ? rect->GetRect().width : REFERENCE_WIDTH;
    if (width / 2 - TOOLBAR_HALF_WIDTH * scale >= BANNER_CLOSE_ROOM || !BannerCloseShows()) {
        return NOTEPAD_UP;
    }
    return NOTEPAD_UP + Engine::Vec2(0, BANNER_CLOSE_ROOM - TOOLBAR_FOOT * scale);
}

Engine::Vec2 GameScreen::UpAt() const
{
    return UpAt(UpScale());
}

Engine::Vec2 GameScreen::DownAt() const
{
    const Engine::GameObject* safe = m_notepad ? m_notepad->GetParent() : nullptr;
    const auto* rect = safe != nullptr ? safe->GetComponent<Engine::RectTransform>() : nullptr;
    const float width = rect != nullptr && rect->GetRect().width > 0 ? rect->GetRect().width : REFERENCE_WIDTH;
    return {-width / 2 + NOTEPAD_DOWN_MARGIN.x + NOTEPAD_PAPER_WIDTH * NOTEPAD_DOWN_SCALE / 2, NOTEPAD_DOWN_MARGIN.y};
}

Engine::Task GameScreen::IntroTask()
{
    if (m_notepad) {
        // A replay makes the screen and starts the intro in one frame: lay it out first, or the scale is read from
        // rectangles that are not yet the screen's.
        Engine::Ui::Layout();
        m_notepad->GetTransform().SetLocalScale(Engine::Vec3(UpScale()));
        // The next button sits on the paper's corner, and rises with it.
        if (auto* next = m_nextButton ? m_nextButton->GetComponent<Engine::RectTransform>() : nullptr) {
            next->SetAnchoredPosition(m_nextAt + UpAt());
        }
        co_await UiMotion::Slide(m_notepad->GetComponent<Engine::RectTransform>(), NOTEPAD_AWAY, UpAt(), INTRO_SECONDS);
    }
    if (m_choosingGuilty) {
        co_return;
    }
    GameplayEvents::SendGameScreenIntroComplete();
    ShowStatement(0);
    if (m_drawingArea) {
        m_drawingArea->SetEnabled(true);
        m_drawingArea->CanStartDrawing();
    }
    if (m_drawingDone) {
        ShowNextButton(false);
    }
}

void GameScreen::ShowStatement(int index)
{
    HideCurrentCard();
    if (!m_levelData || !m_descriptionsWidgetModel || !m_cardParent) {
        return;
    }
    Engine::GameObject* card = m_descriptionsWidgetModel->Instantiate(m_cardParent.Get());
    m_currentDesc = card->GetComponent<DescriptionWidget>();
    if (m_currentDesc) {
        m_currentDesc->Intro(m_levelData->GetClueText(index, GameTexts::Get), index + 1, m_levelData->GetClueCount());
    }
    if (Progress::GetCurrentLevel() == 0 && m_ftureGroup) {
        m_fadeTask.Stop();
        m_ftureGroup->SetAlpha(1);
        m_ftureGroup->GetGameObject().SetActive(true);
        if (m_drawFtue0) {
            m_drawFtue0->SetActive(index == 0);
        }
        if (m_drawFtue1) {
            m_drawFtue1->SetActive(index == 1);
        }
        if (m_ftueAnimator) {
            m_ftueAnimator->PlayAnimation(index == 0 ? ANIM_FTUE_PENCIL_SHIRT : ANIM_FTUE_PENCIL_GLASSES);
        }
    }
}

void GameScreen::HideCurrentCard()
{
    if (DescriptionWidget* card = m_currentDesc.Get()) {
        Engine::Ref<Engine::GameObject> object = &card->GetGameObject();
        card->Outro([object] {
            if (object) {
                Engine::GameObject::Destroy(object.Get());
            }
        });
    }
    m_currentDesc.Reset();
}

void GameScreen::HandleStartedStroke()
{
    if (IsChoosingGuilty() || !m_introStarted) {
        return;
    }
    if (!FTUE::ForcedFTUEEnabled()) {
        if (m_nextButton && !m_nextButton->IsActiveSelf()) {
            m_nextButton->SetActive(true);
            StartTask(UiMotion::PopIn(m_nextButton, 0.25f));
        }
        if (!m_pulseTask) {
            m_pulseTask =
                StartTask(PulseTimer(static_cast<double>(Tuning::Gameplay().timeBeforeNextButtonPulse) / 1000.0));
        }
    }
    if (m_ftureGroup && m_ftureGroup->GetGameObject().IsActiveSelf() && !m_fadeTask) {
        m_fadeTask = StartTask(HintFade());
    }
}

Engine::Task GameScreen::PulseTimer(double seconds)
{
    co_await Engine::WaitSeconds(seconds);
    m_pulseMotion.Stop();
    m_pulseMotion = StartTask(UiMotion::Pulse(m_nextButton));
}

Engine::Task GameScreen::HintFade()
{
    co_await UiMotion::Fade(m_ftureGroup, 1, 0, 4);
    if (m_ftureGroup) {
        m_ftureGroup->GetGameObject().SetActive(false);
    }
}

void GameScreen::HandleShowSecondFTUE()
{
    if (FTUE::ForcedFTUEEnabled() && m_nextButton) {
        m_nextButton->SetActive(true);
        StartTask(UiMotion::PopIn(m_nextButton, 0.25f));
    }
}

void GameScreen::ShowNextButton(bool pulseNow)
{
    if (!m_nextButton) {
        return;
    }
    m_nextButton->SetActive(true);
    m_nextButton->GetTransform().SetLocalScale(Engine::Vec3(1));
    if (pulseNow) {
        m_pulseMotion.Stop();
        m_pulseMotion = StartTask(UiMotion::Pulse(m_nextButton));
    }
}

void GameScreen::PressedNext()
{
    // Ignored when the button is not there to press (a second press in the same frame, or after the statements).
    if (IsChoosingGuilty() || !m_nextButton || !m_nextButton->IsActiveSelf()) {
        return;
    }
    m_pulseTask.Stop();
    m_pulseMotion.Stop();
    m_nextButton->GetTransform().SetLocalScale(Engine::Vec3(1));
    m_nextButton->SetActive(false);
    NextStatement();
    GameplayEvents::SendPressedNextEvent();
    GameHaptics::Tap();
}

void GameScreen::NextStatement()
{
    ++m_statementIndex;
    const int count = m_levelData ? m_levelData->GetClueCount() : 0;
    if (m_statementIndex >= count) {
        m_drawingDone = true;
        m_statementsOver = true;
        HideCurrentCard();
        if (m_drawingArea) {
            m_drawingArea->SetEnabled(false);
        }
        OpenChoice(false);
        if (GameManager* manager = GameManager::Instance()) {
            manager->PlayChooseGuiltyCameraTransition();
        }
        GameplayEvents::SendToSuspectSelection();
        return;
    }
    if (m_drawingDone) {
        ShowNextButton(true);
    }
    ShowStatement(m_statementIndex);
    if (m_statementIndex + 1 == count && m_nexttext) {
        m_nexttext->SetText(GameTexts::Get("DrawingWidget.Finished"));
    }
}

void GameScreen::OpenChoice(bool pickingAgain)
{
    if (m_ftureGroup) {
        m_ftureGroup->GetGameObject().SetActive(false);
    }
    MoveNotePadDown();
    if (m_chooseGuiltyWidget) {
        m_chooseGuiltyWidget->IsPickingAgain = pickingAgain;
        m_chooseGuiltyWidget->GetGameObject().SetActive(true);
    }
}

void GameScreen::OnNotePadZoomPressed()
{
    if (m_notepadScaling) {
        return;
    }
    m_notepadDown = !m_notepadDown;
    StartTask(Zoom(m_notepadDown));
}

void GameScreen::MoveNotePadDown()
{
    // Also during a zoom: the zoom in flight ends where this one does, and the next press works again.
    if (m_notepadDown && !m_notepadScaling) {
        return;
    }
    m_notepadDown = true;
    StartTask(Zoom(true));
}

Engine::Task GameScreen::Zoom(bool down)
{
    m_notepadScaling = true;
    Engine::Ref<Engine::GameObject> notepad = m_notepad;
    Engine::Ref<Engine::RectTransform> rect = notepad ? notepad->GetComponent<Engine::RectTransform>() : nullptr;
    // Brought up during the choice, the sketch is there to be compared with the row, not drawn on.
    if (Engine::GameObject* toolbar = notepad ? notepad->Find("Toolbar") : nullptr) {
        toolbar->SetActive(!down && !IsChoosingGuilty());
    }
    // So is the gender and height picker: the stickers it leaves on the paper say the choice.
    if (m_stickers) {
        m_stickers->SetActive(!down && !IsChoosingGuilty());
    }
    // The magnifier marks the thumbnail; over the enlarged sketch it would sit on the drawing.
    if (Engine::GameObject* magnifier =
            m_chooseGuiltyWidget ? m_chooseGuiltyWidget->GetGameObject().Find("NotepadZoom/Badge") : nullptr) {
        magnifier->SetActive(down);
    }
    // A screen made in this frame (the row opened again after a wrong arrest) is laid out first: where the notepad
    // goes is read from the screen's rectangle.
    Engine::Ui::Layout();
    const float from = notepad ? notepad->GetTransform().GetLocalScale().x : 1;
    const float to = down ? NOTEPAD_DOWN_SCALE : UpScale();
    const Engine::Vec2 fromAt = rect ? rect->GetAnchoredPosition() : NOTEPAD_UP;
    const Engine::Vec2 toAt = down ? DownAt() : UpAt();
    for (float t = 0; t < 0.25f && notepad && rect; t += Engine::Time::GetDeltaTime()) {
        if (m_notepadDown != down) {
            break; // a newer zoom took over
        }
        const float k = t / 0.25f;
        notepad->GetTransform().SetLocalScale(Engine::Vec3(Engine::Lerp(from, to, k)));
        rect->SetAnchoredPosition(fromAt + (toAt - fromAt) * k);
        co_await Engine::NextFrame();
    }
    if (notepad && rect && m_notepadDown == down) {
        notepad->GetTransform().SetLocalScale(Engine::Vec3(to));
        rect->SetAnchoredPosition(toAt);
    }
    m_notepadScaling = false;
}

void GameScreen::HandlePersonArrested()
{
    if (m_notepad) {
        m_notepad->SetActive(false);
    }
    StartTask(RemoveUi());
}

Engine::Task GameScreen::RemoveUi()
{
    for (const Engine::Ref<Engine::GameObject>& object : m_removedOnArrest) {
        if (object && object->IsActiveInHierarchy()) {
            StartTask(UiMotion::PopOut(object, UI_REMOVE_SECONDS));
        }
    }
    co_await Engine::WaitSeconds(UI_REMOVE_SECONDS);
    for (const Engine::Ref<Engine::GameObject>& object : m_removedOnArrest) {
        if (object) {
            object->SetActive(false);
        }
    }
}

void GameScreen::HandlePressedClear()
{
    m_drawingDone = false;
}

void GameScreen::HandleSkipLevel()
{
    if (IsChoosingGuilty()) {
        return;
    }
    m_statementsOver = true;
    HideCurrentCard();
    if (m_nextButton) {
        m_nextButton->SetActive(false);
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->SkippedLevelLookAtSuspects();
    }
    OpenChoice(true);
    if (m_chooseGuiltyWidget) {
        m_chooseGuiltyWidget->SkippedLevelGetSuspectSolution();
    }
}

void GameScreen::ForceChooseGuilty()
{
    m_choosingGuilty = true;
    HideCurrentCard();
    OpenChoice(true);
    if (m_nextButton) {
        m_nextButton->SetActive(false);
    }
    LevelManager::Instance()->CanSkipLevel = false;
    if (m_notepad) {
        if (auto* rect = m_notepad->GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition(UpAt());
        }
    }
}

} // namespace Game
