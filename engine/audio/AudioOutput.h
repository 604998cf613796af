#pragma once
// Where the audio manager's decisions go: a device (the desktop host's SDL output) or the
// null output (headless). The manager only starts sounds that are audible and tells the
// output the effective gain of each bus and whether the music is muted, so an output needs no
// mute logic of its own.
#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A one-shot sound at `volume` (definition volume x play scale; the bus gain applies on top).
    virtual void PlaySound(const std::string& clip, const std::string& bus, float volume) = 0;
    // The gain of everything playing on a bus: its volume, or 0 while it is muted.
    virtual void SetBusGain(const std::string& bus, float gain) = 0;
    // Loops `clip` as the music, replacing what played before.
    virtual void PlayMusic(const std::string& clip, float volume) = 0;
    virtual void StopMusic() = 0;
    // The music keeps its place while muted.
    virtual void SetMusicMuted(bool muted) = 0;
};

// Plays nothing; keeps what it was told, for tests and the headless host.
class NullAudioOutput : public AudioOutput {
public:
    void PlaySound(const std::string& clip, const std::string& bus, float volume) override;
    void SetBusGain(const std::string& bus, float gain) override;
    void PlayMusic(const std::string& clip, float volume) override;
    void StopMusic() override;
    void SetMusicMuted(bool muted) override;

    // "PlaySound clip bus volume", "SetBusGain bus gain", "PlayMusic clip volume",
    // "StopMusic", "SetMusicMuted true"; numbers with up to three decimals.
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    const std::vector<std::string>& SoundsPlayed() const { return sounds_; }
    const std::string& Music() const { return music_; }  // empty when stopped
    bool MusicMuted() const { return musicMuted_; }
    float BusGain(const std::string& bus) const;  // 1 for a bus never set

private:
    std::vector<std::string> calls_;
    std::vector<std::string> sounds_;
    std::string music_;
    bool musicMuted_ = false;
    std::map<std::string, float> gains_;
};

}  // namespace engine
