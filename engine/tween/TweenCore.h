#pragma once
// The shared state behind a Tween handle (internal to the tween module).
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

class SequenceCore;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings (the handle writes them; most take effect at once).
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Unset;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaled = false;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete, onUpdate, onKill;
    std::shared_ptr<LifeToken> target;  // the tween stops silently once this dies

    // State.
    bool started = false;   // past its delay; start values taken
    bool paused = false;
    bool ended = false;     // completed or killed; the manager drops it
    bool completed = false; // reached its end (nested tweens: this loop of the sequence)
    SequenceCore* parent = nullptr;
    float elapsed = 0.0f;   // time since the end of the delay
    float delayElapsed = 0.0f;

    virtual bool IsSequence() const { return false; }
    // One loop.
    virtual float LoopDuration() const { return duration; }
    int EffectiveLoops() const { return LoopDuration() <= 0.0f ? 1 : loops; }
    float TotalDuration() const;  // infinity for endless loops
    bool TargetLost() const { return target && !target->alive; }
    virtual bool AnyTargetLost() const { return TargetLost(); }
    virtual bool HasTarget(const LifeToken* t) const { return target.get() == t; }

    // Advances a top-level tween by `dt` of its clock.
    void Advance(float dt);
    // Places the tween at `time` (0..TotalDuration()) of its own timeline, delay excluded.
    // Returns false when a lost target ended it.
    bool Render(float time);
    // Jumps to the end with completion.
    void CompleteNow();
    // Ends it: with `complete`, the end callbacks of a completed tween; then OnKill, awaiters.
    void End(bool complete);
    void FireComplete();
    // Drops the callbacks of an ended tween, so that what they hold (often the owner of the
    // tween's handle) is freed. The manager calls it outside any callback.
    virtual void ReleaseCallbacks();

    Task<> WhenEnded();

protected:
    friend class SequenceCore;
    // Takes the start values (at the end of the delay).
    virtual void Begin() {}
    // Shows the tween at eased progress `eased` of loop `loop`.
    virtual void Apply(float eased, int loop) = 0;
    virtual void OnEnded() {}

    void Call(const std::function<void()>& fn, const char* what);

private:
    std::unique_ptr<CompletionSource<>> done_;
};

// A tween of one value between a start (read at the end of the delay, unless given) and an end.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Mix = T (*)(const T& a, const T& b, float t);

    ValueTween(Getter get, Setter set, T to, Mix mix)
        : get_(std::move(get)), set_(std::move(set)), to_(to), mix_(mix) {}
    void SetFrom(const T& from) {
        from_ = from;
        hasFrom_ = true;
    }

protected:
    void Begin() override {
        if (!hasFrom_ && get_) from_ = get_();
    }
    void Apply(float eased, int) override { set_(eased == 1.0f ? to_ : mix_(from_, to_, eased)); }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
    Mix mix_;
    bool hasFrom_ = false;
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };

    bool IsSequence() const override { return true; }
    float LoopDuration() const override { return length_; }
    bool AnyTargetLost() const override;
    bool HasTarget(const LifeToken* t) const override;
    void ReleaseCallbacks() override;

    // Adds a tween at `at`; false when it cannot be nested (already in a sequence, running, this).
    bool Insert(float at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(float at, std::function<void()> fn);
    float Length() const { return length_; }
    float LastStart() const { return lastStart_; }
    void Extend(float length) { length_ = std::max(length_, length); }
    void ShiftAll(float by);

protected:
    void Apply(float eased, int loop) override;
    void OnEnded() override;

private:
    void Add(Item item);
    void RenderAt(float t);
    std::vector<Item> items_;  // by start time, then by the order they were added
    float length_ = 0.0f;
    float lastStart_ = 0.0f;
    int lastLoop_ = 0;
    float lastT_ = -1.0f;  // the sequence time of the last step
};

}  // namespace detail
}  // namespace engine
