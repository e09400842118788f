/*
 * Plays the game through a DriveProcess as a random player and stops at the first thing that goes
 * wrong. Play repeats Act until its simulated time is up; Act rolls one kind of action, often
 * asking Look first what is on the screen, and checks the bank now and then. A step gives back an
 * empty optional when all went well, or a text that is handed straight up to the caller. m_elapsed
 * is this side's own count of simulated seconds, by which the end of play, dead ends and the
 * stretch without a verdict are measured.
 */
#include "random_player.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Soak {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// A screen that offers nothing to press for this long (simulated seconds) is a dead end: the longest wait the game
// has on purpose is the first start's loading screen, 10 s.
constexpr double DEAD_END_SECONDS = 90;

} // namespace

// Counts add up and screens join as a set, but the longest stretch is a maximum that takes its
// place name along; on a tie the place already held stays.
Tally& Tally::operator+=(const Tally& other)
{
    won += other.won;
    lost += other.lost;
    screens.insert(other.screens.begin(), other.screens.end());
    if (other.longestWithoutVerdict > longestWithoutVerdict) {
        longestWithoutVerdict = other.longestWithoutVerdict;
        longestWhere = other.longestWhere;
    }
    return *this;
}

RandomPlayer::RandomPlayer(DriveProcess& drive, std::uint32_t seed, bool phoneTrouble)
    : m_drive(drive), m_random(seed), m_phoneTrouble(phoneTrouble)
{
}

std::optional<std::string> RandomPlayer::Do(const std::string& command)
{
    const auto answer = m_drive.Send(command);
    if (!answer) {
        return fmt::format("no answer to \"{}\" after {:.1f} simulated s: the game crashed or hangs", command,
                           m_elapsed);
    }
    if (!answer->value("ok", false)) {
        return fmt::format("\"{}\" was refused: {}", command, answer->dump());
    }
    return std::nullopt;
}

std::optional<std::string> RandomPlayer::Step(double seconds)
{
    // Counted before the command goes out, so a message about a lost answer includes this step.
    m_elapsed += seconds;
    return Do(fmt::format("step {:.3f}", seconds));
}

// Reads the screen once and sorts its items into what the player can act on, while keeping count
// of verdicts and of the time since something could be pressed. screen must come in fresh, because
// pressable items are appended to it.
std::optional<std::string> RandomPlayer::Look(Screen& screen)
{
    const auto look = m_drive.Send("look");
    if (!look || !look->contains("items")) {
        return fmt::format("no answer to look after {:.1f} simulated s", m_elapsed);
    }
    bool arrest = false;
    bool verdict = false;
    std::set<std::string> shown;
    for (const nlohmann::json& entry : (*look)["items"]) {
        const std::string path = entry.value("path", "");
        const nlohmann::json& rect = entry["rect"];
        const Item item{path,
                        !entry.value("text", "").empty(),
                        rect[0].get<double>(),
                        rect[1].get<double>(),
                        rect[2].get<double>(),
                        rect[3].get<double>()};
        const bool pressable = entry.value("pressable", false);
        if (pressable) {
            screen.pressable.push_back(item);
        }
        if (pressable && path.find("Notepad/Toolbar/") != std::string::npos) {
            if (!screen.toolbar) {
                screen.toolbar = item;
            }
            Item& bar = *screen.toolbar;
            // The bar grows to span its buttons from left to right: x 40 and x 100, each 50 wide,
            // give x 40 and width 110. The right edge is taken before x moves, as width counts
            // from x.
            const double right = std::max(bar.x + bar.width, item.x + item.width);
            bar.x = std::min(bar.x, item.x);
            bar.width = right - bar.x;
        }
        screen.row = screen.row || path.find("ChooseGuilty/Title") != std::string::npos;
        arrest = arrest || (pressable && path.find("ChooseGuilty/Arrest") != std::string::npos);
        const bool won = path.find("/Success/Stamp") != std::string::npos;
        const bool lost = path.find("/Failure/Stamp") != std::string::npos;
        // A stamp may stay in view over many looks; m_verdictShown lets it count once, and is
        // cleared below by the first look without a stamp.
        if ((won || lost) && !m_verdictShown) {
            ++(won ? m_tally.won : m_tally.lost);
            m_verdictShown = true;
            m_lastVerdict = m_elapsed;
        }
        verdict = verdict || won || lost;
        // The screen (a root, or a child of the game's canvas), and every pop-up on the way down.
        std::size_t from = 0;
        // For UICanvas/A/B/PopUpC/D this notes A and PopUpC: the canvas itself is passed over, and
        // below the screen only pop-ups count.
        for (int depth = 0; from != std::string::npos; ++depth) {
            const std::size_t to = path.find('/', from);
            const std::string part = path.substr(from, to == std::string::npos ? std::string::npos : to - from);
            if ((depth == 0 && part != "UICanvas") || (depth == 1 && path.starts_with("UICanvas/")) ||
                part.starts_with("PopUp")) {
                m_tally.screens.insert(part);
                shown.insert(part);
            }
            from = to == std::string::npos ? to : to + 1;
        }
    }
    m_verdictShown = verdict;
    // A look in the middle of a change of screen sees nothing at all: the stretch then ends on what was shown last.
    if (!shown.empty()) {
        m_lastShown = fmt::format("{}", fmt::join(shown, " "));
    }
    if (m_elapsed - m_lastVerdict > m_tally.longestWithoutVerdict) {
        m_tally.longestWithoutVerdict = m_elapsed - m_lastVerdict;
        m_tally.longestWhere = m_lastShown;
    }
    // Once the suspect is chosen the row needs no more walking: Arrest is the way on.
    screen.row = screen.row && !arrest;
    // With the last way on at 100 s, a look at 190 s still passes and one just after does not. A
    // row is swept before it is given up.
    if (!screen.pressable.empty()) {
        m_lastWayOn = m_elapsed;
    } else if (m_elapsed - m_lastWayOn > DEAD_END_SECONDS && screen.row) {
        return SweepTheRow();
    } else if (m_elapsed - m_lastWayOn > DEAD_END_SECONDS) {
        return fmt::format("a dead end: nothing to press for {:.0f} simulated s, on {}", m_elapsed - m_lastWayOn,
                           look->dump().substr(0, 600));
    }
    return std::nullopt;
}

std::optional<std::string> RandomPlayer::TapSomethingPressable(const Screen& screen, bool labelledFirst)
{
    if (screen.pressable.empty()) {
        return Step(Between(0.2, 2));
    }
    // A player reads: a button that says what it does is pressed far more often than a bare icon.
    const auto weight = [&](const Item& item) { return labelledFirst && item.labelled ? 4 : 1; };
    int total = 0;
    for (const Item& item : screen.pressable) {
        total += weight(item);
    }
    // The roll walks down the weights: with 4, 1 and 4 a pick of 5 leaves 1, then 0, then falls
    // below 0 at the third item.
    int pick = Below(total);
    const Item* chosen = &screen.pressable.front();
    for (const Item& item : screen.pressable) {
        if ((pick -= weight(item)) < 0) {
            chosen = &item;
            break;
        }
    }
    m_elapsed += 1.0 / 30;
    return Do(fmt::format("tap {:.0f} {:.0f}", chosen->x + chosen->width / 2, chosen->y + chosen->height / 2));
}

std::optional<std::string> RandomPlayer::Sketch(const Item& toolbar)
{
    // The paper stands above the colours; its foot, where undo sits, is left alone.
    const double left = toolbar.x + 40;
    const double right = toolbar.x + toolbar.width - 40;
    const double top = std::max(0.0, toolbar.y - 420);
    // A toolbar near the top, say at y 100, would give a foot of -20; the limits become 0 and 1,
    // since std::clamp needs them in order.
    const double bottom = std::max(top + 1, toolbar.y - 120);
    double x = Between(left, right);
    double y = Between(top, bottom);
    if (auto problem = Do(fmt::format("down {:.0f} {:.0f}", x, y))) {
        return problem;
    }
    // A stroke takes time: the first case waits for a few seconds of drawing before it offers Next.
    for (int segments = 3 + Below(30); segments > 0; --segments) {
        x = std::clamp(x + Between(-25, 25), left, right);
        y = std::clamp(y + Between(-25, 25), top, bottom);
        if (auto problem = Do(fmt::format("move {:.0f} {:.0f}", x, y)); problem || (problem = Step(0.1))) {
            return problem;
        }
    }
    return Do("up");
}

std::optional<std::string> RandomPlayer::TapTheFront()
{
    // The suspect in front stands in the middle, a little above.
    m_elapsed += 1.0 / 30;
    if (auto problem = Do(fmt::format("tap {} {:.0f}", WIDTH / 2, HEIGHT * 0.42))) {
        return problem;
    }
    return Step(1.2);
}

std::optional<std::string> RandomPlayer::SwipeAlong(int suspects)
{
    // A swipe of 7/16 of the width moves the row one suspect along, towards its end for a positive count.
    const double middleY = HEIGHT * 0.42;
    const double distance = suspects * WIDTH * 7.0 / 16;
    // The swipe is centred: one suspect is 236.25 wide, from x 388 to 152, and -1 runs the other
    // way. A count of 3 would start at 624, outside the screen.
    const double from = WIDTH / 2.0 + distance / 2;
    if (auto problem = Do(fmt::format("down {:.0f} {:.0f}", from, middleY))) {
        return problem;
    }
    for (int i = 1; i <= 8; ++i) {
        if (auto problem = Do(fmt::format("move {:.0f} {:.0f}", from - distance * i / 8, middleY))) {
            return problem;
        }
    }
    // Ten commands, down, eight moves and up, at 60 a second.
    m_elapsed += 10.0 / 60;
    if (auto problem = Do("up")) {
        return problem;
    }
    return Step(0.5);
}

std::optional<std::string> RandomPlayer::WalkTheRow()
{
    if (Below(3) == 0) {
        return TapTheFront();
    }
    return SwipeAlong(Below(4) == 0 ? -1 : 1);
}

// Called by Look and calling it again: m_lastWayOn is reset first, and a whole sweep counts about
// 20.5 simulated s, far below the 90 that would start another inside it. Eight swipes go back,
// then up to eight suspects get a tap and a look.
std::optional<std::string> RandomPlayer::SweepTheRow()
{
    // The suspects are pressed where they stand, not listed: before the row counts as a dead end, every one of
    // them is tried from its start, as a stuck player would.
    m_lastWayOn = m_elapsed;
    for (int back = 0; back < 8; ++back) {
        if (auto problem = SwipeAlong(-1)) {
            return problem;
        }
    }
    for (int suspect = 0; suspect < 8; ++suspect) {
        Screen screen;
        if (auto problem = TapTheFront(); problem || (problem = Look(screen))) {
            return problem;
        }
        // Look clears row when the title is gone or Arrest can be pressed; either way the player
        // has got on.
        if (!screen.row) {
            return std::nullopt;
        }
        if (auto problem = SwipeAlong(1)) {
            return problem;
        }
    }
    return fmt::format("a dead end: no suspect of the row can be chosen, after {:.0f} simulated s", m_elapsed);
}

// The rolls fall through: with a toolbar in view about 60 in 100 turns draw, and the others go on
// to the row or the buttons, so that the player also gets past the drawing.
std::optional<std::string> RandomPlayer::DoWhatTheScreenAsks()
{
    Screen screen;
    if (auto problem = Look(screen)) {
        return problem;
    }
    if (screen.toolbar && Below(100) < 60) {
        return Sketch(*screen.toolbar);
    }
    if (screen.row && Below(100) < 80) {
        return WalkTheRow();
    }
    return TapSomethingPressable(screen, true);
}

// A straight stroke repeats one random step, a crooked one draws a new step for each point. Points
// are held to 0-539 and 0-959; at an edge a straight stroke slides along it.
std::optional<std::string> RandomPlayer::Stroke(int points, bool straight)
{
    double x = Between(40, WIDTH - 40);
    double y = Between(120, HEIGHT - 120);
    const double dx = Between(-40, 40);
    const double dy = Between(-40, 40);
    if (auto problem = Do(fmt::format("down {:.0f} {:.0f}", x, y))) {
        return problem;
    }
    for (int i = 0; i < points; ++i) {
        x = std::clamp(x + (straight ? dx : Between(-30, 30)), 0.0, double(WIDTH - 1));
        y = std::clamp(y + (straight ? dy : Between(-30, 30)), 0.0, double(HEIGHT - 1));
        if (auto problem = Do(fmt::format("move {:.0f} {:.0f}", x, y))) {
            return problem;
        }
    }
    m_elapsed += (points + 2) / 60.0;
    return Do("up");
}

// One roll of 100 picks the action, each branch owning the range up to its limit: 58 to 61 is a
// blind tap, 76 to 78 a change of focus. Without phone trouble the ten rolls from 76 to 85 become
// waiting, 24 in all instead of 14.
std::optional<std::string> RandomPlayer::Act()
{
    ++m_actions;
    std::optional<std::string> problem;
    const int roll = Below(100);
    if (roll < 50) {
        problem = DoWhatTheScreenAsks();
    } else if (roll < 58) {
        Screen screen;
        problem = Look(screen);
        problem = problem ? problem : TapSomethingPressable(screen, false);
    } else if (roll < 62) {
        m_elapsed += 1.0 / 30;
        problem = Do(fmt::format("tap {} {}", Below(WIDTH), Below(HEIGHT)));
    } else if (roll < 70) {
        problem = Stroke(5 + Below(30), false);
    } else if (roll < 74) {
        problem = Stroke(3 + Below(6), true);
    } else if (roll < 76) {
        m_elapsed += 1.0 / 60;
        problem = Do("back");
    } else if (roll < 79 && m_phoneTrouble) {
        m_focused = !m_focused;
        problem = Do(m_focused ? "focus on" : "focus off");
    } else if (roll < 82 && m_phoneTrouble) {
        m_online = !m_online;
        problem = Do(m_online ? "network on" : "network off");
    } else if (roll < 84 && m_phoneTrouble) {
        m_adsFailing = !m_adsFailing;
        problem = Do(m_adsFailing ? "ads fail" : "ads ok");
    } else if (roll < 86 && m_phoneTrouble) {
        m_storeFailing = !m_storeFailing;
        problem = Do(m_storeFailing ? "store fail" : "store ok");
    } else {
        problem = Step(Between(0.1, 3));
    }
    // A phone out of focus or off line is the exception: put it right soon, or the player sees only a paused game.
    if (!problem && !m_focused && Below(4) == 0) {
        m_focused = true;
        problem = Do("focus on");
    }
    // This can undo the fault in the very action that brought it. Failing ads and store have no
    // such way back and last until another roll or Settle.
    if (!problem && !m_online && Below(8) == 0) {
        m_online = true;
        problem = Do("network on");
    }
    if (!problem && m_actions % 10 == 0) {
        problem = CheckBank();
    }
    return problem;
}

std::optional<std::string> RandomPlayer::Settle()
{
    for (const char* command : {"focus on", "network on", "ads ok", "store ok"}) {
        if (auto problem = Do(command)) {
            return problem;
        }
    }
    // Changed only once the game has taken all four commands, so the flags and the game agree.
    m_focused = m_online = true;
    m_adsFailing = m_storeFailing = false;
    return std::nullopt;
}

// Checks the bank against itself and against the amount on screen. balance may be null, and is
// written only after an open bank has passed every check; otherwise the caller's value stays as it
// was.
std::optional<std::string> RandomPlayer::CheckBank(std::optional<std::int64_t>* balance)
{
    const auto bank = m_drive.Send("bank");
    if (!bank) {
        return fmt::format("no answer to bank after {:.1f} simulated s", m_elapsed);
    }
    if (!bank->value("open", false)) {
        return std::nullopt;
    }
    const auto figure = [&](const char* name) { return (*bank)[name].get<std::int64_t>(); };
    // Opening 100, earned 50 and spent 30 must leave 120.
    if (figure("balance") != figure("opening") + figure("earned") - figure("spent")) {
        return fmt::format("the balance is not what was earned less what was spent: {} after {:.1f} simulated s",
                           bank->dump(), m_elapsed);
    }
    if (figure("balance") < 0) {
        return fmt::format("a negative balance: {}", bank->dump());
    }
    // What the office shows is what the bank holds.
    const auto look = m_drive.Send("look");
    if (!look || !look->contains("items")) {
        return fmt::format("no answer to look after {:.1f} simulated s", m_elapsed);
    }
    for (const nlohmann::json& item : (*look)["items"]) {
        if (item.value("path", "").ends_with("StartScreen/Safe/Money/Amount")) {
            std::string shown = item.value("text", "");
            // 1,250 on screen is compared as 1250.
            std::erase(shown, ',');
            if (shown != std::to_string(figure("balance"))) {
                return fmt::format("the office shows {} but the bank holds {}, after {:.1f} simulated s",
                                   item.value("text", ""), figure("balance"), m_elapsed);
            }
        }
    }
    if (balance != nullptr) {
        *balance = figure("balance");
    }
    return std::nullopt;
}

std::optional<std::string> RandomPlayer::Play(double seconds)
{
    // Counted from now, so Play can be called again on the same player. The last action may run
    // past the end.
    const double end = m_elapsed + seconds;
    while (m_elapsed < end) {
        if (auto problem = Act()) {
            return problem;
        }
    }
    // Covers the actions since the last tenth one.
    return CheckBank();
}

} // namespace Soak
