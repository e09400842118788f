#pragma once

#include <functional>

/// The random numbers of the core utilities: the engine's shared generator, unless a test puts another source in.
namespace ZRCore::Utils::Random {

struct Source {
    /// An integer in [min, max), or min when that is empty.
    std::function<int(int min, int max)> integer;
    /// A real in [min, max].
    std::function<float(float min, float max)> real;
};

/// An empty source gives the engine's generator back.
void SetSource(Source source);

int Int(int min, int max);
float Real(float min, float max);

} // namespace ZRCore::Utils::Random
