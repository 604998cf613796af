#pragma once
// Frame time: scaled and unscaled delta and clocks, the time scale, the fixed physics step,
// and the frame-rate settings the host honours.
#include <cstdint>

namespace engine {

class Time {
public:
    // During a physics step DeltaTime() is the fixed step, as physics-update hooks expect.
    float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game time (scaled) and real time (unscaled) since the engine started, at this frame.
    double GameTime() const { return inPhysicsStep_ ? fixedTime_ : time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double FixedTime() const { return fixedTime_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0f ? dt : fixedDeltaTime_; }
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }

    std::uint64_t FrameCount() const { return frameCount_; }
    std::uint64_t PhysicsStepCount() const { return physicsSteps_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }

    // Frame-rate settings: -1 means "as fast as the host likes"; a sync count above 0 lets the
    // display's refresh pace the frames instead.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }

    // Frame loop use.
    void BeginFrame(double realDeltaSeconds);
    bool TakePhysicsStep();  // true while a fixed step is due; advances the fixed clock
    void EndPhysicsStep() { inPhysicsStep_ = false; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double physicsAccumulator_ = 0.0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::uint64_t frameCount_ = 0;
    std::uint64_t physicsSteps_ = 0;
    bool inPhysicsStep_ = false;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
};

}  // namespace engine
