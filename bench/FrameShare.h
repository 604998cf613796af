#pragma once
// Reports a benchmark's time per iteration as a percentage of the 16.7 ms a frame has at 60 fps.
//   FrameShare share(state);
//   for (auto _ : state) { ... }
//   share.Report();
#include <benchmark/benchmark.h>

#include <chrono>

class FrameShare {
public:
    explicit FrameShare(benchmark::State& state)
        : state_(state), start_(std::chrono::steady_clock::now()) {}
    void Report() {
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        double perIteration = state_.iterations() ? seconds / state_.iterations() : 0.0;
        state_.counters["pct_of_frame"] = perIteration / (1.0 / 60.0) * 100.0;
    }

private:
    benchmark::State& state_;
    std::chrono::steady_clock::time_point start_;
};
