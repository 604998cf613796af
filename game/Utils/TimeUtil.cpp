/*
 * Builds, prints and parses date-times, and finds the start of a day. A value keeps the wall-clock
 * reading and its offset apart, so printing and day rounding work on the local reading, and UTC is
 * derived when instants are compared. ParseIso8601 reads back what ToIso8601 writes for four-digit
 * years and offsets under a day.
 */
#include "game/Utils/TimeUtil.h"

#include <cctype>
#include <cstdio>

namespace game {

using namespace std::chrono;

DateTimeOffset DateTimeOffset::MinValue() {
    DateTimeOffset d;
    // Set explicitly because a default value reads as 1970-01-01, the clock's epoch.
    d.local = sys_days{year{1} / January / 1};
    return d;
}

DateTimeOffset DateTimeOffset::FromUtc(sys_time<Duration> utc) {
    DateTimeOffset d;
    d.local = utc;
    return d;
}

std::string DateTimeOffset::ToIso8601() const {
    // floor rounds towards the past, so the time of day stays non-negative for dates before 1970
    // as well.
    auto day = floor<days>(local);
    year_month_day ymd{day};
    hh_mm_ss<Duration> tod{local - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                  static_cast<int>(tod.seconds().count()));
    std::string out = buf;
    if (auto us = tod.subseconds().count(); us != 0) {
        // Six padded digits keep the place value: 500000 microseconds print as ".500000" and are
        // trimmed to ".5". The zero case is skipped above, so the trimming always stops at a
        // digit.
        std::snprintf(buf, sizeof buf, ".%06lld", static_cast<long long>(us));
        std::string frac = buf;
        while (frac.back() == '0') frac.pop_back();
        out += frac;
    }
    if (offset.count() == 0) {
        out += "Z";
    } else {
        long long m = offset.count();
        char sign = m < 0 ? '-' : '+';
        // The sign is taken off first, so that -90 minutes prints as "-01:30" and not with a minus
        // in both parts.
        if (m < 0) m = -m;
        std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", sign, m / 60, m % 60);
        out += buf;
    }
    return out;
}

std::optional<DateTimeOffset> DateTimeOffset::ParseIso8601(std::string_view s) {
    std::size_t i = 0;
    // Reads exactly count digits; the position moves only on success.
    auto number = [&](int count, int& out) {
        if (i + count > s.size()) return false;
        out = 0;
        for (int k = 0; k < count; ++k) {
            char c = s[i + k];
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            out = out * 10 + (c - '0');
        }
        i += count;
        return true;
    };
    auto expect = [&](char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    int y, mo, d, h, mi, sec;
    if (!number(4, y) || !expect('-') || !number(2, mo) || !expect('-') || !number(2, d)) return std::nullopt;
    if (!expect('T') || !number(2, h) || !expect(':') || !number(2, mi) || !expect(':') || !number(2, sec))
        return std::nullopt;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() refuses days that do not exist, such as 30 February; a leap second (60) is refused too.
    if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    long long micros = 0;
    if (expect('.')) {
        int digits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            // Digits after the sixth are read but dropped, so the fraction is cut and not rounded.
            if (digits < 6) micros = micros * 10 + (s[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to microseconds: ".5" gives 5, then 500000.
        for (int k = digits; k < 6; ++k) micros *= 10;
    }
    minutes offset{0};
    // With "Z" or no zone at all the offset stays 0.
    if (expect('Z')) {
    } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        bool negative = s[i] == '-';
        ++i;
        int oh, om;
        if (!number(2, oh) || !expect(':') || !number(2, om) || oh > 23 || om > 59) return std::nullopt;
        offset = minutes{oh * 60 + om};
        if (negative) offset = -offset;
    }
    // Anything left over after the zone makes the whole text invalid.
    if (i != s.size()) return std::nullopt;
    DateTimeOffset out;
    out.local = sys_days{ymd} + hours{h} + minutes{mi} + seconds{sec} + microseconds{micros};
    out.offset = offset;
    return out;
}

DateTimeOffset TimeUtil::Now() {
    return DateTimeOffset::FromUtc(floor<DateTimeOffset::Duration>(system_clock::now()));
}

DateTimeOffset TimeUtil::GetDate(const DateTimeOffset& time) {
    DateTimeOffset d = time;
    // Rounds the local reading, not UTC: 00:30 at +09:00 gives 00:00 of that same local day,
    // although UTC is still on the day before.
    d.local = floor<days>(time.local);
    return d;
}

DateTimeOffset TimeUtil::GetNextDate() {
    DateTimeOffset d = GetDate(Now());
    d.local += days{1};
    return d;
}

}  // namespace game
