// Curve-driven tweens: the polyline point and the clamped and overshooting curves.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Ease.h"
#include "game/Utils/TweenCurveUtils.h"

using game::TweenCurveUtils;

TEST(TweenCurveUtils, PathPointGivesEverySegmentTheSameShare) {
    const std::vector<glm::vec3> three{{0, 0, 0}, {1, 0, 0}, {1, 10, 0}};
    struct Case {
        std::vector<glm::vec3> points;
        float t;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{}, 0.5f, {0, 0, 0}},
        {three, -1.0f, {0, 0, 0}},
        {three, 0.0f, {0, 0, 0}},
        {three, 1.0f, {1, 10, 0}},
        {three, 2.0f, {1, 10, 0}},
        {{{4, 4, 4}}, 0.5f, {4, 4, 4}},
        {three, 0.25f, {0.5f, 0, 0}},
        {three, 0.75f, {1, 5, 0}},  // the middle of the long second segment
    };
    for (const Case& c : cases) {
        glm::vec3 p = TweenCurveUtils::PathPoint(c.points, c.t);
        EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 1e-5) << c.t;
    }
}

TEST(TweenCurveUtils, MoveClampsTheCurveAndScaleOvershoots) {
    engine::testing::TestWorld world;
    auto* o = engine::GameObject::Create("Target");
    // A curve that reaches 1.5 halfway and ends at 1.
    engine::AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    // The caller configures the tweens further: here a linear run of the value.
    TweenCurveUtils::DoLocalMoveWithAnimCurve(o->GetTransform(), {10, 0, 0}, 1.0f, bump).SetEase(engine::Ease::Linear);
    TweenCurveUtils::DoScaleMoveWithAnimCurve(o->GetTransform(), {3, 3, 3}, 1.0f, bump).SetEase(engine::Ease::Linear);
    world.RunFor(0.5);
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 10.0f, 0.2f);  // limited to the end point
    EXPECT_GT(o->GetTransform().LocalScale().x, 3.5f);               // 1 + 2 * 1.5 = 4 at the top
    world.RunFor(0.6);
    EXPECT_NEAR(o->GetTransform().LocalPosition().x, 10.0f, 1e-3);
    EXPECT_NEAR(o->GetTransform().LocalScale().x, 3.0f, 1e-3);
}

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/Utils/Utils.h"

TEST(UtilsLoadAsync, DeliversLaterOrLogsAFailure) {
    engine::testing::TestWorld world;
    std::shared_ptr<const std::string> text;
    game::Utils::LoadAsync<std::string>("json/Item.json", [&](std::shared_ptr<const std::string> t) { text = t; });
    EXPECT_FALSE(text);  // never inside the call
    world.RunFrames(2);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"Id\""), std::string::npos);

    engine::LogCapture log;
    bool called = false;
    game::Utils::LoadAsync<std::string>("json/Nothing.json", [&](std::shared_ptr<const std::string>) { called = true; });
    world.RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("json/Nothing.json"));
}
