#pragma once
// The primary pointer (touch or left mouse button), the accelerometer and the device back key.
// Screen points are in pixels with the origin at the bottom left of the screen.
//
// Sources (the desktop host, an input script, a test) queue events; the input phase of each
// frame applies them. At most one press edge (down or up) is applied per frame, so a quick tap
// queued within one frame still shows its down and its up in two frames.
#include <deque>
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {

class Input : public EngineModule {
public:
    static Input& Get();

    int Order() const override { return -100; }
    void OnInput() override;

    // This frame's state.
    bool PointerWentDown() const { return wentDown_; }
    bool PointerIsDown() const { return isDown_; }
    bool PointerWentUp() const { return wentUp_; }
    glm::vec2 PointerPosition() const { return position_; }
    // In g; a phone lying still reads about (0, 0, -1).
    glm::vec3 Acceleration() const { return acceleration_; }
    bool BackKeyPressed() const { return backPressed_; }

    // Sources.
    void QueuePointerDown(glm::vec2 position);
    void QueuePointerMove(glm::vec2 position);
    void QueuePointerUp(glm::vec2 position);
    void QueueBackKey();
    // A view over the whole app (a full-screen advertisement) owns the back key while it is up:
    // each press is offered to `taker` first, and a press it takes reaches nothing else.
    void SetBackKeyTaker(std::function<bool()> taker) { backKeyTaker_ = std::move(taker); }
    // The accelerometer reads `g` for one frame, then rests again.
    void QueueShake(glm::vec3 g);
    void SetRestingAcceleration(glm::vec3 g) { resting_ = g; }

private:
    enum class Kind { Down, Move, Up, Back, Shake };
    struct Event {
        Kind kind;
        glm::vec3 value;
    };
    std::deque<Event> queue_;        // pointer
    std::deque<Event> deviceQueue_;  // back key, shakes
    bool wentDown_ = false, isDown_ = false, wentUp_ = false, backPressed_ = false;
    glm::vec2 position_{0.0f};
    glm::vec3 resting_{0.0f, 0.0f, -1.0f};
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    std::function<bool()> backKeyTaker_;
};

}  // namespace engine
