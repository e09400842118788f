#pragma once

#include <cstdint>
#include <functional>

/// The random numbers of the core utilities. The program points them at the engine's shared generator; until then
/// a seedable generator of the same rules answers.
namespace ZRCore::Utils::Random {

struct Source {
    /// An integer in [min, max), or min when that is empty.
    std::function<int(int min, int max)> integer;
    /// A real in [min, max].
    std::function<float(float min, float max)> real;
};

void SetSource(Source source);
/// Restarts the built-in generator.
void Seed(std::uint64_t seed);

int Int(int min, int max);
float Real(float min, float max);

} // namespace ZRCore::Utils::Random
