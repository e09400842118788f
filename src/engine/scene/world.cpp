/*
 * Drives the frame and holds the state behind it: live components, those awaiting a start, objects
 * queued for destruction, and the work other modules hang on each step. A component enters the
 * lists through BecameLive, gets its start in RunStarts, and from then on takes part in the update
 * passes until Compact drops it. The component lists are moved out or walked by index while hooks
 * run, because hooks may add to them. End empties what belongs to one world and keeps the steps,
 * waits and resets for the next.
 */
#include "engine/scene/world.h"

#include "engine/base/heap.h"
#include "engine/base/log.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/tasks/scheduler.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// A component may be destroyed while it is listed, so the shared life is checked before the
// pointer is followed.
struct Entry {
    Component* component = nullptr;
    std::shared_ptr<const Life> life;

    bool IsAlive() const { return life->alive; }
};

struct Step {
    World::StepId id;
    FrameStep step;
    std::function<void()> work;
};

struct State {
    std::vector<Entry> live;
    std::vector<Entry> pendingStart;
    std::vector<Step> steps;
    std::vector<Ref<Object>> pendingDestroy;
    World::StepId nextStep = 0;
    std::vector<std::function<bool()>> simulatedWaits;
    std::vector<std::function<void()>> resets;
    bool focused = false;
    bool quitRequested = false;
};

// Built on first use, so that a WorldReset constructed during another file's static initialisation
// already finds it.
State& Current()
{
    static State state;
    return state;
}

void RunSteps(FrameStep step)
{
    const std::vector<Step> steps = Current().steps; // work may add or remove steps
    for (const Step& entry : steps) {
        if (entry.step == step) {
            try {
                entry.work();
            } catch (const std::exception& error) {
                Log::Error(fmt::format("A frame step threw: {}", error.what()));
            }
        }
    }
}

void WaitForWorkers()
{
    static bool warned = false;
    // One deadline for the pool and the waits together: if the pool takes 1.5 s, about 0.5 s is
    // left for the polls, and if it is still busy after 2 s they are skipped.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    bool idle = ThreadPool::Shared().WaitIdle(2.0);
    for (const auto& isBusy : Current().simulatedWaits) {
        while (idle && isBusy()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                idle = false;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    if (!idle && !warned) {
        warned = true;
        Log::Warning("Work off the main thread was still busy after 2 s; the frame went on without it");
    }
}

} // namespace

World::StepId World::AddStep(FrameStep step, std::function<void()> work)
{
    State& state = Current();
    // Numbers start at 1 and carry on across End, so an old id does not remove a newer step.
    state.steps.push_back({++state.nextStep, step, std::move(work)});
    return state.nextStep;
}

void World::AddSimulatedWait(std::function<bool()> isBusy)
{
    Current().simulatedWaits.push_back(std::move(isBusy));
}

void World::RemoveStep(StepId id)
{
    std::erase_if(Current().steps, [id](const Step& step) { return step.id == id; });
}

void World::BecameLive(Component& component)
{
    State& state = Current();
    const Entry entry{&component, component.GetLife()};
    // A component switched off and on again before Compact is still listed; a second entry would
    // run its hooks twice a frame.
    if (!component.m_listed) {
        component.m_listed = true;
        state.live.push_back(entry);
    }
    if (!component.m_started) {
        state.pendingStart.push_back(entry);
    }
}

void World::QueueDestroy(Object& object)
{
    Current().pendingDestroy.emplace_back(&object);
}

namespace {

template <class Visit>
void ForEachLive(Visit visit)
{
    State& state = Current();
    // The count is fixed up front, so components that become live during the pass wait for the
    // next one. Each entry is copied because a push may move the vector's storage.
    const std::size_t count = state.live.size();
    for (std::size_t i = 0; i < count && i < state.live.size(); ++i) {
        const Entry entry = state.live[i];
        if (entry.IsAlive() && entry.component->IsActiveAndEnabled()) {
            visit(*entry.component);
        }
    }
}

} // namespace

void World::Compact()
{
    std::erase_if(Current().live, [](const Entry& entry) {
        if (!entry.IsAlive()) {
            return true;
        }
        if (!entry.component->IsActiveAndEnabled()) {
            // Clearing the flag lets BecameLive list it again, at the end of the order.
            entry.component->m_listed = false;
            return true;
        }
        return false;
    });
}

void World::RunStarts()
{
    State& state = Current();
    // An OnStart may enable more components, which the next round starts. The limit stops an
    // endless chain: if each of 20 enables the next, 16 start now and the 17th stays queued for
    // the next call.
    for (int round = 0; round < 16 && !state.pendingStart.empty(); ++round) {
        std::vector<Entry> pending = std::move(state.pendingStart);
        state.pendingStart.clear();
        for (const Entry& entry : pending) {
            Component& component = *entry.component;
            if (entry.IsAlive() && !component.m_started && component.IsActiveAndEnabled()) {
                // Set before the hook, so that being enabled again inside OnStart does not queue a
                // second start.
                component.m_started = true;
                component.RunHook("OnStart", &Component::OnStart);
            } else if (entry.IsAlive() && !component.m_started) {
                // Disabled again before its start: it waits for its next enable.
            }
        }
    }
}

void World::RunFrame(bool draw)
{
    Time::BeginFrame();
    if (Time::GetClock().IsSimulated()) {
        // Repeatable runs: what the workers were doing is done before the frame looks at it.
        WaitForWorkers();
    }
    MainThread::RunPosted();
    Scenes::Update();
    RunSteps(FrameStep::Results);
    RunSteps(FrameStep::Input);
    RunStarts();
    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
        ForEachLive([](Component& component) {
            if (component.m_started) {
                component.RunHook("OnFixedUpdate", &Component::OnFixedUpdate);
            }
        });
        TaskScheduler::RunFixedStep();
        RunSteps(FrameStep::FixedStep);
    }
    // Catches components made in the fixed steps, so that they start before their first OnUpdate.
    // What OnUpdate itself makes waits for a later RunStarts, and m_started keeps it out of
    // OnLateUpdate until then.
    RunStarts();
    ForEachLive([](Component& component) {
        if (component.m_started) {
            component.RunHook("OnUpdate", &Component::OnUpdate);
        }
    });
    TaskScheduler::RunFrameStep();
    RunSteps(FrameStep::Animation);
    ForEachLive([](Component& component) {
        if (component.m_started) {
            component.RunHook("OnLateUpdate", &Component::OnLateUpdate);
        }
    });
    // Objects queued so far go before layout and drawing see them; what is queued later in the
    // frame stays until the next flush.
    FlushDestruction();
    RunSteps(FrameStep::BeforeDraw);
    if (draw) {
        RunSteps(FrameStep::Draw);
    }
    TaskScheduler::RunEndOfFrame();
    RunSteps(FrameStep::EndOfFrame);
    Compact();
}

namespace {

/// Objects and components destroyed in one go that are worth handing the heap's free pages back for: a case's set or
/// a large screen, not a popup.
constexpr int RELEASE_WORTH_RETURNING = 1000;

int CountBelow(const GameObject& object)
{
    int count = 1 + static_cast<int>(object.GetAllComponents().size());
    for (const auto& child : object.GetChildren()) {
        count += CountBelow(*child);
    }
    return count;
}

} // namespace

void World::FlushDestruction()
{
    State& state = Current();
    int destroyed = 0;
    // Destroy hooks may queue more objects, which the next round takes; what is left after 16
    // rounds waits for a later flush.
    for (int round = 0; round < 16 && !state.pendingDestroy.empty(); ++round) {
        std::vector<Ref<Object>> pending = std::move(state.pendingDestroy);
        state.pendingDestroy.clear();
        for (const Ref<Object>& object : pending) {
            // Counted first, while the tree still exists; a component queued by itself adds
            // nothing to the total.
            if (const auto* gameObject = dynamic_cast<const GameObject*>(object.Get())) {
                destroyed += CountBelow(*gameObject);
            }
            GameObject::DestroyImmediate(object.Get());
        }
    }
    // A case or a screen went: its freed pages go back while the next one builds, off the main thread.
    if (destroyed >= RELEASE_WORTH_RETURNING && ThreadPool::SharedIsRunning()) {
        ThreadPool::Shared().Run(Heap::ReturnFreePages);
    }
}

void World::SetFocus(bool focused)
{
    State& state = Current();
    if (state.focused == focused) {
        return;
    }
    // Stored before delivery, so a component that calls HasFocus in its handler sees the new
    // value.
    state.focused = focused;
    ForEachLive([focused](Component& component) { component.DeliverFocus(focused); });
}

bool World::HasFocus()
{
    return Current().focused;
}

void World::Quit()
{
    // No start is required here: an active component still waiting for OnStart hears of the quit
    // too.
    ForEachLive([](Component& component) { component.RunHook("OnQuit", &Component::OnQuit); });
}

void World::RequestQuit()
{
    Current().quitRequested = true;
}

bool World::IsQuitRequested()
{
    return Current().quitRequested;
}

void World::AtEnd(std::function<void()> reset)
{
    Current().resets.push_back(std::move(reset));
}

void World::End()
{
    // Every object goes while what its destroy hooks reach still exists: the newest scene first and the persistent
    // one last, and in each the newest root first.
    const std::vector<Scene*> scenes = Scenes::GetLoaded(); // the persistent scene first
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
        const std::vector<GameObject*> roots = (*scene)->GetRoots();
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            GameObject::Destroy(*root);
        }
    }
    FlushDestruction();
    Scenes::UnloadAll();
    TaskScheduler::StopAll();
    // What the workers were doing for this world is done, and what they posted back is meant for objects now gone.
    if (ThreadPool::SharedIsRunning()) {
        ThreadPool::Shared().WaitIdle(2.0);
    }
    // Dropped after the wait, since a job still running could post again.
    MainThread::DropPosted();

    State& state = Current();
    state.live.clear();
    state.pendingStart.clear();
    state.pendingDestroy.clear();
    state.focused = false;
    state.quitRequested = false;
    // Listeners that are not scene objects (a service's closure, a plain object) go with the world too.
    EventBase::ClearAll();
    // Walking a copy means that a reset added meanwhile first runs at the next End.
    const std::vector<std::function<void()>> resets = state.resets; // a reset may register another
    for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset) {
        (*reset)();
    }
    Time::Restart();
}

int World::ObjectCount()
{
    int count = 0;
    for (Scene* scene : Scenes::GetLoaded()) {
        for (GameObject* root : scene->GetRoots()) {
            count += CountBelow(*root);
        }
    }
    return count;
}

} // namespace Engine
