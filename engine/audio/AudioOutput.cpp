/*
 * Each call appends one text line to a shared log in call order and then updates the state it
 * concerns, so a caller can check either the sequence or the latest result.
 */
#include "engine/audio/AudioOutput.h"

#include <cstdio>

namespace engine {

namespace {
// Keeps three significant digits and drops trailing zeros: 1 gives "1", 0.12345 gives "0.123".
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(v));
    return buf;
}
}  // namespace

void NullAudioOutput::PlaySound(const std::string& clip, const std::string& bus, float volume) {
    calls_.push_back("PlaySound " + clip + " " + bus + " " + Num(volume));
    sounds_.push_back(clip);
}
void NullAudioOutput::SetBusGain(const std::string& bus, float gain) {
    calls_.push_back("SetBusGain " + bus + " " + Num(gain));
    gains_[bus] = gain;
}
void NullAudioOutput::PlayMusic(const std::string& clip, float volume) {
    calls_.push_back("PlayMusic " + clip + " " + Num(volume));
    music_ = clip;
}
void NullAudioOutput::StopMusic() {
    calls_.push_back("StopMusic");
    music_.clear();
}
void NullAudioOutput::SetMusicMuted(bool muted) {
    calls_.push_back(std::string("SetMusicMuted ") + (muted ? "true" : "false"));
    musicMuted_ = muted;
}
float NullAudioOutput::BusGain(const std::string& bus) const {
    // find leaves the map unchanged for an unknown bus, where operator[] would add it.
    auto it = gains_.find(bus);
    return it == gains_.end() ? 1.0f : it->second;
}

}  // namespace engine
