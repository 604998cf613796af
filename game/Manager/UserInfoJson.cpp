/*
 * Turns a UserInfo into JSON text and back, with strict checks on the way in. Write builds an
 * ordered object by hand, so the order of its statements is the order in the file. Read goes
 * through the members it finds and hands each to a small typed reader; the first bad value ends
 * the whole read with an exception, so a half-filled record is never returned. FormatTime and
 * ParseTime are a pair: ParseTime accepts more forms, but refuses a time that FormatTime could not
 * write back.
 */
#include "game/Manager/UserInfoJson.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/tables/JsonParse.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error("profile: " + what); }

// No value becomes JSON null and not an empty text, so ReadText can tell the two apart.
Json Text(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

int ReadInt(const Json& j, const char* name) {
    std::int64_t v = 0;
    // The unsigned test comes first because nlohmann also reports unsigned numbers as integers.
    // 3000000000 is refused here, before the cast to a signed type, which a still larger value
    // would not survive. A number such as 5.0 is a floating-point value and is refused as not
    // whole.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Bad(std::string(name) + " out of range");
        v = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
    } else {
        Bad(std::string(name) + " is not a whole number");
    }
    // Catches values below the int range, such as -3000000000.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Bad(std::string(name) + " out of range");
    return static_cast<int>(v);
}

bool ReadBool(const Json& j, const char* name) {
    if (!j.is_boolean()) Bad(std::string(name) + " is not true or false");
    return j.get<bool>();
}

std::optional<std::string> ReadText(const Json& j, const char* name) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) Bad(std::string(name) + " is not a text");
    return j.get<std::string>();
}

int ParseKey(const std::string& key) {
    int v = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    // The whole key must be used up: "12a" stops at the a and is refused, as are "", " 12" and
    // "+12", while "-5" passes. A number too large for int comes back as an error code.
    if (ec != std::errc() || end != key.data() + key.size() || key.empty()) Bad("inventory key '" + key + "' is no item id");
    return v;
}

// Reads exactly n digits and checks the length before it indexes. On false, out may hold part of
// the number and must not be used.
bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::string UserInfoJson::FormatTime(UtcTime time) {
    using namespace std::chrono;
    // floor, not a truncating cast, so times before 1970 work too: one hour before the epoch gives
    // the day 1969-12-31 and 23 hours within it, not 1970-01-01 and minus one hour.
    auto day = floor<days>(time);
    year_month_day ymd{day};
    UtcTicks inDay = time - day;
    auto h = duration_cast<hours>(inDay);
    auto m = duration_cast<minutes>(inDay - h);
    auto s = duration_cast<seconds>(inDay - h - m);
    long long fraction = (inDay - h - m - s).count();  // 0 .. 9 999 999 ticks of 100 ns
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(h.count()), static_cast<int>(m.count()), static_cast<long long>(s.count()));
    std::string out = buf;
    if (fraction > 0) {
        char digits[24];
        // Padded to seven digits before the zeros are cut, which keeps the leading ones: 500 ticks
        // become "0000500" and then ".00005". A fraction above zero has a digit other than 0, so
        // at least one remains.
        std::snprintf(digits, sizeof digits, "%07lld", fraction);
        std::string f = digits;
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return out + "Z";
}

std::optional<UtcTime> UserInfoJson::ParseTime(std::string_view s) {
    using namespace std::chrono;
    int Y, Mo, D, h, mi, se;
    // The length test comes before the first fixed index. It must stay there, since s[4] and the
    // later positions are read without a check of their own.
    if (!Digits(s, 0, 4, Y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, Mo) || s[7] != '-' ||
        !Digits(s, 8, 2, D) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, se))
        return std::nullopt;
    year_month_day ymd{year(Y), month(static_cast<unsigned>(Mo)), day(static_cast<unsigned>(D))};
    // ok() knows the calendar, so 2023-02-29 is refused while 2024-02-29 passes. A leap second
    // written as 60 is refused.
    if (!ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    std::size_t at = 19;
    long long ticks = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        std::size_t n = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            // An eighth digit would be finer than a tick; the text is refused instead of being
            // rounded.
            if (++n > 7) return std::nullopt;
            ticks = ticks * 10 + (s[at] - '0');
            ++at;
        }
        if (n == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5 with n = 1, and six multiplications by
        // ten make it 5000000, half a second.
        for (; n < 7; ++n) ticks *= 10;
    }
    minutes offset{0};
    if (at < s.size()) {
        if (s[at] == 'Z') {
            ++at;
        } else if (s[at] == '+' || s[at] == '-') {
            int oh, om;
            // Digits has proved just the two hour digits, so the index of the colon is checked
            // before it is read.
            if (!Digits(s, at + 1, 2, oh) || at + 3 >= s.size() || s[at + 3] != ':' || !Digits(s, at + 4, 2, om) ||
                oh > 23 || om > 59)
                return std::nullopt;
            offset = hours(oh) + minutes(om);
            if (s[at] == '-') offset = -offset;
            // The sign, two digits, the colon and two digits.
            at += 6;
        } else {
            return std::nullopt;
        }
    }
    // Anything left over, such as a letter after the Z, makes the text invalid.
    if (at != s.size()) return std::nullopt;
    UtcTime t{duration_cast<UtcTicks>(sys_days(ymd).time_since_epoch())};
    t += hours(h) + minutes(mi) + seconds(se) + UtcTicks(ticks);
    // The text gives local time, so the offset is subtracted: 06:45 at +09:00 is 21:45 UTC on the
    // day before.
    t -= offset;
    // Only what FormatTime writes back as it reads: an offset may carry a time out of the
    // four-digit years.
    if (t < MinTime() || t > MaxTime()) return std::nullopt;
    return t;
}

UtcTime UserInfoJson::MinTime() { return UtcClock::MinValue(); }

UtcTime UserInfoJson::MaxTime() {
    using namespace std::chrono;
    // The last tick before the year 10000 begins.
    return UtcTime(duration_cast<UtcTicks>(sys_days(year(10000) / January / 1).time_since_epoch())) - UtcTicks(1);
}

std::string UserInfoJson::Write(const UserInfo& info) {
    Json inventory = Json::object();
    // Inventory holds an id once, because its operator[] searches before it appends, so no member
    // overwrites another here.
    for (const auto& [id, count] : info.Inventory.Entries()) inventory[std::to_string(id)] = count;
    Json recharge = Json::array();
    for (const RechargeItemData& r : info.RechargeItemDataList) {
        Json row = Json::object();
        row["ItemID"] = r.ItemID;
        row["LastRechargeTime"] = FormatTime(r.LastRechargeTime);
        recharge.push_back(std::move(row));
    }
    Json j = Json::object();
    j["ID"] = Text(info.ID);
    j["HasRemoveAds"] = info.HasRemoveAds;
    j["IsAgreeTermsOfService"] = info.IsAgreeTermsOfService;
    j["ReviewState"] = static_cast<int>(info.ReviewState);
    j["CurrentPlayStage"] = info.CurrentPlayStage;
    j["TryPlayCount"] = info.TryPlayCount;
    j["NextAdInStages"] = info.NextAdInStages;
    j["Inventory"] = std::move(inventory);
    j["RechargeItemDataList"] = std::move(recharge);
    j["MissionID"] = Text(info.MissionID);
    j["MatchCount"] = info.MatchCount;
    // dump throws when a text is not valid UTF-8; the caller has to be ready for that.
    return j.dump(2);
}

UserInfo UserInfoJson::Read(std::string_view text) {
    engine::JsonSyntaxError syntax;
    std::optional<Json> parsed = engine::ParseJsonValue<Json>(text, &syntax);
    if (!parsed) Bad("malformed JSON at " + syntax.Describe());
    const Json& j = *parsed;
    if (!j.is_object()) Bad("the document is not an object");
    UserInfo info;
    for (const auto& [key, v] : j.items()) {
        if (key == "ID") {
            info.ID = ReadText(v, "ID");
        } else if (key == "HasRemoveAds") {
            info.HasRemoveAds = ReadBool(v, "HasRemoveAds");
        } else if (key == "IsAgreeTermsOfService") {
            info.IsAgreeTermsOfService = ReadBool(v, "IsAgreeTermsOfService");
        } else if (key == "ReviewState") {
            // A number outside the named states is kept as it is, and Write puts the same number
            // back.
            info.ReviewState = static_cast<EReviewState>(ReadInt(v, "ReviewState"));
        } else if (key == "CurrentPlayStage") {
            info.CurrentPlayStage = ReadInt(v, "CurrentPlayStage");
        } else if (key == "TryPlayCount") {
            info.TryPlayCount = ReadInt(v, "TryPlayCount");
        } else if (key == "NextAdInStages") {
            info.NextAdInStages = ReadInt(v, "NextAdInStages");
        } else if (key == "Inventory") {
            if (v.is_null()) continue;
            if (!v.is_object()) Bad("Inventory is not an object");
            // operator[] appends in file order, so a read and a write keep the inventory's order.
            // Keys such as "7" and "07" name the same id, and the later count wins.
            for (const auto& [id, count] : v.items()) info.Inventory[ParseKey(id)] = ReadInt(count, "Inventory count");
        } else if (key == "RechargeItemDataList") {
            if (v.is_null()) continue;
            if (!v.is_array()) Bad("RechargeItemDataList is not a list");
            for (const Json& row : v) {
                if (!row.is_object()) Bad("a recharge record is not an object");
                // A row lacking a member keeps the default: id 0, or the earliest time.
                RechargeItemData r;
                for (const auto& [rk, rv] : row.items()) {
                    if (rk == "ItemID") {
                        r.ItemID = ReadInt(rv, "ItemID");
                    } else if (rk == "LastRechargeTime") {
                        if (!rv.is_string()) Bad("LastRechargeTime is not a text");
                        auto t = ParseTime(rv.get<std::string>());
                        if (!t) Bad("LastRechargeTime is no UTC time");
                        r.LastRechargeTime = *t;
                    }
                }
                info.RechargeItemDataList.push_back(r);
            }
        } else if (key == "MissionID") {
            info.MissionID = ReadText(v, "MissionID");
        } else if (key == "MatchCount") {
            info.MatchCount = ReadInt(v, "MatchCount");
        }
    }
    return info;
}

}  // namespace game
