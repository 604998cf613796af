#pragma once
// The real (wall-clock) time in UTC, as the profile stores it: ticks of 100 ns, so every time
// the save file can hold (seven fraction digits) reads back exactly. The clock is a setting:
// tests move it to any time they like; the game leaves it on the system clock.
#include <chrono>
#include <cstdint>
#include <functional>

namespace game {

using UtcTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::time_point<std::chrono::system_clock, UtcTicks>;

class UtcClock {
public:
    using Source = std::function<UtcTime()>;

    // The current UTC time from the installed source (the system clock unless set).
    static UtcTime Now();
    // Installs another source; an empty one puts the system clock back.
    static void Set(Source source);
    static void Reset() { Set({}); }
    // The system clock, cut to 100 ns.
    static UtcTime SystemNow();

    // 0001-01-01T00:00:00Z: what an absent time reads as.
    static constexpr UtcTime MinValue() {
        using namespace std::chrono;
        return UtcTime(duration_cast<UtcTicks>(sys_days(year(1) / January / 1).time_since_epoch()));
    }
};

}  // namespace game
