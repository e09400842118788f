#pragma once

#include "core/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZRCore::Utils {

/// Time as 64-bit milliseconds since 1970-01-01 00:00 UTC: the device clock (the engine's replaceable clock), network
/// time once it is known, and the day and date arithmetic built on them.
class TimeUtils final {
public:
    static constexpr int SECOND = 1000;
    static constexpr int MINUTE = 60000;
    static constexpr int HOUR = 3600000;
    static constexpr int DAY = 86400000;
    static constexpr std::int64_t MS_IN_DAYS = 86400000;

    static std::int64_t GetEpochTimeMills();
    static std::int64_t GetEpochTimeSeconds();
    /// None until network time has been set.
    static std::optional<std::int64_t> GetEpochTimeMillsNTP();
    static std::optional<DateTime> GetDateTimeNTP();

    static DateTime GetDateTimeFromEpochTime(std::int64_t eventTime);
    static std::int64_t ConvertDateTimeToEpochTime(DateTime date);
    /// To 00:00:01 UTC of that date; 0 for dates not after the epoch.
    static std::int64_t GetTimeMills(int year, int month, int day);
    static double MillisecondsToSeconds(std::int64_t ms);
    /// The whole hours, toward zero, by which the local clock is ahead of UTC now.
    static int GetUTCOffsetHours();
    /// "1 January 1970".
    static std::string GetDateStringFromEpochTime(std::int64_t eventTime);
    /// "1.01.70".
    static std::string GetDateStringAsNumberFormatFromEpochTime(std::int64_t eventTime);
    /// Today's UTC day of the week, Sunday 0 to Saturday 6, moved by `offset` days (-6 to 6) and wrapped.
    static int GetDayOfTheWeek(int offset);
};

} // namespace ZRCore::Utils
