/*
 * Advances the frame clocks and pays out accumulated scaled time as fixed physics steps.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realDeltaSeconds) {
    if (realDeltaSeconds < 0.0) realDeltaSeconds = 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realDeltaSeconds);
    unscaledTime_ += realDeltaSeconds;
    // The cap applies before scaling: with defaults, a 1 s frame adds about 0.333 s of game time
    // but a full 1 s of unscaled time.
    double capped = std::min(realDeltaSeconds, static_cast<double>(maximumDeltaTime_));
    deltaTime_ = static_cast<float>(capped * timeScale_);
    time_ += deltaTime_;
    physicsAccumulator_ += deltaTime_;
}

bool Time::TakePhysicsStep() {
    // A small tolerance keeps steps of exactly the fixed length from slipping a frame.
    if (physicsAccumulator_ + 1e-7 < fixedDeltaTime_) return false;
    // The remainder carries over: 0.05 s gives two 0.02 s steps and keeps 0.01 s.
    physicsAccumulator_ -= fixedDeltaTime_;
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    fixedTime_ += fixedDeltaTime_;
    ++physicsSteps_;
    inPhysicsStep_ = true;
    return true;
}

}  // namespace engine
