/*
 * Turns one text command into calls on the DriverDevice and packs the outcome into one line of
 * JSON. Handle splits the line into words, checks their number and form with the small parsers
 * above it, and calls the device only once the arguments are good. Each branch ends in Fail or
 * Done, so every command gets one answer. The quit command merely sets a flag, which the loop that
 * feeds the lines has to check.
 */
#include "desktop/driver.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace Desktop {
namespace {

using Json = nlohmann::json;

std::string Fail(std::string_view error)
{
    return Json{{"ok", false}, {"error", error}}.dump();
}

std::string Done(Json extra = Json::object())
{
    // The extra fields are merged into the same object as "ok", and dump without an indent keeps
    // the answer on one line.
    Json answer{{"ok", true}};
    answer.update(extra);
    return answer.dump();
}

std::vector<std::string> Words(std::string_view line)
{
    // Splits on any run of white space and knows no quotes, so a file name with a space in it
    // counts as two words.
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

std::optional<double> Number(const std::string& word)
{
    // std::stod throws when there is no number or it is out of range. It also stops early at
    // "12px" and accepts "inf" and "nan"; the length and isfinite checks refuse those.
    try {
        std::size_t used = 0;
        const double value = std::stod(word, &used);
        return used == word.size() && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Engine::Vec2> Point(const std::vector<std::string>& words)
{
    // The command itself is the first word, so two coordinates make three.
    if (words.size() != 3) {
        return std::nullopt;
    }
    const auto x = Number(words[1]);
    const auto y = Number(words[2]);
    if (!x || !y) {
        return std::nullopt;
    }
    return Engine::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

// An empty result means bad arguments, while "off" is a present false; callers must test for
// presence before they read the value.
std::optional<bool> Switch(const std::vector<std::string>& words)
{
    if (words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
        return words[1] == "on";
    }
    return std::nullopt;
}

Json Answer(const std::vector<LookItem>& look)
{
    // Starts as an array so that an empty screen is answered with [] and not null. Each rect goes
    // out as [x, y, width, height].
    Json items = Json::array();
    for (const LookItem& item : look) {
        items.push_back({{"path", item.path},
                         {"text", item.text},
                         {"rect", {item.rect.x, item.rect.y, item.rect.width, item.rect.height}},
                         {"pressable", item.pressable}});
    }
    return {{"items", items}};
}

Json Answer(const FrameFigures& figures)
{
    return {{"triangles", figures.triangles},
            {"drawCalls", figures.drawCalls},
            {"objects", figures.objects},
            {"tasks", figures.tasks}};
}

Json Answer(const BankFigures& bank)
{
    return {{"open", bank.open},
            {"opening", bank.opening},
            {"balance", bank.balance},
            {"earned", bank.earned},
            {"spent", bank.spent}};
}

} // namespace

std::string Driver::Handle(std::string_view line)
{
    const std::vector<std::string> words = Words(line);
    if (words.empty()) {
        return Fail("an empty line; try step, look, tap X Y, down X Y, move X Y, up, back, focus on|off, "
                    "network on|off, ads ok|fail, store ok|fail, shot FILE.png, stats, bank or quit");
    }
    const std::string& command = words[0];
    if (command == "step") {
        // A missing word, a surplus word and a word that is no number all leave this empty, so one
        // message covers them. Number has already refused infinities and NaN, which the range test
        // relies on.
        const auto seconds = words.size() == 2 ? Number(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0 || *seconds > 3600) {
            return Fail("step takes a number of seconds from 0 to 3600");
        }
        m_device.Step(*seconds);
        return Done();
    }
    // Commands without arguments check the word count here, so "look now" falls through to the
    // unknown command answer.
    if (command == "look" && words.size() == 1) {
        return Done(Answer(m_device.Look()));
    }
    if (command == "down" || command == "move" || command == "tap") {
        const auto point = Point(words);
        if (!point) {
            return Fail(command + " takes X and Y in pixels from the top left");
        }
        if (command == "move") {
            m_device.PointerMove(*point);
        } else {
            // A tap is a press and a release at the same point, as two device calls. The device
            // runs a frame after each, so the game sees the press before the release.
            m_device.PointerDown(*point);
            if (command == "tap") {
                m_device.PointerUp();
            }
        }
        return Done();
    }
    if (command == "up" && words.size() == 1) {
        m_device.PointerUp();
        return Done();
    }
    if (command == "back" && words.size() == 1) {
        m_device.Back();
        return Done();
    }
    if (command == "focus" || command == "network") {
        const auto on = Switch(words);
        if (!on) {
            return Fail(command + " takes on or off");
        }
        command == "focus" ? m_device.SetFocus(*on) : m_device.SetNetwork(*on);
        return Done();
    }
    if (command == "shot") {
        if (words.size() != 2 || !words[1].ends_with(".png")) {
            return Fail("shot takes the name of a .png file");
        }
        // A value here is the reason for a failure; an empty result means the picture was written.
        if (const auto problem = m_device.Shot(words[1])) {
            return Fail(*problem);
        }
        return Done({{"file", words[1]}});
    }
    if (command == "stats" && words.size() == 1) {
        return Done(Answer(m_device.Stats()));
    }
    if (command == "bank" && words.size() == 1) {
        return Done(Answer(m_device.Bank()));
    }
    if (command == "ads" || command == "store") {
        if (words.size() != 2 || (words[1] != "ok" && words[1] != "fail")) {
            return Fail(command + " takes ok or fail");
        }
        m_device.SetFailing(command == "ads" ? VendorService::Ads : VendorService::Store, words[1] == "fail");
        return Done();
    }
    if (command == "quit" && words.size() == 1) {
        // The answer is still returned, so the caller can print it before it looks at WantsQuit.
        m_quit = true;
        return Done();
    }
    return Fail("unknown command \"" + std::string(line) + "\"");
}

} // namespace Desktop
