#pragma once
// Turns touches on the board into collections: while the stage is played it casts a ray under
// the finger every frame the finger is down, holds the board part it hits (tick and outline),
// and hands the held part to the in-game manager when the finger lifts.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class Part;
enum class EGameState : int;

class InGameInputController : public engine::Component {
public:
    std::uint32_t touchLayerMask = 0;          // set in the scene
    std::uint32_t tutorialTouchLayerMask = 0;  // set in the scene
    engine::Ref<Part> mCurHoldPart;

    engine::Camera* Camera() const { return camera_.Get(); }
    void SetCamera(engine::Camera* inCamera);

    bool TryGetPartObject(glm::vec3 inMousePosition, Part*& outPart) const;
    void GrabObject(glm::vec3 inMousePosition);
    void PressedObject();
    void OnUpdateState(EGameState inGameState);
    // Forgets the held part, switching its outline off first.
    void ClearStage();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Subscription stateToken_ = 0;
    bool pressOverUI_ = false;  // the current press began over a blocking UI element
};

}  // namespace game
