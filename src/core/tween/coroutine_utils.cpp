#include "core/tween/coroutine_utils.h"

namespace ZRGameCore {
namespace {

void Call(const CoroutineUtils::Callback& callback)
{
    if (callback) {
        callback();
    }
}

} // namespace

Engine::Task CoroutineUtils::Delay(float delayInSeconds, Callback finishedCallback)
{
    co_await Engine::WaitSeconds(delayInSeconds);
    Call(finishedCallback);
}

Engine::Task CoroutineUtils::DelayRealtime(float delayInSeconds, Callback finishedCallback)
{
    co_await Engine::WaitRealSeconds(delayInSeconds);
    Call(finishedCallback);
}

Engine::Task CoroutineUtils::WaitFrames(int frames, Callback finishedCallback)
{
    for (int counter = 0; counter < frames; ++counter) {
        co_await Engine::NextFrame();
    }
    Call(finishedCallback);
}

Engine::Task CoroutineUtils::WaitForEndOfFrame(Callback finishedCallback)
{
    co_await Engine::EndOfFrame();
    Call(finishedCallback);
}

} // namespace ZRGameCore
