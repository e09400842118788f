#pragma once

#include "engine/scene/world.h"

namespace ZRAds::Ads {

/// Counts watched ads in save data and reports every fifth one, as the event "ads_watched_" + count, to the
/// crash-report service's named events.
class WatchedAdsCounter final {
public:
    /// An interstitial closed or a rewarded ad rewarded.
    static void FirebaseAdWatchedEvent();
    static int GetCount() { return s_count; }

private:
    static inline int s_count = 0;
    // Counted from each start.
    static inline const Engine::WorldReset s_reset{[] { s_count = 0; }};
};

} // namespace ZRAds::Ads
