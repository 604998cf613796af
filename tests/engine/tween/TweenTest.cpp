// Tweens in the real frame loop: moves, paths, rotations, sequences, endings, time bases and
// target lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60.0;

float Dist(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }

// The world is a member, so it exists before SetUp creates the object in it, and each test gets a
// new one. The obj pointer does not own the object, and tests that destroy it must not use it
// afterwards. Callbacks append to trace so that tests can compare their order.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { obj = GameObject::Create("Mover"); }
    Transform& T() { return obj->GetTransform(); }
    engine::testing::TestWorld world;
    GameObject* obj = nullptr;
    std::vector<std::string> trace;
};

// Raises the flag once the await returns, whether the tween completed or was killed. The tween
// handle is taken by value so that it lives in the coroutine while suspended; resumed must outlive
// the task.
Task<> AwaitThenMark(Tween t, bool* resumed) {
    co_await t.AwaitCompletion();
    *resumed = true;
}
}  // namespace

TEST_F(TweenTest, MovesReachTheirEndWithTheEaseBetween) {
    T().SetPosition({0, 0, 0});
    Tween t = TweenMove(T(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    world.RunFor(0.5);
    EXPECT_NEAR(T().Position().x, 5.0f, 0.05f);
    EXPECT_TRUE(t.IsPlaying());
    // Runs to 1.1 s so that rounding in the frame times cannot leave the tween short. The exact
    // comparison after it holds because the end value itself is written, not an interpolation
    // close to it.
    world.RunFor(0.6);
    EXPECT_EQ(T().Position(), glm::vec3(10, 0, 0));
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, DefaultEaseIsASettingAndSelectorZeroUsesIt) {
    struct Case {
        Ease defaultEase;
        float expectedAtHalf;
    };
    // Each default is paired with its value at half time, for example 1 - 0.5^2 = 0.75 for
    // OutQuad. Three routes must all reach it: no ease set, Unset passed directly, and the integer
    // selector 0.
    for (Case c : {Case{Ease::OutQuad, 0.75f}, Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}}) {
        TweenManager::SetDefaultEase(c.defaultEase);
        T().SetLocalPosition({0, 0, 0});
        TweenLocalMove(T(), {1, 0, 0}, 1.0f);                          // no ease set
        TweenFloat(0, 1, 1.0f, [](float) {}).SetEase(Ease::Unset);      // selector 0
        float v = -1;
        TweenFloat(0, 1, 1.0f, [&](float x) { v = x; }).SetEase(EaseFromInt(0));
        world.RunFor(0.5);
        EXPECT_NEAR(T().LocalPosition().x, c.expectedAtHalf, 0.02f) << EaseName(c.defaultEase);
        EXPECT_NEAR(v, c.expectedAtHalf, 0.02f);
        // Ends this round's tweens, so they cannot write the position during the next round.
        world.RunFor(0.6);
    }
    TweenManager::SetDefaultEase(Ease::OutQuad);
}

// Makes its own worlds instead of using the fixture, because one engine has to end before the next
// begins. Half time tells the defaults apart: Linear gives 0.5 where OutQuad would give 0.75.
TEST(TweenSettings, DefaultEaseSetAtBootHoldsAndEachEngineStartsWithOutQuad) {
    {
        engine::testing::TestWorld world;
        TweenManager::SetDefaultEase(Ease::Linear);  // before any tween exists
        float v = 0;
        TweenFloat(0, 1, 1.0f, [&](float x) { v = x; });
        world.RunFor(0.5);
        EXPECT_NEAR(v, 0.5f, 0.02f);
    }
    engine::testing::TestWorld world;
    EXPECT_EQ(TweenManager::DefaultEase(), Ease::OutQuad);
}

TEST_F(TweenTest, LocalPathPassesItsWaypointsAndLandsOnTheLast) {
    GameObject* plate = GameObject::Create("Plate");
    plate->GetTransform().SetPosition({100, 0, 0});
    T().SetParent(&plate->GetTransform(), false);
    T().SetLocalPosition({0, 0, 0});
    std::vector<glm::vec3> wps = {{1, 3, 0}, {3, 3, 0}, {4, 0, 0}};
    // The waypoints leave out the start, which is the object's own position. They are in the
    // parent's space, so ending at local x 4 under a plate at 100 means world x 104.
    TweenPath(T(), wps, 1.0f, PathType::CatmullRom, PathSpace::Local, 100).SetEase(Ease::Linear);
    float best[2] = {1e9f, 1e9f};
    // Seventy frames cover the one-second path with ten to spare. The straight legs total about
    // 8.3 units, so a frame travels around 0.14, which is why the waypoint checks allow 0.2.
    for (int f = 0; f < 70; ++f) {
        world.Step(kDt);
        for (int i = 0; i < 2; ++i) best[i] = std::min(best[i], Dist(T().LocalPosition(), wps[i]));
    }
    // Frames sample the path: within one frame's travel of each waypoint.
    EXPECT_LT(best[0], 0.2f);
    EXPECT_LT(best[1], 0.2f);
    EXPECT_LT(Dist(T().LocalPosition(), wps.back()), 1e-5f);
    EXPECT_LT(Dist(T().Position(), glm::vec3(104, 0, 0)), 1e-4f);
}

TEST_F(TweenTest, WorldBezierPathWithScaleInOneSequence) {
    T().SetPosition({0, 0, 0});
    glm::vec3 end{6, 0, 0};
    bool done = false;
    Sequence s = Sequence::Create();
    // A Bezier path lists two controls and then the end, with the current position as the start.
    // Join runs the scale alongside the path, so both finish at 0.5 s.
    s.Append(TweenPath(T(), {{2, 0, 0}, {4, 0, 0}, end}, 0.5f, PathType::CubicBezier, PathSpace::World, 10))
        .Join(TweenScale(T(), 0.75f, 0.5f))
        .OnComplete([&] { done = true; });
    world.RunFor(0.25);
    EXPECT_NEAR(T().Position().y, 0.0f, 1e-5f);  // controls on the segment: a straight line
    EXPECT_GT(T().Position().x, 0.5f);
    EXPECT_LT(T().LocalScale().x, 1.0f);
    world.RunFor(0.3);
    EXPECT_TRUE(done);
    EXPECT_LT(Dist(T().Position(), end), 1e-5f);
    EXPECT_EQ(T().LocalScale(), glm::vec3(0.75f));
    // A lone point cannot supply two controls and an end, so the call itself throws instead of
    // failing later in a frame.
    EXPECT_THROW(TweenPath(T(), {{1, 0, 0}}, 1.0f, PathType::CubicBezier), std::invalid_argument);
}

TEST_F(TweenTest, RotationsTakeTheShortestWay) {
    // Local Euler 0 -> 350 yaw turns 10 degrees backwards, never a full turn.
    T().SetLocalEulerAngles({0, 0, 0});
    glm::quat start = T().LocalRotation();
    TweenLocalRotate(T(), glm::vec3(0, 350, 0), 1.0f).SetEase(Ease::Linear);
    float maxAngle = 0;
    for (int f = 0; f < 70; ++f) {
        world.Step(kDt);
        // Measures the turn away from the start as one angle. A quaternion and its negative are
        // the same rotation, so the angle may be reported as 350 where 10 is meant, and the next
        // line folds it back.
        float a = glm::degrees(glm::angle(glm::normalize(glm::inverse(start) * T().LocalRotation())));
        if (a > 180.0f) a = 360.0f - a;
        maxAngle = std::max(maxAngle, a);
    }
    EXPECT_LT(maxAngle, 10.01f);
    // The absolute value accepts either sign of the quaternion, since both describe the same
    // orientation.
    EXPECT_NEAR(std::abs(glm::dot(T().LocalRotation(), EulerToQuat({0, 350, 0}))), 1.0f, 1e-5f);

    // World rotation to a quaternion given in the far hemisphere.
    T().SetRotation(glm::quat(1, 0, 0, 0));
    // Negating keeps the orientation but puts the quaternion on the far side. Interpolating to it
    // as given would turn 340 degrees the other way and be 170 degrees out at half time; the short
    // way is 10 degrees out.
    glm::quat target = -EulerToQuat({0, 20, 0});
    TweenRotate(T(), target, 1.0f).SetEase(Ease::Linear);
    world.RunFor(0.5);
    float half = glm::degrees(glm::angle(T().Rotation()));
    if (half > 180.0f) half = 360.0f - half;
    EXPECT_NEAR(half, 10.0f, 0.5f);
    world.RunFor(0.6);
    EXPECT_NEAR(std::abs(glm::dot(T().Rotation(), target)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, SequenceRunsItemsInTimeOrder) {
    // The name is copied into the returned callback, because the callback runs long after this
    // call has ended.
    auto mark = [this](std::string s) { return [this, s] { trace.push_back(s); }; };
    float sink = 0;
    auto f = [&](float d) { return TweenFloat(0, 1, d, [&](float v) { sink = v; }); };
    // A [0, .5]; callback at .5; B joined at .5 [.5, .7]; C inserted at .1 [.1, .2];
    // D appended after an interval at .9 [.9, 1]; a final callback at 1.
    for (double step : {kDt, 2.0}) {
        // The second pass crosses the whole timeline in a single two-second step, so the order has
        // to come from the positions on the timeline and cannot depend on frames falling between
        // items.
        trace.clear();
        // The limit is raised above the largest step, so that a two-second step is not cut short.
        world.GetEngine().GetTime().SetMaximumDeltaTime(5.0f);
        Sequence s = Sequence::Create();
        s.Append(f(0.5f).OnComplete(mark("A")))
            .AppendCallback(mark("cb@.5"))
            .Join(f(0.2f).OnComplete(mark("B")))
            .Insert(0.1f, f(0.1f).OnComplete(mark("C")))
            .AppendInterval(0.2f)
            .Append(f(0.1f).OnComplete(mark("D")))
            .AppendCallback(mark("end"))
            .OnComplete(mark("seq"))
            .OnKill(mark("kill"));
        // A ends at .5. Join starts B beside the last appended item, the callback at .5, so B ends
        // at .7. The interval takes that to .9 and D to 1. C is inserted within that span and adds
        // no length.
        EXPECT_NEAR(s.Duration(), 1.0f, 1e-6f);
        world.RunFor(1.2, step);
        // C comes first because it ends at .2, while A is still running. Finishing on its own also
        // runs the kill callback, after the completion one.
        EXPECT_EQ(trace, (std::vector<std::string>{"C", "A", "cb@.5", "B", "D", "end", "seq", "kill"}))
            << "step " << step;
    }
}

TEST_F(TweenTest, SequenceEaseWarpsTheWholeTimeline) {
    T().SetLocalPosition({0, 0, 0});
    Sequence s = Sequence::Create();
    // The outer ease turns half time into 0.25 of the timeline, and the linear move inside then
    // gives 0.25.
    s.Append(TweenLocalMove(T(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    world.RunFor(0.5);
    EXPECT_NEAR(T().LocalPosition().x, 0.25f, 0.02f);
    // A sequence that sets no ease keeps the joined tweens' eases as they are.
    T().SetLocalPosition({0, 0, 0});
    // The first sequence has to end here, since it would go on writing the position and overwrite
    // the reset that follows.
    world.RunFor(0.6);
    T().SetLocalPosition({0, 0, 0});
    Sequence plain = Sequence::Create();
    plain.Append(TweenLocalMove(T(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear));
    world.RunFor(0.5);
    // Were the default OutQuad applied to the plain sequence, this would be 0.75. It stays 0.5
    // because only the inner linear ease counts.
    EXPECT_NEAR(T().LocalPosition().x, 0.5f, 0.02f);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float expectedX;
        std::vector<std::string> expectedTrace;
    };
    const Case cases[] = {
        {false, 0.5f, {"kill"}},
        {true, 1.0f, {"complete", "kill"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete ? "complete" : "stop");
        trace.clear();
        T().SetLocalPosition({0, 0, 0});
        Tween t = TweenLocalMove(T(), {1, 0, 0}, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { trace.push_back("complete"); })
                      .OnKill([&] { trace.push_back("kill"); });
        world.RunFor(0.5);
        // Without completion the object stays where the last frame left it, and only the kill
        // callback runs. With completion it jumps to the end value, and the completion callback
        // runs before the kill one.
        t.Kill(c.complete);
        EXPECT_NEAR(T().LocalPosition().x, c.expectedX, 0.02f);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(t.IsComplete(), c.complete);
        float x = T().LocalPosition().x;
        world.RunFor(1.0);
        t.Kill(true);  // a second ending does nothing
        EXPECT_EQ(T().LocalPosition().x, x);
        EXPECT_EQ(trace, c.expectedTrace);
    }
    // A sequence killed with completion puts every joined tween at its end and runs its callbacks.
    trace.clear();
    T().SetLocalPosition({0, 0, 0});
    Sequence s = Sequence::Create();
    s.Append(TweenLocalMove(T(), {1, 0, 0}, 1.0f))
        .Join(TweenScale(T(), 2.0f, 1.0f))
        .AppendCallback([&] { trace.push_back("cb"); })
        .OnComplete([&] { trace.push_back("complete"); });
    world.Step(kDt);
    // Only one frame has run, so completion has to cover nearly the whole second at once. The
    // appended callback still runs, ahead of the sequence's own.
    s.Complete();
    EXPECT_EQ(T().LocalPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(T().LocalScale(), glm::vec3(2));
    EXPECT_EQ(trace, (std::vector<std::string>{"cb", "complete"}));
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
    LogCapture log;
    int updates = 0, completes = 0, kills = 0, seqCompletes = 0;
    GameObject* other = GameObject::Create("Other");
    Tween t = TweenMove(T(), {5, 0, 0}, 1.0f)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    Sequence s = Sequence::Create();
    // The sequence spans two objects, and only the one moved by the path is destroyed. That shows
    // whether losing one target stops the tweens on the other.
    s.Append(TweenPath(T(), {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 1.0f, PathType::CatmullRom, PathSpace::Local, 100))
        .Join(TweenScale(other->GetTransform(), 3.0f, 1.0f))
        .OnComplete([&] { ++seqCompletes; });
    // A float tween has no object of its own. SetTarget ties it to one, so it ends when that
    // object is destroyed.
    Tween tied = TweenFloat(0, 1, 1.0f, [&](float) { ++updates; }).SetTarget(*obj);
    world.RunFor(0.2);
    int updatesBefore = updates;
    Destroy(obj);
    world.RunFor(1.5);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(seqCompletes, 0);
    // The kill callback still runs when the target is lost, although the completion callback does
    // not.
    EXPECT_EQ(kills, 1);
    // Two tweens add to this counter once per frame, which is where the allowance of 2 for one
    // frame comes from.
    EXPECT_LE(updates, updatesBefore + 2);  // the frame of the destroy still runs
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(tied.IsActive());
    EXPECT_LT(other->GetTransform().LocalScale().x, 3.0f);  // the sequence stopped as a whole
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndAtTheFirstStep) {
    T().SetLocalPosition({0, 0, 0});
    int completes = 0;
    Sequence s = Sequence::Create();
    s.Append(TweenPath(T(), {{1, 5, 0}, {2, 5, 0}, {3, 0, 0}}, 0.0f, PathType::CatmullRom, PathSpace::Local, 100))
        .Join(TweenScale(T(), 0.5f, 0.0f))
        .OnComplete([&] { ++completes; });
    // A zero duration leaves no time to divide progress by, so the end value has to be written
    // directly. This one covers a tween outside a sequence.
    Tween alone = TweenLocalRotate(T(), glm::vec3(0, 90, 0), 0.0f);
    EXPECT_EQ(T().LocalPosition(), glm::vec3(0, 0, 0));  // nothing before the first step
    world.Step(kDt);
    EXPECT_EQ(T().LocalPosition(), glm::vec3(3, 0, 0));
    EXPECT_EQ(T().LocalScale(), glm::vec3(0.5f));
    EXPECT_NEAR(T().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(alone.IsActive());
    // Further frames must not complete the sequence a second time.
    world.RunFrames(3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, UnscaledTweensRunUnderTimeScaleZero) {
    float scaled = 0, unscaled = 0;
    TweenFloat(0, 1, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow unscaled time, so it finishes while the other one
    // stands still at scale zero.
    TweenFloat(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    world.GetEngine().GetTime().SetTimeScale(0.0f);
    world.RunFor(1.0);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    world.GetEngine().GetTime().SetTimeScale(2.0f);
    // At scale 2, a quarter second of running is 0.5 s of scaled time, exactly the first tween's
    // duration. It had kept its place at zero while time was stopped.
    world.RunFor(0.25);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, TweensRunOnInactiveObjects) {
    GameObject* child = GameObject::Create("Child", &T());
    // Deactivating the parent makes the child inactive in the hierarchy, and its tween must still
    // advance and reach the end.
    obj->SetActive(false);
    ASSERT_FALSE(child->ActiveInHierarchy());
    TweenScale(child->GetTransform(), glm::vec3(2, 3, 4), 0.5f);
    world.RunFor(0.6);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(2, 3, 4));
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenItEnds) {
    T().SetLocalPosition({0, 0, 0});
    Tween t = TweenLocalMove(T(), {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    world.RunFor(0.25);
    EXPECT_EQ(T().LocalPosition().x, 0.0f);
    EXPECT_FALSE(t.IsStarted());
    // During the delay a tween counts as playing but not as started.
    EXPECT_TRUE(t.IsPlaying());
    T().SetLocalPosition({8, 0, 0});  // moved during the delay: the tween starts from here
    world.RunFor(0.5);
    // This is 0.75 s in, halfway through the move after the delay. Starting from 8 gives 9,
    // whereas a start value read at creation would give 5.
    EXPECT_NEAR(T().LocalPosition().x, 9.0f, 0.1f);
    world.RunFor(0.3);
    EXPECT_EQ(T().LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, TheNewestTweenOnAPropertyWins) {
    T().SetLocalPosition({0, 0, 0});
    TweenLocalMove(T(), {10, 0, 0}, 1.0f);
    world.RunFor(0.3);
    // By 0.3 s the older tween has covered 1 - 0.7^2 = 0.51 of its way, so the newer one starts
    // near 5.1. After 0.4 of its 0.5 s it has covered 0.96 of the way to -1 and is at about -0.76.
    // The older tween keeps running underneath.
    TweenLocalMove(T(), {-1, 0, 0}, 0.5f);
    world.RunFor(0.4);
    EXPECT_LT(T().LocalPosition().x, 0.0f);  // only the newer tween goes below 0
    world.RunFor(0.7);  // once the newer one has ended, the older one writes again to its end
    EXPECT_EQ(T().LocalPosition().x, 10.0f);
    // KillTweensOf stops everything on the object.
    TweenLocalMove(T(), {3, 0, 0}, 1.0f);
    TweenScale(T(), 2.0f, 1.0f);
    TweenFloat(0, 1, 1.0f, [](float) {});
    // The move and the scale belong to the object and are counted. The float tween has no target,
    // so it survives as the one still active.
    EXPECT_EQ(TweenManager::Get().KillTweensOf(*obj), 2);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1u);
}

TEST_F(TweenTest, CurveEasesAndLoops) {
    // A curve ease may overshoot: the scale passes beyond its end value and comes back.
    auto curve = nlohmann::json::parse(R"([[0,0],[0.5,2],[1,1]])").get<AnimationCurve>();
    T().SetLocalScale(glm::vec3(1));
    // At half time the curve gives 2, so the scale is 1 + 2 * (2 - 1) = 3, beyond the target of 2.
    TweenScale(T(), 2.0f, 1.0f).SetEase(curve);
    world.RunFor(0.5);
    EXPECT_NEAR(T().LocalScale().x, 3.0f, 0.1f);
    world.RunFor(0.6);
    EXPECT_EQ(T().LocalScale().x, 2.0f);

    // Yoyo twice: out and back.
    float v = 0;
    int completes = 0;
    // The duration is for one loop, so two loops take a full second. The second runs backwards, so
    // the tween ends on its start value of 0, and completion is reported once for the whole run.
    TweenFloat(0, 1, 0.5f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    world.RunFor(0.5);
    EXPECT_NEAR(v, 1.0f, 0.05f);
    world.RunFor(0.55);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(completes, 1);
    // Endless loops never complete on their own.
    Tween endless = TweenFloat(0, 1, 0.1f, [](float) {}).SetLoops(-1);
    world.RunFor(1.0);
    EXPECT_TRUE(endless.IsActive());
    // After ten loops the tween is still active, and an explicit Complete is able to end it.
    endless.Complete();
    EXPECT_TRUE(endless.IsComplete());
}

TEST_F(TweenTest, AwaitingEndsOnCompletionAndOnKill) {
    bool a = false, b = false, c = false;
    Tween t1 = TweenFloat(0, 1, 0.5f, [](float) {});
    Tween t2 = TweenFloat(0, 1, 0.5f, [](float) {});
    Tween t3 = TweenMove(T(), {1, 1, 1}, 5.0f);
    Task<> w1 = AwaitThenMark(t1, &a);
    Task<> w2 = AwaitThenMark(t2, &b);
    Task<> w3 = AwaitThenMark(t3, &c);
    world.RunFor(0.2);
    t2.Kill();
    // The awaiting coroutine resumes inside Kill itself, since no frame has run between the two
    // lines.
    EXPECT_TRUE(b);
    EXPECT_FALSE(a);
    world.RunFor(0.4);
    EXPECT_TRUE(a);
    Destroy(obj);
    world.RunFrames(2);
    // Losing the target ends the wait as well, long before the five seconds are up.
    EXPECT_TRUE(c);
    EXPECT_TRUE(w1.IsDone() && w2.IsDone() && w3.IsDone());
    // An ended wait is a normal finish: a coroutine resumed by its tween does not carry an error.
    EXPECT_FALSE(w1.IsFaulted());
    // An ended tween's task is finished at once.
    Task<> late = t1.ToTask();
    EXPECT_TRUE(late.IsDone());
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensAndTheirErrorsAreLogged) {
    LogCapture log;
    float second = 0;
    Tween chained;
    TweenFloat(0, 1, 0.1f, [](float) {}).OnComplete([&] {
        // Starts a tween while the finished one is still being updated, so the set of running
        // tweens grows in the middle of a frame.
        chained = TweenFloat(0, 1, 0.1f, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    Tween self;
    // The handle is assigned before any frame runs, so by the time the callback fires, self refers
    // to this very tween and kills it during its own update.
    self = TweenFloat(0, 1, 1.0f, [](float) {}).OnUpdate([&] { self.Kill(); });
    // The exception is caught and logged instead of leaving the frame loop, and the chained tween
    // still reaches its end afterwards.
    TweenFloat(0, 1, 0.1f, [](float) {}).OnComplete([] { throw std::runtime_error("callback failed"); });
    world.RunFor(0.15);
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(log.Contains("callback failed"));
    world.RunFor(0.2);
    EXPECT_EQ(second, 1.0f);
    // Sequences refuse tweens that are already in one.
    Tween inner = TweenFloat(0, 1, 0.1f, [](float) {});
    Sequence s1 = Sequence::Create();
    s1.Append(inner);
    Sequence s2 = Sequence::Create();
    s2.Append(inner);
    EXPECT_TRUE(log.Contains("refused"));
    // The refused tween adds nothing, so the second sequence keeps a length of zero.
    EXPECT_NEAR(s2.Duration(), 0.0f, 1e-6f);
}

TEST_F(TweenTest, AnEndedTweenLetsGoOfWhatItsCallbacksHold) {
    // An owner that keeps its sequence and is kept by the sequence's callbacks (a flight kept
    // alive while its tween runs) is freed once the tween has ended.
    struct Flight {
        Sequence sequence;
        int completes = 0;
    };
    struct Case {
        const char* name;
        bool kill;
    };
    for (Case c : {Case{"completed", false}, Case{"killed", true}}) {
        SCOPED_TRACE(c.name);
        std::weak_ptr<Flight> watch;
        {
            // The flight holds the sequence and the callbacks hold the flight, a cycle that
            // reference counting alone cannot free. Leaving this block drops the local pointer, so
            // from then on only the callbacks keep the flight alive.
            auto flight = std::make_shared<Flight>();
            watch = flight;
            flight->sequence = Sequence::Create();
            flight->sequence.Append(TweenLocalMove(T(), {1, 0, 0}, 0.2f).OnKill([flight] {}))
                .AppendCallback([flight] {})
                .OnComplete([flight] { ++flight->completes; });
            if (c.kill) flight->sequence.Kill();
        }
        // This holds for the killed case too: Kill does not drop the callbacks at once, and the
        // flight is released during the frames that follow.
        EXPECT_FALSE(watch.expired());
        world.RunFor(0.3);
        EXPECT_TRUE(watch.expired());
    }
}

TEST_F(TweenTest, SequencesNestAndPrependedIntervalsDelayEverything) {
    auto mark = [this](std::string s) { return [this, s] { trace.push_back(s); }; };
    Sequence inner = Sequence::Create();
    inner.Append(TweenFloat(0, 1, 0.2f, [](float) {}).OnComplete(mark("inner tween")))
        .AppendCallback(mark("inner end"));
    Sequence outer = Sequence::Create();
    outer.Append(inner)
        .Append(TweenLocalMove(T(), {1, 0, 0}, 0.2f).OnComplete(mark("move")))
        .PrependInterval(0.3f)
        .OnComplete(mark("outer"));
    // The prepended 0.3 s shifts what was already placed: the nested sequence runs from .3 to .5
    // and the move from .5 to .7.
    EXPECT_NEAR(outer.Duration(), 0.7f, 1e-6f);
    world.RunFor(0.25);
    EXPECT_TRUE(trace.empty());
    world.RunFor(0.5);
    // The nested sequence's callbacks run in order before the outer one moves on, and the outer
    // completion comes last.
    EXPECT_EQ(trace, (std::vector<std::string>{"inner tween", "inner end", "move", "outer"}));
    EXPECT_EQ(T().LocalPosition(), glm::vec3(1, 0, 0));
    EXPECT_FALSE(inner.IsActive());
}
