#pragma once

#include "engine/math/rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Desktop {

/// One thing on screen that the driver's `look` lists: a visible text, or a control or 3D object that a press at the
/// middle of its rect would reach. Pixels count from the top left.
struct LookItem {
    std::string path;
    std::string text;
    Engine::Rect rect;
    bool pressable = false;
};

struct FrameFigures {
    int triangles = 0;
    int drawCalls = 0;
    int objects = 0;
    int tasks = 0;
};

/// The game's money as the player's wallet sees it: what the bank holds, and every gain and loss it announced since
/// the start, so that a run can check that nothing was paid twice or lost.
struct BankFigures {
    bool open = false;
    /// The balance when the bank first showed itself, less what was announced before then.
    std::int64_t opening = 0;
    std::int64_t balance = 0;
    std::int64_t earned = 0;
    std::int64_t spent = 0;
};

/// How the phone's ad network and store behave: as they should, or failing every request.
enum class VendorService { Ads, Store };

/// What the driver can do to the running game: only what a player or a phone could.
class DriverDevice {
public:
    virtual ~DriverDevice() = default;
    virtual void Step(double seconds) = 0;
    virtual std::vector<LookItem> Look() = 0;
    /// Each is followed by a frame.
    virtual void PointerDown(Engine::Vec2 point) = 0;
    virtual void PointerMove(Engine::Vec2 point) = 0;
    virtual void PointerUp() = 0;
    virtual void Back() = 0;
    virtual void SetFocus(bool focused) = 0;
    virtual void SetNetwork(bool reachable) = 0;
    /// Draws this frame into a PNG; gives the reason when it cannot.
    virtual std::optional<std::string> Shot(const std::string& file) = 0;
    /// Draws this frame and counts.
    virtual FrameFigures Stats() = 0;
    virtual BankFigures Bank() = 0;
    virtual void SetFailing(VendorService service, bool failing) = 0;
};

/// Reads one command a line and answers each with one line of JSON: {"ok":true,...}, or {"ok":false,"error":"..."}.
class Driver final {
public:
    explicit Driver(DriverDevice& device) : m_device(device) {}

    std::string Handle(std::string_view line);
    bool WantsQuit() const { return m_quit; }

private:
    DriverDevice& m_device;
    bool m_quit = false;
};

} // namespace Desktop
