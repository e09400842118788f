/*
 * Announces the splash's end to its current listeners, then forgets them all.
 */
#include "core/events/core_events.h"

namespace ZRCore::Events {

void CoreEvents::SendOnSplashScreenCompleted(bool comingFromSplash)
{
    OnSplashScreenCompleted.Raise(comingFromSplash);
    OnSplashScreenCompleted.Clear();
}

} // namespace ZRCore::Events
