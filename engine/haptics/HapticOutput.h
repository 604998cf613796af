#pragma once
// Where haptic plays go: a device's vibrator (a host adapter) or the null output (headless),
// which keeps what it was asked to play.
#include <string>
#include <vector>

namespace engine {

enum class HapticPattern {
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    Selection,
    Success,
    Warning,
    Failure,
};
const char* HapticPatternName(HapticPattern pattern);

// A stretch of vibration: `seconds` long at `amplitude` (0 is a pause, 1 the strongest).
struct HapticSegment {
    float seconds = 0.0f;
    float amplitude = 1.0f;
    bool operator==(const HapticSegment&) const = default;
};

struct HapticClip {
    std::string name;
    std::vector<HapticSegment> segments;
    float Duration() const;
};

class HapticOutput {
public:
    virtual ~HapticOutput() = default;
    virtual void PlayClip(const HapticClip& clip) = 0;
    virtual void PlayPattern(HapticPattern pattern) = 0;
    // Ends whatever vibrates now.
    virtual void Stop() = 0;
};

class NullHapticOutput : public HapticOutput {
public:
    void PlayClip(const HapticClip& clip) override { calls_.push_back("PlayClip " + clip.name); }
    void PlayPattern(HapticPattern pattern) override {
        calls_.push_back(std::string("PlayPattern ") + HapticPatternName(pattern));
    }
    void Stop() override { calls_.push_back("Stop"); }
    // "PlayClip Beep1", "PlayPattern LightImpact", "Stop".
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace engine
