#pragma once

#include <functional>

/// How the game reaches its hosts: the engine's web requests set up once from the build's configuration (the trusted
/// certificate and the routes) once a world, with time-outs on the game's clock, a poll in every frame's results step
/// and, on the simulated clock, a frame that first waits for the answers in progress.
namespace Platform::WebAccess {

/// Counts the requests that a server in this process holds back on purpose at this moment.
using HeldAnswers = std::function<int()>;

/// Only the first call of a world acts. With `held`, a simulated frame waits for every answer still owed except the
/// held ones, as a server in this process answers on threads of its own; without it, only for answers already on the
/// wire.
void Install(HeldAnswers held = {});

} // namespace Platform::WebAccess
