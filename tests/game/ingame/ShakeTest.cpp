// Shaking the phone: the detector's threshold, its pause and re-arm, and the stir it gives
// the resting parts of the board (and only those).
#include <gtest/gtest.h>

#include "InGameFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/Action/ActionController.h"
#include "game/ObjectShuffler.h"
#include "game/ShakeDetector.h"

using namespace ingame_test;
using game::EGameState;

namespace {

class Shake : public InGameWorld {
protected:
    game::ShakeDetector* Detector() { return engine::FindFirstObjectOfType<game::ShakeDetector>(); }
    // Plays one reading per frame; returns how many shakes were detected.
    int Feed(const std::vector<glm::vec3>& readings) {
        int shakes = 0;
        bool armed = Detector()->canDetectShake;
        for (glm::vec3 g : readings) {
            engine::Input::Get().SetRestingAcceleration(g);
            world.Step();
            if (armed && !Detector()->canDetectShake) ++shakes;
            armed = Detector()->canDetectShake;
        }
        return shakes;
    }
};

const glm::vec3 kRest{0, 0, -1};

std::vector<glm::vec3> Frames(std::initializer_list<std::pair<int, glm::vec3>> runs) {
    std::vector<glm::vec3> out;
    for (auto& [n, g] : runs) out.insert(out.end(), n, g);
    return out;
}

TEST_F(Shake, ThresholdPauseAndRearm) {
    ASSERT_NE(Detector(), nullptr);
    ASSERT_NE(Detector()->ObjectShuffler.Get(), nullptr);
    EXPECT_FLOAT_EQ(Detector()->shakeThreshold, 2.0f);
    EXPECT_FLOAT_EQ(Detector()->resetDelay, 1.0f);
    const glm::vec3 jolt{0, 3, -1}, edge{0, 2, -1}, justOver{0, 2.01f, -1};
    struct Case {
        const char* name;
        std::vector<glm::vec3> frames;  // one reading per frame, 60 frames a second
        int shakes;
    };
    const Case cases[] = {
        {"still", Frames({{90, kRest}}), 0},
        {"a change exactly at the threshold", Frames({{5, kRest}, {5, edge}, {5, kRest}}), 0},
        {"just over the threshold", Frames({{5, kRest}, {1, justOver}, {80, kRest}}), 1},
        {"one jolt", Frames({{5, kRest}, {1, jolt}, {80, kRest}}), 1},
        {"held strong for many frames", Frames({{5, kRest}, {40, jolt}, {80, kRest}}), 1},
        {"a second jolt within the pause", Frames({{5, kRest}, {1, jolt}, {30, kRest}, {1, jolt}, {80, kRest}}), 1},
        {"a second jolt after the re-arm", Frames({{5, kRest}, {1, jolt}, {70, kRest}, {1, jolt}, {80, kRest}}), 2},
        // Re-armed while still tilted: the baseline is that reading, so only a new change counts.
        {"re-armed on a held reading", Frames({{5, kRest}, {90, jolt}, {5, jolt}, {1, kRest}, {80, kRest}}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts armed on a resting phone.
        engine::Input::Get().SetRestingAcceleration(kRest);
        world.RunFor(1.2);
        ASSERT_TRUE(Detector()->canDetectShake);
        EXPECT_EQ(Feed(c.frames), c.shakes);
    }
}

TEST_F(Shake, AQueuedShakeGoesThroughTheInputToTheDetector) {
    world.RunFor(0.2);
    engine::Input::Get().QueueShake({0, 3, -1});
    world.Step();
    world.Step();
    EXPECT_FALSE(Detector()->canDetectShake);
    EXPECT_TRUE(Detector()->IsInvoking("ResetShakeDetection"));
    world.RunFor(1.05);
    EXPECT_TRUE(Detector()->canDetectShake);
    EXPECT_EQ(Detector()->lastAcceleration, glm::vec3(0, 0, -1));
}

TEST_F(Shake, AShakePushesTheBoardPartsAndLeavesTheSeatedOnesStill) {
    Play(2);
    // Two parts in the bar, seated on their plates.
    std::vector<engine::Ref<game::Part>> seated;
    for (int i = 0; i < 2; ++i) {
        game::Part* p = BoardPart();
        Manager()->CollectPart(p);
        seated.emplace_back(p);
        world.RunFor(0.1);
    }
    ASSERT_TRUE(world.RunUntil([&] {
        for (auto& p : seated) if (!p->ActionController()->IsCompleteAction()) return false;
        return true;
    }, 3));
    world.RunFor(1.0);
    std::vector<std::pair<engine::Ref<game::Part>, glm::vec3>> before;
    for (auto& p : Parts()) before.emplace_back(p, p->GetTransform().Position());

    engine::Input::Get().QueueShake({0, 3, -1});
    // The first push runs in the frame of the shake: every free part starts at speed 1,
    // lifted off the board (up is against gravity), at most 0.3 aside.
    ASSERT_TRUE(world.RunUntil([&] { return !Detector()->canDetectShake; }, 0.1));
    int pushed = 0;
    for (auto& [p, pos] : before) {
        engine::Rigidbody* body = p->Rigidbody();
        if (body->IsKinematic()) {
            EXPECT_LT(glm::length(body->LinearVelocity()), 1e-6f);
            continue;
        }
        ++pushed;
        glm::vec3 v = body->LinearVelocity();
        EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
        EXPECT_GT(v.y, 1.5f / std::sqrt(1.5f * 1.5f + 2 * 0.3f * 0.3f) - 1e-4f);
    }
    EXPECT_EQ(pushed, static_cast<int>(before.size()) - 2);
    world.RunFor(1.5);
    int moved = 0;
    for (auto& [p, pos] : before) {
        float d = glm::distance(p->GetTransform().Position(), pos);
        bool isSeated = p.Get() == seated[0].Get() || p.Get() == seated[1].Get();
        if (isSeated) EXPECT_LT(d, 1e-4f) << "a seated part stays on its plate";
        else moved += d > 0.05f;
    }
    EXPECT_GT(moved, (pushed * 3) / 4) << "most resting parts were stirred";
}

TEST_F(Shake, TheSpinIsAnImpulseOfAtMostTwoAndTheLiftLeavesTheBoard) {
    auto* shuffler = Detector()->ObjectShuffler.Get();
    for (int i = 0; i < 200; ++i) EXPECT_LE(glm::length(game::ObjectShuffler::RandomInsideUnitSphere()), 1.0f);
    glm::vec3 t = shuffler->LiftTarget({1, 2, 3}, 0.3f, -0.2f);
    // The board's gravity points down -y: the lift goes up +y, the offsets along x and z.
    EXPECT_EQ(t, glm::vec3(1.3f, 2.0f + 1.5f, 2.8f));
}

}  // namespace
