// Sealing and writing a profile-sized file, and reading it back: the cost of one save and one
// load once the run's key is derived. Beside the read, the same work done plainly (an ifstream
// read and libsodium's secretbox open with the same key), for the ratio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FrameShare.h"
#include "engine/platform/SealedFile.h"

#include <sodium.h>

#include <fstream>
#include <sstream>

namespace {

std::string ProfileSizedText() {
    std::string s = "{\n";
    for (int i = 0; i < 40; ++i) s += "  \"Field" + std::to_string(i) + "\": 123456,\n";
    return s + "}";
}

void BM_SealedWrite(benchmark::State& state) {
    auto file = std::filesystem::temp_directory_path() / "pileplate-bench-save.usav";
    engine::SealedFile sealed("0123456789abcdef");
    std::string text = ProfileSizedText();
    if (!sealed.Write(file, text)) {  // derives the key once
        state.SkipWithError("the sealed file was not written");
        return;
    }
    FrameShare share(state);
    bool ok = true;
    for (auto _ : state) ok = sealed.Write(file, text) && ok;
    share.Report();
    if (!ok || sealed.Read(file) != text) state.SkipWithError("a write failed");
    std::filesystem::remove(file);
}
BENCHMARK(BM_SealedWrite)->Unit(benchmark::kMicrosecond);

void BM_SealedRead(benchmark::State& state) {
    auto file = std::filesystem::temp_directory_path() / "pileplate-bench-load.usav";
    engine::SealedFile sealed("0123456789abcdef");
    const std::string text = ProfileSizedText();
    if (!sealed.Write(file, text)) {
        state.SkipWithError("the sealed file was not written");
        return;
    }
    FrameShare share(state);
    std::optional<std::string> got;
    for (auto _ : state) {
        got = sealed.Read(file);
        benchmark::DoNotOptimize(got);
    }
    share.Report();
    if (got != text) state.SkipWithError("the read gave other contents");
    std::filesystem::remove(file);
}
BENCHMARK(BM_SealedRead)->Unit(benchmark::kMicrosecond);

// Plain: read the whole file with an ifstream and open the box with the key derived once.
void BM_PlainSecretboxRead(benchmark::State& state) {
    auto file = std::filesystem::temp_directory_path() / "pileplate-bench-plain.usav";
    engine::SealedFile sealed("0123456789abcdef");
    const std::string text = ProfileSizedText();
    if (!sealed.Write(file, text)) {
        state.SkipWithError("the sealed file was not written");
        return;
    }
    // The file's layout: magic (4 bytes), version (1), salt (16), nonce (24), box.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    // The current format's key: BLAKE2b over the password, with the file's salt and the layer's
    // personalisation.
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (crypto_generichash_blake2b_salt_personal(key, sizeof key, reinterpret_cast<const unsigned char*>("0123456789abcdef"),
                                                 16, nullptr, 0,
                                                 reinterpret_cast<const unsigned char*>(bytes.data()) + 5,
                                                 engine::SealedFile::kKeyPersonal.data()) != 0) {
        state.SkipWithError("key derivation failed");
        return;
    }
    const std::size_t header = 5 + 16 + crypto_secretbox_NONCEBYTES;
    std::string plain;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        const std::string b = ss.str();
        plain.resize(b.size() - header - crypto_secretbox_MACBYTES);
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                       reinterpret_cast<const unsigned char*>(b.data()) + header, b.size() - header,
                                       reinterpret_cast<const unsigned char*>(b.data()) + 5 + 16, key) != 0) {
            state.SkipWithError("the box did not open");
            return;
        }
        benchmark::DoNotOptimize(plain);
    }
    if (plain != text) state.SkipWithError("the plain read gave other contents");
    std::filesystem::remove(file);
}
BENCHMARK(BM_PlainSecretboxRead)->Unit(benchmark::kMicrosecond);

}  // namespace
