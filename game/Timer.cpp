#include "game/Timer.h"

#include "engine/async/Waits.h"

namespace game {

Timer::~Timer() {
    // A loop still waiting wakes cancelled and ends without touching this timer.
    cancellationTokenSource_.Cancel();
}

void Timer::SetTimer(int inDuration) {
    StopTimer();
    elapsedTime_ = 0;
    remainTime_ = inDuration;
}

void Timer::PlayTimer() {
    if (isPlaying_) return;
    CoCountdown(cancellationTokenSource_.Token()).Forget();
}

void Timer::StopTimer() {
    isPlaying_ = false;
    cancellationTokenSource_.Cancel();
    cancellationTokenSource_.Dispose();
    cancellationTokenSource_ = engine::CancellationTokenSource();
}

void Timer::AddRemainTime(int inTime) { remainTime_ += inTime; }

void Timer::ForceComplete(bool isCallCompleteEvent) {
    StopTimer();
    elapsedTime_ = 0;
    remainTime_ = 0;
    OnUpdate_Event(0);
    if (isCallCompleteEvent) OnCompleted_Event();
}

// One countdown. The loop owns the timer only while its token is live: a handler may stop,
// reset or restart the timer (or its owner may go away) while the loop raises an event, so
// after every raise a cancelled token ends the loop at once, touching nothing.
engine::Task<> Timer::CoCountdown(engine::CancellationToken token) {
    isPlaying_ = true;
    try {
        while (true) {
            OnUpdate_Event(remainTime_);
            if (token.IsCancellationRequested()) co_return;
            co_await engine::Delay(MILLISECONDS, engine::DelayType::Unscaled,
                                   engine::Timing::Update, token);
            ++elapsedTime_;
            remainTime_ = remainTime_ - 1 > 0 ? remainTime_ - 1 : 0;
            OnUpdate_Event(remainTime_);
            if (token.IsCancellationRequested()) co_return;
            if (remainTime_ <= 0) break;
        }
    } catch (const engine::OperationCanceled&) {
        co_return;
    } catch (...) {
        // A failing update handler ends this count; the timer is idle again (not wedged as
        // playing) unless a handler already handed it to a newer count.
        if (!token.IsCancellationRequested()) isPlaying_ = false;
        throw;
    }
    isPlaying_ = false;
    OnCompleted_Event();
}

}  // namespace game
