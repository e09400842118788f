#pragma once

#include "game/levels/level_manager.h"

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/tasks/task.h"
#include "engine/ui/text.h"

#include <functional>
#include <memory>

namespace ZRCore::UI {
class UIAnimator;
}

namespace Game {

class ChooseGuiltyWidget;
class DrawingArea;

/// One witness statement card: the statement and its count, "2/3".
class DescriptionWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<DescriptionWidget>& schema);

    void Intro(const std::string& text, int n, int of);
    void Outro(std::function<void()> callback);

private:
    Engine::Task IntroTask();
    Engine::Task OutroTask(std::function<void()> callback);

    Engine::Ref<Engine::Text> m_maintext;
    Engine::Ref<Engine::Text> m_count;
};

/// The screen of a level while the witness speaks: statements one at a time over the sketch notepad, the next
/// button (shown once the player draws, pulsing after a while, relabelled on the last statement), and after the last
/// statement the hand-over to the suspect row. Also the way in for the rewarded skip and the rewarded retry.
class GameScreen final : public Engine::Component {
public:
    static void Describe(Engine::Schema<GameScreen>& schema);

    void DoIntro();
    void ForceChooseGuilty();
    void PressedNext();
    void OnNotePadZoomPressed();
    void MoveNotePadDown();

    int GetStatementIndex() const { return m_statementIndex; }
    bool IsChoosingGuilty() const { return m_choosingGuilty || m_statementsOver; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void HandlePersonArrested();
    void HandleStartedStroke();
    void HandleSkipLevel();
    void HandlePressedClear();
    void HandleShowSecondFTUE();
    void ShowStatement(int index);
    void HideCurrentCard();
    void NextStatement();
    void ShowNextButton(bool pulseNow);
    void OpenChoice(bool pickingAgain);
    Engine::Task IntroTask();
    Engine::Task PulseTimer(double seconds);
    Engine::Task HintFade();
    Engine::Task Zoom(bool down);
    Engine::Task RemoveUi();
    /// The notepad's scale when it is up: 1, or less where the screen is too short for it and the statements.
    float UpScale() const;
    /// Where the notepad rests up, at a scale.
    Engine::Vec2 UpAt(float scale) const;
    Engine::Vec2 UpAt() const;
    /// Where the notepad rests as a thumbnail: a margin in from the safe area's bottom-left corner, whatever its width.
    Engine::Vec2 DownAt() const;

    Engine::Ref<ChooseGuiltyWidget> m_chooseGuiltyWidget;
    std::shared_ptr<const Engine::Template> m_descriptionsWidgetModel;
    Engine::Ref<Engine::GameObject> m_cardParent;
    Engine::Ref<DrawingArea> m_drawingArea;
    Engine::Ref<Engine::GameObject> m_notepad;
    Engine::Ref<Engine::Text> m_nexttext;
    Engine::Ref<Engine::GameObject> m_nextButton;
    Engine::Vec2 m_nextAt{0}; // where the template puts the next button, for a notepad at rest in its place
    Engine::Ref<Engine::GameObject> m_drawFtue0;
    Engine::Ref<Engine::GameObject> m_drawFtue1;
    /// The first level's pencil, drawing over the shirt or the glasses.
    Engine::Ref<ZRCore::UI::UIAnimator> m_ftueAnimator;
    Engine::Ref<Engine::CanvasGroup> m_ftureGroup;
    /// The sketch's gender and height picker.
    Engine::Ref<Engine::GameObject> m_stickers;
    /// The parade's words (its title and hints), taken away with the notepad once somebody is arrested.
    std::vector<Engine::Ref<Engine::GameObject>> m_removedOnArrest;

    LevelManager::Level m_levelData;
    int m_statementIndex = 0;
    bool m_notepadDown = false;
    bool m_notepadScaling = false;
    bool m_drawingDone = false;
    bool m_choosingGuilty = false;
    bool m_statementsOver = false;
    bool m_introStarted = false;
    Engine::Ref<DescriptionWidget> m_currentDesc;
    Engine::TaskHandle m_fadeTask;
    Engine::TaskHandle m_pulseTask;
    Engine::TaskHandle m_pulseMotion;
};

} // namespace Game
