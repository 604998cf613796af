#pragma once
// Runs every live tween in the frame update, after the update hooks and flows: scaled tweens on
// the game clock, unscaled ones on real time. Tweens made during this pass (in a callback) take
// their first step in the next frame. Tweens on one property run in the order they were made,
// so the newest writes last and wins.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

class TweenManager : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;

    static TweenManager& Get() { return Engine::Current().Module<TweenManager>(); }

    int Order() const override { return 100; }
    void OnUpdate() override;

    // The ease of tweens that set none (and of the selector 0) in the running engine: OutQuad
    // until the game sets another.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Ends every tween (or those whose target is `target`), completing them first when asked.
    // Returns how many ended.
    int KillAll(bool complete = false);
    int KillTweensOf(const Object& target, bool complete = false);
    // Top-level tweens and sequences still running (or waiting for their delay).
    std::size_t ActiveCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
