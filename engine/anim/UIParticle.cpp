/*
 * Keeps a play flag and a start time and derives the running state and elapsed seconds from the
 * game clock on demand, so nothing here runs each frame.
 */
#include "engine/anim/UIParticle.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace engine {

void UIParticle::Play() {
    if (!IsActiveAndEnabled()) return;
    startedAt_ = Engine::Current().GetTime().GameTime();
    playing_ = true;
    ++playCount_;
    // Raised after the state is set, so a listener already sees this play.
    Played.Invoke();
}

void UIParticle::Stop() { playing_ = false; }

// Expiry is computed, not stored: a one-second play begun at 10.0 reads false from 11.0 on, though
// playing_ stays true.
bool UIParticle::IsPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    return Engine::Current().GetTime().GameTime() - startedAt_ < static_cast<double>(duration);
}

float UIParticle::Time() const {
    return IsPlaying() ? static_cast<float>(Engine::Current().GetTime().GameTime() - startedAt_) : 0.0f;
}

void UIParticle::OnEnable() {
    if (playOnEnable) Play();
}

void UIParticle::OnDisable() { Stop(); }

ENGINE_COMPONENT(UIParticle, "UIParticle") {
    r.Field("duration", &UIParticle::duration);
    r.Field("loop", &UIParticle::loop);
    r.Field("playOnEnable", &UIParticle::playOnEnable);
    r.Method("Play", &UIParticle::Play);
    r.Method("Stop", &UIParticle::Stop);
}

}  // namespace engine
