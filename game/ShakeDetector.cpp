/*
 * Compares accelerometer readings of successive frames and starts a shuffle on a jump.
 * canDetectShake is the gate: ShakeObjects shuts it and the delayed ResetShakeDetection opens it.
 */
#include "game/ShakeDetector.h"

#include "engine/assets/FieldContext.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/ObjectShuffler.h"

namespace game {

namespace {
constexpr const char* RESET_SHAKE_DETECTION = "ResetShakeDetection";
}

// Without this baseline the first frame would be compared with a zero vector.
void ShakeDetector::OnStart() { lastAcceleration = engine::Input::Get().Acceleration(); }

void ShakeDetector::OnUpdate() {
    if (!canDetectShake) return;
    acceleration = engine::Input::Get().Acceleration();
    // With threshold 2, going from (0,-1,0) to (0,1.5,0) in one frame is a change of 2.5 and
    // triggers.
    if (glm::length(acceleration - lastAcceleration) > shakeThreshold) ShakeObjects();
    lastAcceleration = acceleration;
}

void ShakeDetector::ShakeObjects() {
    canDetectShake = false;
    if (auto* shuffler = ObjectShuffler.Get()) shuffler->LiftAndShuffleObjects(cancellationTokenSource.Token());
    Invoke(RESET_SHAKE_DETECTION, resetDelay);
}

void ShakeDetector::ResetShakeDetection() {
    // The old baseline dates from before the pause.
    lastAcceleration = engine::Input::Get().Acceleration();
    canDetectShake = true;
}

ENGINE_COMPONENT(ShakeDetector, "ShakeDetector") {
    r.Field("shakeThreshold", &ShakeDetector::shakeThreshold);
    r.Field("resetDelay", &ShakeDetector::resetDelay);
    engine::RefField(r, "ObjectShuffler", &ShakeDetector::ObjectShuffler);
    r.Method(RESET_SHAKE_DETECTION, &ShakeDetector::ResetShakeDetection);
}

}  // namespace game
