// The profile manager on a real engine with the shipped tables: first start, loading,
// unreadable files, load repairs, every change saved, the inventory events and their order.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProfileWorld.h"
#include "engine/core/Log.h"
#include "game/AppInfo.h"
#include "game/Constants.h"
#include "game/Manager/ItemRechargeSystem.h"

using namespace profile_test;
using game::ItemName;
using game::UserInfo;

namespace {

// Runs the user manager on save files in a test data folder and compares the profile in memory
// with the deciphered file and the recorded analytics calls. Loading happens in Start, so a test
// puts its tables, settings and prepared files in place first. Relaunch followed by Start plays
// the next launch on the same folder, while Reset gives each case of a loop a fresh world. Later
// tests watch events from inside listeners, which shows what is already in memory and what has not
// reached the disk yet.
class Profile : public ::testing::Test {
protected:
    ProfileWorld w;
    engine::FakeAnalyticsService& Analytics() { return w.World().Fakes().analytics; }
    // Reads the count from the file, not from memory. Without a saved profile value() throws,
    // which fails the test.
    int SavedCount(int item) { return w.Saved().value().Inventory.Get(item); }

    // A played-in profile, distinguishable from a new one.
    UserInfo OldProfile() {
        UserInfo info;
        info.ID = "1";
        info.IsAgreeTermsOfService = true;
        info.CurrentPlayStage = 17;
        info.Inventory[ItemName::GOLD] = 999;
        // Five hearts is the cap, so the time that passes before a load earns no further hearts
        // and causes no save.
        info.Inventory[ItemName::HEART] = 5;
        info.RechargeItemDataList.push_back({ItemName::HEART, w.now});
        info.MissionID = "M02";
        info.MatchCount = 7;
        return info;
    }
};

// Covers what every new profile has in common. The mission is drawn at random, so only its form is
// checked, and the start stage is passed in because it comes from the settings.
void ExpectNewProfile(const UserInfo& u, int startStage) {
    EXPECT_EQ(u.ID, "1");
    EXPECT_EQ(u.CurrentPlayStage, startStage);
    EXPECT_FALSE(u.IsAgreeTermsOfService);
    EXPECT_FALSE(u.HasRemoveAds);
    EXPECT_EQ(u.TryPlayCount, 0);
    EXPECT_EQ(u.NextAdInStages, 0);
    EXPECT_EQ(u.MatchCount, 0);
    // Pairs of item id and count, compared in order: gold (2) comes first with none, then hearts
    // (1) and the three helper items with five each. The same entries in another order would fail.
    const std::vector<std::pair<int, int>> inventory{{2, 0}, {1, 5}, {1002, 5}, {1001, 5}, {1003, 5}};
    EXPECT_EQ(u.Inventory.Entries(), inventory);
    // Guards the dereference below. On failure it leaves this helper only, and the calling test
    // goes on.
    ASSERT_TRUE(u.MissionID.has_value());
    // A search from position 0 backwards can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(u.MissionID->rfind("M", 0), 0u);
}

}  // namespace

TEST_F(Profile, FirstStartCreatesTheProfileAndSavesItAtOnce) {
    // The settings are swapped before Start because the new profile takes its stage from them
    // there. Stage 3 differs from the usual 1, so the check cannot pass by accident.
    game::CustomRuntimeSettings settings = w.Data().Settings();
    settings.StartStageNum = 3;
    w.Data().SetSettings(settings);
    ASSERT_FALSE(fs::exists(w.SavePath()));

    auto& user = w.Start();
    ExpectNewProfile(user.UserInfo(), 3);
    ASSERT_EQ(user.UserInfo().RechargeItemDataList.size(), 1u);
    // The record carries the test clock's own time, which is why an exact comparison works.
    EXPECT_EQ(user.UserInfo().RechargeItemDataList[0], (game::RechargeItemData{ItemName::HEART, w.now}));
    EXPECT_TRUE(w.Data().Mission()->Contains(*user.UserInfo().MissionID));
    EXPECT_EQ(user.UserDataPath(), w.DataDir().string() + "/UserData.usav");

    auto text = w.SavedText();
    ASSERT_TRUE(text) << "saved at once";
    EXPECT_EQ(w.Saved(), user.UserInfo());
    // Fixes the written layout as well as the values: two-space indentation, ids as text keys and
    // the order of insertion. Comparing parsed profiles would miss a change in any of these.
    EXPECT_NE(text->find("  \"Inventory\": {\n    \"2\": 0,\n    \"1\": 5,\n    \"1002\": 5,\n    \"1001\": 5,\n"
                         "    \"1003\": 5\n  },"),
              std::string::npos)
        << *text;
    EXPECT_EQ(text->find("Pp7kQ2mZ9xL4vR8s"), std::string::npos);
    EXPECT_EQ(ReadBytes(w.SavePath())->find("\"Inventory\""), std::string::npos) << "the file is enciphered";
    // The whole list is compared, so the starting item counts must not be reported as properties.
    EXPECT_EQ(Analytics().Calls(), std::vector<std::string>{"SetUserProperty HasRemoveAd None"});
    // The plain-text copies checked next belong to a development build, so any other build stops
    // at compile time and not with a puzzling failure here.
    static_assert(game::AppInfo::IsDev());
    EXPECT_EQ(ReadBytes(w.DataDir() / "UserData_DEV_SaveData.json"), text);
    EXPECT_FALSE(fs::exists(w.DataDir() / "UserData_DEV_LoadData.json")) << "nothing was loaded";
}

TEST_F(Profile, NextLaunchLoadsTheSavedProfile) {
    // Moves the profile away from its starting state, so the property after the relaunch must read
    // "HasRemove" and no longer "None".
    w.Start().AddItemCount(ItemName::REMOVE_ADS, 1);
    // Held by value, so the comparison after the relaunch does not lean on the earlier manager.
    UserInfo before = w.User().UserInfo();
    w.Relaunch();
    // Drops the calls of the first launch; the exact list below then covers the second one alone.
    Analytics().Clear();
    auto& user = w.Start();
    EXPECT_EQ(user.UserInfo(), before);
    EXPECT_EQ(Analytics().Calls(), std::vector<std::string>{"SetUserProperty HasRemoveAd HasRemove"});
    EXPECT_EQ(ReadBytes(w.DataDir() / "UserData_DEV_LoadData.json"), w.SavedText());
    EXPECT_FALSE(fs::exists(w.SavePath().string() + ".bad"));
}

// A save written by an earlier build, sealed in the Argon2id format, loads as the player left it,
// and the next change saves it in the current format, which the next launch reads.
TEST_F(Profile, SaveOfAnEarlierBuildLoadsAndMovesToTheCurrentFormatAtTheNextSave) {
    fs::copy_file(fs::path(PILEPLATE_TEST_FIXTURES) / "saves/profile_argon2id.usav", w.SavePath());
    const std::string old = *ReadBytes(w.SavePath());
    // Guards the test's premise: with a fixture already in the current format, the move between
    // formats would go unproved.
    ASSERT_EQ(engine::SealedFile::VersionOf(old), engine::SealedFile::kArgon2idVersion);
    auto& user = w.Start();
    EXPECT_TRUE(user.UserInfo().IsAgreeTermsOfService);
    EXPECT_EQ(user.UserInfo().Inventory.Get(ItemName::GOLD), 777);
    EXPECT_FALSE(fs::exists(w.SavePath().string() + ".bad"));
    EXPECT_EQ(*ReadBytes(w.SavePath()), old) << "loading alone writes nothing";

    user.AddItemCount(ItemName::GOLD, 3);
    // The grant is the first change since loading, and its save seals the file in the current
    // format. The balance grows from 777 to 780, which the next launch must read back.
    EXPECT_EQ(engine::SealedFile::VersionOf(*ReadBytes(w.SavePath())), engine::SealedFile::kCurrentVersion);
    w.Relaunch();
    EXPECT_EQ(w.Start().UserInfo().Inventory.Get(ItemName::GOLD), 780);
    EXPECT_FALSE(fs::exists(w.SavePath().string() + ".bad"));
}

// A file that was read whole but is no profile of ours is damaged: it is kept aside (replacing
// an older one), the log names both paths, and a new profile takes its place.
TEST_F(Profile, DamagedFileIsMovedAsideAndReplacedByANewProfile) {
    const std::string json = game::UserInfoJson::Write(OldProfile());
    engine::SealedFile ours(game::UserDataConfig::SavePassword());
    engine::SealedFile theirs("Zz9yX8wV7uT6sR5q");
    const std::string good = ours.Seal(json);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = good;
    // Flips a single bit in the middle and keeps the length, so only a check of the content can
    // notice it.
    flipped[flipped.size() / 2] ^= 0x01;
    std::string badTime = json;
    // The searched text is 21 characters long, so the offset lands on the first digit of the time.
    // The four digits of the year become "soon" and the JSON stays well formed.
    badTime.replace(badTime.find("\"LastRechargeTime\": \"") + 21, 4, "soon");
    std::string yearZero = json;
    const std::size_t at = yearZero.find("\"LastRechargeTime\": \"") + 21;
    // Replaces the value up to its closing quote. The result still has the shape of a time, so
    // only the range of the year can get it refused.
    yearZero.replace(at, yearZero.find('"', at) - at, "0000-01-01T00:00:00+01:00");
    // The first four cases cannot be opened as a sealed file with our password. The other four
    // open correctly and fail later, as JSON, as an object or as a time, and all of them must end
    // the same way.
    const Case cases[] = {
        {"one byte altered", flipped},
        {"truncated", good.substr(0, good.size() - 5)},
        {"empty", ""},
        {"sealed with another password", theirs.Seal(json)},
        {"sealed text that is no JSON", ours.Seal("{\"ID\": \"1\", ")},
        {"sealed JSON that is no object", ours.Seal("null")},
        {"sealed profile with a bad time", ours.Seal(badTime)},
        {"sealed profile with a time before year 1", ours.Seal(yearZero)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Reset();
        ProfileWorld& world = w;
        WriteText(world.SavePath(), c.bytes);
        const std::string bad = world.SavePath().string() + ".bad";
        // An older kept file is put in the way, so the check below also proves that it gets
        // replaced.
        WriteText(bad, "an older damaged file");
        // Has to exist before Start, because the damage is logged during loading.
        engine::LogCapture log;
        auto& user = world.Start();
        ExpectNewProfile(user.UserInfo(), 1);
        EXPECT_EQ(ReadBytes(bad), c.bytes) << "kept as it was";
        EXPECT_EQ(world.Saved(), user.UserInfo());
        EXPECT_TRUE(log.Contains(world.SavePath().string() + " is damaged")) << "the log names the file";
        EXPECT_TRUE(log.Contains("moved aside to " + bad)) << "and where it went";
    }
}

// Repairs made while loading stay in memory until the next save of a change.
TEST_F(Profile, LoadRepairsReachTheFileWithTheNextSave) {
    struct Case {
        const char* name;
        std::optional<std::string> mission;
        bool withHeartRecord;
        bool repaired;
    };
    const Case cases[] = {
        {"no mission and no recharge record", std::nullopt, false, true},
        {"empty mission", std::string(), true, true},
        {"nothing to repair", std::string("M02"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Reset();
        ProfileWorld& world = w;
        UserInfo old = OldProfile();  // hearts at the cap: the recharge saves nothing
        // The record is three hours old when saved, and the clock moves on one more hour before
        // the launch.
        old.RechargeItemDataList[0].LastRechargeTime = world.now - 3h;
        old.MissionID = c.mission;
        if (!c.withHeartRecord) old.RechargeItemDataList.clear();
        world.WriteSaved(old);
        const std::string bytes = *ReadBytes(world.SavePath());
        world.now += 1h;

        auto& user = world.Start();
        // A reference into the manager, so the last comparison of the loop sees the profile as it
        // is after the change.
        const UserInfo& u = user.UserInfo();
        ASSERT_TRUE(u.MissionID);
        EXPECT_TRUE(world.Data().Mission()->Contains(*u.MissionID));
        // The match count belongs to the mission. A mission drawn to replace a missing or empty
        // one starts again at 0, while "M02" keeps its 7.
        EXPECT_EQ(u.MatchCount, c.mission && !c.mission->empty() ? 7 : 0);
        ASSERT_EQ(u.RechargeItemDataList.size(), 1u);
        // A record that was there keeps its time, 3 h + 1 h = 4 h before now. A missing one is
        // created with the time of the launch.
        EXPECT_EQ(u.RechargeItemDataList[0].LastRechargeTime, c.withHeartRecord ? world.now - 4h : world.now);
        EXPECT_EQ(ReadBytes(world.SavePath()), bytes) << "not saved while loading";
        // After a repair, memory must be ahead of the file; with nothing to repair the two must
        // agree.
        EXPECT_EQ(world.Saved() == u, !c.repaired);

        // The old profile has agreed already, so the flag keeps its value, yet the call saves the
        // whole profile and takes the repairs to disk.
        user.AgreeTermsOfService();
        EXPECT_EQ(world.Saved(), u);
    }
}

TEST_F(Profile, EveryChangeIsSavedWhole) {
    struct Case {
        const char* name;
        // The change runs on a new profile, and its check gets the profile read back from the
        // file, so a change that stays in memory cannot pass.
        std::function<void(game::UserManager&)> change;
        std::function<void(const UserInfo&)> check;
    };
    // Differs from the time a new profile's heart record gets, so a record that was not updated
    // would show.
    const game::UtcTime t = w.now + 90min;
    // Expected values build on a new profile: stage 1 becomes 2 and clears the attempt just
    // counted, 5 - 8 leaves a match count of -3 with no floor, and the timer item goes from 5 to 7
    // while the flipper stays at 5. The new mission is random, so its own check is empty and the
    // general comparisons have to do.
    const Case cases[] = {
        {"next advertisement countdown", [](auto& u) { u.SetNextAdInStages(3); },
         [](const UserInfo& i) { EXPECT_EQ(i.NextAdInStages, 3); }},
        {"next stage", [](auto& u) { u.UpdateTryPlayCount(); u.UpdateNextStageNum(); },
         [](const UserInfo& i) { EXPECT_EQ(i.CurrentPlayStage, 2); EXPECT_EQ(i.TryPlayCount, 0); }},
        {"one more attempt", [](auto& u) { u.UpdateTryPlayCount(); u.UpdateTryPlayCount(); },
         [](const UserInfo& i) { EXPECT_EQ(i.TryPlayCount, 2); }},
        {"terms agreed", [](auto& u) { u.AgreeTermsOfService(); },
         [](const UserInfo& i) { EXPECT_TRUE(i.IsAgreeTermsOfService); }},
        {"new mission", [](auto& u) { u.RandomUpdateMission(); }, [](const UserInfo&) {}},
        {"match count down", [](auto& u) { u.AddMatchCount(5); u.AddMatchCount(-8); },
         [](const UserInfo& i) { EXPECT_EQ(i.MatchCount, -3); }},
        {"gold by resource", [](auto& u) { u.AddResourceCount(game::EResource::Gold, 30); },
         [](const UserInfo& i) { EXPECT_EQ(i.Inventory.Get(2), 30); }},
        {"timer item by helper", [](auto& u) { u.AddHelperItemCount(game::EHelperItem::Timer, 2); },
         [](const UserInfo& i) { EXPECT_EQ(i.Inventory.Get(1002), 7); EXPECT_EQ(i.Inventory.Get(1001), 5); }},
        {"recharge record", [t](auto& u) { u.SetRechargeItemInfo(ItemName::HEART, t); },
         [t](const UserInfo& i) { EXPECT_EQ(i.RechargeItemDataList.at(0).LastRechargeTime, t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Reset();
        ProfileWorld& world = w;
        auto& user = world.Start();
        const std::string before = *ReadBytes(world.SavePath());
        c.change(user);
        EXPECT_NE(*ReadBytes(world.SavePath()), before);
        auto saved = world.Saved();
        ASSERT_TRUE(saved);
        // Compares every field, so a save that wrote the changed value but lost another would
        // fail.
        EXPECT_EQ(*saved, user.UserInfo());
        c.check(*saved);
        EXPECT_EQ(ReadBytes(world.DataDir() / "UserData_DEV_SaveData.json"), world.SavedText());
    }
}

TEST_F(Profile, LookupsAndChangesOfNothingDoNotSave) {
    auto& user = w.Start();
    const std::string before = *ReadBytes(w.SavePath());
    const UserInfo info = user.UserInfo();
    // An id that is not in the inventory counts as 0, and the lookup must not create an entry for
    // it.
    EXPECT_EQ(user.GetItemCount(777), 0);
    EXPECT_EQ(user.GetRechargeItemInfo(777), nullptr);
    // Without an existing record for the item this does nothing; it must not add one.
    user.SetRechargeItemInfo(777, w.now + 1h);
    // No product row has this id, so nothing is granted and nothing is saved.
    user.PurchaseProduct(424242);
    EXPECT_EQ(user.UserInfo(), info) << "no inventory entry was made";
    EXPECT_EQ(*ReadBytes(w.SavePath()), before) << "no save";
}

TEST_F(Profile, ResourceAndHelperNamesMapToItemIds) {
    using game::UserManager;
    EXPECT_EQ(UserManager::GetResourceName(game::EResource::Heart), 1);
    EXPECT_EQ(UserManager::GetResourceName(game::EResource::Gold), 2);
    EXPECT_EQ(UserManager::GetHelperItemName(game::EHelperItem::Timer), 1002);
    EXPECT_EQ(UserManager::GetHelperItemName(game::EHelperItem::Flipper), 1001);
    EXPECT_EQ(UserManager::GetHelperItemName(game::EHelperItem::Dishcover), 1003);
    // Values without a mapping throw. Falling back to some item id would credit the wrong item.
    EXPECT_THROW(UserManager::GetResourceName(static_cast<game::EResource>(2)), std::invalid_argument);
    EXPECT_THROW(UserManager::GetHelperItemName(static_cast<game::EHelperItem>(3)), std::invalid_argument);
    auto& user = w.Start();
    EXPECT_EQ(user.GetResourceCount(game::EResource::Heart), 5);
    EXPECT_EQ(user.GetHelperItemCount(game::EHelperItem::Flipper), 5);
    const std::string before = *ReadBytes(w.SavePath());
    // The name is resolved before anything is changed, so the throw leaves the file byte for byte
    // as it was.
    EXPECT_THROW(user.AddResourceCount(static_cast<game::EResource>(9), 1), std::invalid_argument);
    EXPECT_EQ(*ReadBytes(w.SavePath()), before);
}

// The steps of one grant, as a listener sees them: the count is changed and the recharge
// told before the inventory event; the analytics property follows; the disk is written last.
// (A heart spend also starts the recharge countdown, whose period start is saved at once.)
TEST_F(Profile, GrantStepsRunInOrderAndListenersSeeMemoryBeforeDisk) {
    auto& user = w.Start();
    std::vector<std::string> seen;
    // Takes a snapshot at the moment of the event: gold and the flag in memory, the same two on
    // disk, and the analytics property, with "-" while it is not set.
    auto describe = [&](const char* event) {
        auto prop = Analytics().UserProperty("currentGold");
        seen.push_back(std::string(event) + " gold=" + std::to_string(user.GetItemCount(2)) +
                       " disk=" + std::to_string(SavedCount(2)) + " ads=" + (user.UserInfo().HasRemoveAds ? "1" : "0") +
                       " diskAds=" + (w.Saved()->HasRemoveAds ? "1" : "0") + " prop=" + prop.value_or("-"));
    };
    user.OnUpdate_UserInfo.Subscribe([&] { describe("update"); });
    // Shows that several listeners are called, in the order they subscribed.
    user.OnUpdate_UserInfo.Subscribe([&] { seen.push_back("second listener"); });
    user.OnChanged_HasRemoveAds.Subscribe([&] { describe("removeAds"); });

    user.AddItemCount(ItemName::GOLD, 40);
    EXPECT_EQ(Analytics().UserProperty("currentGold"), "40");
    EXPECT_EQ(SavedCount(2), 40);
    user.AddItemCount(ItemName::REMOVE_ADS, 1);
    // In the first line gold is 40 while the disk still has 0 and the property is unset, so both
    // follow the event. For the second grant the flag is still 0 at "update" and 1 at "removeAds",
    // with the disk at 0 both times: the flag is set between the two events and the save comes
    // after them.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "update gold=40 disk=0 ads=0 diskAds=0 prop=-",
                        "second listener",
                        "update gold=40 disk=40 ads=0 diskAds=0 prop=40",
                        "second listener",
                        "removeAds gold=40 disk=40 ads=1 diskAds=0 prop=40",
                    }));
    auto saved = w.Saved();
    EXPECT_TRUE(saved->HasRemoveAds);
    EXPECT_EQ(saved->Inventory.Entries().back(), (std::pair<int, int>{3001, 1})) << "appended at the end";

    // The recharge hears of a heart spend before the inventory event.
    bool countdownAtEvent = false;
    // The earlier listeners stay subscribed and keep adding to the list, which has been compared
    // by now.
    user.OnUpdate_UserInfo.Subscribe([&] { countdownAtEvent = user.ItemRechargeSystem().GetTimer(1)->IsPlaying(); });
    // Five hearts is the cap, so going down to four is what starts the countdown.
    user.AddItemCount(ItemName::HEART, -1);
    EXPECT_TRUE(countdownAtEvent);
}

TEST_F(Profile, RemoveAdsAndUnknownItemsSetNoAnalyticsPropertyAndStillSave) {
    struct Case {
        int item;
        bool removesAds;
    };
    // One item with an effect of its own and one id outside the known items; neither has a count
    // property in analytics.
    for (Case c : {Case{ItemName::REMOVE_ADS, true}, Case{4242, false}}) {
        SCOPED_TRACE(c.item);
        w.Reset();
        ProfileWorld& world = w;
        auto& user = world.Start();
        auto& analytics = world.World().Fakes().analytics;
        // Start reports the remove-ads property itself, so the calls are cleared before the grant
        // to leave only what the grant sends.
        analytics.Clear();
        int updates = 0, removeAds = 0;
        user.OnUpdate_UserInfo.Subscribe([&] { ++updates; });
        user.OnChanged_HasRemoveAds.Subscribe([&] { ++removeAds; });
        EXPECT_NO_THROW(user.AddItemCount(c.item, 1));
        EXPECT_EQ(user.GetItemCount(c.item), 1);
        EXPECT_EQ(user.UserInfo().HasRemoveAds, c.removesAds);
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(removeAds, c.removesAds ? 1 : 0);
        EXPECT_TRUE(analytics.Calls().empty());
        EXPECT_EQ(world.Saved(), user.UserInfo()) << "saved";
    }
}

TEST_F(Profile, SpendBelowZeroStoresANegativeCount) {
    auto& user = w.Start();
    // From five, taking eight leaves -3. The count is not held at zero in memory, on disk or in
    // the analytics property.
    user.AddHelperItemCount(game::EHelperItem::Flipper, -8);
    EXPECT_EQ(user.GetItemCount(ItemName::ITEM_FLIPPER), -3);
    EXPECT_EQ(SavedCount(ItemName::ITEM_FLIPPER), -3);
    EXPECT_EQ(Analytics().UserProperty("currentFlipper"), "-3");
}

// Each item of a product is granted with its own events, in list order; the product reaches
// the disk in one save, after its last grant.
TEST_F(Profile, ProductGrantsEachItemWithItsOwnEventsAndOneSave) {
    auto row = std::make_unique<game::ProductRow>();
    row->Id = 9001;
    // Ids and counts belong together by position: 100 gold, then one remove-ads item.
    row->ItemIds = {ItemName::GOLD, ItemName::REMOVE_ADS};
    row->ItemCounts = {100, 1};
    // The table takes ownership of the row, so the test can no longer use its pointer afterwards.
    ASSERT_TRUE(w.Data().Product()->Add(9001, std::move(row)));
    auto& user = w.Start();
    std::vector<std::string> seen;
    user.OnUpdate_UserInfo.Subscribe([&] {
        seen.push_back("gold " + std::to_string(user.GetItemCount(2)) + " ads " +
                       std::to_string(user.GetItemCount(3001)) + " on disk " + std::to_string(SavedCount(2)));
    });
    user.OnChanged_HasRemoveAds.Subscribe([&] { seen.push_back("remove ads"); });
    int saves = 0;
    {
        // Used as a counter only: returning 0 lets every file step go ahead. A save ends with a
        // rename onto the save path, so one such rename is one finished save, and the path check
        // leaves other files out. The block limits the counting to the purchase.
        FileFaults count([&](engine::FileStep step, const fs::path& p) {
            if (step == engine::FileStep::Rename && p == w.SavePath()) ++saves;
            return 0;
        });
        user.PurchaseProduct(9001);
    }
    // The second line still reads 0 on disk. A save after each grant would have shown 100 there
    // and counted two renames.
    EXPECT_EQ(seen, (std::vector<std::string>{"gold 100 ads 0 on disk 0", "gold 100 ads 1 on disk 0", "remove ads"}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(w.Saved(), user.UserInfo());
    EXPECT_EQ(Analytics().UserProperty("currentGold"), "100");
}

// A crash between writing the temporary file and renaming it over the save leaves the stray
// temporary beside an intact older save (simulated by writing that stray file ourselves).
TEST_F(Profile, CrashBetweenWriteAndRenameLeavesTheOldProfileReadable) {
    auto& user = w.Start();
    user.AddItemCount(ItemName::GOLD, 100);
    const UserInfo saved = user.UserInfo();
    UserInfo newer = saved;
    newer.Inventory[ItemName::GOLD] = 200;
    // Sealed with the real password, so the complete stray file is a valid save with 200 gold. It
    // must be ignored because of where it lies, not because it cannot be read.
    const std::string sealedNewer =
        engine::SealedFile(game::UserDataConfig::SavePassword()).Seal(game::UserInfoJson::Write(newer));
    auto tmp = [&] { return fs::path(w.SavePath().string() + ".tmp"); };
    // Once cut off halfway and once complete, the two states a crash before the rename can leave.
    for (const std::string& stray : {sealedNewer.substr(0, sealedNewer.size() / 2), sealedNewer}) {
        WriteText(tmp(), stray);
        w.Relaunch();
        auto& again = w.Start();
        EXPECT_EQ(again.UserInfo(), saved);
        EXPECT_FALSE(fs::exists(w.SavePath().string() + ".bad"));
    }
    w.User().AddItemCount(ItemName::GOLD, 1);
    // 100 + 1 = 101; had the stray file been loaded, this would be 201.
    EXPECT_EQ(SavedCount(ItemName::GOLD), 101);
    EXPECT_FALSE(fs::exists(tmp())) << "the next save replaced the stray file";
}

// A write that fails (here: the temporary file cannot be created) changes nothing on disk,
// raises nothing, keeps the change in memory, and the next save writes the whole profile.
TEST_F(Profile, FailedSaveKeepsTheOldFileAndTheNextSaveWritesEverything) {
    auto& user = w.Start();
    user.AddItemCount(ItemName::GOLD, 100);
    const fs::path tmp = w.SavePath().string() + ".tmp";
    // A directory under the temporary file's name makes creating that file fail, without touching
    // the save itself.
    fs::create_directory(tmp);
    EXPECT_NO_THROW(user.AddItemCount(ItemName::GOLD, 50));
    EXPECT_NO_THROW(user.AgreeTermsOfService());
    EXPECT_EQ(user.GetItemCount(ItemName::GOLD), 150);
    // Memory has 150, but the file still holds the last successful save with 100 and no agreement.
    EXPECT_EQ(SavedCount(ItemName::GOLD), 100);
    EXPECT_FALSE(w.Saved()->IsAgreeTermsOfService);
    // Clears the way again; the next save would fail like the two before it if the directory
    // stayed.
    fs::remove(tmp);
    // Adding zero changes no count but still saves, and this one save carries the 50 gold and the
    // agreement that failed earlier.
    user.AddItemCount(ItemName::HEART, 0);
    EXPECT_EQ(w.Saved(), user.UserInfo());
}
