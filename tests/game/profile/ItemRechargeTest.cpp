// Hearts refilling over real time: the credit for the time the game was closed, and the live
// countdown, on the virtual frame clock with the UTC clock moved alongside.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ProfileWorld.h"
#include "game/Constants.h"
#include "game/Manager/ItemRechargeSystem.h"

using namespace profile_test;
using game::ItemName;
using game::UserInfo;
using game::UtcTicks;
using game::UtcTime;

namespace {

constexpr int kPeriod = 1800;  // the shipped heart row: 5 hearts, one per 1800 s

// Turns a possibly fractional or negative number of shipped periods into clock ticks: 2.5 gives
// 4500 s. It is tied to kPeriod, so it does not follow a test that changes the row's RechargeTime.
UtcTicks Periods(double n) {
    return std::chrono::duration_cast<UtcTicks>(std::chrono::duration<double>(n * kPeriod));
}

class Recharge : public ::testing::Test {
protected:
    ProfileWorld w;

    // A saved profile with `hearts` hearts whose period started at `periodStart`.
    void SaveProfile(int hearts, UtcTime periodStart, std::vector<game::RechargeItemData> extra = {}) {
        UserInfo info;
        info.ID = "1";
        info.CurrentPlayStage = 4;
        info.Inventory[ItemName::GOLD] = 10;
        info.Inventory[ItemName::HEART] = hearts;
        // The heart record goes in before the extras, so it is always the first in the list; the
        // tests on duplicate and foreign records index the saved list by that order.
        info.RechargeItemDataList.push_back({ItemName::HEART, periodStart});
        for (auto& r : extra) info.RechargeItemDataList.push_back(r);
        info.MissionID = "M01";
        w.WriteSaved(info);
    }
    // A mutable reference into the loaded table: tests set the period through it before Start, so
    // that the launch already works with the changed value.
    game::RechargeItemRow& HeartRow() { return *w.Data().RechargeItem()->Find(ItemName::HEART); }
    game::UserManager& User() { return w.User(); }
    int Hearts() { return User().GetItemCount(ItemName::HEART); }
    // Dereferences without a check, so it may be used only after Start and with a heart record in
    // the profile; GetTimer returns null for an item that has none.
    game::Timer& Countdown() { return *User().ItemRechargeSystem().GetTimer(ItemName::HEART); }
    UtcTime PeriodStart() { return User().GetRechargeItemInfo(ItemName::HEART)->LastRechargeTime; }
};

struct CatchUpCase {
    const char* name;
    int hearts;
    UtcTicks closedFor;  // from the period start to the launch
    int heartsAfter;
    std::optional<UtcTicks> periodStartMoves;  // none: not checked (see the countdown range)
    bool countdown;
    int remainMin, remainMax;  // the countdown's seconds
    bool saved;
};

}  // namespace

TEST_F(Recharge, StartUpCreditsTheWholePeriodsThatPassedWhileClosed) {
    using namespace std::chrono;
    const UtcTicks years20 = duration_cast<UtcTicks>(hours(24 * 365 * 20));
    // Credit is given by whole periods and the rest stays on the countdown: 2.5 periods give 2
    // hearts and leave half a period, 900 s. At the cap the start moves only by the units granted,
    // 2 and not 10. A start in the future is pulled back by whole periods: 2.5 ahead becomes 0.5
    // ahead, so 1800 + 900 = 2700 s remain. A negative count is credited the same way, -3 + 2 =
    // -1.
    const CatchUpCase cases[] = {
        {"2 of 5, closed 2.5 periods", 2, Periods(2.5), 4, Periods(2), true, 900, 900, true},
        {"3 of 5, closed 10 periods", 3, Periods(10), 5, Periods(2), false, 0, 0, true},
        {"2 of 5, closed under one period", 2, Periods(0.4), 2, Periods(0), true, 1080, 1080, true},
        {"clock set back 2.5 periods", 2, -Periods(2.5), 2, -Periods(2), true, 2700, 2700, true},
        {"clock set back 20 years", 2, -years20, 2, std::nullopt, true, kPeriod, 2 * kPeriod - 1, true},
        {"7 with a cap of 5", 7, Periods(3), 7, Periods(0), false, 0, 0, false},
        {"full", 5, Periods(3), 5, Periods(0), false, 0, 0, false},
        {"spent below zero", -3, Periods(2.5), -1, Periods(2), true, 900, 900, true},
        {"under a second of the period left", 2, Periods(2) - 5000000 * UtcTicks(1), 3, Periods(1), true, 0, 0, true},
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        w.Reset();
        // The clock is then set relative to this start, so even the case that goes back 20 years
        // stays well inside the range of dates.
        const UtcTime start = w.now - years20 - years20;  // far enough back for every case
        SaveProfile(c.hearts, start);
        const std::string before = *ReadBytes(w.SavePath());
        w.now = start + c.closedFor;
        w.Start();

        EXPECT_EQ(Hearts(), c.heartsAfter);
        if (c.periodStartMoves) {
            EXPECT_EQ(PeriodStart(), start + *c.periodStartMoves);
        }
        EXPECT_EQ(Countdown().IsPlaying(), c.countdown);
        EXPECT_GE(Countdown().RemainTime(), c.remainMin);
        EXPECT_LE(Countdown().RemainTime(), c.remainMax);
        // Compared byte for byte: at or above the cap the launch must not touch the file. The next
        // check holds in either case, since the file and the profile in memory must agree.
        EXPECT_EQ(*ReadBytes(w.SavePath()) != before, c.saved);
        EXPECT_EQ(w.Saved(), User().UserInfo());
    }
}

TEST_F(Recharge, PeriodStartFromYearOneFillsUpWithoutOverflow) {
    SaveProfile(2, game::UtcClock::MinValue());
    // With a one-second period, two thousand years come to some 63 billion periods, more than a
    // 32-bit int can hold. The count has to be limited to the 3 missing hearts, and the start then
    // moves by just 3 s.
    HeartRow().RechargeTime = 1;
    w.Start();
    EXPECT_EQ(Hearts(), 5);
    EXPECT_FALSE(Countdown().IsPlaying());
    EXPECT_EQ(PeriodStart(), game::UtcClock::MinValue() + std::chrono::seconds(3));
}

TEST_F(Recharge, LessThanASecondLeftGrantsTheUnitOneTickLater) {
    SaveProfile(2, w.now);
    // One whole period is credited, 2 to 3, and half a second of the next is left. In whole
    // seconds that reads 0, yet the countdown still runs and grants the heart on its first
    // one-second tick, which the 0.99 s and 0.05 s runs below straddle.
    w.now += Periods(2) - std::chrono::milliseconds(500);
    w.Start();
    ASSERT_EQ(Hearts(), 3);
    EXPECT_EQ(Countdown().RemainTime(), 0);
    w.Run(0.99);
    EXPECT_EQ(Hearts(), 3);
    w.Run(0.05);
    EXPECT_EQ(Hearts(), 4);
    EXPECT_TRUE(Countdown().IsPlaying());
    EXPECT_EQ(Countdown().RemainTime(), kPeriod) << "the next full period starts at once";
}

// The live countdown, with a short period so the virtual clock gets through it quickly.
class LiveRecharge : public Recharge {
protected:
    static constexpr int kShort = 10;
    // The short period must be in the row before Start. The period starts at the current time, so
    // the launch credits nothing and a full countdown lies ahead. The subscriptions come after
    // Start because the timer is looked up through the running system, so values raised during the
    // launch are not in the list.
    void Launch(int hearts) {
        HeartRow().RechargeTime = kShort;
        SaveProfile(hearts, w.now);
        w.Start();
        Countdown().OnUpdate_Event.Subscribe([this](int s) { shown.push_back(s); });
        Countdown().OnCompleted_Event.Subscribe([this] { ++completions; });
        // Each profile update overwrites this, so it has to be compared before anything else
        // changes the profile.
        User().OnUpdate_UserInfo.Subscribe([this] { grantedAt = w.now; });
    }
    std::vector<int> shown;
    int completions = 0;
    UtcTime grantedAt{};
};

TEST_F(LiveRecharge, CompletedPeriodAtFourOfFiveFillsUpAndStops) {
    Launch(4);
    ASSERT_TRUE(Countdown().IsPlaying());
    // The extra 0.1 s carries the run safely past the tick that falls at 10 s.
    w.Run(kShort + 0.1);
    EXPECT_EQ(Hearts(), 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Countdown().IsPlaying());
    EXPECT_EQ(PeriodStart(), grantedAt) << "the period start is the moment of completion";
    EXPECT_EQ(w.Saved(), User().UserInfo());
    // Three more periods at the cap: a countdown that had quietly gone on would show up as a sixth
    // heart.
    w.Run(3 * kShort);
    EXPECT_EQ(Hearts(), 5);
}

TEST_F(LiveRecharge, CompletedPeriodAtThreeOfFiveStartsTheNextFullPeriodAtOnce) {
    Launch(3);
    w.Run(kShort + 0.1);
    EXPECT_EQ(Hearts(), 4);
    EXPECT_TRUE(Countdown().IsPlaying());
    EXPECT_EQ(Countdown().RemainTime(), kShort);
    EXPECT_EQ(PeriodStart(), grantedAt);
    // What a counter shows: each second twice (end of one pass, start of the next), 0, then
    // the new period's first value, raised inside the completion.
    EXPECT_EQ(shown, (std::vector<int>{9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 10}));
    w.Run(kShort);
    EXPECT_EQ(Hearts(), 5);
    EXPECT_FALSE(Countdown().IsPlaying());
}

TEST_F(LiveRecharge, AboveTheCapSpendingStartsACountdownOnlyBelowIt) {
    Launch(7);
    EXPECT_FALSE(Countdown().IsPlaying());
    const UtcTime launchedStart = PeriodStart();
    // Spending from 7 to 6 and then to 5 still leaves the cap reached, so neither the countdown
    // nor the period start may change. The 2 s runs move the clock away from the launch, which
    // lets the check after the loop tell a fresh period start from the old one.
    for (int expected : {6, 5}) {
        User().AddItemCount(ItemName::HEART, -1);
        EXPECT_EQ(Hearts(), expected);
        EXPECT_FALSE(Countdown().IsPlaying()) << expected;
        EXPECT_EQ(PeriodStart(), launchedStart);
        w.Run(2);
    }
    User().AddItemCount(ItemName::HEART, -1);
    EXPECT_TRUE(Countdown().IsPlaying());
    EXPECT_EQ(Countdown().RemainTime(), kShort);
    EXPECT_EQ(PeriodStart(), w.now);
    EXPECT_EQ(w.Saved(), User().UserInfo());
}

TEST_F(LiveRecharge, GrantBelowTheCapLeavesTheCountdownRunning) {
    Launch(2);
    // Three ticks have passed and 7 s remain. The grant makes 3 of 5, still below the cap, so it
    // must not restart the period: 7 s later the same countdown brings the fourth heart.
    w.Run(3.05);
    const int remain = Countdown().RemainTime();
    const UtcTime start = PeriodStart();
    EXPECT_EQ(remain, kShort - 3);
    User().AddItemCount(ItemName::HEART, 1);
    EXPECT_TRUE(Countdown().IsPlaying());
    EXPECT_EQ(Countdown().RemainTime(), remain);
    EXPECT_EQ(PeriodStart(), start);
    w.Run(kShort - 3);
    EXPECT_EQ(Hearts(), 4) << "the running period still grants its unit";
}

TEST_F(LiveRecharge, GrantReachingTheCapEndsTheCountdownShowingZero) {
    Launch(4);
    w.Run(3.05);
    // Dropping the values seen so far leaves only what the grant itself raises: a single 0, so a
    // counter on screen does not freeze at 7. Ending this way is not a completion; a completion
    // event here would stand for a unit nobody waited for.
    shown.clear();
    User().AddItemCount(ItemName::HEART, 1);
    EXPECT_EQ(shown, std::vector<int>{0});
    EXPECT_FALSE(Countdown().IsPlaying());
    w.Run(2 * kShort);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Hearts(), 5);
    EXPECT_EQ(shown, std::vector<int>{0});
}

TEST_F(Recharge, ItemsWithoutAUsableRowNeverRechargeAndKeepTheirRecords) {
    struct Case {
        const char* name;
        int rowRechargeTime;
    };
    for (Case c : {Case{"heart row with no period", 0}, Case{"heart row with a negative period", -5}}) {
        SCOPED_TRACE(c.name);
        w.Reset();
        const UtcTime old = w.now;
        // The saved order is heart, flipper, then a second heart record one hour younger. A day
        // then passes, 48 shipped periods, so any credit in spite of the unusable period would be
        // plain to see.
        SaveProfile(2, old, {{ItemName::ITEM_FLIPPER, old}, {ItemName::HEART, old + 1h}});
        HeartRow().RechargeTime = c.rowRechargeTime;
        w.now += 24h;
        w.Start();
        EXPECT_EQ(Hearts(), 2);
        EXPECT_FALSE(Countdown().IsPlaying());
        auto& system = User().ItemRechargeSystem();
        // A saved record is enough to get a timer, even one that never runs; gold has no record
        // and therefore no timer.
        ASSERT_NE(system.GetTimer(ItemName::ITEM_FLIPPER), nullptr);
        EXPECT_FALSE(system.GetTimer(ItemName::ITEM_FLIPPER)->IsPlaying());
        EXPECT_EQ(system.GetTimer(ItemName::GOLD), nullptr);
        // Spending is the other way a countdown could start, so it is tried for both items. It
        // also leads to the saved file read below, where the unused records must still carry their
        // dates.
        User().AddItemCount(ItemName::ITEM_FLIPPER, -1);
        User().AddItemCount(ItemName::HEART, -1);
        EXPECT_FALSE(Countdown().IsPlaying());
        const auto saved = w.Saved();
        const auto& records = saved->RechargeItemDataList;
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[1], (game::RechargeItemData{ItemName::ITEM_FLIPPER, old}));
        EXPECT_EQ(records[2].LastRechargeTime, old + 1h);
    }
}

TEST_F(Recharge, SecondRecordOfAnItemIsLeftToTheFirst) {
    const UtcTime start = w.now;
    // The second record lies ten periods further back. By the first, 1.5 periods have passed: one
    // heart and half a period left. Had the second counted as well, its 11.5 periods would have
    // filled the hearts to 5.
    SaveProfile(2, start, {{ItemName::HEART, start - Periods(10)}});
    w.now += Periods(1.5);
    w.Start();
    EXPECT_EQ(Hearts(), 3) << "credited from the first record";
    EXPECT_EQ(User().ItemRechargeSystem().TimerDic.size(), 1u);
    EXPECT_EQ(Countdown().RemainTime(), kPeriod / 2);
}
