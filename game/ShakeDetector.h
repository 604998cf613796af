#pragma once
// Watches the accelerometer every frame; a sudden change of the reading (a shake of the phone)
// asks the shuffler to stir the pile, then detection rests for `resetDelay` seconds and re-arms
// with a fresh baseline reading.
#include <glm/glm.hpp>

#include "engine/async/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ObjectShuffler;

class ShakeDetector : public engine::Component {
public:
    // Set in the scene.
    float shakeThreshold = 2.0f;  // length of the change between two readings, in g
    engine::Ref<game::ObjectShuffler> ObjectShuffler;
    float resetDelay = 1.0f;  // seconds of game time before detection re-arms

    glm::vec3 lastAcceleration{0.0f};
    glm::vec3 acceleration{0.0f};
    engine::CancellationTokenSource cancellationTokenSource;  // handed to every shuffle; never cancelled
    bool canDetectShake = true;

    void ShakeObjects();
    void ResetShakeDetection();

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
