// Sealing and writing a profile-sized file, and reading it back: the cost of one save and one
// load once the run's key is derived.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "FrameShare.h"
#include "engine/platform/SealedFile.h"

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
    sealed.Write(file, text);  // derives the key once
    FrameShare share(state);
    for (auto _ : state) benchmark::DoNotOptimize(sealed.Write(file, text));
    share.Report();
    std::filesystem::remove(file);
}
BENCHMARK(BM_SealedWrite)->Unit(benchmark::kMicrosecond);

void BM_SealedRead(benchmark::State& state) {
    auto file = std::filesystem::temp_directory_path() / "pileplate-bench-load.usav";
    engine::SealedFile sealed("0123456789abcdef");
    sealed.Write(file, ProfileSizedText());
    FrameShare share(state);
    for (auto _ : state) benchmark::DoNotOptimize(sealed.Read(file));
    share.Report();
    std::filesystem::remove(file);
}
BENCHMARK(BM_SealedRead)->Unit(benchmark::kMicrosecond);

}  // namespace
