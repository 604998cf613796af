#pragma once
// Dates: a date-time with its offset from UTC, and the day helpers.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A point in time as a wall-clock reading at an offset from UTC.
struct DateTimeOffset {
    using Clock = std::chrono::system_clock;
    using Duration = std::chrono::microseconds;

    // The wall-clock reading (as if it were UTC) and the offset of that clock from UTC.
    std::chrono::sys_time<Duration> local{};
    std::chrono::minutes offset{0};

    // 0001-01-01T00:00:00 at offset 0: what an absent date reads as.
    static DateTimeOffset MinValue();
    static DateTimeOffset FromUtc(std::chrono::sys_time<Duration> utc);

    std::chrono::sys_time<Duration> UtcTime() const { return local - offset; }
    // "2024-01-01T09:30:00.5+09:00" (fraction only when there is one; "Z" at offset 0).
    std::string ToIso8601() const;
    // Date, "T", time with an optional fraction of seconds, and an optional zone ("Z" or
    // "+hh:mm" / "-hh:mm"; none reads as UTC). Nothing for any other text.
    static std::optional<DateTimeOffset> ParseIso8601(std::string_view text);

    // Equal when they name the same instant.
    friend bool operator==(const DateTimeOffset& a, const DateTimeOffset& b) {
        return a.UtcTime() == b.UtcTime();
    }
};

class TimeUtil {
public:
    // The current time in UTC (offset 0).
    static DateTimeOffset Now();
    // Midnight of the same calendar day, at the same offset.
    static DateTimeOffset GetDate(const DateTimeOffset& time);
    // The next UTC midnight: GetDate(Now()) plus one day.
    static DateTimeOffset GetNextDate();
};

}  // namespace game
