#pragma once

#include "desktop/driver.h"
#include "desktop/options.h"
#include "engine/render/image.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace Desktop {

/// The running program: it sets the device up (folders, the data-directory lock, preferences, the clock, the
/// configuration or the in-process back end, the window, drawing, sound, input), loads the boot scene and runs
/// frames, in a window or for the driver on a simulated clock.
class Host final : public DriverDevice {
public:
    /// Gives none, with one line on standard error that says what to do, when the device cannot be set up.
    static std::unique_ptr<Host> Start(const Options& options, bool drive, int& exitCode);
    ~Host() override;

    /// The window's loop, until the window closes or a signal asks to quit.
    int RunWindow();
    /// Reads driver commands from standard input until `quit` or its end.
    int RunDriver();

    // The driver's device.
    void Step(double seconds) override;
    std::vector<LookItem> Look() override;
    void PointerDown(Engine::Vec2 point) override;
    void PointerMove(Engine::Vec2 point) override;
    void PointerUp() override;
    void Back() override;
    void SetFocus(bool focused) override;
    void SetNetwork(bool reachable) override;
    std::optional<std::string> Shot(const std::string& file) override;
    FrameFigures Stats() override;
    BankFigures Bank() override;
    void SetFailing(VendorService service, bool failing) override;

    /// One frame, for measuring it: drawn and shown, or logic alone.
    void AdvanceFrame(bool draw);
    /// The screen as last drawn.
    Engine::Image ReadScreen() const;

private:
    struct State;
    explicit Host(std::unique_ptr<State> state);
    bool SetUp(const Options& options, bool drive, std::string& problem);
    /// With no back-end hosts configured, starts the stand-in back end inside the process on a thread of its own, so
    /// that it makes its certificate, database and catalogue ready while the window opens.
    std::future<void> StartBackend(const std::string& region);
    /// Waits for the stand-in back end, if one is starting, and sets the web up for it, or for the configured hosts;
    /// false, with the problem, when the stand-in could not start.
    bool ConnectBackend(std::future<void> starting, std::string& problem);
    /// The window, drawing, sound and input.
    bool OpenDevice(std::string& problem);
    /// The vendor services' and the device's stand-ins, each handed to the platform layer.
    void InstallStandIns(const std::string& region);
    void Frame(bool draw);
    void WatchMoney();
    void Quit();

    std::unique_ptr<State> m_state;
};

} // namespace Desktop
