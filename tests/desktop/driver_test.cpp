/*
 * Feeds text commands to a Driver and checks both sides of it: the JSON answer that Handle
 * returns, and the calls that reach a recording device behind it. Good commands must produce exact
 * calls in order, while malformed ones must produce an error and no recorded call.
 */
#include "desktop/driver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Desktop {
namespace {

class RecordingDevice final : public DriverDevice {
public:
    // Look, Stats and Bank leave no entry here; their fixed figures are checked through the
    // answers instead.
    std::vector<std::string> calls;

    // std::to_string writes six decimals, so 0.5 is recorded as "step 0.500000".
    void Step(double seconds) override { calls.push_back("step " + std::to_string(seconds)); }
    std::vector<LookItem> Look() override { return {{"Canvas/Play", "Play", {10, 20, 100, 44}, true}}; }
    void PointerDown(Engine::Vec2 point) override { calls.push_back(fmt::format("down {} {}", point.x, point.y)); }
    void PointerMove(Engine::Vec2 point) override { calls.push_back(fmt::format("move {} {}", point.x, point.y)); }
    void PointerUp() override { calls.push_back("up"); }
    void Back() override { calls.push_back("back"); }
    void SetFocus(bool focused) override { calls.push_back(focused ? "focus on" : "focus off"); }
    void SetNetwork(bool reachable) override { calls.push_back(reachable ? "network on" : "network off"); }
    std::optional<std::string> Shot(const std::string& file) override
    {
        calls.push_back("shot " + file);
        return std::nullopt;
    }
    FrameFigures Stats() override { return {100, 5, 40, 2}; }
    BankFigures Bank() override { return {true, 50, 80, 40, 10}; }
    void SetFailing(VendorService service, bool failing) override
    {
        // The flag means failing, so "ads fail" records "ads true" and "store ok" records "store
        // false".
        calls.push_back(fmt::format("{} {}", service == VendorService::Ads ? "ads" : "store", failing));
    }
};

TEST(Driver, AnswersEveryCommandWithOneLineOfJson)
{
    RecordingDevice device;
    Driver driver(device);
    EXPECT_EQ(driver.Handle("step 0.5"), R"({"ok":true})");
    EXPECT_EQ(driver.Handle("tap 12 30"), R"({"ok":true})");
    EXPECT_EQ(driver.Handle("  focus off "), R"({"ok":true})");
    // One tap becomes a press and a release with no step between them, and the blanks around
    // "focus off" are dropped.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"step 0.500000", "down 12 30", "up", "focus off"}));

    const auto look = nlohmann::json::parse(driver.Handle("look"));
    EXPECT_EQ(look["items"][0]["path"], "Canvas/Play");
    EXPECT_EQ(look["items"][0]["rect"], nlohmann::json::parse("[10.0, 20.0, 100.0, 44.0]"));
    EXPECT_EQ(nlohmann::json::parse(driver.Handle("stats"))["drawCalls"], 5);
    // Both sides are parsed before comparing, so the order of keys in the answer does not matter.
    EXPECT_EQ(nlohmann::json::parse(driver.Handle("bank")),
              nlohmann::json::parse(R"({"ok":true,"open":true,"opening":50,"balance":80,"earned":40,"spent":10})"));
    device.calls.clear();
    driver.Handle("ads fail");
    driver.Handle("store ok");
    EXPECT_EQ(device.calls, (std::vector<std::string>{"ads true", "store false"}));
    EXPECT_FALSE(driver.WantsQuit());
    driver.Handle("quit");
    // Quitting only raises a flag on the driver; whoever runs it has to ask WantsQuit.
    EXPECT_TRUE(driver.WantsQuit());
}

TEST(Driver, RefusesMalformedCommandsAndGoesOn)
{
    RecordingDevice device;
    Driver driver(device);
    // Covers empty and unknown commands, missing, surplus and unreadable arguments, negative and
    // NaN times, and a picture name ending in .jpg. One driver takes them all, so a refusal must
    // not stop the next answer.
    for (const char* line : {"", "jump", "step", "step -1", "step nan", "tap 1", "tap x y", "focus maybe",
                             "shot picture.jpg", "look now", "ads maybe", "store", "bank 1"}) {
        const auto answer = nlohmann::json::parse(driver.Handle(line));
        EXPECT_FALSE(answer["ok"].get<bool>()) << line;
        EXPECT_FALSE(answer["error"].get<std::string>().empty()) << line;
    }
    // Arguments are checked before the device is touched: "tap 1" must not leave a pointer down.
    EXPECT_TRUE(device.calls.empty());
}

} // namespace
} // namespace Desktop
