// A tap queued within one frame shows its press and its release in two frames.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

// Queues a press, a release and a shake before the first step, then checks frame by frame that the
// release, together with its own position, is held back until the second step.
TEST(InputTest, QuickTapSpansTwoFramesAndShakeLastsOneFrame) {
    engine::testing::TestWorld world;
    Input& in = Input::Get();
    in.QueuePointerDown({10, 20});
    in.QueuePointerUp({12, 22});
    in.QueueShake({0, 3, 0});
    world.Step();
    EXPECT_TRUE(in.PointerWentDown());
    EXPECT_TRUE(in.PointerIsDown());
    EXPECT_FALSE(in.PointerWentUp());
    EXPECT_EQ(in.PointerPosition(), glm::vec2(10, 20));
    EXPECT_EQ(in.Acceleration(), glm::vec3(0, 3, 0));
    world.Step();
    EXPECT_FALSE(in.PointerWentDown());
    EXPECT_TRUE(in.PointerWentUp());
    EXPECT_FALSE(in.PointerIsDown());
    EXPECT_EQ(in.PointerPosition(), glm::vec2(12, 22));
    // The shake is gone after one frame, and the reading falls back to (0, 0, -1) rather than to
    // zero.
    EXPECT_EQ(in.Acceleration(), glm::vec3(0, 0, -1));
    world.Step();
    EXPECT_FALSE(in.PointerWentUp());
}
