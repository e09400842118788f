#include "engine/animation/animation_module.h"

#include "engine/animation/animator.h"
#include "engine/cameras/camera_brain.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/scene/world.h"
#include "engine/timeline/timeline_director.h"

namespace Engine {

void RegisterAnimationTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    Types::Register<Animator>("Animator");
    Types::Register<TimelineDirector>("TimelineDirector");
    Types::Register<VirtualCamera>("VirtualCamera");
    Types::Register<CameraBrain>("CameraBrain");
    // Timelines first: they may switch on objects whose animators then play in the same step.
    World::AddStep(FrameStep::Animation, [] {
        TimelineDirector::StepAll();
        Animator::StepAll();
    });
    World::AddStep(FrameStep::BeforeDraw, [] { CameraBrain::StepAll(); });
}

} // namespace Engine
