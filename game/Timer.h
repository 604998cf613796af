#pragma once
// The game's countdown: whole seconds on real (unscaled) time, driven by the frame update.
// Every second it raises OnUpdate_Event with the seconds left; at 0 it raises
// OnCompleted_Event. Owners create it directly and keep it in place (it is not movable).
//
// Event order for SetTimer(3) and PlayTimer(): 3 inside the call; after 1 s: 2, 2; after 2 s:
// 1, 1; after 3 s: 0, then completion (ElapsedTime 3, IsPlaying false inside the handlers).
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"

namespace game {

class Timer {
public:
    static constexpr int MILLISECONDS = 1000;

    Timer() = default;
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int ElapsedTime() const { return elapsedTime_; }
    int RemainTime() const { return remainTime_; }
    bool IsPlaying() const { return isPlaying_; }

    engine::Event<int> OnUpdate_Event;
    engine::Event<> OnCompleted_Event;

    // Stops, then sets the count; raises nothing and does not start it.
    void SetTimer(int inDuration);
    // Starts the count when it is not running: the first update event is raised inside this
    // call. A stopped timer resumes from RemainTime and keeps adding to ElapsedTime.
    void PlayTimer();
    // Ends the running count without changing the timer or raising anything.
    void StopTimer();
    // Adds to RemainTime; a running count goes on from the new value at its next tick.
    void AddRemainTime(int inTime);
    // Stops and zeroes the timer, raises the update event with 0, then the completion event
    // when `isCallCompleteEvent` is true.
    void ForceComplete(bool isCallCompleteEvent);

private:
    engine::Task<> CoCountdown(engine::CancellationToken token);

    int elapsedTime_ = 0;
    int remainTime_ = 0;
    bool isPlaying_ = false;
    engine::CancellationTokenSource cancellationTokenSource_;
};

}  // namespace game
