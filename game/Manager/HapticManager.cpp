/*
 * Plays vibration clips and preset patterns through the engine's haptics; a clip asked for by name
 * is searched in a list that the registration at the end fills from data.
 */
#include "game/Manager/HapticManager.h"

#include "engine/core/Registry.h"

namespace game {

void HapticManager::PlayHapticClip(const std::string& inHapticClipName) {
    for (const auto& clip : hapticClips)
        if (clip.name == inHapticClipName) {
            PlayHapticClip(clip);
            return;
        }
}

void HapticManager::PlayHapticClip(const engine::HapticClip& inHapticClip) { engine::Haptics::Get().PlayClip(inHapticClip); }

void HapticManager::PlayHapticPattern(engine::HapticPattern inHapticPatterns) {
    engine::Haptics::Get().PlayPattern(inHapticPatterns);
}

ENGINE_COMPONENT(HapticManager, "HapticManager") {
    // The list is emptied first, so a repeated load replaces the clips.
    r.Custom("hapticClips", [](HapticManager& m, const nlohmann::json& j, engine::FieldContext*) {
        // A list of clip names with their segments, as the haptics clip list writes them.
        m.hapticClips.clear();
        for (const auto& c : j) {
            engine::HapticClip clip;
            // A clip must have a name, and a segment both its values, as at() throws without them;
            // segments themselves may be absent.
            clip.name = c.at("name").get<std::string>();
            for (const auto& s : c.value("segments", nlohmann::json::array()))
                clip.segments.push_back({s.at("seconds").get<float>(), s.at("amplitude").get<float>()});
            m.hapticClips.push_back(std::move(clip));
        }
    });
}

}  // namespace game
