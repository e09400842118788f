#pragma once

#include <functional>
#include <string>

namespace Engine {

class Component;

/// The steps of a frame that other modules hang work on, in the order they run.
enum class FrameStep {
    Results,    // results from other threads, answered requests
    Input,      // input and interface events
    FixedStep,  // after each fixed update (physics)
    Animation,  // after the task step
    BeforeDraw, // after destruction, before drawing: layout, transforms settle
    Draw,       // only in frames that are drawn
    EndOfFrame, // after end-of-frame tasks
};

/// Runs frames: the fixed order of hooks, tasks and the steps of the other modules. One world runs at a time; a
/// process may end one and start another, as a phone starts the game again.
class World {
public:
    using StepId = int;

    /// Adds work to a step, after what is there; the id removes it.
    static StepId AddStep(FrameStep step, std::function<void()> work);
    static void RemoveStep(StepId id);

    /// On the simulated clock a frame first waits, for at most 2 real seconds, until none of these says it is busy
    /// (worker threads, requests whose answer is arriving), so that a run repeats.
    static void AddSimulatedWait(std::function<bool()> isBusy);

    /// One frame. `draw` says whether the Draw step runs this time.
    static void RunFrame(bool draw = true);
    /// Tells every live component of a change of focus; only changes arrive.
    static void SetFocus(bool focused);
    static bool HasFocus();
    /// Tells every live component that the program is quitting.
    static void Quit();
    /// Asks the program to end after this frame, as closing its window would; the program's loop asks.
    static void RequestQuit();
    static bool IsQuitRequested();
    /// Destroys what waits for destruction, now.
    static void FlushDestruction();
    /// Objects and components alive in every scene.
    static int ObjectCount();

    /// Takes the world down, as the program does when it quits: every object of every scene goes, newest first, and
    /// so do the tasks, the main-thread work and the event listeners left over; then each reset given to AtEnd runs,
    /// newest first, and the world's time starts again from zero. What a process installs once stays: frame steps,
    /// simulated waits, the clock, the registered types.
    static void End();
    /// How state that lives in the process but belongs to one world (a flag, an instance, a queue) starts clean
    /// again; kept for every later world.
    static void AtEnd(std::function<void()> reset);

private:
    friend class Component;
    friend class GameObject;
    static void BecameLive(Component& component);
    static void Compact();
    static void RunStarts();
    static void QueueDestroy(class Object& object);
};

/// Registers a module's reset with the world as the program starts: `const Engine::WorldReset reset([] { ... });`
/// beside the state it clears.
struct WorldReset {
    explicit WorldReset(std::function<void()> reset) { World::AtEnd(std::move(reset)); }
};

} // namespace Engine
