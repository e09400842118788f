/*
 * Turns what the screen shows into a short list of pointer moves, one step of play at a time. Plan
 * tries its steps in a fixed order: known buttons, then drawing a statement, then the row of
 * suspects, and a random press only when none of them applies. The steps share a few counters that
 * say how far the current case has got, and Rewind puts those back when a case starts, is replayed
 * or ends in an arrest. The counters move on when moves are planned, not when they are played, so
 * the caller should play one plan out before asking for the next.
 */
#include "keen_player.h"

#include "game/levels/level_data.h"
#include "game/levels/level_manager.h"
#include "game/parade/suspect_manager.h"

#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Bench {
namespace {

/// The row of suspects of the case on screen, if any.
Game::SuspectManager* Row()
{
    // Only the root objects themselves are asked for the component, not their children, and the
    // first that has it wins.
    for (Engine::GameObject* root : Engine::Scenes::GetLoadedRoots()) {
        if (Game::SuspectManager* row = root->GetComponent<Game::SuspectManager>()) {
            return row;
        }
    }
    return nullptr;
}

Engine::Vec2 Middle(const Desktop::LookItem& item)
{
    return {item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2};
}

// The spot tapped to bring a suspect forward, measured from the top left: on a 540 by 960 screen
// it is (270, 403.2).
Engine::Vec2 InFront()
{
    return {static_cast<float>(Engine::Screen::GetWidth()) * 0.5f,
            static_cast<float>(Engine::Screen::GetHeight()) * 0.42f};
}

// The press is held for one frame; `wait` is the time the game gets to react after the release.
void Tap(std::vector<Move>& moves, Engine::Vec2 at, int wait)
{
    moves.push_back({Engine::PointerAction::Down, at, 1});
    moves.push_back({Engine::PointerAction::Up, at, wait});
}

/// A point of the sketch canvas, from its bottom left in shares of its size, in pixels from the top left.
Engine::Vec2 CanvasPoint(float u, float v)
{
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    for (Engine::Scene* scene : Engine::Scenes::GetLoaded()) {
        for (Engine::GameObject* root : scene->GetRoots()) {
            if (Engine::GameObject* canvas = root->Find("GameScreen/Safe/Notepad/Paper/Canvas")) {
                const Engine::Rect rect = canvas->GetComponent<Engine::RectTransform>()->GetScreenRect();
                // The screen rectangle counts y from the bottom and moves count it from the top,
                // hence the subtraction. With a screen 960 high and a canvas at y 100, 400 high, v
                // = 0.5 gives 960 - 300 = 660.
                return {rect.x + rect.width * u, height - (rect.y + rect.height * v)};
            }
        }
    }
    // With no canvas loaded, the shares are taken of the whole screen.
    return {static_cast<float>(Engine::Screen::GetWidth()) * u, height * (1 - v)};
}

/// Drags the rail camera one suspect along (7 units at 16 units a screen width).
void SwipeOneAlong(std::vector<Move>& moves)
{
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    // Starting right of the middle leaves room for the drag to the left. At a width of 540 it runs
    // 236.25 pixels, from x = 405 to 168.75.
    const Engine::Vec2 from = InFront() + Engine::Vec2(width * 0.25f, 0);
    const float distance = width * 7.0f / 16.0f;
    moves.push_back({Engine::PointerAction::Down, from, 1});
    for (int i = 1; i <= 8; ++i) {
        moves.push_back({Engine::PointerAction::Move, from - Engine::Vec2(distance * static_cast<float>(i) / 8, 0), 1});
    }
    // The loop has already reached the full distance, so this holds the pointer still for one
    // frame before it lifts.
    moves.push_back({Engine::PointerAction::Move, from - Engine::Vec2(distance, 0), 1});
    moves.push_back({Engine::PointerAction::Up, from - Engine::Vec2(distance, 0), 30});
}

} // namespace

const Desktop::LookItem* KeenPlayer::Shown::Find(std::string_view suffix) const
{
    // The first match in list order is returned. It points into the caller's list, so it must not
    // outlive that list.
    for (const Desktop::LookItem& item : items) {
        if (item.pressable && item.path.ends_with(suffix)) {
            return &item;
        }
    }
    return nullptr;
}

bool KeenPlayer::Shown::Shows(std::string_view part) const
{
    // Unlike Find, this counts items that cannot be pressed and matches anywhere in the path.
    return std::any_of(items.begin(), items.end(),
                       [part](const auto& item) { return item.path.find(part) != std::string::npos; });
}

std::vector<Move> KeenPlayer::Plan(const std::vector<Desktop::LookItem>& items, int casesStarted)
{
    // m_case starts at -1, so the first plan rewinds too.
    if (casesStarted != m_case) {
        m_case = casesStarted;
        Rewind();
    }
    const Shown shown{items};
    std::vector<Move> moves;
    // The chain stops at the first step that acts, so one plan holds one step. Buttons come first
    // so that an offer lying over the game is closed before anything is drawn or tapped beneath
    // it.
    if (!PressKnownButton(shown, moves) && !HearStatement(shown, moves) && !WalkTheRow(shown, moves)) {
        PressAnything(shown, moves);
    }
    return moves;
}

bool KeenPlayer::PressKnownButton(const Shown& shown, std::vector<Move>& moves)
{
    // The order is a priority: when several of these show, the earliest in the list is pressed.
    for (const char* button :
         {"Safe/Confirm", "Safe/Him", "FTUE/PickGreen", "FTUE/PickBlack", "Success/Collect", "PickAgain/Replay",
          "Folder/Keep", "Result/Claim", "Panel/NotNow", "Panel/NoThanks", "Panel/Close", "PopUp-Subscription/Close",
          "PopUpInfo/Panel/Okay", "PickCase/File0", "Safe/Upgrade", "StartScreen/Safe/Play"}) {
        const bool upgrade = std::string_view(button) == "Safe/Upgrade";
        if (upgrade && m_upgradedIn == m_case) {
            continue; // once an office visit: it may not be paid yet
        }
        if (const Desktop::LookItem* item = shown.Find(button)) {
            // Remembering the case bars a second upgrade press until the number of cases started
            // changes.
            m_upgradedIn = upgrade ? m_case : m_upgradedIn;
            if (std::string_view(button) == "PickAgain/Replay") {
                Rewind(); // the case starts again at the witness
            }
            Tap(moves, Middle(*item), upgrade ? 240 : 30);
            m_idleTicks = 0;
            return true;
        }
    }
    return false;
}

bool KeenPlayer::HearStatement(const Shown& shown, std::vector<Move>& moves)
{
    if (HeardEveryStatement() || !shown.Shows("GameScreen/Safe/Notepad")) {
        return false;
    }
    const Desktop::LookItem* next = shown.Find("Safe/Next");
    // While there is no Next button the stroke is long and the statement is not counted, so the
    // following plan draws again. Once Next shows, a short stroke and a press finish it.
    Sketch(moves, next != nullptr ? 20 : 90);
    if (next != nullptr) {
        Tap(moves, Middle(*next), 40);
        ++m_statements;
    }
    m_idleTicks = 0;
    return true;
}

bool KeenPlayer::WalkTheRow(const Shown& shown, std::vector<Move>& moves)
{
    Game::SuspectManager* row = Row();
    // The row is tested for null before it is asked for its solution.
    if (!HeardEveryStatement() || row == nullptr || row->Solution() == nullptr || shown.Shows("Success/") ||
        shown.Shows("Failure/")) {
        return false;
    }
    if (!m_rowSettled) {
        m_rowSettled = true; // the camera moves to the row first
        moves.push_back({std::nullopt, {}, 200});
        return true;
    }
    const auto& suspects = row->GetSuspects();
    const auto culprit = std::find_if(suspects.begin(), suspects.end(),
                                      [&](const auto& suspect) { return suspect.Get() == row->Solution(); });
    // A culprit who is not found in the row counts as the first suspect, so no swipe is planned.
    const int index = culprit == suspects.end() ? 0 : static_cast<int>(culprit - suspects.begin());
    // The arrest needs m_forward, so it cannot fall on someone before the tap. For a culprit at
    // index 3 the plans run: wait, three swipes, tap, arrest. If the button does not show after
    // the tap, the tap is repeated.
    if (const Desktop::LookItem* arrest = shown.Find("ChooseGuilty/Arrest"); arrest != nullptr && m_forward) {
        Tap(moves, Middle(*arrest), 30);
        Rewind(); // the case is over
    } else if (m_railIndex < index) {
        SwipeOneAlong(moves);
        ++m_railIndex;
    } else {
        Tap(moves, InFront(), 40);
        m_forward = true;
    }
    m_idleTicks = 0;
    return true;
}

void KeenPlayer::PressAnything(const Shown& shown, std::vector<Move>& moves)
{
    std::vector<const Desktop::LookItem*> pressable;
    for (const Desktop::LookItem& item : shown.items) {
        if (item.pressable) {
            pressable.push_back(&item);
        }
    }
    // Counts plans in a row that found nothing to do; the 13th presses. The count also grows while
    // nothing is pressable, so the first item to appear after a long wait is pressed at once.
    if (++m_idleTicks > 12 && !pressable.empty()) {
        m_idleTicks = 0;
        Tap(moves, Middle(*pressable[m_random() % pressable.size()]), 30);
    }
}

bool KeenPlayer::HeardEveryStatement() const
{
    const std::shared_ptr<Game::LevelData> level =
        Game::LevelManager::Instance() != nullptr ? Game::LevelManager::Instance()->GetCurrentLevel() : nullptr;
    // With no level loaded this is false, which keeps WalkTheRow from acting.
    return level != nullptr && m_statements >= level->GetClueCount();
}

void KeenPlayer::Rewind()
{
    // m_upgradedIn is left alone, so replaying a case does not allow another upgrade press.
    m_statements = 0;
    m_forward = false;
    m_railIndex = 0;
    m_rowSettled = false;
}

void KeenPlayer::Sketch(std::vector<Move>& moves, int frames)
{
    // A random start between 0 and 6.27 radians, about one full turn, so strokes begin at
    // different places.
    const float phase = static_cast<float>(m_random() % 628) / 100.0f;
    const auto at = [phase](int i) {
        const float a = phase + static_cast<float>(i) * 0.08f;
        // Points stay between 0.2 and 0.8 of the width and 0.25 and 0.75 of the height, inside the
        // canvas. The factor 1.3 puts the two axes out of step, so the line does not close after
        // one turn.
        return CanvasPoint(0.5f + 0.3f * std::cos(a), 0.5f + 0.25f * std::sin(a * 1.3f));
    };
    moves.push_back({Engine::PointerAction::Down, at(0), 1});
    for (int i = 1; i < frames; ++i) {
        moves.push_back({Engine::PointerAction::Move, at(i), 1});
    }
    moves.push_back({Engine::PointerAction::Up, at(frames), 2});
}

} // namespace Bench
