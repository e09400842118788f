#include "measures.h"

#include "desktop/host.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/draw_item.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"
#include "engine/window/window.h"
#include "services/gamecore/game_core_events.h"

#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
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
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

/// What one view of the game costs, over all the frames that showed it.
struct ViewFigures {
    std::vector<double> drawnMs;
    std::vector<double> logicMs;
    int triangles = 0;
    int drawCalls = 0;
};

/// The view a player sees: the screen under the interface canvas that the first listed item belongs to.
std::string ViewOf(const std::vector<Desktop::LookItem>& items)
{
    for (const Desktop::LookItem& item : items) {
        const auto first = item.path.find('/');
        const auto second = first == std::string::npos ? first : item.path.find('/', first + 1);
        const std::string screen = item.path.substr(0, second);
        if (screen.find("Screen") != std::string::npos || screen.find("Sheet") != std::string::npos ||
            screen.find("Popup") != std::string::npos || screen.find("PopUp") != std::string::npos) {
            return screen.substr(first + 1);
        }
    }
    return items.empty() ? "(no interface)" : items.front().path.substr(0, items.front().path.find('/'));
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

/// Plays in a simple, repeatable way: presses what can be pressed, and draws on the view that has no labelled button.
class Player {
public:
    Player(Desktop::Host& host, std::uint32_t seed) : m_host(host), m_random(seed) {}

    void Act(const std::vector<Desktop::LookItem>& items)
    {
        std::vector<const Desktop::LookItem*> pressable;
        for (const Desktop::LookItem& item : items) {
            if (item.pressable) {
                pressable.push_back(&item);
            }
        }
        if (!pressable.empty() && m_random() % 3 != 0) {
            const Desktop::LookItem& item = *pressable[m_random() % pressable.size()];
            m_host.PointerDown({item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2});
            m_host.PointerUp();
            return;
        }
        float x = 100 + static_cast<float>(m_random() % 340);
        float y = 250 + static_cast<float>(m_random() % 400);
        m_host.PointerDown({x, y});
        for (int i = 0; i < 12; ++i) {
            x = std::clamp(x + static_cast<float>(static_cast<int>(m_random() % 61) - 30), 20.0f, 520.0f);
            y = std::clamp(y + static_cast<float>(static_cast<int>(m_random() % 61) - 30), 120.0f, 840.0f);
            m_host.PointerMove({x, y});
        }
        m_host.PointerUp();
    }

private:
    Desktop::Host& m_host;
    std::mt19937 m_random;
};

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

Json PlayGame(const GameRun& run, Clock::time_point started)
{
    Desktop::Options options;
    options.dataDirectory = run.dataDirectory;
    options.size = SIZE;
    options.seed = run.seed;
    Engine::Random::InitState(static_cast<int>(run.seed));
    int exitCode = 0;
    std::unique_ptr<Desktop::Host> host = Desktop::Host::Start(options, true, exitCode);
    if (!host) {
        return {{"error", "the game did not start"}};
    }
    host->AdvanceFrame(true);
    const double firstFrame = Since(started);

    int cases = 0;
    ZRGameCore::Events::GameCoreEvents::GameStarted.Subscribe(&cases, 0, [&cases] { ++cases; });
    Player player(*host, run.seed);
    std::map<std::string, ViewFigures> views;
    std::optional<double> firstInput;
    std::optional<Json> stroke;
    Json census = Json::array();
    double worstMs = 0;
    std::string worstView;
    int censusAt = 20;
    std::string view = "(start)";
    const int frameLimit = static_cast<int>(run.maximumSeconds * 60);
    for (int frame = 0; frame < frameLimit && cases < run.cases + 1; ++frame) {
        if (frame % 30 == 0) {
            const std::vector<Desktop::LookItem> items = host->Look();
            view = ViewOf(items);
            const bool offered =
                std::any_of(items.begin(), items.end(), [](const auto& item) { return item.pressable; });
            if (offered && !firstInput) {
                firstInput = frame / 60.0;
            }
            if (offered && !stroke && view.find("GameScreen") != std::string::npos) {
                stroke = StrokeLatency(*host);
            }
            if (offered && frame % 60 == 0) {
                player.Act(items);
            }
        }
        // Every other frame is drawn; the others measure the logic alone.
        const bool draw = frame % 2 == 0;
        const Clock::time_point start = Clock::now();
        host->AdvanceFrame(draw);
        if (draw) {
            [[maybe_unused]] const Engine::Image shown = host->ReadScreen(); // as the one-surface frame does
        }
        const double ms = Since(start) * 1000;
        ViewFigures& figures = views[view];
        (draw ? figures.drawnMs : figures.logicMs).push_back(ms);
        if (draw) {
            const Engine::RenderStats stats = Engine::Graphics::LastFrameStats();
            figures.triangles = std::max(figures.triangles, stats.triangles);
            figures.drawCalls = std::max(figures.drawCalls, stats.drawCalls);
            if (ms > worstMs) {
                worstMs = ms;
                worstView = view;
            }
        }
        if (cases >= censusAt) {
            census.push_back(Census(cases));
            censusAt = censusAt < run.cases ? run.cases : run.cases + 1;
        }
    }
    ZRGameCore::Events::GameCoreEvents::GameStarted.Unsubscribe(&cases, 0);

    Json viewList = Json::array();
    for (const auto& [name, figures] : views) {
        viewList.push_back({{"view", name},
                            {"frames", figures.drawnMs.size() + figures.logicMs.size()},
                            {"triangles", figures.triangles},
                            {"drawCalls", figures.drawCalls},
                            {"p99DrawnMs", Percentile(figures.drawnMs, 0.99)},
                            {"p99LogicMs", Percentile(figures.logicMs, 0.99)}});
    }
    Json answer{{"firstFrameSeconds", firstFrame},
                {"firstInputSeconds", firstInput ? Json(*firstInput) : Json()},
                {"worstFrameMs", worstMs},
                {"worstFrameView", worstView},
                {"stroke", stroke ? *stroke : Json{{"framesLate", nullptr}}},
                {"cases", cases},
                {"census", census},
                {"views", viewList}};
    host.reset();
    answer["peakMiB"] = PeakMiB();
    return answer;
}

} // namespace Bench
