#pragma once
// The desktop's audio output: the audio manager's sounds and music through SDL audio.
// Clips are WAV files under a folder (content/sounds/ by default), read once with SDL_LoadWAV
// and converted to the device's format (stereo float at 44.1 kHz). A mixer callback adds up
// the sound voices (each times its volume and its bus's gain) and one music voice (looping,
// silent while muted but keeping its place), and clips the sum.
// Where no audio device opens (a machine without a sound card, Xvfb), Create returns null and
// the host keeps the null output.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Interleaved stereo float samples.
struct AudioClip {
    std::vector<float> samples;
    std::size_t Frames() const { return samples.size() / 2; }
};

// The mixing, with no device: the SDL output runs it from its callback; tests run it directly.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 32;

    void Play(std::shared_ptr<const AudioClip> clip, const std::string& bus, float volume);
    void SetBusGain(const std::string& bus, float gain) { gains_[bus] = gain; }
    void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume);
    void StopMusic() { music_ = {}; }
    void SetMusicMuted(bool muted) { musicMuted_ = muted; }
    // Writes `frames` stereo frames (2 floats each) into `out`, replacing what was there.
    void Mix(float* out, int frames);
    int ActiveVoices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::string bus;
        float volume = 1;
        std::size_t frame = 0;
    };
    std::vector<Voice> voices_;
    Voice music_;
    bool musicMuted_ = false;
    std::map<std::string, float> gains_;
};

class SdlAudioOutput : public AudioOutput {
public:
    // Null, with the reason in `error`, when SDL audio cannot open a device.
    static std::unique_ptr<SdlAudioOutput> Create(std::filesystem::path clipFolder, std::string* error = nullptr);
    ~SdlAudioOutput() override;

    void PlaySound(const std::string& clip, const std::string& bus, float volume) override;
    void SetBusGain(const std::string& bus, float gain) override;
    void PlayMusic(const std::string& clip, float volume) override;
    void StopMusic() override;
    void SetMusicMuted(bool muted) override;

    // Reads a WAV file as stereo float at 44.1 kHz; null when it cannot.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file);

private:
    SdlAudioOutput() = default;
    std::shared_ptr<const AudioClip> Clip(const std::string& name);
    static void Callback(void* self, unsigned char* stream, int bytes);

    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::mutex mutex_;  // the mixer is shared with SDL's audio thread
    AudioMixer mixer_;
    unsigned device_ = 0;
};

}  // namespace engine
