#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ZRAds::Ads {

/// One closed analytics event of the ad layer: its name and its keys, each value already in text form.
struct AdAnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> values;
};

enum class TimeEventType { INTERSTITIAL = 0, REWARD = 1, PAUSE = 2 };

/// A stretch of the current play session spent in an ad or paused; epoch milliseconds.
struct TimeEvent {
    std::int64_t startTime = 0;
    std::int64_t finishTime = 0;
    TimeEventType type = TimeEventType::INTERSTITIAL;
};

/// What the ad layer needs to know of the rest of the system, each behind a replaceable function: where its
/// analytics events go, how many times the game has booted, and the current play session's timeline. The defaults
/// read the usage statistics and drop analytics.
class AdEnvironment final {
public:
    using AnalyticsSink = std::function<void(const AdAnalyticsEvent&)>;
    using BootsSource = std::function<int()>;
    /// Oldest first, with the session's length in milliseconds.
    using TimelineSource = std::function<std::vector<TimeEvent>()>;
    using SessionDurationSource = std::function<std::int64_t()>;

    static void SendEvent(const AdAnalyticsEvent& event);
    static int GetNumberOfBoots();
    static std::vector<TimeEvent> GetTimeline();
    static std::int64_t GetTotalSessionDuration();

    static void SetAnalyticsSink(AnalyticsSink sink);
    static void SetBootsSource(BootsSource source);
    static void SetTimelineSource(TimelineSource source, SessionDurationSource duration);
};

} // namespace ZRAds::Ads
