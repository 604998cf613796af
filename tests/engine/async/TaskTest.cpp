// The rules of asynchronous flows: synchronous prefix, completed awaits, error routes,
// cancellation, waits in their timing, and flows bound to components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {
// Drives small coroutine flows through a TestWorld and checks what had happened at each point. The
// flows in this namespace leave marks in g_trace, which the fixture empties before each test,
// while flows written inside a test use captured counters and flags. A typical test starts a flow,
// looks at its state before any frame has run, then advances the world with Step, RunFrames or
// RunFor and looks again. The closing test covers Event, which runs its handlers inside Invoke and
// needs no world.
std::vector<std::string> g_trace;

Task<int> Answer() { co_return 42; }

Task<> Steps() {
    g_trace.push_back("before");
    co_await NextFrame();
    g_trace.push_back("after");
}

// The wait comes first so that the exception is thrown in a later frame, not inside the call that
// starts the flow. It therefore has to travel through the task.
Task<> Throws() {
    co_await NextFrame();
    throw std::runtime_error("flow failed");
}

// The token goes to the wait itself, so a cancel ends the flow at the co_await and the push below
// is reached only when the full delay of one second has run.
Task<> WaitsCanceled(CancellationToken token) {
    co_await Delay(1000, DelayType::Unscaled, Timing::Update, token);
    g_trace.push_back("resumed");
}

class Owner : public Component {
public:
    int resumed = 0;
    // The loop has no exit of its own, so only something outside can end the flow. Each resume
    // writes through this.
    Task<> Loop() {
        for (;;) {
            co_await NextFrame();
            ++resumed;  // would touch a dead object if the flow outlived it
        }
    }
};

class AsyncTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    engine::testing::TestWorld world;
};
}  // namespace

TEST_F(AsyncTest, FlowRunsSynchronouslyToItsFirstWait) {
    auto t = Steps();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(t.IsDone());
    world.Step();
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(g_trace.back(), "after");
}

TEST_F(AsyncTest, AwaitingACompletedTaskContinuesAtOnce) {
    auto outerFlow = []() -> Task<int> {
        auto inner = Answer();
        EXPECT_TRUE(inner.IsDone());
        // Nothing suspends here because inner is already done, so the outer flow reaches 42 + 1 =
        // 43 without a single Step.
        int v = co_await inner;
        co_return v + 1;
    };
    auto outer = outerFlow();
    ASSERT_TRUE(outer.IsDone());
    EXPECT_EQ(outer.Result(), 43);
}

TEST_F(AsyncTest, ErrorsReachTheAwaiterAndForgetLogsThem) {
    engine::LogCapture awaitedLog;
    auto awaiterFlow = []() -> Task<std::string> {
        try {
            // The exception is thrown while the world steps and surfaces again at this co_await,
            // inside the try.
            co_await Throws();
        } catch (const std::exception& e) {
            co_return std::string(e.what());
        }
        co_return std::string("no error");
    };
    auto awaiter = awaiterFlow();
    world.Step();
    ASSERT_TRUE(awaiter.IsDone());
    EXPECT_EQ(awaiter.Result(), "flow failed");
    EXPECT_EQ(awaitedLog.Entries().size(), 0u);  // the awaiter saw it; nothing to report

    LogCapture log;
    // With no awaiter to receive it, the log is the one place where this error can show up.
    Throws().Forget();
    world.Step();
    EXPECT_TRUE(log.Contains("flow failed"));
}

TEST_F(AsyncTest, CancellationEndsTheFlowSilently) {
    LogCapture log;
    CancellationTokenSource cts;
    WaitsCanceled(cts.Token()).Forget();
    // The delay would end at 1.0 s. The cancel comes at 0.5 s, and the later 2.0 s run well past
    // the point where a surviving wait would have resumed.
    world.RunFor(0.5);
    cts.Cancel();
    cts.Dispose();
    world.RunFor(2.0);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_EQ(log.Entries().size(), 0u);
    // An empty scheduler shows that the canceled wait was removed, not just left without effect.
    EXPECT_EQ(world.GetEngine().GetScheduler().PendingCount(), 0u);
}

TEST_F(AsyncTest, DelaysFollowTheirClock) {
    auto& time = world.GetEngine().GetTime();
    // At half speed 1.1 s of world time is 0.55 s of scaled time, short of the one second delay.
    // After 2.1 s it is 1.05 s, so the scaled flow finishes as well.
    time.SetTimeScale(0.5f);
    bool scaledDone = false, unscaledDone = false;
    // A coroutine lambda keeps its captures in the closure object, not in the coroutine frame. The
    // closure needs a name here so that it outlives the suspended flow.
    auto scaledFlow = [&]() -> Task<> { co_await Delay(1000, DelayType::Scaled); scaledDone = true; };
    auto scaled = scaledFlow();
    auto unscaledFlow = [&]() -> Task<> { co_await Delay(1000, DelayType::Unscaled); unscaledDone = true; };
    auto unscaled = unscaledFlow();
    world.RunFor(1.1);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(scaledDone);
    world.RunFor(1.0);
    EXPECT_TRUE(scaledDone);
}

TEST_F(AsyncTest, AStalledFrameCompletesAWaitOnce) {
    int ticks = 0;
    auto loopFlow = [&]() -> Task<> {
        for (int i = 0; i < 5; ++i) {
            co_await Delay(1000, DelayType::Unscaled);
            ++ticks;
        }
    };
    auto loop = loopFlow();
    // The long frame completes the pending wait, and the next one begins counting only after that
    // resume. The surplus four seconds are not credited to it, so ticks is 1 and not 5.
    world.Step(5.0);  // five seconds without frames
    EXPECT_EQ(ticks, 1);
    world.Step(0.01);
    EXPECT_EQ(ticks, 1);
}

TEST_F(AsyncTest, WaitUntilTestsOncePerFrameFromTheNextFrame) {
    int tests = 0;
    bool flag = false;
    auto tFlow = [&]() -> Task<> {
        co_await WaitUntil([&] { ++tests; return flag; });
    };
    auto t = tFlow();
    EXPECT_EQ(tests, 0);
    // Three frames give three tests that return false. The fourth test sees the flag and ends the
    // wait, hence 4.
    world.RunFrames(3);
    EXPECT_EQ(tests, 3);
    flag = true;
    world.Step();
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(tests, 4);
}

TEST_F(AsyncTest, EndOfFrameResumesAfterDeferredDestroys) {
    GameObject* o = GameObject::Create("Doomed");
    Ref<GameObject> ref(o);
    bool sawGone = false;
    auto tFlow = [&]() -> Task<> {
        // Even a condition that is already true waits for the next frame, which moves the rest of
        // the flow into world.Step. The Destroy and the end-of-frame wait then fall within that
        // same Step.
        co_await WaitUntil([] { return true; });
        Destroy(ref.Get());
        co_await EndOfFrame();
        // Asked through the Ref because the raw pointer o must not be used once the object is
        // gone.
        sawGone = !ref;
    };
    auto t = tFlow();
    world.Step();
    EXPECT_TRUE(sawGone);
}

TEST_F(AsyncTest, PhysicsTimedWaitsResumeInPhysicsSteps) {
    int steps = 0;
    auto tFlow = [&]() -> Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame(Timing::PhysicsUpdate);
            ++steps;
        }
    };
    auto t = tFlow();
    world.Step(0.02);
    EXPECT_EQ(steps, 1);
    // The wait is set again between the two fixed steps, so the count goes from 1 to 3 within one
    // frame.
    world.Step(0.04);  // two fixed steps in one frame
    EXPECT_EQ(steps, 3);
}

TEST_F(AsyncTest, FlowBoundToAComponentEndsWithIt) {
    GameObject* o = GameObject::Create("Owner");
    Owner* owner = o->AddComponent<Owner>();
    owner->Loop().Forget();
    world.RunFrames(2);
    EXPECT_EQ(owner->resumed, 2);
    LogCapture log;
    // The owner pointer is not read after this line. An empty scheduler three frames later shows
    // that the endless loop went away with its component.
    Destroy(o);
    world.RunFrames(3);
    EXPECT_EQ(world.GetEngine().GetScheduler().PendingCount(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(AsyncTest, CompletionSourceResumesAwaitersAndCancelsWhenDropped) {
    auto source = std::make_unique<CompletionSource<int>>();
    auto tFlow = [&]() -> Task<int> { co_return co_await *source; };
    auto t = tFlow();
    EXPECT_FALSE(t.IsDone());
    // The awaiter resumes inside SetResult, so t is done with no frame in between.
    source->SetResult(7);
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 7);

    auto other = std::make_unique<CompletionSource<>>();
    auto waiting = other->GetTask();
    // The task outlives its source. Dropping the source without a result cancels the task, so an
    // awaiter is not left hanging.
    other.reset();
    EXPECT_TRUE(waiting.IsCanceled());
}

TEST(EventTest, DispatchOrderRemovalDuringDispatchAndThrowingHandler) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Captured by reference, so the first handler sees the id that is assigned only after it was
    // subscribed.
    Subscription second = 0;
    ev.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        ev.Unsubscribe(second);  // removes a later handler mid-dispatch
    });
    second = ev.Subscribe([&](int) { calls.push_back("b"); });
    ev.Subscribe([&](int) {
        calls.push_back("c");
        ev.Subscribe([&](int) { calls.push_back("late"); });  // first runs next time
    });
    // The first handler removes the second before its turn, and the one added by the third has to
    // wait for another Invoke, which leaves a1 and c.
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c"}));

    Event<> throwing;
    bool after = false;
    throwing.Subscribe([] { throw std::runtime_error("handler"); });
    throwing.Subscribe([&] { after = true; });
    // The exception passes through Invoke to the caller, and the handlers after the throwing one
    // are skipped.
    EXPECT_THROW(throwing.Invoke(), std::runtime_error);
    EXPECT_FALSE(after);
}
