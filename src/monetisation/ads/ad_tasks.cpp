/*
 * Runs deferred work from one process-wide list that a single frame step checks. The list owns the
 * waits and an AdWait only refers to one weakly, so dropping a handle does not cancel its work.
 */
#include "monetisation/ads/ad_tasks.h"

#include "engine/scene/world.h"
#include "engine/time/time.h"

#include <vector>

namespace ZRAds::Ads {

struct AdWait::State {
    std::function<bool()> ready;
    std::function<void()> work;
    bool running = true;
};

namespace {

// The waits in the order they were started; one frame step checks them all.
struct Waits {
    std::vector<std::shared_ptr<AdWait::State>> pending;
    bool stepAdded = false;
};

Waits& TheWaits()
{
    static Waits s_waits;
    return s_waits;
}

void CheckWaits()
{
    // Over a copy: work may start or stop waits.
    const std::vector<std::shared_ptr<AdWait::State>> now = TheWaits().pending;
    for (const auto& wait : now) {
        // Tested again for each wait, because earlier work in this pass may have stopped it.
        if (wait->running && wait->ready()) {
            wait->running = false;
            // Moved to a local, so that work calling Stop on its own wait does not destroy the
            // function being run.
            std::function<void()> work = std::move(wait->work);
            wait->work = nullptr;
            work();
        }
    }
    // Waits added by work stay listed and get their first check in the next pass.
    std::erase_if(TheWaits().pending, [](const auto& wait) { return !wait->running; });
}

std::shared_ptr<AdWait::State> Add(std::function<bool()> ready, std::function<void()> work)
{
    Waits& waits = TheWaits();
    if (!waits.stepAdded) {
        waits.stepAdded = true;
        Engine::World::AddStep(Engine::FrameStep::Animation, CheckWaits);
    }
    auto state = std::make_shared<AdWait::State>();
    state->ready = std::move(ready);
    state->work = std::move(work);
    waits.pending.push_back(state);
    return state;
}

} // namespace

bool AdWait::IsRunning() const
{
    auto state = m_state.lock();
    return state && state->running;
}

// Releases the work now; the entry leaves the list at the next check.
void AdWait::Stop()
{
    if (auto state = m_state.lock()) {
        state->running = false;
        state->work = nullptr;
    }
}

AdWait AfterRealSeconds(double seconds, std::function<void()> work)
{
    // Three seconds started at 10.0 run on the first check at or after 13.0.
    const double end = Engine::Time::GetRealtimeSinceStartup() + seconds;
    return AdWait(Add([end] { return Engine::Time::GetRealtimeSinceStartup() >= end; }, std::move(work)));
}

AdWait WhenReady(std::function<bool()> ready, std::function<void()> work)
{
    return AdWait(Add(std::move(ready), std::move(work)));
}

} // namespace ZRAds::Ads
