/*
 * Draws from one shared generator with a fixed starting seed, so a run that never seeds it starts
 * from the same state.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 gen{0x5EED5EEDull};
    return gen;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // The distribution needs low <= high; an empty range returns here without advancing the
    // generator.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Both distribution bounds are inclusive: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Value() {
    // 24 bits of mantissa over [0, 2^24] so that 1 itself can be drawn.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    return static_cast<float>(d(Generator())) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
