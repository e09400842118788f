/*
 * Sets up the process around the game, runs it and takes it down again. SetUp builds everything
 * into State in order of dependence, from the data directory to the boot scene. After that
 * RunWindow drives frames from SDL events in real time, or RunDriver drives them from commands on
 * standard input with a simulated clock; both reach the world through Frame. The engine and
 * platform layers are given plain pointers to objects that State owns, so Quit has to withdraw
 * them before State is freed.
 */
#include "desktop/host.h"

#include "app/component_types.h"
#include "core/events/core_events.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"
#include "engine/base/heap.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/net/network.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/data_directory_lock.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/tasks/task.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "engine/window/window.h"
#include "platform/attribution.h"
#include "platform/configuration.h"
#include "platform/consent_form.h"
#include "platform/store.h"
#include "platform/web_access.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/game_core_events.h"
#include "standins/ads/house_ads.h"
#include "standins/attribution/attribution_standin.h"
#include "standins/backend/local_backend.h"
#include "standins/consent/consent_form_standin.h"
#include "standins/device_standins_set.h"
#include "standins/store/store_standin.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <thread>

namespace Desktop {
namespace {

constexpr double FRAME = 1.0 / 60;
constexpr const char* BOOT_SCENE = "Boot";
/// Where the device is when the configuration does not say: outside the region where consent must be asked.
constexpr const char* DEFAULT_REGION = "US";

// Lives outside State because a signal handler gets no context pointer. Both run loops test it.
std::atomic<bool> s_quitAsked = false;

// Does no more than set the flag, since little else is allowed inside a signal handler; the
// shutdown itself happens in the loop, on the main thread.
void AskToQuit(int)
{
    s_quitAsked = true;
}

} // namespace

struct Host::State {
    Options options;
    bool drive = false;
    std::unique_ptr<Engine::DataDirectoryLock> lock;
    // Set in a driven run only; Frame takes a null pointer to mean that time runs by itself.
    std::shared_ptr<Engine::SimulatedClock> simulated;
    // Null when the configuration names a back end. Written by the start-up thread, so it must not
    // be read before ConnectBackend has waited for that thread.
    std::unique_ptr<Standins::Backend::LocalBackend> backend;
    std::vector<std::string> backendKeys; // what the in-process back end put in the configuration
    std::unique_ptr<Standins::DeviceStandIns> devices;
    std::unique_ptr<Standins::HouseAdMediation> adMediation;
    std::unique_ptr<Standins::HouseOfflineAds> offlineAds;
    std::unique_ptr<Standins::HouseAdQuality> adQuality;
    std::unique_ptr<Standins::HouseAdBidding> adBidding;
    std::unique_ptr<Standins::StoreStandIn> store;
    std::unique_ptr<Standins::AttributionStandIn> attribution;
    std::unique_ptr<Standins::ConsentFormStandIn> consentForm;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::AudioSystem> audio;
    bool pointerHeld = false;
    // The last pointer position from the driver, in pixels from the top left. PointerUp needs it
    // because "up" carries no coordinates.
    Engine::Vec2 pointer{0};
    // While true, frames still run but are neither drawn nor swapped.
    bool minimised = false;
    // Set when Quit begins, and by Start when SetUp fails; from then on Quit returns at once.
    bool quitting = false;
    // The announced gains and losses add up here, and Frame fills in the opening balance. The
    // current balance is not kept here: Bank fetches it on request.
    BankFigures bank;
};

Host::Host(std::unique_ptr<State> state) : m_state(std::move(state)) {}

Host::~Host()
{
    // Covers a host that is dropped without a run loop; after one, this second call does nothing.
    Quit();
}

std::unique_ptr<Host> Host::Start(const Options& options, bool drive, int& exitCode)
{
    std::unique_ptr<Host> host(new Host(std::make_unique<State>()));
    std::string problem;
    if (!host->SetUp(options, drive, problem)) {
        std::fprintf(stderr, "%s: %s\n", drive ? "quillo-drive" : "quillo", problem.c_str());
        exitCode = 1;
        host->m_state->quitting = true;
        return nullptr;
    }
    exitCode = 0;
    return host;
}

bool Host::SetUp(const Options& options, bool drive, std::string& problem)
{
    State& state = *m_state;
    state.options = options;
    state.drive = drive;
    Engine::MainThread::SetMainThread();
    Engine::Heap::ReturnFreedLargeBlocks();
    Engine::Heap::ShareArenas();

    Engine::Paths::SetDataDirectory(options.dataDirectory);
    Engine::Paths::SetCacheDirectory(options.dataDirectory / "cache");
    // Taken before Preferences opens its file, so a second process on the same directory stops
    // here without touching it.
    state.lock = Engine::DataDirectoryLock::Acquire(options.dataDirectory, problem);
    if (!state.lock) {
        return false;
    }
    Engine::Preferences::Open((options.dataDirectory / "preferences.json").string());

    if (drive) {
        // The clock is replaced before the back end starts, because the back end asks Engine::Time
        // for the time from its own thread.
        state.simulated = std::make_shared<Engine::SimulatedClock>();
        Engine::Time::SetClock(state.simulated);
    }

    if (options.configFile && !Platform::Configuration::LoadFile(*options.configFile, problem)) {
        return false;
    }
    // One device profile for every stand-in that asks where the device is.
    const std::string region = Platform::Configuration::GetString("device.region", DEFAULT_REGION);
    // Runs in the background while the window is opened on this thread. ConnectBackend must
    // collect the result.
    std::future<void> backend = StartBackend(region);
    Engine::Network::SetReachable(!options.offline);

    // The result is kept and not acted on yet, because the start-up thread writes into State and
    // has to be waited for first. If both fail, the back end's message replaces the window's.
    const bool opened = OpenDevice(problem);
    // The back end's problem first: it is the one that a run without a window would meet too.
    if (!ConnectBackend(std::move(backend), problem) || !opened) {
        return false;
    }
    // Subscribed before the boot scene loads, so that money changes announced during loading are
    // counted too.
    WatchMoney();
    ZRCore::RegisterComponentTypes();
    InstallStandIns(region);
    // Turns just a broken asset into a start-up message; other exceptions pass through to the
    // caller.
    try {
        Engine::Scenes::Load(BOOT_SCENE);
    } catch (const Engine::AssetError& error) {
        problem =
            fmt::format("a packaged file is broken: {}. Rebuild, or restore assets/ from the repository", error.what());
        return false;
    }
    // Focus is first gained after the boot scene's creation hooks.
    Engine::World::SetFocus(true);
    // Installed last: until here a signal keeps its earlier effect, since no loop is running yet
    // that would look at the flag.
    std::signal(SIGINT, AskToQuit);
    std::signal(SIGTERM, AskToQuit);
    std::signal(SIGHUP, AskToQuit);
    return true;
}

std::future<void> Host::StartBackend(const std::string& region)
{
    State& state = *m_state;
    // The empty future is not valid(), which is how ConnectBackend knows that there is nothing to
    // wait for.
    if (Platform::Configuration::Has("hosts.backendLive")) {
        return {};
    }
    // With no hosts configured the stand-in back end runs inside the process.
    Standins::Backend::BackendOptions backend;
    backend.dataDirectory = state.options.dataDirectory / "backend";
    backend.assetsDirectory = Engine::Paths::AssetsDirectory() / "backend";
    backend.bakedDirectory = Engine::Paths::BakedDirectory() / "backend";
    backend.clock = [] { return Engine::Time::NowUnixMilliseconds(); };
    backend.country = region;
    // The lambda is mutable so that it can move the options on. It holds a reference to State,
    // which must therefore outlive the task.
    return std::async(std::launch::async, [&state, backend = std::move(backend)]() mutable {
        auto started = std::make_unique<Standins::Backend::LocalBackend>(std::move(backend));
        started->Start();
        // Published only after Start has returned. If Start throws, the pointer stays null and the
        // exception travels through the future.
        state.backend = std::move(started);
    });
}

bool Host::ConnectBackend(std::future<void> starting, std::string& problem)
{
    State& state = *m_state;
    if (starting.valid()) {
        try {
            // Waits for the start-up thread and rethrows whatever it threw.
            starting.get();
        } catch (const std::exception& error) {
            problem = fmt::format("the local back end could not start: {}", error.what());
            return false;
        }
        // The addresses go into the configuration before web access is installed. Their keys are
        // noted so that Quit can remove them, because a later start decides from the configuration
        // whether to make its own back end.
        for (const auto& [key, value] : state.backend->GetConnection().ConfigValues()) {
            Platform::Configuration::Set(key, value);
            state.backendKeys.push_back(key);
        }
    }
    if (state.backend) {
        // The stand-in answers on threads of its own, in its own time: a simulated frame waits for each answer it
        // owes, but not for those it holds back on purpose.
        Platform::WebAccess::Install([backend = state.backend.get()] { return backend->HeldRequests(); });
    } else {
        Platform::WebAccess::Install();
    }
    return true;
}

// Opens the window, renderer, sound and input, in that order. A window that cannot be opened is
// reported through `problem`; a missing mixer is simply skipped.
bool Host::OpenDevice(std::string& problem)
{
    State& state = *m_state;
    try {
        Engine::WindowOptions window;
        window.size = state.options.size;
        window.offscreen = state.drive;
        state.window = std::make_unique<Engine::Window>(window);
    } catch (const Engine::WindowError& error) {
        problem = error.what();
        return false;
    }
    // Sized in drawable pixels, which can differ from the window's size in points on a
    // high-density display.
    state.renderer = std::make_unique<Engine::Renderer>(state.window->DrawableSize());
    Engine::Screen::SetSize(state.window->DrawableSize());
    Engine::Graphics::Install(*state.renderer);
    // A driven run makes no sound but still has an audio system, so Frame can update it without a
    // null check.
    state.audio = state.drive ? Engine::AudioSystem::Silent() : Engine::AudioSystem::Open();
    Engine::Audio::SetSystem(state.audio.get());
    if (auto mixer = Engine::AudioMixer::Load("Audio/Mixer")) {
        // Comes first because the next line moves the mixer away.
        state.audio->AddMixer(mixer);
        Engine::Audio::SetMixer(std::move(mixer));
    }
    Engine::Input::Install();
    // The device's back (Escape here) is what the core's pop-ups close on.
    Engine::Input::BackPressed().Subscribe(m_state.get(), 0,
                                           [] { ZRCore::Events::CoreEvents::SendSystemBackPressedEvent(); });
    return true;
}

void Host::InstallStandIns(const std::string& region)
{
    State& state = *m_state;
    state.devices = std::make_unique<Standins::DeviceStandIns>(state.options.dataDirectory, state.options.verbose);
    state.devices->device.m_country = region;
    state.adMediation = std::make_unique<Standins::HouseAdMediation>();
    state.offlineAds = std::make_unique<Standins::HouseOfflineAds>();
    Platform::SetAdMediation(state.adMediation.get());
    Platform::SetOfflineAds(state.offlineAds.get());
    state.adQuality = std::make_unique<Standins::HouseAdQuality>();
    state.adBidding = std::make_unique<Standins::HouseAdBidding>();
    Platform::SetAdQuality(state.adQuality.get());
    Platform::SetAdBidding(state.adBidding.get());
    state.store = std::make_unique<Standins::StoreStandIn>(state.options.dataDirectory / "store_standin.json", region);
    Platform::SetStore(state.store.get());
    state.attribution = std::make_unique<Standins::AttributionStandIn>();
    Platform::SetAttribution(state.attribution.get());
    state.consentForm = std::make_unique<Standins::ConsentFormStandIn>(region);
    Platform::SetConsentForm(state.consentForm.get());
    // Each delivery goes on to the attribution SDK's purchase validation, whichever stand-in this run installs.
    state.store->validated = [](const std::string& productId, const std::string& transactionId,
                                const std::string& purchaseDateMs) {
        // Looked up at each delivery, not captured once. The cast gives null when another
        // implementation, or none, is installed, and the delivery is then not passed on.
        if (auto* attribution = dynamic_cast<Standins::AttributionStandIn*>(Platform::GetAttribution())) {
            attribution->ValidatePurchase(productId, transactionId, true, purchaseDateMs);
        }
    };
}

// One step of the game, shared by the window loop and all driver commands. The simulated clock
// moves first, so that sound and world both see the new time.
void Host::Frame(bool draw)
{
    State& state = *m_state;
    if (state.simulated) {
        state.simulated->Advance(FRAME);
    }
    state.audio->Update(Engine::Time::GetRealtimeSinceStartup());
    Engine::World::RunFrame(draw && !state.minimised);
    // Runs until a bank first exists. Changes announced before then are taken back out: a first
    // balance of 150 after gains of 70 and losses of 20 gives an opening of 150 - 70 + 20 = 100.
    // That way opening + earned - spent can be compared with the balance.
    if (!state.bank.open) {
        if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank()) {
            state.bank.open = true;
            state.bank.opening = bank->FetchCurrentMoney("") - state.bank.earned + state.bank.spent;
        }
    }
}

void Host::WatchMoney()
{
    // Only the game's own money ("") counts; a change of another currency says nothing of it.
    ZRGameCore::Events::GameCoreEvents::MoneyValueChanged.Subscribe(
        m_state.get(), 0, [&bank = m_state->bank](std::int64_t, const std::string& currency, std::int64_t change) {
            // Losses are added as positive amounts: a change of -30 raises spent by 30. A change
            // of zero alters neither sum.
            if (currency.empty()) {
                (change > 0 ? bank.earned : bank.spent) += change > 0 ? change : -change;
            }
        });
}

// Takes the run down in stages: the game first, while all it may call still exists, then the
// installed pointers, then sound, renderer and window.
void Host::Quit()
{
    State& state = *m_state;
    if (state.quitting) {
        return;
    }
    // Set before anything else, so that a second call, even one made during the shutdown, returns
    // at once.
    state.quitting = true;
    // Focus, if held, is lost before every quit.
    Engine::World::SetFocus(false);
    // Uses the same pair of State address and 0 as the subscription. The handler holds a reference
    // into State and must not outlive it.
    ZRGameCore::Events::GameCoreEvents::MoneyValueChanged.Unsubscribe(m_state.get(), 0);
    Engine::Input::BackPressed().Unsubscribe(m_state.get(), 0);
    Engine::World::Quit();
    // Every object goes now, while the services and stand-ins that their hooks reach still exist, rather than at
    // exit after the facade; and what the world kept in the process starts clean for a later start.
    Engine::World::End();
    // Saved after the world has ended, so that values set by objects on their way out are
    // included.
    Engine::Preferences::Save();
    Platform::SetAdMediation(nullptr);
    Platform::SetOfflineAds(nullptr);
    Platform::SetAdQuality(nullptr);
    Platform::SetAdBidding(nullptr);
    Platform::SetStore(nullptr);
    Platform::SetAttribution(nullptr);
    Platform::SetConsentForm(nullptr);
    // The in-process back end goes with this run: a later start in this process makes its own.
    for (const std::string& key : state.backendKeys) {
        Platform::Configuration::Remove(key);
    }
    // The graphics and audio layers let go of the renderer and the audio system before these are
    // destroyed below.
    Engine::Graphics::Uninstall();
    Engine::Audio::SetSystem(nullptr);
    Engine::Audio::SetMixer(nullptr);
    // Released here, in the reverse order of their creation, because the Host may live on for a
    // while after Quit.
    m_state->audio.reset();
    m_state->renderer.reset();
    m_state->window.reset();
    // SDL, and the GL driver it loaded, stay until the process ends: a later start in this process uses them again,
    // and a driver unloaded and loaded again leaves its first copy's blocks to no module the leak checker can name.
    static const bool s_quitAtExit = [] { return std::atexit(SDL_Quit) == 0; }();
    static_cast<void>(s_quitAtExit);
}

namespace {

/// Window points to pixels with y up, as input counts them.
Engine::Vec2 ToPixels(const Engine::Window& window, int x, int y)
{
    // Pixels per point, with the size held to at least 1 so that an empty window does not divide
    // by zero. In a 400x300 window with 800x600 pixels the scale is 2, and a click at (100, 50)
    // becomes (200, 600 - 100) = (200, 500).
    const Engine::Vec2 scale =
        Engine::Vec2(window.DrawableSize()) / glm::max(Engine::Vec2(window.Size()), Engine::Vec2(1));
    return {x * scale.x, window.DrawableSize().y - y * scale.y};
}

} // namespace

// Handles all waiting events, runs a frame, shows it and sleeps until the next one is due. Ends on
// a signal, a closed window or the game's own request, and then shuts down.
int Host::RunWindow()
{
    State& state = *m_state;
    auto next = std::chrono::steady_clock::now();
    bool closed = false; // this window's close; a signal asks the whole process
    while (!s_quitAsked && !closed && !Engine::World::IsQuitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (event.type) {
            case SDL_QUIT:
                closed = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Engine::World::SetFocus(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Engine::World::SetFocus(false);
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    state.minimised = true;
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    state.minimised = false;
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Renderer and Screen must change together, or pointer positions and layout
                    // would not fit the picture.
                    state.renderer->SetScreenSize(state.window->DrawableSize());
                    Engine::Screen::SetSize(state.window->DrawableSize());
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    Engine::Input::FeedPointer(Engine::PointerAction::Down,
                                               ToPixels(*state.window, event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    Engine::Input::FeedPointer(Engine::PointerAction::Up,
                                               ToPixels(*state.window, event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                Engine::Input::FeedPointer(Engine::PointerAction::Move,
                                           ToPixels(*state.window, event.motion.x, event.motion.y));
                break;
            case SDL_KEYDOWN:
                // Escape and a device's back key take the same path.
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    Engine::Input::FeedBack();
                }
                break;
            default:
                break;
            }
        }
        Frame(true);
        // Nothing was drawn while minimised, so there is nothing to show.
        if (!state.minimised) {
            state.window->Swap();
        }
        // Counts from the last due time and not from now, so a sleep that ran slightly over is
        // made up by a shorter one. The step is cut to 16666 microseconds.
        next += std::chrono::microseconds(static_cast<long>(FRAME * 1e6));
        const auto now = std::chrono::steady_clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else {
            // After a slow frame the schedule starts afresh from now: a frame of 40 ms is not
            // followed by a burst of frames to catch up.
            next = now;
        }
    }
    Quit();
    return 0;
}

// Reads one command a line and prints one answer a line until a quit or the end of the input. The
// Host is itself the device that the Driver acts on.
int Host::RunDriver()
{
    Driver driver(*this);
    std::string line;
    // Reading comes last in the condition, so a quit that was already asked for ends the loop
    // without waiting for another line.
    while (!s_quitAsked && !driver.WantsQuit() && !Engine::World::IsQuitRequested() && std::getline(std::cin, line)) {
        const std::string answer = driver.Handle(line);
        // An answer means "between frames": whatever the command saved is on disk by then, whoever kills us next.
        Engine::Preferences::WaitForSaves();
        // std::endl flushes, so a program that reads through a pipe gets the answer before it
        // sends the next command.
        std::cout << answer << std::endl;
    }
    Quit();
    return 0;
}

void Host::Step(double seconds)
{
    // Rounds to whole frames of 1/60 s: 0.5 gives 30, 0.01 gives 1, and 0.005 gives 0, which runs
    // nothing.
    const int frames = static_cast<int>(std::lround(seconds / FRAME));
    for (int i = 0; i < frames; ++i) {
        Frame(false);
    }
}

// Lists what is there after the last frame and runs none itself.
std::vector<LookItem> Host::Look()
{
    std::vector<LookItem> items;
    // The engine measures y upwards from the bottom and the driver downwards from the top. On a
    // screen 1000 high, an item at y 100 with height 50 is listed at 1000 - 100 - 50 = 850.
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    for (const Engine::UiItem& item : Engine::Ui::ListItems()) {
        const Engine::Rect& rect = item.rect;
        items.push_back(
            {item.path, item.text, {rect.x, height - rect.y - rect.height, rect.width, rect.height}, item.pressable});
    }
    return items;
}

void Host::PointerDown(Engine::Vec2 point)
{
    State& state = *m_state;
    state.pointer = point;
    state.pointerHeld = true;
    // Turns the driver's y upside down for the engine; x is the same in both.
    Engine::Input::FeedPointer(Engine::PointerAction::Down, {point.x, Engine::Screen::GetHeight() - point.y});
    Frame(false);
}

void Host::PointerMove(Engine::Vec2 point)
{
    // Remembered even without a press, so that a later release happens where the pointer was last
    // moved.
    m_state->pointer = point;
    Engine::Input::FeedPointer(Engine::PointerAction::Move, {point.x, Engine::Screen::GetHeight() - point.y});
    Frame(false);
}

void Host::PointerUp()
{
    State& state = *m_state;
    state.pointerHeld = false;
    // Releases at the position of the last press or move.
    Engine::Input::FeedPointer(Engine::PointerAction::Up,
                               {state.pointer.x, Engine::Screen::GetHeight() - state.pointer.y});
    Frame(false);
}

void Host::Back()
{
    Engine::Input::FeedBack();
    Frame(false);
}

void Host::SetFocus(bool focused)
{
    Engine::World::SetFocus(focused);
    Frame(false);
}

void Host::SetNetwork(bool reachable)
{
    Engine::Network::SetReachable(reachable);
    Frame(false);
}

std::optional<std::string> Host::Shot(const std::string& file)
{
    // Stepping and input run frames without drawing, so a new frame has to be drawn or the picture
    // would be out of date. This also moves the game on by one frame.
    Frame(true);
    try {
        m_state->renderer->ReadScreen().SavePng(file);
    } catch (const std::exception& error) {
        // Covers both reading the screen and writing the file; the text becomes the driver's error
        // answer.
        return std::string(error.what());
    }
    return std::nullopt;
}

FrameFigures Host::Stats()
{
    // Drawn first, so that the triangles and draw calls belong to this frame and not to an earlier
    // drawn one.
    Frame(true);
    const Engine::RenderStats stats = Engine::Graphics::LastFrameStats();
    return {stats.triangles, stats.drawCalls, Engine::World::ObjectCount(), Engine::Tasks::RunningCount()};
}

// One frame for a caller that keeps its own loop; the window is swapped only when something was
// drawn.
void Host::AdvanceFrame(bool draw)
{
    Frame(draw);
    if (draw) {
        m_state->window->Swap();
    }
}

Engine::Image Host::ReadScreen() const
{
    // Returns the last drawn picture and, unlike Shot, runs no frame first.
    return m_state->renderer->ReadScreen();
}

BankFigures Host::Bank()
{
    // Works on a copy, so the balance fetched here is not kept. Without a bank the balance stays
    // 0.
    BankFigures figures = m_state->bank;
    if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank()) {
        figures.balance = bank->FetchCurrentMoney("");
    }
    return figures;
}

void Host::SetFailing(VendorService service, bool failing)
{
    State& state = *m_state;
    if (service == VendorService::Ads) {
        // The ad fails while the network is up: the mediation's code for a show that failed, not the one for no
        // connection, which the stand-in gives by itself while the network is off.
        state.adMediation->GetBehaviour().failShowCode =
            failing ? std::optional<int>(Standins::HouseAdMediation::ERROR_SHOW_FAILED) : std::nullopt;
        // Loading, showing and the offline ads are switched together, so neither source can fill
        // in for the other while ads are set to fail. Passing false undoes all three.
        state.adMediation->GetBehaviour().failLoad = failing;
        state.offlineAds->failShow = failing;
    } else {
        state.store->m_faults.failPurchase = failing ? "PaymentDeclined" : "";
    }
    // Like the other device calls that change something, this runs a frame before the command is
    // answered.
    Frame(false);
}

} // namespace Desktop
