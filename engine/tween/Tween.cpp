/*
 * Implements the handles through which callers configure and control tweens and sequences. Tween
 * methods write straight into the shared core, so a change made through one handle shows in the
 * others. Sequence methods work out a position on the timeline and pass it to SequenceCore, which
 * stores the item. Calls on an empty handle do nothing, while additions refused by a valid
 * sequence are logged.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // Rendering prefers a curve over the selector, so a curve left in place would hide the new
        // ease.
        core_->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    // Takes a copy, so later changes to the caller's curve do not reach the tween.
    return SetEase(std::make_shared<const AnimationCurve>(curve));
}
Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    // A null pointer removes the curve and brings the selector ease back into effect.
    if (core_) core_->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // The delay is fixed once the tween has started. The comparison turns negative values into 0.
    if (core_ && !core_->started) core_->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Negative counts collapse to -1 (endless) and 0 becomes 1: -5 gives -1, 0 gives 1, 3
        // stays 3.
        core_->loops = loops < 0 ? -1 : (loops < 1 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetTarget(const Object& target) {
    if (core_) core_->target = target.Life();
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->ended) return;
    // A callback run by the ending may reset this very handle; the extra reference keeps the core
    // alive until the call returns.
    auto keep = core_;
    if (complete) keep->CompleteNow();
    else keep->End(false);
}
void Tween::Complete() { Kill(true); }
void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}

bool Tween::IsActive() const { return core_ && !core_->ended; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->completed; }
bool Tween::IsStarted() const { return core_ && core_->started; }
float Tween::Duration() const { return core_ ? core_->LoopDuration() : 0.0f; }
float Tween::TotalDuration() const { return core_ ? core_->TotalDuration() : 0.0f; }
float Tween::Elapsed() const { return core_ ? core_->elapsed : 0.0f; }
float Tween::Delay() const { return core_ ? core_->delay : 0.0f; }

Task<> Tween::AwaitCompletion() const {
    // With no core there is nothing to wait for, so the awaiter goes on at once.
    if (!core_) return CompletedTask();
    return core_->WhenEnded();
}

// ---- Sequence -------------------------------------------------------------------------------

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Left Unset, the ease would resolve to the manager's default and bend the whole timeline.
    core->ease = Ease::Linear;
    TweenManager::Get().Add(core);
    Sequence s;
    s.core_ = std::move(core);
    return s;
}

detail::SequenceCore* Sequence::Seq() const {
    // The cast is unchecked: it relies on core_ holding the SequenceCore that Create() put there.
    // An empty handle gives null.
    return static_cast<detail::SequenceCore*>(core_.get());
}

void Sequence::Refuse(const char* what) const {
    Log::Error(std::string("sequence: ") + what +
               " refused (the tween is already in a sequence or running, or the sequence has started)");
}

// Length() counts delays: after a tween with delay 0.5 and duration 1 in an empty sequence, the
// next one is placed at 1.5.
Sequence& Sequence::Append(const Tween& tween) { return Insert(Seq() ? Seq()->Length() : 0.0f, tween); }

Sequence& Sequence::Join(const Tween& tween) { return Insert(Seq() ? Seq()->LastStart() : 0.0f, tween); }

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (!core_ || !tween.Core()) return *this;
    if (!Seq()->Insert(seconds, tween.Core())) Refuse("adding a tween");
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(Seq() ? Seq()->Length() : 0.0f, std::move(fn));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (!core_) return *this;
    // SequenceCore::InsertCallback() does not check this itself, so it has to be refused here.
    if (core_->started) {
        Refuse("adding a callback");
        return *this;
    }
    Seq()->InsertCallback(seconds, std::move(fn));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!core_) return *this;
    if (core_->started) {
        Refuse("adding an interval");
        return *this;
    }
    // Extend() gets the new end, not the amount to add. No item is created, so the interval is
    // simply time in which nothing new starts.
    Seq()->Extend(Seq()->Length() + (seconds > 0.0f ? seconds : 0.0f));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!core_) return *this;
    if (core_->started) {
        Refuse("adding an interval");
        return *this;
    }
    if (seconds > 0.0f) Seq()->ShiftAll(seconds);
    return *this;
}

}  // namespace engine
