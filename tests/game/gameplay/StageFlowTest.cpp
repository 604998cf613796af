// A stage played in the in-game scene: start, phases with their settling burst, the state
// machine's entry actions and profile effects, the tick's goal and continue tests.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/FakeAnalyticsService.h"

using namespace gameplay_test;
using game::EGameState;

namespace {

class StageFlow : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        EnterInGame();
    }
    bool RunUntilState(EGameState s, double seconds = 10) {
        return world.RunUntil([&] { return Manager()->GameState == s; }, seconds);
    }
};

TEST_F(StageFlow, StageStartSpawnsSettlesAndPlays) {
    Profile().CurrentPlayStage = 2;
    Manager()->SetGame(2);
    // The templates load over a few frames; the first phase then has no wait.
    ASSERT_TRUE(RunUntilState(EGameState::Playing, 2));
    EXPECT_EQ(Manager()->CurrentStagePhase, 1);
    EXPECT_EQ(Manager()->LastSimulationStepCount, 251);
    EXPECT_EQ(static_cast<int>(Manager()->PartSpawner()->ManagedParts.size()), 22);
    EXPECT_EQ(Manager()->GoalInfo->AssemblyId, "A_Pancakes");
    EXPECT_EQ(Manager()->GoalInfo->MaxCount, 2);
    EXPECT_EQ(Manager()->PlayTime, 70);
    EXPECT_TRUE(Manager()->Timer.IsPlaying());
}

}  // namespace
