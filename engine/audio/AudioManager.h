#pragma once
// Named sounds on buses, a music playlist of named clips, and three independent mutes:
//   - a bus mute (the sound-effects option mutes bus "DEFAULT"),
//   - the playlist mute (the music option),
//   - the global mixer mute (on while a full-screen ad shows).
// A sound is audible when neither its bus nor the mixer is muted; the music when neither the
// playlist nor the mixer is muted. Lifting one mute never lifts another.
//
// Definitions are data (content/sounds.json):
//   { "buses":  [ { "name": "DEFAULT", "volume": 1.0 } ],
//     "sounds": [ { "name": "SelectionPart", "clips": ["sfx/select_a.wav", "sfx/select_b.wav"],
//                   "volume": 1.0, "bus": "DEFAULT", "pick": "random" } ],
//     "music":  [ { "name": "Lobby", "clip": "bgm/lobby.ogg", "volume": 0.8 } ] }
// A document that is a plain array is a list of sounds. "clip" may stand for a one-clip
// "clips"; "volume" (0..1), "bus" and "pick" ("random" or "sequence") are optional.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"

namespace engine {

struct SoundDefinition {
    enum class Pick { Random, Sequence };
    std::string name;
    std::vector<std::string> clips;
    float volume = 1.0f;
    std::string bus = "DEFAULT";
    Pick pick = Pick::Random;
};

struct MusicClip {
    std::string name;
    std::string clip;
    float volume = 1.0f;
};

// One play request, audible or not.
struct PlayedSound {
    std::string name;
    std::string clip;
    std::string bus;
    float volume = 1.0f;
    bool audible = true;
};

class AudioManager : public EngineModule {
public:
    static constexpr const char* kDefaultBus = "DEFAULT";

    AudioManager();
    // The running engine's audio manager (made on first use).
    static AudioManager& Get();

    // ---- definitions
    // Adds what a document defines; bad content throws std::runtime_error naming `source`
    // and the JSON path, and adds nothing.
    void LoadDefinitions(const nlohmann::json& document, std::string_view source = "sounds");
    void LoadDefinitionsFile(const std::filesystem::path& file);
    // A sound of an existing name is replaced; a bus it names is made.
    void AddSound(SoundDefinition sound);
    void AddMusic(MusicClip music);
    void AddBus(const std::string& name, float volume = 1.0f);
    const SoundDefinition* FindSound(std::string_view name) const;
    bool HasBus(std::string_view name) const;

    // ---- buses (an unknown bus is reported and ignored)
    void MuteBus(const std::string& bus) { SetBusMuted(bus, true); }
    void UnmuteBus(const std::string& bus) { SetBusMuted(bus, false); }
    void SetBusMuted(const std::string& bus, bool muted);
    bool IsBusMuted(std::string_view bus) const;
    void SetBusVolume(const std::string& bus, float volume);
    float BusVolume(std::string_view bus) const;

    // ---- sounds
    // Plays a named sound on its bus (or on `bus`); false for an unknown name or bus. A sound
    // that is not audible is recorded but not sent to the output.
    bool PlaySound(std::string_view name, float volumeScale = 1.0f);
    bool PlaySoundOnBus(std::string_view name, const std::string& bus, float volumeScale = 1.0f);

    // ---- music playlist
    // Switches to the named clip (the one playing keeps playing); false for an unknown name.
    bool PlayMusic(std::string_view name);
    void StopMusic();
    void MuteMusic() { SetMusicMuted(true); }
    void UnmuteMusic() { SetMusicMuted(false); }
    void SetMusicMuted(bool muted);  // the playlist's own mute
    bool IsMusicMuted() const { return musicMuted_; }
    const std::string& CurrentMusic() const { return currentMusic_; }  // empty when stopped

    // ---- global mixer mute
    void SetMixerMuted(bool muted);
    bool IsMixerMuted() const { return mixerMuted_; }

    // ---- what is heard
    bool IsBusAudible(std::string_view bus) const;
    bool IsSoundAudible(std::string_view name) const;  // on its own bus
    bool IsMusicAudible() const { return !currentMusic_.empty() && !musicMuted_ && !mixerMuted_; }
    const std::vector<PlayedSound>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

    // ---- output
    // The new output is told the current gains and music at once.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& Output() { return *output_; }
    // The null output, when that is the current one.
    NullAudioOutput* Recorder() { return dynamic_cast<NullAudioOutput*>(output_.get()); }
    void SeedClipPicker(std::uint64_t seed) { picker_.seed(seed); }

private:
    struct Bus {
        std::string name;
        float volume = 1.0f;
        bool muted = false;
    };
    struct Sound {
        SoundDefinition def;
        std::size_t next = 0;
    };
    Bus* FindBus(std::string_view name);
    const Bus* FindBus(std::string_view name) const;
    Sound* FindSoundEntry(std::string_view name);
    void ApplyBus(const Bus& bus);
    void ApplyMusicMute();
    std::vector<Bus> buses_;
    std::vector<Sound> sounds_;
    std::vector<MusicClip> music_;
    std::string currentMusic_;
    bool musicMuted_ = false;
    bool mixerMuted_ = false;
    std::vector<PlayedSound> history_;
    std::unique_ptr<AudioOutput> output_;
    std::mt19937_64 picker_{0x5eed};
};

}  // namespace engine
