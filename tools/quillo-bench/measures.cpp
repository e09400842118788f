#include "measures.h"

#include "keen_player.h"

#include "desktop/host.h"
#include "engine/assets/assets.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/draw_item.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tree.h"
#include "engine/window/window.h"
#include "services/gamecore/game_core_events.h"

#include <nlohmann/json.hpp>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

namespace Bench {
namespace {

using Json = nlohmann::json;

constexpr Engine::Vec2i SIZE{540, 960};

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}

/// What one view of the game costs, over all the frames that showed it.
struct ViewFigures {
    std::vector<double> drawnMs;
    std::vector<double> logicMs;
    int triangles = 0;
    int drawCalls = 0;
};

/// The frames of a run: each measured one by the view it showed, and the played-on ones together.
struct FrameLog {
    std::map<std::string, ViewFigures> views;
    double worstMs = 0;
    std::string worstView;
    int playedOn = 0;
    double playedOnWorstLogicMs = 0;

    void Measured(const std::string& view, bool drawn, double ms)
    {
        ViewFigures& figures = views[view];
        (drawn ? figures.drawnMs : figures.logicMs).push_back(ms);
        if (!drawn) {
            return;
        }
        const Engine::RenderStats stats = Engine::Graphics::LastFrameStats();
        figures.triangles = std::max(figures.triangles, stats.triangles);
        figures.drawCalls = std::max(figures.drawCalls, stats.drawCalls);
        if (ms > worstMs) {
            worstMs = ms;
            worstView = view;
        }
    }

    void PlayedOn(bool drawn, double ms)
    {
        ++playedOn;
        playedOnWorstLogicMs = drawn ? playedOnWorstLogicMs : std::max(playedOnWorstLogicMs, ms);
    }

    Json ViewList() const
    {
        Json list = Json::array();
        for (const auto& [name, figures] : views) {
            list.push_back({{"view", name},
                            {"frames", figures.drawnMs.size() + figures.logicMs.size()},
                            {"triangles", figures.triangles},
                            {"drawCalls", figures.drawCalls},
                            {"p99DrawnMs", Percentile(figures.drawnMs, 0.99)},
                            {"p99LogicMs", Percentile(figures.logicMs, 0.99)}});
        }
        return list;
    }
};

bool NamesView(std::string_view name)
{
    return name.find("Screen") != std::string_view::npos || name.find("Sheet") != std::string_view::npos ||
           name.find("Popup") != std::string_view::npos || name.find("PopUp") != std::string_view::npos;
}

/// The view a player sees, as the look would name it: the screen, sheet or pop-up right under a root interface
/// object that holds the first text a player can read or control they can reach, else that root's own name. It
/// reads the interface's objects as the last frame laid them out and lays nothing out itself, so naming the view
/// of every frame leaves the next frame's work where it was.
std::string CurrentView()
{
    const Engine::Rect screen{0, 0, static_cast<float>(Engine::Screen::GetWidth()),
                              static_cast<float>(Engine::Screen::GetHeight())};
    std::optional<std::string> named;
    std::optional<std::string> first;
    for (Engine::Canvas* canvas : Engine::Ui::GetCanvases()) {
        if (named) {
            break;
        }
        Engine::UiTree::Branch root;
        root.canvas = canvas;
        Engine::UiTree::Visit(canvas->GetGameObject(), root, [&](Engine::GameObject& object, const auto& branch) {
            if (named) {
                return;
            }
            const Engine::Text* text = object.GetComponent<Engine::Text>();
            const bool readable = text != nullptr && text->IsActiveAndEnabled() &&
                                  branch.alpha * text->GetAlpha() > 0.01f && !text->GetText().empty();
            const bool control = Engine::Ui::IsControl(object);
            const Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>();
            if (!(readable || control) || rect == nullptr) {
                return;
            }
            const Engine::Rect whole = rect->GetScreenRect();
            const Engine::Rect shown = (branch.clip ? branch.clip->Intersection(whole) : whole).Intersection(screen);
            // A text counts where it shows; a control only where a press would reach it, not under a pop-up.
            if (shown.IsEmpty() || (!readable && Engine::EventSystem::FindPressTarget(shown.Center()) != &object)) {
                return;
            }
            // The object's line of ancestors, from the root of its scene down.
            std::vector<const Engine::GameObject*> line;
            for (const Engine::GameObject* at = &object; at != nullptr; at = at->GetParent()) {
                line.push_back(at);
            }
            if (!first) {
                first = line.back()->GetName();
            }
            if (line.size() >= 2 && NamesView(line[line.size() - 2]->GetName())) {
                named = line[line.size() - 2]->GetName();
            }
        });
    }
    return named ? *named : first ? *first : "(no interface)";
}

/// Counts the pixels that differ between two pictures of one size.
int Changed(const Engine::Image& before, const Engine::Image& after)
{
    if (before.size != after.size) {
        return 0;
    }
    int changed = 0;
    for (std::size_t at = 0; at + 3 < before.pixels.size(); at += 4) {
        changed += before.pixels[at] != after.pixels[at] || before.pixels[at + 1] != after.pixels[at + 1] ||
                   before.pixels[at + 2] != after.pixels[at + 2];
    }
    return changed;
}

/// Whether a stroke shows in the frame of its input: the screen is read after that one frame, and after a few more.
Json StrokeLatency(Desktop::Host& host)
{
    host.AdvanceFrame(true);
    const Engine::Image before = host.ReadScreen();
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    Engine::Input::FeedPointer(Engine::PointerAction::Down, {200, height - 450});
    Engine::Input::FeedPointer(Engine::PointerAction::Move, {340, height - 500});
    for (int frame = 0; frame < 5; ++frame) {
        host.AdvanceFrame(true);
        if (Changed(before, host.ReadScreen()) > 50) {
            Engine::Input::FeedPointer(Engine::PointerAction::Up, {340, height - 500});
            host.AdvanceFrame(false);
            return {{"framesLate", frame}};
        }
    }
    Engine::Input::FeedPointer(Engine::PointerAction::Up, {340, height - 500});
    host.AdvanceFrame(false);
    return {{"framesLate", nullptr}};
}

/// Objects, tasks and memory at a given case.
Json Census(int atCase)
{
    return {{"case", atCase},
            {"objects", Engine::World::ObjectCount()},
            {"tasks", Engine::Tasks::RunningCount()},
            {"assets", Engine::Assets::LoadedCount()},
            {"memoryMiB", CurrentMiB()}};
}

} // namespace

Json InChild(const std::function<Json(Clock::time_point)>& work)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        throw std::runtime_error("no pipe");
    }
    std::fflush(stdout);
    const Clock::time_point started = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // a bench stopped midway takes its measuring process with it
        ::close(channel[0]);
        std::string answer;
        try {
            answer = work(started).dump();
        } catch (const std::exception& error) {
            answer = Json{{"error", error.what()}}.dump();
        }
        std::size_t written = 0;
        while (written < answer.size()) {
            const ssize_t step = ::write(channel[1], answer.data() + written, answer.size() - written);
            if (step <= 0) {
                break;
            }
            written += static_cast<std::size_t>(step);
        }
        std::_Exit(0);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[65536];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Json parsed = Json::parse(answer, nullptr, false);
    if (parsed.is_discarded()) {
        return {{"error", "the measuring process ended without an answer"}};
    }
    return parsed;
}

double PeakMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double CurrentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Json BareWindow(Clock::time_point started)
{
    Engine::Window window(Engine::WindowOptions{.size = SIZE, .offscreen = true});
    Engine::Renderer renderer(window.DrawableSize());
    const Engine::Camera camera;
    renderer.Render(Engine::Frame{.cameras = std::span(&camera, 1)});
    window.Swap();
    return {{"seconds", Since(started)}, {"peakMiB", PeakMiB()}};
}

Json OneSurface(Clock::time_point)
{
    Engine::Window window(Engine::WindowOptions{.size = SIZE, .offscreen = true});
    Engine::Renderer renderer(window.DrawableSize());
    Engine::Camera camera;
    camera.position = {0, 0, -10}; // the view looks along +z
    camera.projection = Engine::ProjectionKind::Orthographic;
    const Engine::Material material(Engine::MaterialKind::ToonLit);
    Engine::DrawItem surface;
    surface.mesh = Engine::Mesh::UnitQuad().get();
    surface.material = &material;
    surface.world = glm::scale(Engine::Mat4(1), Engine::Vec3(40, 40, 1));
    std::vector<double> frames;
    for (int frame = 0; frame < 130; ++frame) {
        const Clock::time_point start = Clock::now();
        renderer.Render(Engine::Frame{.cameras = std::span(&camera, 1), .items = std::span(&surface, 1)});
        window.Swap();
        // The rasteriser works when it must: reading the screen back makes each frame whole before the clock stops.
        [[maybe_unused]] const Engine::Image shown = renderer.ReadScreen();
        if (frame >= 10) {
            frames.push_back(Since(start) * 1000);
        }
    }
    const Engine::Image screen = renderer.ReadScreen();
    const std::uint8_t* middle = screen.At(screen.size.x / 2, screen.size.y / 2);
    const bool covered = std::abs(middle[0] - 35) + std::abs(middle[1] - 38) + std::abs(middle[2] - 58) > 12;
    return {{"frameMs", Percentile(frames, 0.5)}, {"covered", covered}};
}

namespace {

/// Feeds the input of the first planned move, once, and drops the move when its frames have run.
void FeedNextMove(std::deque<Move>& planned, float height)
{
    if (planned.empty()) {
        return;
    }
    Move& move = planned.front();
    if (move.action) {
        Engine::Input::FeedPointer(*move.action, {move.at.x, height - move.at.y});
        move.action.reset();
    }
    if (--move.frames <= 0) {
        planned.pop_front();
    }
}

/// The game on the simulated clock at the bench's size, seeded as the run says; none when it cannot start.
std::unique_ptr<Desktop::Host> StartGame(const GameRun& run)
{
    Desktop::Options options;
    options.dataDirectory = run.dataDirectory;
    options.size = SIZE;
    options.seed = run.seed;
    Engine::Random::InitState(static_cast<int>(run.seed));
    int exitCode = 0;
    return Desktop::Host::Start(options, true, exitCode);
}

} // namespace

Json PlayGame(const GameRun& run, Clock::time_point started)
{
    std::unique_ptr<Desktop::Host> host = StartGame(run);
    if (!host) {
        return {{"error", "the game did not start"}};
    }
    host->AdvanceFrame(true);
    const double firstFrame = Since(started);

    int cases = 0;
    ZRGameCore::Events::GameCoreEvents::GameStarted.Subscribe(&cases, 0, [&cases] { ++cases; });
    KeenPlayer player(run.seed);
    std::deque<Move> planned;
    FrameLog log;
    std::optional<double> firstInput;
    std::optional<Json> stroke;
    Json census = Json::array();
    int censusAt = 20;
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    const int frameLimit = static_cast<int>(run.maximumSeconds * 60);
    for (int frame = 0; frame < frameLimit && cases < run.cases + 1; ++frame) {
        // The first cases are measured frame by frame; the rest are played on to count what stays behind.
        const bool measuring = cases <= run.measuredCases;
        if (frame % 30 == 0) {
            const std::vector<Desktop::LookItem> items = host->Look();
            const bool offered =
                std::any_of(items.begin(), items.end(), [](const auto& item) { return item.pressable; });
            if (offered && !firstInput) {
                firstInput = frame / 60.0;
            }
            if (offered && !stroke && CurrentView().find("GameScreen") != std::string::npos) {
                stroke = StrokeLatency(*host);
            }
            if (offered && planned.empty()) {
                for (const Move& move : player.Plan(items, cases)) {
                    planned.push_back(move);
                }
            }
        }
        FeedNextMove(planned, height);
        // Every other frame is drawn and the others measure the logic alone; played on, a frame a second is drawn.
        const bool draw = measuring ? frame % 2 == 0 : frame % 60 == 0;
        const Clock::time_point start = Clock::now();
        host->AdvanceFrame(draw);
        if (draw) {
            [[maybe_unused]] const Engine::Image shown = host->ReadScreen(); // as the one-surface frame does
        }
        const double ms = Since(start) * 1000;
        // Named once the clock has stopped: the view that this frame showed, the first frame of a screen included.
        const std::string view = measuring ? CurrentView() : std::string();
        if (measuring && run.slowFrameMs > 0 && ms > run.slowFrameMs) {
            std::fprintf(stderr, "frame %d, %s, %s: %.1f ms\n", frame, draw ? "drawn" : "logic", view.c_str(), ms);
        }
        if (measuring) {
            log.Measured(view, draw, ms);
        } else {
            log.PlayedOn(draw, ms);
        }
        if (cases >= censusAt) {
            census.push_back(Census(cases));
            // Once at case 20 and once at the last; none more, even as the case after the last starts.
            censusAt = censusAt < run.cases ? run.cases : std::numeric_limits<int>::max();
        }
    }
    ZRGameCore::Events::GameCoreEvents::GameStarted.Unsubscribe(&cases, 0);

    Json answer{{"firstFrameSeconds", firstFrame},
                {"firstInputSeconds", firstInput ? Json(*firstInput) : Json()},
                {"worstFrameMs", log.worstMs},
                {"worstFrameView", log.worstView},
                {"stroke", stroke ? *stroke : Json{{"framesLate", nullptr}}},
                {"cases", cases},
                {"measuredCases", run.measuredCases},
                {"playedOn", {{"frames", log.playedOn}, {"worstLogicMs", log.playedOnWorstLogicMs}}},
                {"census", census},
                {"views", log.ViewList()}};
    host.reset();
    answer["peakMiB"] = PeakMiB();
    return answer;
}

} // namespace Bench
