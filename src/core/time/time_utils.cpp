/*
 * Converts between epoch milliseconds, DateTime values and printed dates. The device clock enters
 * through GetEpochTimeMills, on which the seconds, weekday and offset queries build, while the two
 * NTP queries give no value until the manager reports its time as initialised. Printed dates and
 * weekdays are counted in UTC days; only the offset query looks at the local zone.
 */
#include "core/time/time_utils.h"

#include "core/time/ntp_server_time_manager.h"
#include "engine/time/time.h"

#include <fmt/format.h>

#include <ctime>

namespace ZRCore::Utils {
namespace {

using namespace std::chrono;

constexpr const char* MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// Flooring, not truncating, keeps times before 1970 on the right day: -1 ms falls on 31 December
// 1969, not on 1 January 1970.
year_month_day DateOf(std::int64_t eventTime)
{
    return year_month_day(floor<days>(TimeUtils::GetDateTimeFromEpochTime(eventTime)));
}

/// The local zone's offset from UTC at one instant, in seconds.
long UtcOffsetSeconds(DateTime instant)
{
    const std::time_t seconds = system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

} // namespace

std::int64_t TimeUtils::GetEpochTimeMills()
{
    return Engine::Time::NowUnixMilliseconds();
}

std::int64_t TimeUtils::GetEpochTimeSeconds()
{
    return GetEpochTimeMills() / 1000;
}

std::optional<std::int64_t> TimeUtils::GetEpochTimeMillsNTP()
{
    if (!NTPServerTimeManager::IsTimeInitialized()) {
        return std::nullopt;
    }
    return ConvertDateTimeToEpochTime(NTPServerTimeManager::NTPDate());
}

std::optional<DateTime> TimeUtils::GetDateTimeNTP()
{
    if (!NTPServerTimeManager::IsTimeInitialized()) {
        return std::nullopt;
    }
    return NTPServerTimeManager::NTPDate();
}

DateTime TimeUtils::GetDateTimeFromEpochTime(std::int64_t eventTime)
{
    return DateTime(milliseconds(eventTime));
}

std::int64_t TimeUtils::ConvertDateTimeToEpochTime(DateTime date)
{
    return date.time_since_epoch().count();
}

std::int64_t TimeUtils::GetTimeMills(int year, int month, int day)
{
    const sys_days date{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                        std::chrono::day(static_cast<unsigned>(day))};
    // sys_days{} is 1 January 1970, so that day gives 0 as well; 2 January 1970 is the first to
    // give a real value, 86401000.
    if (date <= sys_days{}) {
        return 0;
    }
    return duration_cast<milliseconds>(date.time_since_epoch() + seconds(1)).count();
}

double TimeUtils::MillisecondsToSeconds(std::int64_t ms)
{
    return static_cast<double>(ms) / 1000.0;
}

int TimeUtils::GetUTCOffsetHours()
{
    // Integer division drops part hours: 19800 s gives 5 and -12600 s gives -3.
    return static_cast<int>(UtcOffsetSeconds(GetDateTimeFromEpochTime(GetEpochTimeMills())) / 3600);
}

std::string TimeUtils::GetDateStringFromEpochTime(std::int64_t eventTime)
{
    const year_month_day date = DateOf(eventTime);
    return fmt::format("{} {} {:04}", static_cast<unsigned>(date.day()),
                       MONTHS[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()));
}

std::string TimeUtils::GetDateStringAsNumberFormatFromEpochTime(std::int64_t eventTime)
{
    const year_month_day date = DateOf(eventTime);
    // Padding to four digits first puts the last two digits of the year at positions 2 and 3: 2005
    // gives "05".
    const std::string year = fmt::format("{:04}", static_cast<int>(date.year()));
    return fmt::format("{}.{:02}.{}", static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                       year.substr(2, 2));
}

int TimeUtils::GetDayOfTheWeek(int offset)
{
    const int today =
        static_cast<int>(weekday(floor<days>(GetDateTimeFromEpochTime(GetEpochTimeMills()))).c_encoding());
    const int day = today + offset;
    // One wrap is enough for the allowed offsets: today 5 with offset 3 gives 8, then 1; today 1
    // with offset -3 gives -2, then 5.
    return day >= 7 ? day - 7 : day < 0 ? day + 7 : day;
}

} // namespace ZRCore::Utils
