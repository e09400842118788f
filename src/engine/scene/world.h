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

/// Runs frames: the fixed order of hooks, tasks and the steps of the other modules. There is one world a process.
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
    /// Destroys what waits for destruction, now.
    static void FlushDestruction();
    /// Objects and components alive in every scene.
    static int ObjectCount();

private:
    friend class Component;
    friend class GameObject;
    static void BecameLive(Component& component);
    static void Compact();
    static void RunStarts();
    static void QueueDestroy(class Object& object);
};

} // namespace Engine
