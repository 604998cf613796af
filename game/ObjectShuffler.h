#pragma once
// Stirs the pile: every part resting on the board gets a push towards a point lifted off the
// board (and a little aside) and a random spin. Seated, flying and hidden parts have kinematic
// bodies and are left alone.
#include <glm/glm.hpp>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ObjectShuffler : public engine::Component {
public:
    // Set in the scene.
    float liftHeight = 1.5f;        // how far the push target lies from the part, against gravity
    float liftDuration = 1.2f;      // seconds of game time the push lasts
    float shuffleIntensity = 0.3f;  // largest random offset of the target across the lift
    float forceAmount = 1.0f;       // continuous force along the part's motion

    // Starts the push of every free part of the phase and returns at once.
    void LiftAndShuffleObjects(engine::CancellationToken token);
    // One body's push: speed 1 towards `target`, then a force along its own motion every
    // physics update for `duration` seconds. Ends quietly when the body is gone.
    engine::Task<> MoveToPosition(engine::Ref<engine::Rigidbody> obj, glm::vec3 target, float duration,
                                  float inForceAmount, engine::CancellationToken token);

    // The push target for a part at `position` with the two sideways offsets.
    glm::vec3 LiftTarget(glm::vec3 position, float dx, float dy) const;
    // A random point inside the unit sphere.
    static glm::vec3 RandomInsideUnitSphere();
};

}  // namespace game
