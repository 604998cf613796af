/*
 * Builds the awaiters that flows use to wait. Each function only fills in a request; the clock is
 * read and the wait queued when a flow suspends on the awaiter.
 */
#include "engine/async/Waits.h"

#include <cmath>

namespace engine {
using detail::WaitAwaiter;
using detail::WaitRequest;

WaitAwaiter Delay(int ms, DelayType type, Timing timing, CancellationToken token) {
    WaitRequest r;
    r.kind = WaitRequest::Kind::Delay;
    // The scheduler ends a fresh end-of-frame wait in its first pass without looking at the
    // deadline, so a delay is measured in the update timing instead.
    r.timing = timing == Timing::EndOfFrame ? Timing::Update : timing;
    r.delayType = type;
    r.seconds = ms / 1000.0;
    r.token = token;
    return WaitAwaiter{std::move(r), {}};
}

WaitAwaiter Delay(int ms, bool ignoreTimeScale, Timing timing, CancellationToken token) {
    return Delay(ms, ignoreTimeScale ? DelayType::Unscaled : DelayType::Scaled, timing, token);
}

WaitAwaiter DelaySeconds(float seconds, DelayType type, Timing timing, CancellationToken token) {
    WaitAwaiter w = Delay(0, type, timing, token);
    // Replaces the zero from Delay directly, because whole milliseconds would cut 0.0005 s to 0.
    // This is early enough, as the deadline is computed only on suspension.
    w.request.seconds = seconds;
    return w;
}

WaitAwaiter Frames(int count, Timing timing, CancellationToken token) {
    WaitRequest r;
    r.kind = WaitRequest::Kind::Frames;
    r.timing = timing;
    // Zero and negative counts become one frame.
    r.frames = count < 1 ? 1 : count;
    r.token = token;
    return WaitAwaiter{std::move(r), {}};
}

WaitAwaiter NextFrame(Timing timing, CancellationToken token) { return Frames(1, timing, token); }
WaitAwaiter EndOfFrame(CancellationToken token) { return Frames(1, Timing::EndOfFrame, token); }
WaitAwaiter PhysicsUpdate(CancellationToken token) {
    return Frames(1, Timing::PhysicsUpdate, token);
}

WaitAwaiter WaitUntil(std::function<bool()> predicate, Timing timing, CancellationToken token) {
    WaitRequest r;
    r.kind = WaitRequest::Kind::Until;
    r.timing = timing;
    r.predicate = std::move(predicate);
    r.token = token;
    return WaitAwaiter{std::move(r), {}};
}

WaitAwaiter WaitWhile(std::function<bool()> predicate, Timing timing, CancellationToken token) {
    WaitAwaiter w = WaitUntil(std::move(predicate), timing, token);
    w.request.kind = WaitRequest::Kind::While;
    return w;
}

}  // namespace engine
