// The sound synthesiser: makes the game's short sound clips and music loops from tones, chords
// and noise (16-bit mono WAV, 44.1 kHz), and the audio manager's definitions for them.
//   sound_synth OUT_DIR        writes OUT_DIR/*.wav and OUT_DIR/sounds.json
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace {

// Samples per second; it turns seconds into sample counts and also goes into the WAV header.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;

using Wave = std::vector<float>;

// Each 12 semitones double the frequency: 0 is 440 Hz, 12 is 880 Hz, -12 is 220 Hz and 3 is about
// 523 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A tone added into `w` from `start` seconds: a sine (or square) with a quick attack and an
// exponential decay.
void Tone(Wave& w, double start, double length, double freq, float gain, bool square = false, double decay = 6.0) {
    std::size_t s0 = static_cast<std::size_t>(start * kRate), n = static_cast<std::size_t>(length * kRate);
    // The buffer only ever grows here, and samples are added rather than stored, so overlapping
    // tones mix and calls may come in any order.
    if (w.size() < s0 + n) w.resize(s0 + n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double ph = std::sin(2 * kPi * freq * t);
        double v = square ? (ph >= 0 ? 0.6 : -0.6) : ph;
        // Three factors: a 5 ms rise from zero, the decay, and a 10 ms fall to zero at the end, so
        // a tone neither starts nor stops with a jump. At the default decay of 6 the level after
        // half a second is e^-3, about 5%.
        double env = std::min(1.0, t / 0.005) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        w[s0 + i] += static_cast<float>(v * env * gain);
    }
}

// Mixes a decaying burst of noise into `w`, growing it as Tone does. The generator is seeded per
// call, so a clip does not depend on which clips were made before it. No fall is applied at the
// end, so the decay must have made the burst quiet by then: 18 over 0.2 s leaves about 3%.
void Noise(Wave& w, double start, double length, float gain, unsigned seed, double decay = 18.0) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    std::size_t s0 = static_cast<std::size_t>(start * kRate), n = static_cast<std::size_t>(length * kRate);
    if (w.size() < s0 + n) w.resize(s0 + n, 0.0f);
    // Each sample moves this 35% of the way towards a new random value, which damps fast changes.
    // Starting from 0 it stays within -1 to 1.
    float low = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        low += (u(rng) - low) * 0.35f;  // a little softer than white noise
        w[s0 + i] += static_cast<float>(low * std::exp(-decay * t) * gain);
    }
}

void Chord(Wave& w, double start, double length, std::initializer_list<int> notes, float gain, double decay = 3.0) {
    for (int n : notes) Tone(w, start, length, Note(n), gain / static_cast<float>(notes.size()), false, decay);
}

// A looping phrase: a bass and a melody over `bars` of four beats; the length is exact so the
// loop joins without a click.
Wave Phrase(double bpm, const std::vector<int>& bass, const std::vector<int>& melody, float gain) {
    double beat = 60.0 / bpm;
    // A melody entry lasts half a beat and a bass entry two beats, so the melody sets the length
    // and needs four entries per bass note. "Lobby" has 16 entries at 100 bpm: 8 beats of 0.6 s,
    // or 4.8 s, matched by its 4 bass notes.
    std::size_t total = static_cast<std::size_t>(beat * static_cast<double>(melody.size()) / 2 * kRate);
    Wave w(total, 0.0f);
    for (std::size_t i = 0; i < bass.size(); ++i) Tone(w, i * beat * 2, beat * 2, Note(bass[i] - 24), gain * 0.5f, false, 1.5);
    // Entries of -100 or less are rests: they take up their half beat but add no tone.
    for (std::size_t i = 0; i < melody.size(); ++i)
        if (melody[i] > -100) Tone(w, i * beat / 2, beat / 2, Note(melody[i]), gain * 0.35f, true, 5.0);
    // Tone may have grown the buffer past the loop's end, so it is cut back to the exact length.
    w.resize(total);
    return w;
}

// Writes a 44-byte header and then the samples. A failed write leaves the stream in a failed
// state, so the one test at the end covers the writes before it.
bool WriteWav(const std::filesystem::path& file, const Wave& w) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Copies the number's bytes as they lie in memory; RIFF expects the low byte first, as on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t bytes = static_cast<std::uint32_t>(w.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the sample data.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // 16-bit mono and must change together with it.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : w) {
        // Mixed tones can pass 1, so they are clamped before scaling; without that the cast could
        // wrap into loud noise. Full level becomes 32000, inside the 16-bit limit of 32767, and
        // 0.5 becomes 16000.
        auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000));
        u16(static_cast<std::uint16_t>(s));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_synth OUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    // Opening a file does not create its folder, so this has to come before the first clip.
    std::filesystem::create_directories(dir);
    // `make` runs only when the clip is written. `volume` goes into sounds.json and does not scale
    // the samples; `music` picks the list the entry joins.
    struct Clip {
        std::string name;
        std::function<Wave()> make;
        bool music;
        float volume;
    };
    // Adding or subtracting 12 moves a note by an octave. R works only in a Phrase melody, where
    // it falls under the rest limit; Note would turn it into a real frequency.
    const int C = 3, D = 5, E = 7, F = 8, G = 10, A = 12, B = 14, R = -1000;  // notes from A4 = 0
    std::vector<Clip> clips = {
        {"Lobby", [&] { return Phrase(100, {C, A - 12, F - 12, G - 12}, {E, G, A, G, E, D, C, D, E, E, D, R, C, D, E, G}, 0.5f); }, true, 0.7f},
        {"InGame", [&] { return Phrase(128, {A - 12, F - 12, C, G - 12, A - 12, F - 12, C, G - 12},
                                       {A, C + 12, B, A, G, E, G, A, A, C + 12, D + 12, C + 12, B, G, A, R,
                                        E + 12, D + 12, C + 12, B, A, G, E, G, A, B, C + 12, B, A, R, A, R}, 0.45f); }, true, 0.6f},
        {"StageStart", [&] { Wave w; Tone(w, 0, 0.15, Note(C), 0.5f); Tone(w, 0.12, 0.15, Note(E), 0.5f); Tone(w, 0.24, 0.4, Note(G), 0.5f, false, 4); return w; }, false, 1.0f},
        {"StageClear", [&] { Wave w; Chord(w, 0, 0.25, {C, E, G}, 0.7f); Chord(w, 0.22, 0.25, {D, F, A}, 0.7f); Chord(w, 0.44, 0.9, {E, G, C + 12}, 0.8f, 2.0); return w; }, false, 1.0f},
        {"StageFail", [&] { Wave w; Tone(w, 0, 0.3, Note(E), 0.5f, true, 3); Tone(w, 0.28, 0.3, Note(D), 0.5f, true, 3); Tone(w, 0.56, 0.6, Note(C - 1), 0.5f, true, 2.5); return w; }, false, 1.0f},
        {"ChangePhase", [&] { Wave w; Chord(w, 0, 0.5, {G, B, D + 12}, 0.6f, 4); Noise(w, 0, 0.2, 0.15f, 7); return w; }, false, 1.0f},
        {"CreationPart", [&] { Wave w; Tone(w, 0, 0.12, Note(A + 12), 0.4f, false, 20); Noise(w, 0, 0.06, 0.1f, 3, 40); return w; }, false, 0.8f},
        {"SelectionPart", [&] { Wave w; Tone(w, 0, 0.08, Note(E + 12), 0.45f, true, 30); Tone(w, 0.05, 0.1, Note(A + 12), 0.35f, false, 25); return w; }, false, 0.9f},
        {"CombinationPart", [&] { Wave w; Chord(w, 0, 0.35, {C + 12, E + 12, G + 12}, 0.6f, 7); Tone(w, 0.08, 0.3, Note(C + 24), 0.25f, false, 9); return w; }, false, 1.0f},
        {"OpenTrash", [&] { Wave w; Noise(w, 0, 0.25, 0.45f, 11, 14); Tone(w, 0, 0.2, Note(C - 12), 0.3f, false, 12); return w; }, false, 0.8f},
        {"CollectingTrash", [&] { Wave w; Noise(w, 0, 0.35, 0.4f, 13, 9); Tone(w, 0.05, 0.25, Note(G - 12), 0.25f, true, 10); return w; }, false, 0.8f},
    };
    // The ordered type keeps keys in the order they are added, so the file lists buses, sounds and
    // music in that order.
    nlohmann::ordered_json doc;
    doc["buses"] = nlohmann::ordered_json::array({{{"name", "DEFAULT"}, {"volume", 1.0}}});
    doc["sounds"] = nlohmann::ordered_json::array();
    doc["music"] = nlohmann::ordered_json::array();
    for (const Clip& c : clips) {
        std::string file = c.name + ".wav";
        // A failed clip ends the run before sounds.json is written; the WAV files already made
        // stay in the folder.
        if (!WriteWav(dir / file, c.make())) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", (dir / file).string().c_str());
            return 1;
        }
        nlohmann::ordered_json entry = {{"name", c.name}, {"clip", file}, {"volume", c.volume}};
        (c.music ? doc["music"] : doc["sounds"]).push_back(entry);
    }
    std::ofstream(dir / "sounds.json") << doc.dump(2) << "\n";
    std::printf("sound_synth: %zu clips into %s\n", clips.size(), dir.string().c_str());
    return 0;
}
