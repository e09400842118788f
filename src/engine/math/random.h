#pragma once

#include <cstdint>

namespace Engine {

/// A small, fast generator (xorshift128) that gives the same numbers on every machine for the same seed.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 1) { Seed(seed); }

    void Seed(std::uint32_t seed);
    std::uint32_t NextBits();
    /// In [min, max); min when that is empty.
    int Range(int min, int max);
    /// In [min, max], both ends included.
    float Range(float min, float max);
    /// In [0, 1].
    float Value();

private:
    std::uint32_t m_state[4] = {};
};

/// The generator shared by the game: reseeded by whoever needs a repeatable draw.
namespace Random {

void InitState(int seed);
int Range(int min, int max);
float Range(float min, float max);
float Value();
RandomGenerator& Shared();

} // namespace Random

} // namespace Engine
