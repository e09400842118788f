#include "core/utils/random.h"

namespace ZRCore::Utils::Random {
namespace {

/// splitmix64: small, fast and the same on every machine.
std::uint64_t s_state = 0x853C49E6748FEA9BULL;

std::uint64_t Next()
{
    std::uint64_t z = (s_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

Source s_source;

} // namespace

void SetSource(Source source)
{
    s_source = std::move(source);
}

void Seed(std::uint64_t seed)
{
    s_state = seed;
}

int Int(int min, int max)
{
    if (s_source.integer) {
        return s_source.integer(min, max);
    }
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Real(float min, float max)
{
    if (s_source.real) {
        return s_source.real(min, max);
    }
    const double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ULL << 53) - 1); // [0, 1]
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

} // namespace ZRCore::Utils::Random
