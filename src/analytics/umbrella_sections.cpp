#include "core/facade/umbrella.h"

#include "engine/scene/world.h"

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

const Engine::WorldReset s_reset([] { Stored() = {}; });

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
    SetSectionOnce(Stored().analytics, analytics);
}

void Umbrella::InitialiseAttributionUmbrella(ZRAttribution::Attribution::AttributionManager* attribution)
{
    SetSectionOnce(Stored().attribution, attribution);
}

void Umbrella::InitialiseGDPRUmbrella(ZRGDPR::GDPR::GDPRManager* gdpr)
{
    SetSectionOnce(Stored().gdpr, gdpr);
}

void Umbrella::ResetAnalyticsSections()
{
    Stored() = {};
}

} // namespace ZRCore
