#include "monetisation/ads/ad_tasks.h"

#include "core/singletons/coroutine_helper.h"

namespace ZRAds::Ads {

namespace {

Engine::Task RealWait(double seconds, std::function<void()> work)
{
    co_await Engine::WaitRealSeconds(seconds);
    work();
}

Engine::Task PredicateWait(std::function<bool()> ready, std::function<void()> work)
{
    co_await Engine::WaitUntil(ready);
    work();
}

} // namespace

Engine::TaskHandle AfterRealSeconds(double seconds, std::function<void()> work)
{
    return ZRCore::Utils::CoroutineHelper::Instance()->Run(RealWait(seconds, std::move(work)));
}

Engine::TaskHandle WhenReady(std::function<bool()> ready, std::function<void()> work)
{
    return ZRCore::Utils::CoroutineHelper::Instance()->Run(PredicateWait(std::move(ready), std::move(work)));
}

} // namespace ZRAds::Ads
