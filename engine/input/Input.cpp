#include "engine/input/Input.h"

namespace engine {

Input& Input::Get() { return Engine::Current().Module<Input>(); }

void Input::OnInput() {
    wentDown_ = wentUp_ = backPressed_ = false;
    acceleration_ = resting_;
    // Device events (back key, shakes) take one frame each, apart from the pointer's queue.
    if (!deviceQueue_.empty()) {
        Event e = deviceQueue_.front();
        deviceQueue_.pop_front();
        if (e.kind == Kind::Back) backPressed_ = !(backKeyTaker_ && backKeyTaker_());
        else acceleration_ = e.value;
    }
    bool edge = false;
    while (!queue_.empty()) {
        Event e = queue_.front();
        bool isEdge = e.kind == Kind::Down || e.kind == Kind::Up;
        if (isEdge && edge) break;
        queue_.pop_front();
        switch (e.kind) {
            case Kind::Down:
                position_ = glm::vec2(e.value);
                if (!isDown_) wentDown_ = true;
                isDown_ = true;
                edge = true;
                break;
            case Kind::Move: position_ = glm::vec2(e.value); break;
            case Kind::Up:
                position_ = glm::vec2(e.value);
                if (isDown_) wentUp_ = true;
                isDown_ = false;
                edge = true;
                break;
            default: break;
        }
    }
}

void Input::QueuePointerDown(glm::vec2 p) { queue_.push_back({Kind::Down, glm::vec3(p, 0)}); }
void Input::QueuePointerMove(glm::vec2 p) { queue_.push_back({Kind::Move, glm::vec3(p, 0)}); }
void Input::QueuePointerUp(glm::vec2 p) { queue_.push_back({Kind::Up, glm::vec3(p, 0)}); }
void Input::QueueBackKey() { deviceQueue_.push_back({Kind::Back, glm::vec3(0)}); }
void Input::QueueShake(glm::vec3 g) { deviceQueue_.push_back({Kind::Shake, g}); }

}  // namespace engine
