#pragma once

#include "engine/events/event.h"

namespace ZRGDPR {

/// Whether the player may be tracked: announced as soon as consent decides it, and again 2 seconds later.
struct GDPREvents final {
    static inline Engine::Event<bool> GDPRCanTrackEvent;
    static inline Engine::Event<bool> DelayedGDPRCanTrackEvent;

    static void SendGDPRCanTrackEvent(bool canTrack) { GDPRCanTrackEvent.Raise(canTrack); }
    static void SendDelayedGDPRCanTrackEvent(bool canTrack) { DelayedGDPRCanTrackEvent.Raise(canTrack); }
};

} // namespace ZRGDPR
