// The seven-slot bar: the worked examples of taps, combinations, re-packs and returns, played on
// real parts and plates in the in-game scene, plus the bar's guard cases.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "GameplayFixture.h"
#include "engine/haptics/Haptics.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "game/Action/ActionController.h"

using namespace gameplay_test;

namespace {

class Bar : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        EnterInGame();
        Manager()->GoalInfo->AssemblyId = "A_Sushi";
        Manager()->GoalInfo->MaxCount = 9;
    }
};

// One step of an example and the bar after it.
struct Step {
    std::string op;  // "tap a2", "land", "combine" (first step of a pass), "compress", "pass",
                     // "remove b1", "return", "release" (wait until no plate is reserved)
    std::string slots;
    std::string groups;
};
struct Example {
    const char* name;
    std::vector<Step> steps;
};

const std::vector<Example> kExamples = {
    {"a tap that opens a second group",
     {{"tap a1", "a1 - - - - - -", "[a1,-,-]"},
      {"tap b1", "a1 b1 - - - - -", "[a1,b1,-]"},
      {"tap a2", "a1 b1 a2 - - - -", "[a1,b1,-][a2,-,-]"}}},
    {"a tap for an earlier group",
     {{"tap a1", "a1 - - - - - -", "[a1,-,-]"},
      {"tap b1", "a1 b1 - - - - -", "[a1,b1,-]"},
      {"tap a2", "a1 b1 a2 - - - -", "[a1,b1,-][a2,-,-]"},
      {"tap c1", "a1 b1 c1 a2 - - -", "[a1,b1,c1][a2,-,-]"},
      {"tap b2", "a1 b1 c1 a2 b2 - -", "[a1,b1,c1][a2,b2,-]"}}},
    {"a combination and the re-pack around its reserved plate",
     {{"tap a1", "a1 - - - - - -", "[a1,-,-]"},
      {"tap b1", "a1 b1 - - - - -", "[a1,b1,-]"},
      {"tap a2", "a1 b1 a2 - - - -", "[a1,b1,-][a2,-,-]"},
      {"tap c1", "a1 b1 c1 a2 - - -", "[a1,b1,c1][a2,-,-]"},
      {"tap b2", "a1 b1 c1 a2 b2 - -", "[a1,b1,c1][a2,b2,-]"},
      {"land", "a1 b1 c1 a2 b2 - -", "[a1,b1,c1][a2,b2,-]"},
      {"combine", "R - - a2 b2 - -", "[a2,b2,-]"},
      {"compress", "R a2 b2 - - - -", "[a2,b2,-]"},
      {"tap a3", "R a2 b2 a3 - - -", "[a2,b2,-][a3,-,-]"},
      {"release", "- a2 b2 a3 - - -", "[a2,b2,-][a3,-,-]"},
      {"pass", "a2 b2 a3 - - - -", "[a2,b2,-][a3,-,-]"}}},
    {"two groups complete in one pass, and a tap past a reserved plate",
     {{"tap a1", "a1 - - - - - -", "[a1,-,-]"},
      {"tap b1", "a1 b1 - - - - -", "[a1,b1,-]"},
      {"tap a2", "a1 b1 a2 - - - -", "[a1,b1,-][a2,-,-]"},
      {"tap b2", "a1 b1 a2 b2 - - -", "[a1,b1,-][a2,b2,-]"},
      {"land", "a1 b1 a2 b2 - - -", "[a1,b1,-][a2,b2,-]"},
      {"tap c1", "a1 b1 c1 a2 b2 - -", "[a1,b1,c1][a2,b2,-]"},
      {"tap c2", "a1 b1 c1 a2 b2 c2 -", "[a1,b1,c1][a2,b2,c2]"},
      {"tap a3", "a1 b1 c1 a2 b2 c2 a3", "[a1,b1,c1][a2,b2,c2][a3,-,-]"},
      {"pass", "R a3 - - R - -", "[a3,-,-]"},
      {"tap b3", "R a3 b3 - R - -", "[a3,b3,-]"},
      {"tap a4", "R a3 b3 a4 R - -", "[a3,b3,-][a4,-,-]"},
      {"tap c3", "R a3 b3 c3 R a4 -", "[a3,b3,c3][a4,-,-]"}}},
    {"a part taken out, the re-pack, and the last part returned",
     {{"tap a1", "a1 - - - - - -", "[a1,-,-]"},
      {"tap b1", "a1 b1 - - - - -", "[a1,b1,-]"},
      {"tap a2", "a1 b1 a2 - - - -", "[a1,b1,-][a2,-,-]"},
      {"remove b1", "a1 - a2 - - - -", "[a1,-,-][a2,-,-]"},
      {"compress", "a1 a2 - - - - -", "[a1,-,-][a2,-,-]"},
      {"return", "a1 - - - - - -", "[a1,-,-]"}}},
};

TEST_F(Bar, WorkedExamples) {
    for (const Example& ex : kExamples) {
        SCOPED_TRACE(ex.name);
        Manager()->Clear();
        world.Step();
        parts.clear();
        names.clear();
        for (const Step& step : ex.steps) {
            SCOPED_TRACE(step.op);
            if (step.op.rfind("tap ", 0) == 0) Manager()->CollectPart(P(step.op.substr(4)));
            else if (step.op == "land") world.RunFor(1.5);
            else if (step.op == "combine") Manager()->UpdateCombination();
            else if (step.op == "compress") Manager()->CompressCleanup();
            else if (step.op == "pass") Pass();
            else if (step.op.rfind("remove ", 0) == 0) Manager()->RemoveInBar(P(step.op.substr(7)));
            else if (step.op == "return") Manager()->LastReturn();
            else if (step.op == "release") {
                ASSERT_TRUE(world.RunUntil([&] { return Manager()->LockBarSet.empty(); }, 5));
            }
            EXPECT_EQ(Slots(), step.slots);
            EXPECT_EQ(Groups(), step.groups);
        }
        // The returned part lands back on the board.
        if (ex.steps.back().op == "return") {
            ASSERT_TRUE(world.RunUntil([&] { return P("a2")->IsWorld; }, 2));
        }
    }
}

TEST_F(Bar, FullBarRefusesTapsAndCountsReservedPlates) {
    for (const char* n : {"a1", "b1", "a2", "b2", "a3", "b3"}) Manager()->CollectPart(P(n));
    EXPECT_FALSE(Manager()->CheckFullCollection());  // six parts, no reserved plate
    Manager()->CollectPart(P("a4"));
    EXPECT_TRUE(Manager()->CheckFullCollection());
    Manager()->CollectPart(P("c1"));  // refused: the part stays on the board
    EXPECT_TRUE(P("c1")->IsWorld);
    EXPECT_EQ(Slots(), "a1 b1 a2 b2 a3 b3 a4");

    // Six parts and one reserved plate are full as well.
    Manager()->RemoveInBar(P("a4"));
    Manager()->LockBarSet.insert(6);
    EXPECT_TRUE(Manager()->CheckFullCollection());
}

TEST_F(Bar, PartsOutsideTheGoalNeverEnterTheBar) {
    auto t = engine::AssetStore::Get().Load<engine::Template>("Prefabs/Parts/P_Cherry");
    auto* cherry = engine::Instantiate(*t, Manager()->PartSpawner()->ParentParts())->GetComponent<game::Part>();
    cherry->SetData("P_Cherry");
    Manager()->CollectPart(cherry);
    EXPECT_TRUE(Manager()->Combinations.empty());
    EXPECT_TRUE(cherry->IsWorld);
}

TEST_F(Bar, AGroupWhosePlateWouldLiePastTheBarWaitsForALaterPass) {
    // Two complete groups while three plates are still reserved: the first combines on plate
    // 3; the second's plate would be slot 7, so it stays listed instead of reading past the bar.
    for (const char* n : {"a1", "b1", "c1", "a2", "b2", "c2"}) Manager()->CollectPart(P(n));
    world.RunFor(1.5);
    Manager()->LockBarSet = {0, 1, 2};
    Manager()->UpdateCombination();
    EXPECT_EQ(Manager()->LockBarSet, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(Groups(), "[a2,b2,c2]");
    EXPECT_EQ(Manager()->CombinationCount, 1);
}

TEST_F(Bar, ACombinationFromAnOlderBoardCreditsNothingToTheNewPhase) {
    for (const char* n : {"a1", "b1", "c1"}) Manager()->CollectPart(P(n));
    world.RunFor(1.5);
    Manager()->UpdateCombination();
    ASSERT_EQ(Manager()->LockBarSet, std::set<int>{0});
    auto oldGoal = Manager()->GoalInfo;
    // A phase change clears the bar and sets a new goal; the new phase reserves plate 0 itself.
    Manager()->Clear();
    Manager()->GoalInfo = std::make_shared<game::GoalInfo>();
    Manager()->GoalInfo->AssemblyId = "A_Sushi";
    Manager()->GoalInfo->MaxCount = 3;
    Manager()->LockBarSet.insert(0);
    int events = 0;
    auto token = Manager()->OnUpdateGoalInfo_Event.Subscribe([&] { ++events; });
    world.RunFor(4);
    EXPECT_EQ(Manager()->GoalInfo->CurCount, 0);
    EXPECT_EQ(oldGoal->CurCount, 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Manager()->LockBarSet, std::set<int>{0});
    Manager()->OnUpdateGoalInfo_Event.Unsubscribe(token);
}

TEST_F(Bar, ACombinationHoldsItsPlateThenCountsTheGoalItWasStartedFor) {
    Tune([](game::CustomRuntimeSettings& s) { s = game::CustomRuntimeSettings{}; });
    for (const char* n : {"a1", "b1", "c1"}) Manager()->CollectPart(P(n));
    world.RunFor(1.5);
    int events = 0;
    auto token = Manager()->OnUpdateGoalInfo_Event.Subscribe([&] { ++events; });
    engine::Haptics::Get().ClearHistory();
    Manager()->UpdateCombination();
    EXPECT_EQ(Manager()->CombinationCount, 1);
    // Defaults: 0.3 s flight, 0.5 s before the icon, the plate animation, 0.5 s, then 0.5 s.
    world.RunFor(1.75);
    EXPECT_EQ(Manager()->LockBarSet, std::set<int>{0});
    EXPECT_EQ(Manager()->GoalInfo->CurCount, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->LockBarSet.empty(); }, 2));
    EXPECT_EQ(Manager()->GoalInfo->CurCount, 1);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(P("a1")->Owner().ActiveSelf());  // combined parts are hidden on the plate
    // The plate vibrated once, with the start scene's clip.
    const auto& haptics = engine::Haptics::Get().History();
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(haptics[0].name, "Beep1");
    EXPECT_TRUE(haptics[0].played);
    Manager()->OnUpdateGoalInfo_Event.Unsubscribe(token);
}

}  // namespace
