#pragma once
// Seedable random numbers. The engine holds one shared generator; tests seed it.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); gives minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]; both ends can be drawn.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace engine
