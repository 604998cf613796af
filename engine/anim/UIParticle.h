#pragma once
// A particle effect on a screen, played from code or from animation events ("Play", "Stop").
// A play lasts `duration` seconds of game time (for ever with `loop`); Play while playing
// starts it again. Playing needs an active object; hiding the object stops the effect.
// The renderer draws it from IsPlaying() and Time().
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class UIParticle : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnEnable = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds since the current play began (0 when not playing).
    float Time() const;
    // Plays that started (an inactive effect does not play and is not counted).
    int PlayCount() const { return playCount_; }
    Event<> Played;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double startedAt_ = 0.0;
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace engine
