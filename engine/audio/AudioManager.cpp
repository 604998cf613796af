/*
 * Holds the sounds, music and buses by name and decides what reaches the audio output. Definitions
 * come from JSON through LoadDefinitions or directly through the Add methods, and a later one
 * replaces an earlier one of the same name. Volumes and mute flags are kept here, and ApplyBus and
 * ApplyMusicMute push their combined effect to the output after a change. That lets SetOutput
 * bring a new output up to date at any time. Playing an unknown name logs a warning and returns
 * false.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/tables/JsonParse.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// Being noreturn, it lets callers use the value they tested right after the check. A message reads
// like "file: /music/2/clip: expected a non-empty text", with "/" standing for the document
// itself.
[[noreturn]] void Fail(std::string_view source, const std::string& path, const std::string& what) {
    throw std::runtime_error(std::string(source) + ": " + (path.empty() ? "/" : path) + ": " + what);
}

std::string ReadName(const Json& obj, std::string_view source, const std::string& path) {
    if (!obj.is_object()) Fail(source, path, "expected an object");
    auto it = obj.find("name");
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
        Fail(source, path + "/name", "expected a non-empty text");
    return it->get<std::string>();
}

float ReadVolume(const Json& obj, std::string_view source, const std::string& path) {
    auto it = obj.find("volume");
    if (it == obj.end()) return 1.0f;
    if (!it->is_number()) Fail(source, path + "/volume", "expected a number");
    // Checked as a double before narrowing. Loading rejects a volume outside 0 to 1, whereas
    // AddSound and AddBus clamp it.
    double v = it->get<double>();
    if (v < 0.0 || v > 1.0) Fail(source, path + "/volume", "expected a volume from 0 to 1");
    return static_cast<float>(v);
}

std::string ReadText(const Json& obj, const char* key, std::string fallback, std::string_view source,
                     const std::string& path) {
    auto it = obj.find(key);
    // The fallback is returned unchecked, so a caller can pass an empty one to find out that the
    // key is absent.
    if (it == obj.end()) return fallback;
    if (!it->is_string() || it->get<std::string>().empty())
        Fail(source, path + "/" + key, "expected a non-empty text");
    return it->get<std::string>();
}
}  // namespace

// The output is never null, here or after SetOutput, so the other methods call it without a test.
AudioManager::AudioManager() : output_(std::make_unique<NullAudioOutput>()) {
    buses_.push_back(Bus{kDefaultBus});
}

AudioManager& AudioManager::Get() { return Engine::Current().Module<AudioManager>(); }

// ---- definitions ---------------------------------------------------------------------------

void AudioManager::LoadDefinitions(const Json& document, std::string_view source) {
    // Everything is parsed into these locals first. A bad entry throws before any member changes,
    // so a failed load leaves the earlier definitions as they were.
    std::vector<std::pair<std::string, float>> buses;
    std::vector<SoundDefinition> sounds;
    std::vector<MusicClip> music;
    const Json* soundList = nullptr;
    std::string soundPath;
    if (document.is_array()) {
        // A bare array is the sound list itself, so its error paths start at "/0" and not at
        // "/sounds/0".
        soundList = &document;
    } else if (document.is_object()) {
        if (auto it = document.find("sounds"); it != document.end()) {
            soundList = &*it;
            soundPath = "/sounds";
        }
        if (auto it = document.find("buses"); it != document.end()) {
            if (!it->is_array()) Fail(source, "/buses", "expected an array");
            for (std::size_t i = 0; i < it->size(); ++i) {
                std::string p = "/buses/" + std::to_string(i);
                // The two arguments may be evaluated in either order. ReadVolume finds no key in a
                // value that is not an object and returns 1, so ReadName still reports the wrong
                // type.
                buses.emplace_back(ReadName((*it)[i], source, p), ReadVolume((*it)[i], source, p));
            }
        }
        if (auto it = document.find("music"); it != document.end()) {
            if (!it->is_array()) Fail(source, "/music", "expected an array");
            for (std::size_t i = 0; i < it->size(); ++i) {
                std::string p = "/music/" + std::to_string(i);
                const Json& m = (*it)[i];
                MusicClip clip;
                clip.name = ReadName(m, source, p);
                clip.clip = ReadText(m, "clip", "", source, p);
                // ReadText has already refused an empty clip that is present, so empty here means
                // the key is missing.
                if (clip.clip.empty()) Fail(source, p + "/clip", "expected a non-empty text");
                clip.volume = ReadVolume(m, source, p);
                music.push_back(std::move(clip));
            }
        }
    } else {
        Fail(source, "", "expected an array of sounds or an object");
    }
    if (soundList) {
        if (!soundList->is_array()) Fail(source, soundPath, "expected an array");
        for (std::size_t i = 0; i < soundList->size(); ++i) {
            std::string p = soundPath + "/" + std::to_string(i);
            const Json& s = (*soundList)[i];
            SoundDefinition def;
            def.name = ReadName(s, source, p);
            // Only repeats within this document are errors; a name known from an earlier load is
            // replaced by AddSound.
            for (const auto& earlier : sounds)
                if (earlier.name == def.name) Fail(source, p + "/name", "repeats \"" + def.name + "\"");
            // When both keys are present, "clips" wins and "clip" is not read.
            if (auto c = s.find("clips"); c != s.end()) {
                if (!c->is_array() || c->empty()) Fail(source, p + "/clips", "expected a non-empty array");
                for (std::size_t k = 0; k < c->size(); ++k) {
                    if (!(*c)[k].is_string() || (*c)[k].get<std::string>().empty())
                        Fail(source, p + "/clips/" + std::to_string(k), "expected a non-empty text");
                    def.clips.push_back((*c)[k].get<std::string>());
                }
            } else {
                std::string clip = ReadText(s, "clip", "", source, p);
                if (clip.empty()) Fail(source, p + "/clips", "a sound needs \"clips\" or \"clip\"");
                def.clips.push_back(std::move(clip));
            }
            def.volume = ReadVolume(s, source, p);
            def.bus = ReadText(s, "bus", kDefaultBus, source, p);
            std::string pick = ReadText(s, "pick", "random", source, p);
            if (pick == "random") def.pick = SoundDefinition::Pick::Random;
            else if (pick == "sequence") def.pick = SoundDefinition::Pick::Sequence;
            else Fail(source, p + "/pick", "expected \"random\" or \"sequence\"");
            sounds.push_back(std::move(def));
        }
    }
    // Everything was valid: add it.
    for (auto& [name, volume] : buses) AddBus(name, volume);
    // The buses went in first, so AddSound finds those the document lists and creates only the
    // ones that sounds mention without listing.
    for (auto& s : sounds) AddSound(std::move(s));
    for (auto& m : music) AddMusic(std::move(m));
}

void AudioManager::LoadDefinitionsFile(const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) throw std::runtime_error(file.string() + ": cannot be read");
    JsonSyntaxError error;
    auto doc = ParseJsonValue<Json>(*text, &error);
    if (!doc) throw std::runtime_error(file.string() + ": malformed JSON at " + error.Describe());
    LoadDefinitions(*doc, file.string());
}

void AudioManager::AddSound(SoundDefinition sound) {
    // Unlike the loader, this logs and drops a bad sound instead of throwing. PlaySoundOnBus
    // relies on the clip list not being empty.
    if (sound.name.empty() || sound.clips.empty()) {
        Log::Error("audio: a sound needs a name and at least one clip (\"" + sound.name + "\")");
        return;
    }
    sound.volume = std::clamp(sound.volume, 0.0f, 1.0f);
    if (!HasBus(sound.bus)) AddBus(sound.bus);
    // The whole entry is replaced, so the old place in a clip sequence is lost with the old
    // definition.
    if (Sound* existing = FindSoundEntry(sound.name)) {
        *existing = Sound{std::move(sound)};
        return;
    }
    sounds_.push_back(Sound{std::move(sound)});
}

void AudioManager::AddMusic(MusicClip music) {
    for (auto& m : music_)
        if (m.name == music.name) {
            // Only the entry changes: the output is not told, even when this piece is the current
            // one.
            m = std::move(music);
            return;
        }
    music_.push_back(std::move(music));
}

void AudioManager::AddBus(const std::string& name, float volume) {
    Bus* bus = FindBus(name);
    if (!bus) {
        buses_.push_back(Bus{name});
        bus = &buses_.back();
    }
    // For a bus that already exists this overwrites the volume but keeps its mute flag.
    bus->volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyBus(*bus);
}

const SoundDefinition* AudioManager::FindSound(std::string_view name) const {
    for (auto& s : sounds_)
        if (s.def.name == name) return &s.def;
    return nullptr;
}

AudioManager::Sound* AudioManager::FindSoundEntry(std::string_view name) {
    for (auto& s : sounds_)
        if (s.def.name == name) return &s;
    return nullptr;
}

AudioManager::Bus* AudioManager::FindBus(std::string_view name) {
    for (auto& b : buses_)
        if (b.name == name) return &b;
    return nullptr;
}
const AudioManager::Bus* AudioManager::FindBus(std::string_view name) const {
    for (auto& b : buses_)
        if (b.name == name) return &b;
    return nullptr;
}
bool AudioManager::HasBus(std::string_view name) const { return FindBus(name) != nullptr; }

// ---- buses ---------------------------------------------------------------------------------

void AudioManager::SetBusMuted(const std::string& bus, bool muted) {
    Bus* b = FindBus(bus);
    if (!b) {
        Log::Warning("audio: no bus \"" + bus + "\"");
        return;
    }
    // The flag is separate from the volume, so unmuting brings back the volume set before or
    // during the mute.
    b->muted = muted;
    ApplyBus(*b);
}

bool AudioManager::IsBusMuted(std::string_view bus) const {
    const Bus* b = FindBus(bus);
    return b && b->muted;
}

void AudioManager::SetBusVolume(const std::string& bus, float volume) {
    Bus* b = FindBus(bus);
    if (!b) {
        Log::Warning("audio: no bus \"" + bus + "\"");
        return;
    }
    b->volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyBus(*b);
}

float AudioManager::BusVolume(std::string_view bus) const {
    const Bus* b = FindBus(bus);
    // An unknown bus reads as 0, while a muted one still reports its stored volume.
    return b ? b->volume : 0.0f;
}

bool AudioManager::IsBusAudible(std::string_view bus) const {
    const Bus* b = FindBus(bus);
    // Looks at mute flags only: a bus with volume 0 still counts as audible.
    return b && !b->muted && !mixerMuted_;
}

bool AudioManager::IsSoundAudible(std::string_view name) const {
    const SoundDefinition* s = FindSound(name);
    return s && IsBusAudible(s->bus);
}

void AudioManager::ApplyBus(const Bus& bus) {
    // With a volume of 0.6 the output gets 0 while the bus or the mixer is muted, and 0.6 again
    // once neither is.
    output_->SetBusGain(bus.name, bus.muted || mixerMuted_ ? 0.0f : bus.volume);
}

void AudioManager::ApplyMusicMute() { output_->SetMusicMuted(musicMuted_ || mixerMuted_); }

// ---- sounds --------------------------------------------------------------------------------

bool AudioManager::PlaySound(std::string_view name, float volumeScale) {
    Sound* s = FindSoundEntry(name);
    if (!s) {
        Log::Warning("audio: no sound \"" + std::string(name) + "\"");
        return false;
    }
    return PlaySoundOnBus(name, s->def.bus, volumeScale);
}

// Returns true once the sound and the bus are known, even if muting keeps it silent. The play is
// then still recorded and a sequence still moves on; only the output call is skipped.
bool AudioManager::PlaySoundOnBus(std::string_view name, const std::string& bus, float volumeScale) {
    Sound* s = FindSoundEntry(name);
    if (!s) {
        Log::Warning("audio: no sound \"" + std::string(name) + "\"");
        return false;
    }
    if (!HasBus(bus)) {
        Log::Warning("audio: no bus \"" + bus + "\"");
        return false;
    }
    const auto& clips = s->def.clips;
    std::size_t index = 0;
    if (clips.size() > 1) {
        if (s->def.pick == SoundDefinition::Pick::Sequence) {
            // With three clips the indices run 0, 1, 2, and then the stored 3 wraps to 0.
            index = s->next % clips.size();
            s->next = index + 1;
        } else {
            // Both bounds are inclusive, hence size minus one. The same clip can come up twice in
            // a row.
            index = std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(picker_);
        }
    }
    // A sound at 0.8 played with scale 1.5 gives 1.2, which is clamped to 1. The bus volume is not
    // multiplied in, because the output receives it separately as the bus gain.
    PlayedSound played{s->def.name, clips[index], bus,
                       std::clamp(s->def.volume * volumeScale, 0.0f, 1.0f), IsBusAudible(bus)};
    if (played.audible) output_->PlaySound(played.clip, played.bus, played.volume);
    history_.push_back(std::move(played));
    return true;
}

// ---- music ---------------------------------------------------------------------------------

bool AudioManager::PlayMusic(std::string_view name) {
    for (const auto& m : music_) {
        if (m.name != name) continue;
        // Asking for the piece that is already current succeeds without restarting it.
        if (currentMusic_ == m.name) return true;
        currentMusic_ = m.name;
        output_->PlayMusic(m.clip, m.volume);
        return true;
    }
    Log::Warning("audio: no music \"" + std::string(name) + "\"");
    return false;
}

void AudioManager::StopMusic() {
    // The output hears about a stop only when a piece is current.
    if (currentMusic_.empty()) return;
    currentMusic_.clear();
    output_->StopMusic();
}

void AudioManager::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyMusicMute();
}

void AudioManager::SetMixerMuted(bool muted) {
    // The bus and music flags stay untouched, so lifting the mixer mute leaves muted whatever was
    // muted on its own. All gains are sent again because each depends on this flag.
    mixerMuted_ = muted;
    for (const auto& b : buses_) ApplyBus(b);
    ApplyMusicMute();
}

// ---- output --------------------------------------------------------------------------------

void AudioManager::SetOutput(std::unique_ptr<AudioOutput> output) {
    // A null argument selects the silent output, which keeps the pointer valid for every other
    // method.
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    // A new output has not been told the current state. Gains and mutes go first, so that music
    // restarted below does not sound before its mute is set.
    for (const auto& b : buses_) ApplyBus(b);
    ApplyMusicMute();
    for (const auto& m : music_)
        if (m.name == currentMusic_) output_->PlayMusic(m.clip, m.volume);
}

}  // namespace engine
