#include "core/facade/umbrella.h"

namespace ZRCore {

namespace {

struct Sections {
    ZRAnalytics::Analytics::AnalyticsManager* analytics = nullptr;
    ZRAttribution::Attribution::AttributionManager* attribution = nullptr;
    ZRGDPR::GDPR::GDPRManager* gdpr = nullptr;
};

Sections& Stored()
{
    static Sections s_sections;
    return s_sections;
}

template <class T>
void SetOnce(T*& slot, T* value)
{
    if (slot == nullptr) {
        slot = value;
    }
}

} // namespace

ZRAnalytics::Analytics::AnalyticsManager* Umbrella::AnalyticsAccess()
{
    return Stored().analytics;
}

ZRAttribution::Attribution::AttributionManager* Umbrella::AttributionAccess()
{
    return Stored().attribution;
}

ZRGDPR::GDPR::GDPRManager* Umbrella::GDPRAccess()
{
    return Stored().gdpr;
}

void Umbrella::InitialiseAnalyticsUmbrella(ZRAnalytics::Analytics::AnalyticsManager* analytics)
{
    SetOnce(Stored().analytics, analytics);
}

void Umbrella::InitialiseAttributionUmbrella(ZRAttribution::Attribution::AttributionManager* attribution)
{
    SetOnce(Stored().attribution, attribution);
}

void Umbrella::InitialiseGDPRUmbrella(ZRGDPR::GDPR::GDPRManager* gdpr)
{
    SetOnce(Stored().gdpr, gdpr);
}

void Umbrella::ResetAnalyticsSections()
{
    Stored() = {};
}

} // namespace ZRCore
