// The desktop mixer: what the audio manager's mutes reach it as (bus gains and the music mute)
// gives silence or sound in the mixed buffer; a muted music keeps its place.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/SdlAudioOutput.h"

using namespace engine;

namespace {

// Writes each value twice, as the left and right samples of one frame, so the clip holds 2 *
// frames floats. The phase moves 0.1 radian a frame: a cycle takes about 63 frames and the first
// crest, near frame 16, comes close to level.
std::shared_ptr<const AudioClip> Tone(int frames, float level) {
    auto c = std::make_shared<AudioClip>();
    for (int i = 0; i < frames; ++i) {
        float v = level * std::sin(static_cast<float>(i) * 0.1f);
        c->samples.push_back(v);
        c->samples.push_back(v);
    }
    return c;
}

// Zero means that no sample strays from exact silence; an empty buffer also gives 0.
float Peak(const std::vector<float>& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::abs(v));
    return p;
}

}  // namespace

TEST(AudioMixer, MuteCombinationsGiveSilenceOrSound) {
    struct Case {
        const char* what;
        float sfxGain;     // the DEFAULT bus: 0 while muted (or the whole mixer is)
        bool musicMuted;   // the playlist's mute or the mixer's
        bool playSound, playMusic;
        bool audible;
    };
    // The two mutes are independent: a zero bus gain leaves music audible, and muted music leaves
    // the bus audible. Silence needs each playing source to be muted.
    const Case cases[] = {
        {"sound on an open bus", 1, false, true, false, true},
        {"sound on a muted bus", 0, false, true, false, false},
        {"music playing", 1, false, false, true, true},
        {"music muted", 1, true, false, true, false},
        {"muted bus, music on", 0, false, true, true, true},
        {"music muted, sound on", 1, true, true, true, true},
        {"everything muted (the mixer's mute)", 0, true, true, true, false},
        {"nothing playing", 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh mixer for each row, so no voice, gain or mute carries over.
        AudioMixer m;
        m.SetBusGain("DEFAULT", c.sfxGain);
        m.SetMusicMuted(c.musicMuted);
        if (c.playSound) m.Play(Tone(4000, 0.5f), "DEFAULT", 1.0f);
        if (c.playMusic) m.PlayMusic(Tone(3000, 0.4f), 1.0f);
        std::vector<float> buf(1024 * 2, 7.0f);  // stale data must be overwritten
        m.Mix(buf.data(), 1024);
        // The quieter tone has level 0.4, so 0.1 leaves a wide margin, while silence must be
        // exact.
        if (c.audible) EXPECT_GT(Peak(buf), 0.1f) << c.what;
        else EXPECT_EQ(Peak(buf), 0.0f) << c.what;
    }
}

TEST(AudioMixer, VoicesEndMusicLoopsAndTheSumIsClipped) {
    AudioMixer m;
    m.SetBusGain("DEFAULT", 1);
    // Two equal tones in phase add up to nearly 2.0 around frame 16, so the peak stays within 1.0
    // only if the mixer limits the sum.
    m.Play(Tone(500, 1.0f), "DEFAULT", 1.0f);
    m.Play(Tone(500, 1.0f), "DEFAULT", 1.0f);
    std::vector<float> buf(1024 * 2);
    m.Mix(buf.data(), 1024);
    EXPECT_LE(Peak(buf), 1.0f);
    EXPECT_EQ(m.ActiveVoices(), 0);  // both ended within the buffer
    // Frame 900 is past both 500-frame voices; times 2 gives its left sample.
    EXPECT_EQ(buf[900 * 2], 0.0f);

    // A short music clip loops across buffers; muting keeps its place, unmuting resumes there.
    m.PlayMusic(Tone(300, 0.5f), 1.0f);
    m.Mix(buf.data(), 1024);
    EXPECT_NEAR(buf[(300 + 10) * 2], buf[10 * 2], 1e-6f);
    m.SetMusicMuted(true);
    m.Mix(buf.data(), 100);
    // Only 100 frames, or 200 floats, were mixed here; the rest of buf still holds the previous
    // mix, so it is left out.
    EXPECT_EQ(Peak(std::vector<float>(buf.begin(), buf.begin() + 200)), 0.0f);
    m.SetMusicMuted(false);
    std::vector<float> after(2);
    // The muted frames count: 1124 % 300 is 224, giving about -0.20. A position frozen by the mute
    // would be at 124 and give about -0.08.
    m.Mix(after.data(), 1);
    // 1024 + 100 frames in: frame 1124 % 300 of the clip.
    EXPECT_NEAR(after[0], 0.5f * std::sin(static_cast<float>(1124 % 300) * 0.1f), 1e-5f);
    m.StopMusic();
    m.Mix(buf.data(), 1024);
    EXPECT_EQ(Peak(buf), 0.0f);
}

#include "engine/audio/AudioManager.h"
#include "engine/testing/TestWorld.h"

TEST(DesktopSounds, EveryShippedSoundAndMusicHasAClipThatLoads) {
    engine::testing::TestWorld world;
    std::filesystem::path dir = std::filesystem::path(PILEPLATE_DEFAULT_CONTENT_DIR) / "sounds";
    AudioManager& audio = AudioManager::Get();
    audio.LoadDefinitionsFile(dir / "sounds.json");
    for (const char* name : {"StageStart", "StageClear", "StageFail", "ChangePhase", "CreationPart", "SelectionPart",
                             "CombinationPart", "OpenTrash", "CollectingTrash"}) {
        const SoundDefinition* s = audio.FindSound(name);
        // Must stop the test on null, since s is dereferenced next.
        ASSERT_NE(s, nullptr) << name;
        auto clip = SdlAudioOutput::LoadWav(dir / s->clips.front());
        ASSERT_NE(clip, nullptr) << name;
        // Frames over 44100 a second: the limits below mean more than 2205 and fewer than 88200
        // frames.
        double seconds = static_cast<double>(clip->Frames()) / 44100;
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 2.0) << name;
    }
    for (const char* name : {"Lobby", "InGame"}) {
        ASSERT_TRUE(audio.PlayMusic(name)) << name;
        auto clip = SdlAudioOutput::LoadWav(dir / (std::string(name) + ".wav"));
        ASSERT_NE(clip, nullptr) << name;
        double seconds = static_cast<double>(clip->Frames()) / 44100;
        EXPECT_GE(seconds, 4.0) << name;
        EXPECT_LE(seconds, 8.0) << name;
    }
    // A missing file yields null, not an exception.
    EXPECT_EQ(SdlAudioOutput::LoadWav(dir / "no_such_clip.wav"), nullptr);
}
