/*
 * Adds one to the saved count of watched ads, keeps the result in memory for GetCount and logs a
 * named event at multiples of five.
 */
#include "monetisation/ads/watched_ads_counter.h"

#include "core/facade/ostrel.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "platform/crash_reporter.h"
#include "platform/services.h"

namespace ZRAds::Ads {

void WatchedAdsCounter::FirebaseAdWatchedEvent()
{
    using ZRCore::Debugging::Debugger;
    s_count = ZRCore::Ostrel::IncrementAndSetInt(ZRCore::SaveData::BucketAds::CUSTOM_FIREBASE_AD, {}, 1);
    Debugger::Log("Ad watched, count = " + std::to_string(s_count), ZRCore::Debugging::Debugger::Systems::ADS,
                  Debugger::Colour::RED);
    // Counts 5, 10 and 15 pass, giving "ads_watched_5" and so on; without a crash reporter only
    // the debug line is written.
    if (s_count % 5 == 0) {
        if (Platform::CrashReporter* reporter = Platform::GetServices().crashReporter) {
            reporter->LogEvent("ads_watched_" + std::to_string(s_count), {});
        }
        Debugger::Log("Ad was watched , count =   " + std::to_string(s_count),
                      ZRCore::Debugging::Debugger::Systems::ADS, Debugger::Colour::GREEN);
    }
}

} // namespace ZRAds::Ads
