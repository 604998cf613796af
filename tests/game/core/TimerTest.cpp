// The countdown's event traces, driven frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/Timer.h"

using game::Timer;

namespace {

// Plays scripts of timer calls and frame runs against a real Timer and compares the events it
// raises, written out as text, with an expected trace. A table row holds the script, the trace and
// the final elapsed, remaining and playing state, and may add handlers that call back into the
// timer while it is raising an event. One test loops over the rows with a fresh log capture, world
// and timer for each, so nothing passes from row to row. A second test destroys a timer in the
// middle of its count.
enum class Op { Set, Play, Stop, Add, Force, ForceEvent, Frames, Stall };

struct Action {
    Op op;
    // Seconds for Set and Add, a frame count for Frames, the length of the single step for Stall;
    // the other operations ignore it.
    int arg = 0;
};

// The trace: update values separated by blanks, "C[e<elapsed> p<playing>]" for a completion,
// and "|" at the start of every run of frames. Handlers may act on the timer.
struct TimerCase {
    const char* name;
    std::vector<Action> script;
    const char* trace;
    int elapsed, remain;
    bool playing;
    // The flag belongs to the test loop, because the handlers in the table capture nothing. A
    // handler sets it to act once per row.
    std::function<void(Timer&, int, bool& used)> onUpdate = {};
    std::function<void(Timer&, bool& used)> onComplete = {};
    // Compared in both directions: a row that leaves this false fails if an exception is logged.
    bool expectLoggedError = false;
};

constexpr int kSecond = 60;  // frames of 1/60 s

std::vector<TimerCase> Cases() {
    using enum Op;
    // PlayTimer raises the starting value and SetTimer raises nothing, which is why the idle force
    // rows trace 0 but no 3. In the first row Play gives 3, each tick then gives its new value
    // twice, and the last tick gives a single 0 before the completion.
    return {
        {"counts down with doubled values",
         {{Set, 3}, {Play}, {Frames, kSecond}, {Frames, kSecond}, {Frames, kSecond}},
         "3 |2 2 |1 1 |0 C[e3 p0] ", 3, 0, false},
        {"zero ticks once then completes", {{Play}, {Frames, kSecond}}, "0 |0 C[e1 p0] ", 1, 0, false},
        {"negative start is raised as is", {{Set, -5}, {Play}, {Frames, kSecond}}, "-5 |0 C[e1 p0] ", 1, 0, false},
        {"play while running does nothing",
         {{Set, 3}, {Play}, {Frames, 30}, {Play}, {Frames, 30}}, "3 ||2 2 ", 1, 2, true},
        {"stop and resume lose the partial second",
         {{Set, 3}, {Play}, {Frames, 36}, {Stop}, {Play}, {Frames, 36}, {Frames, 24}},
         "3 |3 ||2 2 ", 1, 2, true},
        {"added time counts from the next tick",
         {{Set, 5}, {Play}, {Add, 60}, {Frames, kSecond}}, "5 |64 64 ", 1, 64, true},
        {"force complete quietly on a running timer",
         {{Set, 3}, {Play}, {Frames, 30}, {Force}, {Frames, kSecond}}, "3 |0 |", 0, 0, false},
        {"force complete with the event on a running timer",
         {{Set, 3}, {Play}, {Frames, 30}, {ForceEvent}, {Frames, kSecond}}, "3 |0 C[e0 p0] |", 0, 0, false},
        {"force complete quietly when idle", {{Set, 3}, {Force}}, "0 ", 0, 0, false},
        {"force complete with the event when idle", {{Set, 3}, {ForceEvent}}, "0 C[e0 p0] ", 0, 0, false},
        {"set on a running timer stops it without events",
         {{Set, 3}, {Play}, {Frames, 30}, {Set, 10}, {Frames, kSecond}}, "3 ||", 0, 10, false},
        {"set and play in one frame leave one loop counting",
         {{Set, 3}, {Play}, {Frames, 30}, {Set, 10}, {Play}, {Frames, 30}, {Frames, 30}, {Frames, kSecond}},
         "3 |10 ||9 9 |8 8 ", 2, 8, true},
        {"stop on an idle timer changes nothing",
         {{Set, 3}, {Stop}, {Play}, {Frames, kSecond}}, "3 |2 2 ", 1, 2, true},
        {"a long stalled frame counts one tick",
         {{Set, 3}, {Play}, {Stall, 5}, {Frames, kSecond}}, "3 |2 2 |1 1 ", 2, 1, true},
        {"a completion handler may restart the timer",
         {{Set, 1}, {Play}, {Frames, kSecond}, {Frames, kSecond}},
         "1 |0 C[e1 p0] 2 |1 1 ", 1, 1, true, {},
         [](Timer& t, bool& used) {
             if (used) return;
             used = true;
             t.SetTimer(2);
             // Raises 2 inside the completion event, so the trace shows it before the next "|".
             t.PlayTimer();
         }},
        // A stop from inside an update handler ends the loop at once: no further event.
        {"a stop inside an update handler ends the count",
         {{Set, 3}, {Play}, {Frames, kSecond}, {Frames, kSecond}}, "3 |2 |", 1, 2, false,
         [](Timer& t, int v, bool& used) {
             if (v == 2 && !used) {
                 used = true;
                 t.StopTimer();
             }
         }},
        // A quiet force-complete from the last tick's handler must not be followed by the
        // completion the loop would otherwise raise.
        {"a quiet force complete inside the last tick stays quiet",
         {{Set, 1}, {Play}, {Frames, kSecond}, {Frames, kSecond}}, "1 |0 0 |", 0, 0, false,
         [](Timer& t, int v, bool& used) {
             if (v == 0 && !used) {
                 // Must be set before the call: ForceComplete raises 0 itself and so re-enters
                 // this handler. The second 0 in the trace is that nested event.
                 used = true;
                 t.ForceComplete(false);
             }
         }},
        // A throwing update handler ends the count (logged) and leaves the timer idle, so a
        // later PlayTimer counts again.
        {"a throwing update handler leaves the timer playable",
         {{Set, 3}, {Play}, {Frames, kSecond}, {Play}, {Frames, kSecond}}, "3 |2 2 |1 1 ", 2, 1, true,
         [](Timer&, int v, bool& used) {
             if (v == 2 && !used) {
                 used = true;
                 // Cuts the tick short after one 2. The other 2 in the trace comes from the
                 // PlayTimer that follows.
                 throw std::runtime_error("handler failed");
             }
         },
         {}, true},
    };
}

TEST(TimerTraces, EventOrderAndStateForEveryScript) {
    for (const TimerCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        engine::testing::TestWorld world;
        Timer timer;
        std::string trace;
        bool updateUsed = false, completeUsed = false;
        timer.OnUpdate_Event += [&](int v) {
            // Written before the row's handler runs, so events the handler causes follow the one
            // that caused them.
            trace += std::to_string(v) + " ";
            if (c.onUpdate) c.onUpdate(timer, v, updateUsed);
        };
        timer.OnCompleted_Event += [&] {
            // Read while the event is being raised: p0 shows that the timer is already idle when
            // its completion handlers run.
            trace += "C[e" + std::to_string(timer.ElapsedTime()) + " p" +
                     std::to_string(timer.IsPlaying() ? 1 : 0) + "] ";
            if (c.onComplete) c.onComplete(timer, completeUsed);
        };
        for (const Action& a : c.script) {
            switch (a.op) {
                case Op::Set: timer.SetTimer(a.arg); break;
                case Op::Play: timer.PlayTimer(); break;
                case Op::Stop: timer.StopTimer(); break;
                case Op::Add: timer.AddRemainTime(a.arg); break;
                case Op::Force: timer.ForceComplete(false); break;
                case Op::ForceEvent: timer.ForceComplete(true); break;
                case Op::Frames:
                    trace += "|";
                    world.RunFrames(a.arg);
                    break;
                case Op::Stall:
                    trace += "|";
                    // One frame of the whole length, where RunFrames makes many. The stall of 5 is
                    // expected to take the count from 3 to 2, not to 0.
                    world.Step(a.arg);
                    break;
            }
        }
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(timer.ElapsedTime(), c.elapsed);
        EXPECT_EQ(timer.RemainTime(), c.remain);
        EXPECT_EQ(timer.IsPlaying(), c.playing);
        EXPECT_EQ(log.Count(engine::LogLevel::Exception) > 0, c.expectLoggedError);
    }
}

// A timer that goes away while its count waits leaves nothing behind that could touch it.
TEST(TimerLifetime, DestroyedWhileCountingEndsQuietly) {
    engine::LogCapture log;
    engine::testing::TestWorld world;
    int events = 0;
    {
        Timer timer;
        timer.OnUpdate_Event += [&](int) { ++events; };
        timer.SetTimer(3);
        timer.PlayTimer();
        // Half a second, so the first tick is still pending and the one event so far is the 3
        // raised by PlayTimer.
        world.RunFrames(30);
    }
    // Long enough for the whole count of 3 to run out, so a surviving loop would show up as more
    // events.
    world.RunFrames(3 * kSecond);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

}  // namespace
