#include "random_player.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Soak {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// A screen that offers nothing to press for this long (simulated seconds) is a dead end: the longest wait the game
// has on purpose is the first start's loading screen, 10 s.
constexpr double DEAD_END_SECONDS = 90;

} // namespace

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
    m_elapsed += seconds;
    return Do(fmt::format("step {:.3f}", seconds));
}

std::optional<std::string> RandomPlayer::TapSomethingPressable()
{
    const auto look = m_drive.Send("look");
    if (!look || !look->contains("items")) {
        return fmt::format("no answer to look after {:.1f} simulated s", m_elapsed);
    }
    std::vector<const nlohmann::json*> pressable;
    std::string screen;
    for (const nlohmann::json& item : (*look)["items"]) {
        if (item.value("pressable", false)) {
            pressable.push_back(&item);
        }
        if (screen.empty()) {
            screen = item.value("path", "");
        }
    }
    m_lastScreen = screen;
    if (pressable.empty()) {
        if (m_elapsed - m_lastWayOn > DEAD_END_SECONDS) {
            return fmt::format("a dead end: nothing to press for {:.0f} simulated s, on {}", m_elapsed - m_lastWayOn,
                               look->dump().substr(0, 600));
        }
        return Step(Between(0.2, 2));
    }
    m_lastWayOn = m_elapsed;
    const nlohmann::json& rect = (*pressable[static_cast<std::size_t>(Below(int(pressable.size())))])["rect"];
    const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
    const double y = rect[1].get<double>() + rect[3].get<double>() / 2;
    m_elapsed += 1.0 / 30;
    return Do(fmt::format("tap {:.0f} {:.0f}", x, y));
}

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

std::optional<std::string> RandomPlayer::Act()
{
    ++m_actions;
    std::optional<std::string> problem;
    const int roll = Below(100);
    if (roll < 45) {
        problem = TapSomethingPressable();
    } else if (roll < 52) {
        m_elapsed += 1.0 / 30;
        problem = Do(fmt::format("tap {} {}", Below(WIDTH), Below(HEIGHT)));
    } else if (roll < 64) {
        problem = Stroke(5 + Below(30), false);
    } else if (roll < 69) {
        problem = Stroke(3 + Below(6), true);
    } else if (roll < 72) {
        m_elapsed += 1.0 / 60;
        problem = Do("back");
    } else if (roll < 75 && m_phoneTrouble) {
        m_focused = !m_focused;
        problem = Do(m_focused ? "focus on" : "focus off");
    } else if (roll < 78 && m_phoneTrouble) {
        m_online = !m_online;
        problem = Do(m_online ? "network on" : "network off");
    } else if (roll < 80 && m_phoneTrouble) {
        m_adsFailing = !m_adsFailing;
        problem = Do(m_adsFailing ? "ads fail" : "ads ok");
    } else if (roll < 82 && m_phoneTrouble) {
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
    m_focused = m_online = true;
    m_adsFailing = m_storeFailing = false;
    return std::nullopt;
}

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
    if (figure("balance") != figure("opening") + figure("earned") - figure("spent")) {
        return fmt::format("the balance is not what was earned less what was spent: {} after {:.1f} simulated s",
                           bank->dump(), m_elapsed);
    }
    if (figure("balance") < 0) {
        return fmt::format("a negative balance: {}", bank->dump());
    }
    if (balance != nullptr) {
        *balance = figure("balance");
    }
    return std::nullopt;
}

std::optional<std::string> RandomPlayer::Play(double seconds)
{
    const double end = m_elapsed + seconds;
    while (m_elapsed < end) {
        if (auto problem = Act()) {
            return problem;
        }
    }
    return CheckBank();
}

} // namespace Soak
