// The save file under a hostile disk, through the real save path with faults injected in the
// file layer: a crash in the middle of a game action, a save that cannot be read, writes that
// fail, and batches of changes saved once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "ProfileWorld.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/core/Log.h"
#include "game/Constants.h"
#include "game/Manager/InGameManager.h"
#include "game/Manager/ItemRechargeSystem.h"
#include "game/UI/OutGame/UILobbyWindow.h"

using namespace profile_test;
using engine::FileStep;
using game::ItemName;
using game::UserInfo;

namespace {

bool IsWriteStep(FileStep s) { return s != FileStep::OpenForRead && s != FileStep::Read; }

// A played-in profile: stage 4, a heart spent on the current attempt, some gold and progress.
UserInfo PlayedProfile(game::UtcTime now) {
    UserInfo info;
    info.ID = "1";
    info.IsAgreeTermsOfService = true;
    info.CurrentPlayStage = 4;
    info.TryPlayCount = 2;
    info.Inventory[ItemName::GOLD] = 120;
    info.Inventory[ItemName::HEART] = 3;
    info.Inventory[ItemName::ITEM_TIMER] = 5;
    // Half a minute left of the current period.
    info.RechargeItemDataList.push_back({ItemName::HEART, now - std::chrono::seconds(1800 - 30)});
    info.MissionID = "M01";
    info.MatchCount = 6;
    return info;
}

// One game action that changes several values of the profile.
struct Action {
    const char* name;
    std::function<void(ProfileWorld&)> setUp;  // before the profile starts
    std::function<void(ProfileWorld&)> run;
};

void ClearStageFour(ProfileWorld&) {
    auto* manager = engine::GameObject::Create("InGameManager")->AddComponent<game::InGameManager>();
    manager->CurrentStageId = 4;
    manager->CombinationCount = 5;
    manager->SetGameState(game::EGameState::Success);
}

const Action kActions[] = {
    {"stage clear", nullptr, ClearStageFour},
    {"product of two items",
     [](ProfileWorld& w) {
         auto row = std::make_unique<game::ProductRow>();
         row->Id = 9002;
         row->ItemIds = {ItemName::GOLD, ItemName::ITEM_FLIPPER};
         row->ItemCounts = {-100, 3};
         w.Data().Product()->Add(9002, std::move(row));
     },
     [](ProfileWorld& w) { w.User().PurchaseProduct(9002); }},
    // The countdown ends: a new period starts and pays its heart.
    {"recharge period completed", nullptr, [](ProfileWorld& w) { w.Run(32, 1.0); }},
    // A shop tile paid in gold (the shipped flipper for 100): the charge and the grant.
    {"gold tile purchase", nullptr,
     [](ProfileWorld&) {
         auto tile = engine::Template::FromJson(
             nlohmann::json::parse(R"({ "name": "UIShopItem_101",
               "components": [ { "type": "Button" }, { "type": "UIShopItem", "mProductID": 101 } ],
               "children": [
                 { "name": "Text_Name", "components": [ { "type": "Text" } ] },
                 { "name": "Text_Count", "components": [ { "type": "Text" } ] },
                 { "name": "Price", "components": [ { "type": "Switcher" } ], "children": [
                   { "name": "Page_Price", "children": [
                     { "name": "Icon", "components": [ { "type": "Image" } ] },
                     { "name": "Text_Price", "components": [ { "type": "Text" } ] } ] },
                   { "name": "Page_Ad" }, { "name": "Page_Free" } ] } ] })"),
             "UIShopItem_101.json");
         engine::Instantiate(tile)->GetComponent<engine::Button>()->Click();
     }},
    // A mission's reward, the matches it used and the next mission.
    {"mission reward", nullptr,
     [](ProfileWorld&) {
         auto* mission = engine::GameObject::Create("UIMission")->AddComponent<game::UIMission>();
         mission->PlayChangedMission("M01", 0).Forget();
     }},
};

}  // namespace

// A kill at any moment of one game action leaves the profile on disk as it was before the
// action or as it is after it. The disk is frozen at each step of the file layer in turn
// (every later step fails, as it would after a crash), then the game is launched again on
// what the disk holds.
TEST(SaveFaults, CrashAtAnyPointOfAnActionLeavesAllOrNothingOfIt) {
    for (const Action& action : kActions) {
        SCOPED_TRACE(action.name);
        ProfileWorld w;
        auto prepare = [&] {
            w.Reset();
            if (action.setUp) action.setUp(w);
            w.WriteSaved(PlayedProfile(w.now));
            w.Start();
            return w.Saved().value();
        };

        // Uncrashed: how many steps the action takes, and that it saves once.
        const UserInfo before = prepare();
        int steps = 0, saves = 0;
        {
            FileFaults count([&](FileStep s, const fs::path& p) {
                if (p == w.SavePath() && IsWriteStep(s)) ++steps;
                if (p == w.SavePath() && s == FileStep::Rename) ++saves;
                return 0;
            });
            action.run(w);
        }
        const UserInfo after = w.User().UserInfo();
        ASSERT_NE(after, before) << "the action changes the profile";
        EXPECT_EQ(w.Saved(), after);
        EXPECT_EQ(saves, 1) << "the action reaches the disk in one save";

        for (int freezeAt = 0; freezeAt <= steps; ++freezeAt) {
            SCOPED_TRACE("disk frozen from step " + std::to_string(freezeAt));
            ASSERT_EQ(prepare(), before);
            int step = 0;
            engine::LogCapture quiet;  // the failed writes after the crash
            {
                FileFaults crash([&](FileStep s, const fs::path&) {
                    if (!IsWriteStep(s)) return 0;
                    return step++ >= freezeAt ? EIO : 0;
                });
                action.run(w);
            }
            EXPECT_EQ(w.User().UserInfo(), after) << "the game itself went on";
            w.Relaunch();
            w.Start();
            const UserInfo& relaunched = w.User().UserInfo();
            EXPECT_TRUE(relaunched == before || relaunched == after)
                << "stage " << relaunched.CurrentPlayStage << ", gold " << relaunched.Inventory.Get(ItemName::GOLD)
                << ", hearts " << relaunched.Inventory.Get(ItemName::HEART) << ", matches " << relaunched.MatchCount;
        }
    }
}

// The changes of a clear keep their order in memory and their events; only the disk waits
// for the end of the clear.
TEST(SaveFaults, ClearChangesMemoryAndEventsInOrderAndSavesAtItsEnd) {
    ProfileWorld w;
    w.WriteSaved(PlayedProfile(w.now));
    auto& user = w.Start();
    std::vector<std::string> seen;
    user.OnUpdate_UserInfo.Subscribe([&] {
        const UserInfo disk = w.Saved().value();
        seen.push_back("hearts " + std::to_string(user.GetItemCount(ItemName::HEART)) + " gold " +
                       std::to_string(user.GetItemCount(ItemName::GOLD)) + " stage " +
                       std::to_string(user.UserInfo().CurrentPlayStage) + " | disk stage " +
                       std::to_string(disk.CurrentPlayStage) + " gold " + std::to_string(disk.Inventory.Get(2)));
    });
    ClearStageFour(w);
    EXPECT_EQ(seen, (std::vector<std::string>{"hearts 4 gold 120 stage 4 | disk stage 4 gold 120",
                                              "hearts 4 gold 138 stage 5 | disk stage 4 gold 120"}));
    const UserInfo saved = w.Saved().value();
    EXPECT_EQ(saved, user.UserInfo());
    EXPECT_EQ(saved.CurrentPlayStage, 5);
    EXPECT_EQ(saved.TryPlayCount, 0);
    EXPECT_EQ(saved.Inventory.Get(ItemName::HEART), 4);
    EXPECT_EQ(saved.Inventory.Get(ItemName::GOLD), 138);
    EXPECT_EQ(saved.MatchCount, 11);
}

// Batches nest; the outermost one saves, also when it ends by an exception; a batch without
// a change saves nothing.
TEST(SaveFaults, BatchesNestAndSaveOnceAtTheOutermostEnd) {
    ProfileWorld w;
    auto& user = w.Start();
    int saves = 0;
    FileFaults count([&](FileStep s, const fs::path& p) {
        if (p == w.SavePath() && s == FileStep::Rename) ++saves;
        return 0;
    });
    { game::UserManager::SaveBatch nothing(user); }
    EXPECT_EQ(saves, 0);
    EXPECT_THROW(
        {
            game::UserManager::SaveBatch outer(user);
            user.AddItemCount(ItemName::GOLD, 7);
            {
                game::UserManager::SaveBatch inner(user);
                user.AgreeTermsOfService();
            }
            EXPECT_EQ(saves, 0) << "the inner batch leaves the save to the outer one";
            throw std::runtime_error("the action broke off");
        },
        std::runtime_error);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(w.Saved(), user.UserInfo());
    user.AddItemCount(ItemName::GOLD, 1);
    EXPECT_EQ(saves, 2) << "outside a batch every change saves at once";
}

// A save that cannot be read is not a damaged save: it is left exactly as it is (not moved,
// not replaced, not written over by any later change), the log says which file and why, and
// the game plays on a new profile. Once it reads again, the old profile is back.
TEST(SaveFaults, UnreadableSaveIsLeftAsItIsAndPlayedOverWithoutSaving) {
    struct Case {
        const char* name;
        std::function<void(ProfileWorld&)> make;  // turns the good save into what the game finds
        FileStep failingStep;                     // injected, when `error` is set
        int error;
        const char* reason;
        bool readsAgain;  // without the fault, next launch
    };
    const Case cases[] = {
        {"permission denied", nullptr, FileStep::OpenForRead, EACCES, "Permission denied", true},
        {"read error", nullptr, FileStep::Read, EIO, "Input/output error", true},
        {"a pipe",
         [](ProfileWorld& w) {
             fs::remove(w.SavePath());
             ASSERT_EQ(::mkfifo(w.SavePath().c_str(), 0600), 0);
         },
         FileStep::Read, 0, "is not a regular file", false},
        {"a folder",
         [](ProfileWorld& w) {
             fs::remove(w.SavePath());
             fs::create_directory(w.SavePath());
         },
         FileStep::Read, 0, "is not a regular file", false},
        {"over 1 MiB",
         [](ProfileWorld& w) { WriteText(w.SavePath(), std::string(game::UserManager::MAX_SAVE_BYTES + 1, 'x')); },
         FileStep::Read, 0, "more than the 1048576", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld w;
        w.WriteSaved(PlayedProfile(w.now));
        if (c.make) c.make(w);
        const bool regular = fs::is_regular_file(w.SavePath());
        const std::optional<std::string> bytes = regular ? ReadBytes(w.SavePath()) : std::nullopt;
        std::vector<FileStep> stepsOnSave;
        engine::LogCapture log;
        {
            FileFaults faults([&](FileStep s, const fs::path& p) {
                if (p != w.SavePath()) return 0;
                stepsOnSave.push_back(s);
                return c.error && s == c.failingStep ? c.error : 0;
            });
            auto& user = w.Start();
            EXPECT_EQ(user.UserInfo().CurrentPlayStage, 1) << "a new profile";
            EXPECT_FALSE(user.IsSaving());
            user.AddItemCount(ItemName::GOLD, 50);
            user.AgreeTermsOfService();
        }
        for (FileStep s : stepsOnSave) EXPECT_FALSE(IsWriteStep(s)) << "written: " << engine::FileStepName(s);
        if (!c.error) {
            for (FileStep s : stepsOnSave) EXPECT_NE(s, FileStep::Read) << "refused before it was read";
        }
        EXPECT_EQ(fs::is_regular_file(w.SavePath()), regular);
        if (regular) {
            EXPECT_EQ(ReadBytes(w.SavePath()), bytes) << "byte-identical";
        }
        EXPECT_FALSE(fs::exists(w.SavePath().string() + ".bad"));
        EXPECT_FALSE(fs::exists(w.SavePath().string() + ".tmp"));
        EXPECT_TRUE(log.Contains("cannot read the save file " + w.SavePath().string())) << "names the file";
        EXPECT_TRUE(log.Contains(c.reason)) << "and the reason";

        if (c.readsAgain) {
            w.Relaunch();
            EXPECT_EQ(w.Start().UserInfo().CurrentPlayStage, 4) << "the old profile is back";
        }
    }
}

// A write that fails is logged with the file and the reason; the change stays in memory and
// the next change writes the whole profile.
TEST(SaveFaults, FailedWriteIsLoggedAndRetriedAtTheNextChange) {
    struct Case {
        FileStep step;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {FileStep::CreateTemp, EACCES, "Permission denied"},  // a read-only data folder
        {FileStep::WriteTemp, ENOSPC, "No space left on device"},
        {FileStep::SyncTemp, EIO, "Input/output error"},
        {FileStep::Rename, EROFS, "Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::FileStepName(c.step));
        ProfileWorld w;
        auto& user = w.Start();
        const std::string before = *ReadBytes(w.SavePath());
        engine::LogCapture log;
        {
            FileFaults fail([&](FileStep s, const fs::path&) { return s == c.step ? c.error : 0; });
            user.AddItemCount(ItemName::GOLD, 30);
        }
        EXPECT_EQ(*ReadBytes(w.SavePath()), before) << "the old file is intact";
        EXPECT_FALSE(fs::exists(w.SavePath().string() + ".tmp"));
        EXPECT_EQ(user.GetItemCount(ItemName::GOLD), 30);
        EXPECT_TRUE(log.Contains("not saved to " + w.SavePath().string())) << "names the file";
        EXPECT_TRUE(log.Contains(c.reason)) << "and the reason";
        EXPECT_TRUE(user.IsSaving());

        user.SetNextAdInStages(2);
        EXPECT_EQ(w.Saved(), user.UserInfo()) << "the next change writes everything";
        EXPECT_EQ(w.Saved()->Inventory.Get(ItemName::GOLD), 30);
    }
}

// A damaged save that cannot even be moved aside is not written over either.
TEST(SaveFaults, DamagedSaveThatCannotBeMovedAsideIsLeftAsItIs) {
    ProfileWorld w;
    WriteText(w.SavePath(), "not a sealed file");
    fs::create_directories(w.SavePath().string() + ".bad/occupied");
    engine::LogCapture log;
    auto& user = w.Start();
    user.AddItemCount(ItemName::GOLD, 5);
    EXPECT_FALSE(user.IsSaving());
    EXPECT_EQ(ReadBytes(w.SavePath()), "not a sealed file");
    EXPECT_TRUE(log.Contains("cannot be moved aside to " + w.SavePath().string() + ".bad"));
}
