// The save file's text: member order, indentation, the inventory object in insertion order,
// UTC times with up to seven fraction digits, and what the reader accepts.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "game/Constants.h"
#include "game/Manager/UserInfoJson.h"

using game::UserInfo;
using game::UserInfoJson;
using game::UtcTicks;
using game::UtcTime;

namespace {

// Builds a UTC time from calendar parts plus `ticks`, the fraction of a second in units of 100 ns:
// 1234567 ticks is .1234567 s and 5000000 ticks is half a second. Nothing checks the parts, so
// callers must pass a real date.
UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, long long ticks = 0) {
    using namespace std::chrono;
    return UtcTime(duration_cast<UtcTicks>(sys_days(year(y) / month(mo) / day(d)).time_since_epoch()) + hours(h) +
                   minutes(mi) + seconds(s) + UtcTicks(ticks));
}

// The shared profile of the exact-text test and the round-trip test. A change to a value here must
// also be made in the expected text of the first.
UserInfo SampleProfile() {
    UserInfo info;
    info.ID = "1";
    info.IsAgreeTermsOfService = true;
    info.ReviewState = game::EReviewState::AGREEMENT;
    info.CurrentPlayStage = 12;
    info.TryPlayCount = 3;
    info.NextAdInStages = 2;
    // The ids are deliberately out of numeric order, so a writer that sorted its keys would fail.
    // The amounts -1 and 0 show that negative and zero entries are written too, not dropped.
    info.Inventory[2] = 1250;
    info.Inventory[1] = -1;
    info.Inventory[1002] = 5;
    info.Inventory[1001] = 0;
    info.Inventory[1003] = 7;
    info.Inventory[3001] = 1;
    info.RechargeItemDataList.push_back({1, At(2026, 12, 30, 6, 45, 0, 1234567)});
    info.MissionID = "M03";
    info.MatchCount = 4;
    return info;
}

}  // namespace

// The whole text is compared, so a renamed or moved member, a different indent or a newline after
// the last brace fails here. Enum values are written as numbers: AGREEMENT appears as 2.
TEST(SaveFormat, ProfileIsIndentedJsonInFieldOrderWithTheInventoryInInsertionOrder) {
    EXPECT_EQ(UserInfoJson::Write(SampleProfile()), R"({
  "ID": "1",
  "HasRemoveAds": false,
  "IsAgreeTermsOfService": true,
  "ReviewState": 2,
  "CurrentPlayStage": 12,
  "TryPlayCount": 3,
  "NextAdInStages": 2,
  "Inventory": {
    "2": 1250,
    "1": -1,
    "1002": 5,
    "1001": 0,
    "1003": 7,
    "3001": 1
  },
  "RechargeItemDataList": [
    {
      "ItemID": 1,
      "LastRechargeTime": "2026-12-30T06:45:00.1234567Z"
    }
  ],
  "MissionID": "M03",
  "MatchCount": 4
})");
}

TEST(SaveFormat, FreshRecordWritesNullTextsAndEmptyContainers) {
    std::string text = UserInfoJson::Write(UserInfo{});
    EXPECT_NE(text.find("\"ID\": null,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Inventory\": {},"), std::string::npos) << text;
    EXPECT_NE(text.find("\"RechargeItemDataList\": [],"), std::string::npos) << text;
    EXPECT_NE(text.find("\"MissionID\": null,"), std::string::npos) << text;
    // The nulls and empty containers must read back as the defaults they came from.
    EXPECT_EQ(UserInfoJson::Read(text), UserInfo{});
}

TEST(SaveFormat, ProfileReadsBackIdentically) {
    UserInfo info = SampleProfile();
    info.ID.reset();
    info.HasRemoveAds = true;
    info.Inventory[-7] = 2147483647;
    // The lowest 32-bit int is spelled as a subtraction because 2147483648 does not fit an int
    // literal. Key 1 already exists, so this replaces its amount without adding an entry.
    info.Inventory[1] = -2147483647 - 1;
    // The earliest time the format can hold; the next entry ends in the largest fraction, 9999999
    // ticks.
    info.RechargeItemDataList.push_back({1001, At(1, 1, 1, 0, 0, 0)});
    info.RechargeItemDataList.push_back({1, At(2031, 2, 28, 23, 59, 59, 9999999)});
    info.MissionID = "Mission \"ü\" 日本";
    UserInfo back = UserInfoJson::Read(UserInfoJson::Write(info));
    EXPECT_EQ(back, info);
    ASSERT_EQ(back.Inventory.Entries().size(), info.Inventory.Entries().size());
    // Key -7 was the last one added, so it must come back last.
    EXPECT_EQ(back.Inventory.Entries().back().first, -7) << "member order is the new insertion order";
}

TEST(SaveFormat, TextIsUtf8WithoutByteOrderMark) {
    UserInfo info;
    info.MissionID = "ü";
    std::string text = UserInfoJson::Write(info);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check; a byte order mark would push the brace away from it.
    EXPECT_EQ(text.rfind("{\n", 0), 0u);
    EXPECT_NE(text.find("\"MissionID\": \"\xC3\xBC\""), std::string::npos) << text;
}

struct TimeCase {
    UtcTime time;
    const char* text;
};

// The fraction is padded to seven digits before its trailing zeros go: 1200000 ticks gives .12,
// while 1 tick keeps its leading zeros as .0000001. A zero fraction drops the point as well.
TEST(SaveFormat, TimesHaveUpToSevenFractionDigitsWithoutTrailingZeros) {
    const TimeCase cases[] = {
        {At(2026, 12, 30, 6, 45, 0), "2026-12-30T06:45:00Z"},
        {At(2026, 12, 30, 6, 45, 0, 5000000), "2026-12-30T06:45:00.5Z"},
        {At(2026, 12, 30, 6, 45, 0, 1200000), "2026-12-30T06:45:00.12Z"},
        {At(2026, 12, 30, 6, 45, 0, 1234567), "2026-12-30T06:45:00.1234567Z"},
        {At(2026, 12, 30, 6, 45, 0, 1), "2026-12-30T06:45:00.0000001Z"},
        {At(2024, 2, 29, 23, 59, 59, 9999999), "2024-02-29T23:59:59.9999999Z"},
        {game::UtcClock::MinValue(), "0001-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserInfoJson::FormatTime(c.time), c.text);
        EXPECT_EQ(UserInfoJson::ParseTime(c.text), c.time) << c.text;
    }
}

TEST(SaveFormat, TimeReaderTakesZonesAndRejectsOtherTexts) {
    EXPECT_EQ(UserInfoJson::ParseTime("2026-12-30T15:45:00+09:00"), At(2026, 12, 30, 6, 45, 0));
    // The offset is subtracted to get UTC: 01:15 at -05:30 is 06:45, and .25 s is 2500000 ticks.
    EXPECT_EQ(UserInfoJson::ParseTime("2026-12-30T01:15:00.25-05:30"), At(2026, 12, 30, 6, 45, 0, 2500000));
    // A time without a zone is taken as UTC.
    EXPECT_EQ(UserInfoJson::ParseTime("2026-12-30T06:45:00"), At(2026, 12, 30, 6, 45, 0));
    // Most of these break a single rule, such as month 13, hour 24, a point without digits, an
    // eighth fraction digit or an offset without its colon.
    for (const char* bad : {"", "yesterday", "2026-12-30 06:45:00Z", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
                            "2026-12-30T24:00:00Z", "2026-12-30T06:45:00.Z", "2026-12-30T06:45:00.12345678Z",
                            "2026-12-30T06:45:00Zjunk", "2026-12-30T06:45:00+0900", "2026-12-30"})
        EXPECT_EQ(UserInfoJson::ParseTime(bad), std::nullopt) << bad;
}

// The reader takes only times the writer writes back as they are: years 1 to 9999 once the
// offset is applied. Outside them a time is a damaged value.
TEST(SaveFormat, TimeReaderTakesOnlyTimesTheWriterCanWriteBack) {
    // The range applies after the offset. The third text names year 1 but is 23:30 on the last day
    // of year 0 in UTC; the fourth names 9999 but falls at 00:30 in year 10000.
    const char* outside[] = {"0000-01-01T00:00:00+01:00", "0000-06-01T00:00:00Z", "0001-01-01T00:30:00+01:00",
                             "9999-12-31T23:30:00-01:00"};
    for (const char* text : outside) EXPECT_EQ(UserInfoJson::ParseTime(text), std::nullopt) << text;
    // These land exactly on the limits once shifted: 01:00 at +01:00 is midnight UTC, the first
    // moment allowed.
    const TimeCase edges[] = {
        {UserInfoJson::MinTime(), "0001-01-01T01:00:00+01:00"},
        {UserInfoJson::MaxTime(), "9999-12-31T22:59:59.9999999-01:00"},
    };
    for (const auto& c : edges) {
        auto t = UserInfoJson::ParseTime(c.text);
        // Must be an ASSERT, since the next line dereferences the optional.
        ASSERT_EQ(t, c.time) << c.text;
        EXPECT_EQ(UserInfoJson::ParseTime(UserInfoJson::FormatTime(*t)), t) << "written back as it was read";
    }
    EXPECT_EQ(UserInfoJson::FormatTime(UserInfoJson::MaxTime()), "9999-12-31T23:59:59.9999999Z");
    // ParseTime reports a bad time as nullopt, but inside a profile the same time makes the whole
    // read throw.
    EXPECT_ANY_THROW(UserInfoJson::Read(
        R"({"RechargeItemDataList": [{"ItemID": 1, "LastRechargeTime": "0000-01-01T00:00:00+01:00"}]})"));
}

TEST(SaveFormat, ReaderMatchesByNameIgnoresUnknownMembersAndKeepsDefaultsForMissingOnes) {
    UserInfo info = UserInfoJson::Read(R"({
      "Extra": {"nested": [1, 2]},
      "MatchCount": 9,
      "Inventory": {"1001": 3, "2": 40},
      "RechargeItemDataList": [{"LastRechargeTime": "2026-12-30T06:45:00Z", "ItemID": 1, "Note": "x"}],
      "ID": "7"
    })");
    UserInfo expected;
    expected.ID = "7";
    expected.MatchCount = 9;
    expected.Inventory[1001] = 3;
    expected.Inventory[2] = 40;
    expected.RechargeItemDataList.push_back({1, At(2026, 12, 30, 6, 45, 0)});
    EXPECT_EQ(info, expected);
    // An entry without a time is still accepted and gets the minimum time.
    EXPECT_EQ(UserInfoJson::Read(R"({"RechargeItemDataList": [{"ItemID": 1}]})").RechargeItemDataList.at(0).LastRechargeTime,
              game::UtcClock::MinValue());
}

// Values are not converted to fit: "9" is no number, 1 is no bool, and 3000000000 is above the
// 32-bit limit of 2147483647. One bad member rejects the whole profile, as does valid JSON that is
// not an object.
TEST(SaveFormat, ReaderRejectsTextThatIsNoProfile) {
    for (const char* bad : {"", "null", "[1, 2]", "\"profile\"", "{", R"({"MatchCount": "9"})",
                            R"({"MatchCount": 1.5})", R"({"MatchCount": 3000000000})", R"({"HasRemoveAds": 1})",
                            R"({"ID": 1})", R"({"Inventory": {"heart": 5}})", R"({"Inventory": {"1": "5"}})",
                            R"({"Inventory": [5]})", R"({"RechargeItemDataList": [{"ItemID": 1, "LastRechargeTime": "soon"}]})",
                            R"({"RechargeItemDataList": {"ItemID": 1}})"})
        EXPECT_ANY_THROW(UserInfoJson::Read(bad)) << bad;
}
