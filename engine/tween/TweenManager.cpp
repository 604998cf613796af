/*
 * Keeps the list of top-level tweens and advances each by scaled or unscaled frame time. A tween
 * that ends during the pass, or through a kill call, stays in the list until the sweep at the end
 * of OnUpdate, so callbacks can add or kill tweens without shifting the entries being walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {
TweenManager* g_manager = nullptr;  // the running engine's
}

TweenManager::TweenManager() { g_manager = this; }

TweenManager::~TweenManager() {
    // An older manager destroyed after a newer one was made must not clear the newer one's
    // registration.
    if (g_manager == this) g_manager = nullptr;
    // Tweens still running end here without callbacks; their awaiters end as cancelled.
    auto tweens = std::move(tweens_);
    for (auto& t : tweens) t->ReleaseCallbacks();
}

Ease TweenManager::DefaultEase() { return g_manager ? g_manager->defaultEase_ : Ease::OutQuad; }
void TweenManager::SetDefaultEase(Ease ease) {
    Get().defaultEase_ = (ease == Ease::Unset || ease == Ease::Count) ? Ease::OutQuad : ease;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::OnUpdate() {
    const Time& time = Engine::Current().GetTime();
    float dt = time.DeltaTime();
    float unscaledDt = time.UnscaledDeltaTime();
    // Tweens added by callbacks during this pass wait for the next frame.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The copied pointer keeps the tween alive and stays valid when a callback's Add makes the
        // vector reallocate.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (t->parent || t->ended) continue;
        t->Advance(t->unscaled ? unscaledDt : dt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
        if (t->ended) t->ReleaseCallbacks();
        // A tween taken into a sequence leaves here too: the sequence's item holds it, and
        // advancing it from both places would move it twice.
        return t->ended || t->parent != nullptr;
    });
}

int TweenManager::KillAll(bool complete) {
    auto snapshot = tweens_;
    int n = 0;
    for (auto& t : snapshot) {
        // Tested at each tween's turn, since the callback of an earlier one may already have ended
        // it; that one is then not counted.
        if (t->ended || t->parent) continue;
        if (complete) t->CompleteNow();
        else t->End(false);
        ++n;
    }
    return n;
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    const LifeToken* token = target.Life().get();
    auto snapshot = tweens_;
    int n = 0;
    for (auto& t : snapshot) {
        if (t->ended || t->parent || !t->HasTarget(token)) continue;
        if (complete) t->CompleteNow();
        else t->End(false);
        ++n;
    }
    return n;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) {
        return !t->ended && !t->parent;
    }));
}

}  // namespace engine
