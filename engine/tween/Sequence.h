#pragma once
// A tween made of tweens and callbacks placed on one timeline. Build it in the frame you make it
// (tweens added must not have started; a sequence that has started takes no more). It plays on
// creation; an ease set on it warps its whole timeline (its own default is Linear, so the
// joined tweens' eases show as they are). Within one step, items run in the order of their
// start time, and items at the same time in the order they were added.
//
// A sequence stops silently (no completion) when the target of any tween in it is destroyed.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    // An empty handle; use Create() for a running sequence.
    Sequence() = default;
    static Sequence Create();

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start time of the last item added (so it runs alongside it).
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the sequence `seconds` later.
    Sequence& PrependInterval(float seconds);

    // The Tween settings, returning the sequence.
    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetEase(const AnimationCurve& curve) { Tween::SetEase(curve); return *this; }
    Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetTarget(const Object& target) { Tween::SetTarget(target); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
    Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
    Sequence& OnKill(std::function<void()> fn) { Tween::OnKill(std::move(fn)); return *this; }

private:
    detail::SequenceCore* Seq() const;
    void Refuse(const char* what) const;
};

}  // namespace engine
