#pragma once
// Vibration: named clips (data), preset patterns and a global switch. While the switch is off
// nothing plays; turning it off also stops what is vibrating.
//
// Clips are data (content/haptics.json), a list in which the first clip of a name wins:
//   [ { "name": "Beep1", "segments": [ { "seconds": 0.03, "amplitude": 0.8 },
//                                      { "seconds": 0.02, "amplitude": 0.0 },
//                                      { "seconds": 0.03, "amplitude": 0.5 } ] } ]
// or { "clips": [ ... ] }.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/haptics/HapticOutput.h"

namespace engine {

struct HapticPlay {
    enum class Kind { Clip, Pattern };
    Kind kind = Kind::Clip;
    std::string name;  // clip name, or the pattern's name
    bool played = true;  // false when the switch was off
};

class Haptics : public EngineModule {
public:
    Haptics();
    static Haptics& Get();

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    // Adds the clips of a document; bad content throws std::runtime_error naming `source` and
    // the JSON path, and adds nothing.
    void LoadClips(const nlohmann::json& document, std::string_view source = "haptics");
    void LoadClipsFile(const std::filesystem::path& file);
    void AddClip(HapticClip clip);
    const std::vector<HapticClip>& Clips() const { return clips_; }
    // The first clip whose name equals `name` exactly (case counts), or none.
    const HapticClip* FindClip(std::string_view name) const;

    // Each returns whether something played.
    bool PlayClip(std::string_view name);
    bool PlayClip(const HapticClip& clip);
    bool PlayPattern(HapticPattern pattern);

    // Every request, played or suppressed (unknown clip names are not requests).
    const std::vector<HapticPlay>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

    void SetOutput(std::unique_ptr<HapticOutput> output);
    HapticOutput& Output() { return *output_; }
    NullHapticOutput* Recorder() { return dynamic_cast<NullHapticOutput*>(output_.get()); }

private:
    bool enabled_ = true;
    std::vector<HapticClip> clips_;
    std::vector<HapticPlay> history_;
    std::unique_ptr<HapticOutput> output_;
};

}  // namespace engine
