#pragma once
// Vibration clips and preset patterns for gameplay.
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "game/Manager/PersistentSingleton.h"

namespace game {

class HapticManager : public PersistentSingleton<HapticManager> {
public:
    // The clips, by asset name (scene data; "Beep1" among them).
    std::vector<engine::HapticClip> hapticClips;

    // The first clip of that name; no such clip plays nothing.
    void PlayHapticClip(const std::string& inHapticClipName);
    void PlayHapticClip(const engine::HapticClip& inHapticClip);
    void PlayHapticPattern(engine::HapticPattern inHapticPatterns);
};

}  // namespace game
