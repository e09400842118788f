/*
 * Keeps the pointer last set, null at first, and never deletes it.
 */
#include "platform/offline_ads.h"

namespace Platform {

namespace {
OfflineAds* s_offlineAds = nullptr;
}

OfflineAds* GetOfflineAds()
{
    return s_offlineAds;
}

void SetOfflineAds(OfflineAds* offlineAds)
{
    s_offlineAds = offlineAds;
}

} // namespace Platform
