/*
 * Callers set up voices, gains and music on their own thread, while SDL's audio thread pulls
 * samples through Callback into Mix. The mixer has no lock, so both sides take mutex_ around it. A
 * clip name is turned into cached samples by Clip and LoadWav, and a voice then shares ownership
 * of them while it plays. Without PILEPLATE_HAS_GL the output methods are stubs and only the mixer
 * does any work.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

#include "engine/platform/SdlLibrary.h"

namespace engine {

// ---- mixer ---------------------------------------------------------------------------------

void AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const std::string& bus, float volume) {
    // Mix dereferences a voice's clip unchecked, so a null one, as from an unreadable file, must
    // not get in.
    if (!clip || clip->Frames() == 0) return;
    // When every voice is busy, the oldest makes way.
    if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), bus, volume, 0});
}

void AudioMixer::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume) {
    // Replacing the whole voice restarts at frame 0; a null clip leaves the music silent. The bus
    // name stays empty because bus gains do not apply to music.
    music_ = {std::move(clip), "", volume, 0};
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    for (Voice& v : voices_) {
        auto g = gains_.find(v.bus);
        // A bus never set counts as 1; volume 0.5 on a bus at 0.8 gives 0.4.
        float gain = v.volume * (g == gains_.end() ? 1.0f : g->second);
        const auto& s = v.clip->samples;
        // Stops at the clip's end: with 1024 frames asked for and 300 left, only 300 are added.
        std::size_t n = std::min<std::size_t>(frames, v.clip->Frames() - v.frame);
        // A voice on a muted bus goes on playing silently, as the bus is heard again mid-sound.
        if (gain > 0)
            for (std::size_t i = 0; i < n * 2; ++i) out[i] += s[v.frame * 2 + i] * gain;
        v.frame += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.frame >= v.clip->Frames(); });
    if (music_.clip && music_.clip->Frames() > 0) {
        const auto& s = music_.clip->samples;
        std::size_t total = music_.clip->Frames();
        float gain = musicMuted_ ? 0.0f : music_.volume;
        for (int i = 0; i < frames; ++i) {
            if (gain > 0) {
                out[i * 2] += s[music_.frame * 2] * gain;
                out[i * 2 + 1] += s[music_.frame * 2 + 1] * gain;
            }
            // Moves on at zero gain too, so unmuting joins the music where it would have been by
            // then. A clip of 3 frames runs 0, 1, 2, 0.
            if (++music_.frame >= total) music_.frame = 0;
        }
    }
    // The sum may leave the range: 0.7 + 0.6 = 1.3 comes out as 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// ---- SDL output ----------------------------------------------------------------------------

#ifdef PILEPLATE_HAS_GL

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Create(std::filesystem::path clipFolder, std::string* error) {
    const SdlLibrary* sdl = SdlLibrary::Load(error);
    if (!sdl) return nullptr;
    if (!sdl->WasInit(SDL_INIT_AUDIO) && sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + sdl->GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->folder_ = std::move(clipFolder);
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    // SDL hands this raw pointer back to Callback, so the object must outlive the open device.
    want.userdata = out.get();
    // The last 0 allows no format changes, so SDL converts for the hardware and Callback can count
    // on the wanted format.
    out->device_ = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!out->device_) {
        if (error) *error = std::string("no audio device: ") + sdl->GetError();
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A device opens paused; the callback starts running only after this.
    sdl->PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) {
        const SdlLibrary& sdl = SdlLibrary::Get();
        // Closing stops the callback before the mutex and mixer it uses are destroyed.
        sdl.CloseAudioDevice(device_);
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
    auto* o = static_cast<SdlAudioOutput*>(self);
    std::lock_guard lock(o->mutex_);
    // A frame is two 4-byte floats, so 8192 bytes make 1024 frames.
    o->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

std::shared_ptr<const AudioClip> SdlAudioOutput::LoadWav(const std::filesystem::path& file) {
    const SdlLibrary* sdl = SdlLibrary::Load();
    if (!sdl) return nullptr;
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* in = sdl->RWFromFile(file.string().c_str(), "rb");
    // The 1 has SDL close the file whether or not the load works.
    if (!in || !sdl->LoadWAV_RW(in, 1, &spec, &buf, &len)) return nullptr;
    SDL_AudioCVT cvt;
    if (sdl->BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, 44100) < 0) {
        sdl->FreeWAV(buf);
        return nullptr;
    }
    // ConvertAudio works in place, so the buffer must hold the largest stage; 16-bit mono at 44.1
    // kHz grows fourfold.
    std::vector<Uint8> work(static_cast<std::size_t>(len) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), buf, len);
    sdl->FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && sdl->ConvertAudio(&cvt) != 0) return nullptr;
    int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
    auto clip = std::make_shared<AudioClip>();
    clip->samples.resize(static_cast<std::size_t>(outBytes) / sizeof(float));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
    // Drops an unpaired last sample, so the clip holds whole frames.
    if (clip->samples.size() % 2) clip->samples.pop_back();
    return clip;
}

std::shared_ptr<const AudioClip> SdlAudioOutput::Clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    std::filesystem::path file = folder_ / name;
    if (!file.has_extension()) file += ".wav";
    auto clip = LoadWav(file);
    if (!clip) Log::Warning("audio: cannot read clip " + file.string());
    // A failed load is stored as null too, so the file is tried and reported once.
    clips_[name] = clip;
    return clip;
}

void SdlAudioOutput::PlaySound(const std::string& clip, const std::string& bus, float volume) {
    // Loading comes before the lock, so a slow read does not hold up the audio thread, which never
    // touches clips_.
    auto c = Clip(clip);
    std::lock_guard lock(mutex_);
    mixer_.Play(std::move(c), bus, volume);
}
void SdlAudioOutput::SetBusGain(const std::string& bus, float gain) {
    std::lock_guard lock(mutex_);
    mixer_.SetBusGain(bus, gain);
}
void SdlAudioOutput::PlayMusic(const std::string& clip, float volume) {
    auto c = Clip(clip);
    std::lock_guard lock(mutex_);
    mixer_.PlayMusic(std::move(c), volume);
}
void SdlAudioOutput::StopMusic() {
    std::lock_guard lock(mutex_);
    mixer_.StopMusic();
}
void SdlAudioOutput::SetMusicMuted(bool muted) {
    std::lock_guard lock(mutex_);
    mixer_.SetMusicMuted(muted);
}

#else

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Create(std::filesystem::path, std::string* error) {
    if (error) *error = "built without SDL2";
    return nullptr;
}
SdlAudioOutput::~SdlAudioOutput() = default;
void SdlAudioOutput::Callback(void*, unsigned char*, int) {}
std::shared_ptr<const AudioClip> SdlAudioOutput::LoadWav(const std::filesystem::path&) { return nullptr; }
std::shared_ptr<const AudioClip> SdlAudioOutput::Clip(const std::string&) { return nullptr; }
void SdlAudioOutput::PlaySound(const std::string&, const std::string&, float) {}
void SdlAudioOutput::SetBusGain(const std::string&, float) {}
void SdlAudioOutput::PlayMusic(const std::string&, float) {}
void SdlAudioOutput::StopMusic() {}
void SdlAudioOutput::SetMusicMuted(bool) {}

#endif

}  // namespace engine
