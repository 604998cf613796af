#pragma once
// A handle to a running tween. The factories (engine/tween/Tweens.h) start a tween at once; the
// caller may configure it further in the same frame (ease, delay, time base, loops, callbacks).
// A tween takes its start values at its first step after its delay, so settings made in the
// frame it was created all apply. Handles share the tween; an empty handle ignores every call.
//
// Endings: a tween ends by completing (OnComplete, then OnKill), by Kill() (OnKill only; with
// `complete`, it first jumps to its end and completes), or silently when its target object is
// destroyed (OnKill only: no update or completion callback runs on a dead target). Awaiters of
// AwaitCompletion() resume after every kind of ending. Tweens run on inactive objects too.
//
// Duration 0 lands on the end value at the first step. Exceptions in callbacks go to the log.
#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    bool Valid() const { return static_cast<bool>(core_); }
    explicit operator bool() const { return Valid(); }

    // Ease by selector (Unset: the manager's default), or by a curve over 0..1.
    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(std::shared_ptr<const AnimationCurve> curve);
    Tween& SetDelay(float seconds);
    // true: real (unscaled) time, which runs on under time scale 0.
    Tween& SetUpdate(bool unscaledTime);
    // Loops: -1 for ever. A loop count below 1 plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Ties the tween's life to an object: once it is destroyed the tween stops silently.
    // Transform tweens are tied to their object already.
    Tween& SetTarget(const Object& target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    // Jumps to the end and completes.
    void Complete();
    void Pause();
    void Play();

    // Not yet ended (it may still wait for its delay).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Reached its end (by time or Complete()).
    bool IsComplete() const;
    // Past its delay.
    bool IsStarted() const;
    // One loop, and all loops (infinity for endless ones).
    float Duration() const;
    float TotalDuration() const;
    float Elapsed() const;
    float Delay() const;

    // A task that ends when the tween completes or is killed.
    Task<> AwaitCompletion() const;
    Task<> ToTask() const { return AwaitCompletion(); }

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
