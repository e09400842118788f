/*
 * Answers the ad layer's questions about boots, session timeline and session length, and passes on
 * its analytics events. Each query tries an installed function first, then the usage statistics
 * service, then a plain fallback. The installed functions share one static state, which a world
 * reset empties, so they have to be installed again for a new world.
 */
#include "monetisation/ads/ad_environment.h"

#include "core/facade/ostrel.h"
#include "core/savedata/buckets.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "services/core_services.h"
#include "services/stats/use_stats_manager.h"

namespace ZRAds::Ads {

namespace {

struct Sources {
    AdEnvironment::AnalyticsSink analytics;
    AdEnvironment::BootsSource boots;
    AdEnvironment::TimelineSource timeline;
    AdEnvironment::SessionDurationSource duration;
};

// Built on first use, so it exists whichever static initialiser or caller reaches it first.
Sources& State()
{
    static Sources s_sources;
    return s_sources;
}

// Each source reads one world's services.
const Engine::WorldReset s_reset([] { State() = {}; });

} // namespace

void AdEnvironment::SendEvent(const AdAnalyticsEvent& event)
{
    if (State().analytics) {
        State().analytics(event);
    }
}

int AdEnvironment::GetNumberOfBoots()
{
    if (State().boots) {
        return State().boots();
    }
    if (const ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats()) {
        return stats->GetNumberOfBoots();
    }
    // Without the service the saved count is read directly; a device with no saved count answers
    // 1, as for a first boot.
    return ZRCore::Ostrel::GetInt(ZRCore::SaveData::BucketUseStats::BOOT_COUNT, 1);
}

std::vector<TimeEvent> AdEnvironment::GetTimeline()
{
    if (State().timeline) {
        return State().timeline();
    }
    std::vector<TimeEvent> timeline;
    if (const ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats()) {
        for (const ZRCore::Stats::TimeEvent& event : stats->GetEventsTimeline()) {
            // The type is converted by number, so both enumerations must keep the same values:
            // interstitial 0, reward 1, pause 2.
            timeline.push_back({event.startTime, event.finishTime, static_cast<TimeEventType>(event.type)});
        }
    }
    return timeline;
}

std::int64_t AdEnvironment::GetTotalSessionDuration()
{
    if (State().duration) {
        return State().duration();
    }
    if (const ZRCore::Stats::UseStatsManager* stats = ZRCore::CoreServices::GetUseStats()) {
        return stats->GetTotalSessionDuration();
    }
    // Falls back to the time since startup, turned from seconds into milliseconds: 2.5 becomes
    // 2500.
    return static_cast<std::int64_t>(Engine::Time::GetRealtimeSinceStartup() * 1000.0);
}

// An empty function brings back the default; the same holds for the other setters.
void AdEnvironment::SetAnalyticsSink(AnalyticsSink sink)
{
    State().analytics = std::move(sink);
}

void AdEnvironment::SetBootsSource(BootsSource source)
{
    State().boots = std::move(source);
}

void AdEnvironment::SetTimelineSource(TimelineSource source, SessionDurationSource duration)
{
    // Set together so that the events and the session length they are measured against come from
    // one source.
    State().timeline = std::move(source);
    State().duration = std::move(duration);
}

} // namespace ZRAds::Ads
