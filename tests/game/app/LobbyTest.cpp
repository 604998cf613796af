// The lobby: stage shown and picked within the stage table, play without hearts, the mascot.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UserManager.h"
#include "game/UI/OutGame/UILobbyWindow.h"

using namespace game;

namespace {
// Brings the shipped game to its lobby, then drives the lobby screen by calling its handlers and
// by changing the profile and stage result it reads. SetUp walks the first launch in order, since
// each step waits for the one before: content loaded, terms agreed, consent answered, lobby shown.
// The tests and the screen share their state through the manager singletons, so a test can set a
// value there, run a handler or a new lobby entry, and compare the texts with the stored data.
class Lobby : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilContentLoaded());
        UserManager::Instance()->AgreeTermsOfService();
        ASSERT_TRUE(game.AnswerConsent());
        ASSERT_TRUE(game.world.RunUntil([] { return UIManager::Instance()->GetUI<UILobbyWindow>("UI_Lobby_Window"); }, 5));
        lobby = UIManager::Instance()->GetUI<UILobbyWindow>("UI_Lobby_Window");
        // Read from the table, so that the expectations follow the shipped content when stages are
        // added.
        stages = DataManager::Instance()->StageInfo()->Count();
    }
    // Gives a reference into the profile itself, so assigning to Stage() changes the stored stage
    // without passing through the lobby's handlers.
    int& Stage() { return UserManager::Instance()->UserInfo().CurrentPlayStage; }
    apptest::GameWorld game;
    // Borrowed from the UIManager. The tests go on using it after a pop and a new push, which
    // relies on the pool handing back the same object.
    UILobbyWindow* lobby = nullptr;
    int stages = 0;
};
}  // namespace

TEST_F(Lobby, StagePickStaysInsideTheStageTable) {
    struct Case {
        const char* text;
        int expected;  // 0: the stage before stays
    };
    // Numbers outside the table go to its nearest end: 0 and -3 become 1, and 999 becomes the last
    // stage, written here as -1. Text that is not a whole number changes nothing.
    const Case cases[] = {{"5", 5}, {" 7 ", 7}, {"+3", 3}, {"0", 1}, {"-3", 1}, {"999", -1}, {"abc", 0}, {"4x", 0}};
    for (const Case& c : cases) {
        // No case expects 2 from an accepted text, so a stage left alone can be told from one
        // clamped to 1.
        Stage() = 2;
        lobby->OnValueChanged_InputLevel(c.text);
        int expected = c.expected == -1 ? stages : (c.expected == 0 ? 2 : c.expected);
        EXPECT_EQ(Stage(), expected) << c.text;
        if (c.expected != 0) {
            EXPECT_EQ(lobby->mText_Level->GetText(), std::to_string(expected)) << c.text;
        }
    }
    // The arrows stop at both ends and do not wrap around to the other one.
    Stage() = 1;
    lobby->OnClick_Left();
    EXPECT_EQ(Stage(), 1);
    Stage() = stages;
    lobby->OnClick_Right();
    EXPECT_EQ(Stage(), stages);
    EXPECT_EQ(lobby->mText_InputField->GetText(), std::to_string(stages));
}

TEST_F(Lobby, AfterTheLastStageItOffersTheLastStage) {
    Stage() = stages + 1;  // the last stage was cleared
    // Popping and pushing runs the lobby's entry again, and that is where a stage past the table
    // is brought back to the last one.
    UIManager::Instance()->RequestPopUI(lobby);
    UIManager::Instance()->RequestPushUI("UI_Lobby_Window");
    EXPECT_EQ(Stage(), stages);
    EXPECT_EQ(lobby->mText_Level->GetText(), std::to_string(stages));
}

TEST_F(Lobby, PlayWithoutHeartsOpensTheHeartShop) {
    // Adding the negated count empties item 1, the hearts, whatever number the profile holds: 5
    // plus -5 is 0.
    UserManager::Instance()->AddItemCount(1, -UserManager::Instance()->GetItemCount(1));
    lobby->OnClick_Play();
    EXPECT_TRUE(UIManager::Instance()->HasUIEntered("UI_HeartShop_Popup"));
    // A scene change could show up a few frames late, so the scene is checked only after some have
    // run.
    game.world.RunFrames(3);
    EXPECT_EQ(game.world.GetEngine().Scenes().ActiveSceneName(), "OutGame");
}

TEST_F(Lobby, TheMascotStartsOnceThenIdles) {
    // The first entry already happened in SetUp; the pop and push below make the second.
    EXPECT_EQ(lobby->mSkeletonAnimationVashel->CurrentAnimation(0), "start");
    UIManager::Instance()->RequestPopUI(lobby);
    UIManager::Instance()->RequestPushUI("UI_Lobby_Window");
    EXPECT_EQ(lobby->mSkeletonAnimationVashel->CurrentAnimation(0), "idle");
}

TEST_F(Lobby, MissionCountsUpThroughACompletedMission) {
    // 8 of 10 before the stage, 7 matches in it: 9, 10, reward, a new mission, 5 more.
    auto& info = UserManager::Instance()->UserInfo();
    const auto& missions = *DataManager::Instance()->Mission();
    const MissionSheet::Row* ten = nullptr;
    for (const auto& m : missions)
        if (m.RequireMatchCount == 10) ten = &m;
    ASSERT_NE(ten, nullptr);
    info.MissionID = ten->Id;
    // The stored count already includes the 7 matches of the stage, so the widget starts from 15 -
    // 7 = 8. Paying the mission takes 10 off and leaves 5.
    info.MatchCount = 15;
    auto& result = GameManager::Instance()->GameResult();
    result.MatchCount = 7;
    result.IsClearStage = true;
    int goldBefore = UserManager::Instance()->GetItemCount(ten->RewardItemId);
    lobby->mMission->SetData(*info.MissionID);
    EXPECT_EQ(lobby->mMission->text_Mission->GetText(), "8/10");
    game.world.RunFor(3.0);
    EXPECT_EQ(UserManager::Instance()->GetItemCount(ten->RewardItemId), goldBefore + ten->RewardItemCount);
    EXPECT_EQ(info.MatchCount, 5);
    // Which mission follows is not fixed, so its requirement is looked up through the id now
    // stored in the profile.
    const MissionSheet::Row* next = nullptr;
    ASSERT_TRUE(missions.TryGetValue(*info.MissionID, next));
    EXPECT_EQ(lobby->mMission->text_Mission->GetText(), "5/" + std::to_string(next->RequireMatchCount));
    EXPECT_FALSE(lobby->mMission->IsPlayAnimating());
}

// At every lobby entry the missions that the stored count already meets complete at once, one
// after another (reward paid, requirement subtracted, next mission drawn), as after a relaunch
// or after stages played on with Next; the widget never shows more than the requirement, and a
// clear's count-up then plays from what is left and ends at the stored count.
TEST_F(Lobby, StoredMatchesCompleteTheirMissionsAtTheLobbyEntry) {
    struct Case {
        const char* name;
        int stored;      // the profile's count at the lobby entry
        int lastClear;   // matches of the stage just cleared (0: no clear seen in this run)
        bool firstPaid;  // the mission of 12 is paid
    };
    // With 30 stored and a clear of 4, 26 were there before the clear, so the mission of 12 is
    // paid at entry. With 14 and 4 the widget starts at 10 of 12, reaches 12 while counting, and 2
    // remain.
    const Case cases[] = {
        {"a relaunch far above the requirement", 322, 0, true},
        {"stages played on with Next, then a clear", 30, 4, true},
        {"exactly the requirement", 12, 0, true},
        {"a clear that reaches it in its count-up", 14, 4, true},
        {"below the requirement", 7, 0, false},
    };
    const auto& missions = *DataManager::Instance()->Mission();
    const MissionSheet::Row* twelve = nullptr;
    for (const auto& m : missions)
        if (m.RequireMatchCount == 12) twelve = &m;
    ASSERT_NE(twelve, nullptr);
    UserManager& user = *UserManager::Instance();
    UIMission& mission = *lobby->mMission;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& info = user.UserInfo();
        info.MissionID = twelve->Id;
        info.MatchCount = c.stored;
        auto& result = GameManager::Instance()->GameResult();
        result.MatchCount = c.lastClear;
        result.IsClearStage = c.lastClear > 0;
        const int rewardBefore = user.GetItemCount(twelve->RewardItemId);
        // SetData settles the missions already met before it returns, so the checks right below
        // need no frame.
        mission.SetData(*info.MissionID);
        EXPECT_LT(mission.ShownCount(), mission.ShownRequire()) << "at once";
        // Compared with the count as it stands now, not with c.stored, because completed missions
        // have already been subtracted from it.
        EXPECT_EQ(mission.ShownCount(), info.MatchCount - c.lastClear);
        // Checked after each frame, since a count above the requirement could be visible for one
        // frame and gone by the end.
        for (int frame = 0; frame < 300; ++frame) {
            game.world.Step();
            ASSERT_LE(mission.ShownCount(), mission.ShownRequire()) << "frame " << frame;
        }
        EXPECT_FALSE(mission.IsPlayAnimating());
        EXPECT_EQ(mission.ShownMissionID(), info.MissionID.value_or(""));
        EXPECT_EQ(mission.ShownCount(), info.MatchCount) << "ends at the stored count";
        EXPECT_LT(info.MatchCount, mission.ShownRequire());
        EXPECT_EQ(mission.text_Mission->GetText(),
                  std::to_string(mission.ShownCount()) + "/" + std::to_string(mission.ShownRequire()));
        // "At least", because further missions completed in the same case may pay the same item;
        // without a payout the count must match exactly.
        if (c.firstPaid) EXPECT_GE(user.GetItemCount(twelve->RewardItemId), rewardBefore + twelve->RewardItemCount);
        else EXPECT_EQ(user.GetItemCount(twelve->RewardItemId), rewardBefore);
        if (!c.firstPaid) EXPECT_EQ(info.MissionID, twelve->Id);
    }
}
