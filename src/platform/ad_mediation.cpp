/*
 * Keeps one plain pointer each for the mediation, quality and bidding services. A setter
 * overwrites its pointer without deleting the old object, and the getter returns null until then.
 */
#include "platform/ad_mediation.h"

#include "platform/ad_bidding.h"
#include "platform/ad_quality.h"

namespace Platform {

namespace {
AdMediation* s_mediation = nullptr;
AdQuality* s_quality = nullptr;
AdBidding* s_bidding = nullptr;
} // namespace

AdMediation* GetAdMediation()
{
    return s_mediation;
}

void SetAdMediation(AdMediation* mediation)
{
    s_mediation = mediation;
}

AdQuality* GetAdQuality()
{
    return s_quality;
}

void SetAdQuality(AdQuality* quality)
{
    s_quality = quality;
}

AdBidding* GetAdBidding()
{
    return s_bidding;
}

void SetAdBidding(AdBidding* bidding)
{
    s_bidding = bidding;
}

} // namespace Platform
