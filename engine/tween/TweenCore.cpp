/*
 * Steps tweens through delay, loops and ending, and plays a sequence as a tween that drives other
 * tweens. Advance() moves a tween's clock, Render() turns the time into a loop number and an eased
 * progress, and Apply() puts that to use. For a sequence, Apply() turns the progress into a
 * timeline position and RenderAt() sets each due item's time itself, without going through the
 * item's Advance(). Callbacks can end a tween in the middle of a step, which is why `ended` is
 * tested again after them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::detail {

float TweenCore::TotalDuration() const {
    int n = EffectiveLoops();
    if (n < 0) return std::numeric_limits<float>::infinity();
    return LoopDuration() * static_cast<float>(std::max(1, n));
}

// Swallowing the exception after logging it lets the step go on, so a throwing completion callback
// does not keep the tween from ending.
void TweenCore::Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        Log::Exception(what);
    }
}

void TweenCore::Advance(float dt) {
    if (ended || paused) return;
    if (AnyTargetLost()) {
        End(false);
        return;
    }
    if (!started) {
        if (delayElapsed < delay) {
            delayElapsed += dt;
            if (delayElapsed < delay) return;
            // With delay 0.5, 0.4 already waited and a frame of 0.3, the tween starts 0.2 into its
            // time.
            dt = delayElapsed - delay;  // the rest of the frame goes to the tween
        }
        started = true;
        Begin();
        if (ended) return;
    }
    elapsed += dt;
    float total = TotalDuration();
    bool finished = elapsed >= total;
    if (finished) elapsed = total;
    if (!Render(elapsed)) return;
    Call(onUpdate, "tween update callback");
    // The update callback may have killed the tween; going on would report a completion that did
    // not happen.
    if (ended) return;
    if (finished) {
        FireComplete();
        End(true);
    }
}

bool TweenCore::Render(float time) {
    if (ended) return false;
    if (AnyTargetLost()) {
        End(false);
        return false;
    }
    float d = LoopDuration();
    int n = EffectiveLoops();
    int loop = 0;
    float local = time;
    if (d > 0.0f) {
        // With d = 2 and 3 loops, time 5 is loop 2 at local 1. Time 6 takes the other branch and
        // stays in loop 2 at its end, where the division would give the start of a fourth loop.
        if (n < 0 || time < d * static_cast<float>(n)) {
            loop = static_cast<int>(std::floor(time / d));
            local = time - static_cast<float>(loop) * d;
        } else {
            loop = std::max(1, n) - 1;
            local = d;
        }
    }
    float p = d > 0.0f ? std::clamp(local / d, 0.0f, 1.0f) : 1.0f;
    // Odd loops run backwards, so an even loop count finishes at the start value. Flipping before
    // the ease makes the way back retrace the same curve.
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) p = 1.0f - p;
    float eased;
    if (curve) {
        eased = curve->Evaluate(p);
    } else {
        // Unset is resolved at each render and not stored in the tween.
        Ease e = ease == Ease::Unset ? TweenManager::DefaultEase() : ease;
        eased = EvaluateEase(e, p);
    }
    Apply(eased, loop);
    // Apply() may itself end the tween; false tells the caller to run no further callbacks.
    return !ended;
}

void TweenCore::CompleteNow() {
    if (ended) return;
    if (AnyTargetLost()) {
        End(false);
        return;
    }
    if (!started) {
        started = true;
        Begin();
        if (ended) return;
    }
    float total = TotalDuration();
    if (std::isinf(total)) {
        // An endless tween completes at the end of the loop it is in.
        float d = LoopDuration();
        total = d * (std::floor(elapsed / d) + 1.0f);
    }
    elapsed = total;
    if (!Render(total)) return;
    Call(onUpdate, "tween update callback");
    if (ended) return;
    FireComplete();
    End(true);
}

void TweenCore::FireComplete() {
    completed = true;
    Call(onComplete, "tween completion callback");
}

void TweenCore::End(bool complete) {
    if (ended) return;
    // Set before anything else runs, so an End() or Kill() from the callbacks below returns at
    // once. Awaiters are released last, after the kill callback.
    ended = true;
    completed = completed || complete;
    OnEnded();
    Call(onKill, "tween kill callback");
    if (done_) done_->SetResult();
}

// A callback that captures a handle to its own tween keeps the core alive through a reference
// cycle; clearing the callbacks breaks it.
void TweenCore::ReleaseCallbacks() {
    onComplete = nullptr;
    onUpdate = nullptr;
    onKill = nullptr;
}

Task<> TweenCore::WhenEnded() {
    // End() signals just once, so a late awaiter gets a finished task. Earlier ones share a single
    // source, created on first use.
    if (ended) return CompletedTask();
    if (!done_) done_ = std::make_unique<CompletionSource<>>();
    return done_->GetTask();
}

// ---- sequences ------------------------------------------------------------------------------

bool SequenceCore::AnyTargetLost() const {
    if (TargetLost()) return true;
    // Items that were killed are skipped, so losing their target no longer matters. An item that
    // has merely completed is not ended yet and still counts.
    for (auto& it : items_)
        if (it.tween && !it.tween->ended && it.tween->AnyTargetLost()) return true;
    return false;
}

bool SequenceCore::HasTarget(const LifeToken* t) const {
    if (target.get() == t) return true;
    for (auto& it : items_)
        if (it.tween && it.tween->HasTarget(t)) return true;
    return false;
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (auto& it : items_) {
        it.callback = nullptr;
        if (it.tween) it.tween->ReleaseCallbacks();
    }
}

void SequenceCore::Add(Item item) {
    // Inserting after items of equal time keeps them in the order they were added, which
    // RenderAt() follows.
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                                [](float at, const Item& i) { return at < i.at; });
    items_.insert(pos, std::move(item));
}

bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || tween->parent || tween->started || tween->ended || started)
        return false;
    // A sequence must not contain one of its own ancestors; the outermost has no parent, so the
    // checks above would let it through.
    for (SequenceCore* p = parent; p; p = p->parent)
        if (p == tween.get()) return false;
    at = std::max(0.0f, at);
    tween->parent = this;
    float total = tween->TotalDuration();
    if (std::isinf(total)) total = tween->LoopDuration();  // endless loops play once in a sequence
    // The length is fixed here, so set a tween's delay and loops before adding it. At 1 with delay
    // 0.5 and duration 2 the sequence reaches 3.5, while lastStart_ stays 1, without the delay.
    length_ = std::max(length_, at + tween->delay + total);
    lastStart_ = at;
    Add(Item{at, tween, {}, false});
    return true;
}

void SequenceCore::InsertCallback(float at, std::function<void()> fn) {
    at = std::max(0.0f, at);
    length_ = std::max(length_, at);
    lastStart_ = at;
    Add(Item{at, nullptr, std::move(fn), false});
}

void SequenceCore::ShiftAll(float by) {
    for (auto& it : items_) it.at += by;
    // Moved along with the items, so that later Append() and Join() calls still line up with them.
    length_ += by;
    lastStart_ += by;
}

void SequenceCore::Apply(float eased, int loop) {
    // A new loop rearms the sequence's own callbacks and its items' completions. Items stay
    // started, so Begin() is not repeated. lastT_ goes below 0 so that moments at time 0 count as
    // not yet visited.
    if (loop != lastLoop_) {
        lastLoop_ = loop;
        for (auto& it : items_) {
            it.fired = false;
            if (it.tween) it.tween->completed = false;
        }
        lastT_ = -1.0f;
    }
    float t = eased * length_;
    if (t > lastT_) {
        // A step that spans several items' starts and ends visits each of those moments in
        // turn, so that callbacks and completions keep their time order in a long frame.
        std::vector<float> marks;
        auto consider = [&](float m) {
            // Both bounds are strict: lastT_ was rendered by the previous step and t is rendered
            // after the marks. Stepping from 0.2 to 1.5 over a callback at 1 renders 1, then 1.5.
            if (m > lastT_ && m < t) marks.push_back(m);
        };
        for (auto& it : items_) {
            consider(it.at);
            if (it.tween) {
                float total = it.tween->TotalDuration();
                if (std::isinf(total)) total = it.tween->LoopDuration();
                consider(it.at + it.tween->delay);
                consider(it.at + it.tween->delay + total);
            }
        }
        std::sort(marks.begin(), marks.end());
        marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
        for (float m : marks) {
            if (ended) return;
            RenderAt(m);
        }
    }
    if (ended) return;
    RenderAt(t);
    lastT_ = t;
}

void SequenceCore::RenderAt(float t) {
    for (std::size_t i = 0; i < items_.size() && !ended; ++i) {
        Item& it = items_[i];
        if (!it.tween) {
            if (!it.fired && t >= it.at) {
                it.fired = true;
                Call(it.callback, "sequence callback");
            }
            continue;
        }
        // Holds the item's core for the length of this pass, whatever its callbacks release.
        std::shared_ptr<TweenCore> c = it.tween;
        if (c->ended) continue;
        float local = t - it.at - c->delay;
        if (!c->started) {
            // An item not yet due is left alone, so it takes its start values only when its time
            // comes.
            if (local < 0.0f) continue;
            c->started = true;
            c->Begin();
            if (c->ended || ended) continue;
        }
        float total = c->TotalDuration();
        if (std::isinf(total)) total = c->LoopDuration();
        // A started item goes on being rendered past its end, held at its last value, with its
        // update callback running too. When the timeline moves backwards, it is held at its start.
        // Where two items write the same thing, the later one in the list wins.
        float lt = std::clamp(local, 0.0f, total);
        c->elapsed = lt;
        if (!c->Render(lt)) {
            // A joined tween lost its target: the whole sequence stops silently.
            if (c->AnyTargetLost()) End(false);
            continue;
        }
        Call(c->onUpdate, "tween update callback");
        // Completion is reported without calling End(), because an ended item would be skipped in
        // the next loop.
        if (local >= total && !c->completed && !c->ended) c->FireComplete();
    }
}

void SequenceCore::OnEnded() {
    // Items are ended along with the sequence, which runs their kill callbacks and releases their
    // awaiters; each keeps the completion state it had reached.
    for (auto& it : items_)
        if (it.tween && !it.tween->ended) it.tween->End(it.tween->completed);
}

}  // namespace engine::detail
