/*
 * Reads the wall clock through one replaceable source held for the whole process, falling back to
 * the system clock while that source is empty.
 */
#include "game/Manager/UtcClock.h"

namespace game {
namespace {
UtcClock::Source& Installed() {
    static UtcClock::Source source;
    return source;
}
}  // namespace

UtcTime UtcClock::SystemNow() {
    return std::chrono::floor<UtcTicks>(std::chrono::system_clock::now());
}

UtcTime UtcClock::Now() {
    const Source& source = Installed();
    return source ? source() : SystemNow();
}

void UtcClock::Set(Source source) { Installed() = std::move(source); }

}  // namespace game
