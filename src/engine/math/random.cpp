/*
 * Draws numbers from four words of state that Seed fills and NextBits advances. The other draws
 * are built on NextBits, the float range by way of Value. The functions in Random forward to one
 * generator, so their callers all move the same sequence and InitState restarts it for all of
 * them.
 */
#include "engine/math/random.h"

namespace Engine {

void RandomGenerator::Seed(std::uint32_t seed)
{
    // Each word of state from a step of a plain linear congruential sequence, never all zero.
    std::uint32_t word = seed;
    for (std::uint32_t& state : m_state) {
        word = 1812433253u * (word ^ (word >> 30)) + 1;
        state = word;
    }
}

std::uint32_t RandomGenerator::NextBits()
{
    std::uint32_t t = m_state[0] ^ (m_state[0] << 11);
    m_state[0] = m_state[1];
    m_state[1] = m_state[2];
    m_state[2] = m_state[3];
    m_state[3] = m_state[3] ^ (m_state[3] >> 19) ^ t ^ (t >> 8);
    return m_state[3];
}

int RandomGenerator::Range(int min, int max)
{
    // An empty range returns without a draw, so the sequence does not advance.
    if (max <= min) {
        return min;
    }
    // The difference is taken in 64 bits because it can exceed an int: from -2147483648 to
    // 2147483647 it is 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % span));
}

float RandomGenerator::Value()
{
    // Dividing 23 bits by their own largest value lets both 0 and 1 come out, and a float holds
    // each such integer exactly.
    return static_cast<float>(NextBits() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomGenerator::Range(float min, float max)
{
    const float t = Value();
    return min * (1 - t) + max * t;
}

namespace Random {

RandomGenerator& Shared()
{
    static RandomGenerator generator(static_cast<std::uint32_t>(0x5EED));
    return generator;
}

void InitState(int seed)
{
    Shared().Seed(static_cast<std::uint32_t>(seed));
}

int Range(int min, int max)
{
    return Shared().Range(min, max);
}

float Range(float min, float max)
{
    return Shared().Range(min, max);
}

float Value()
{
    return Shared().Value();
}

} // namespace Random

} // namespace Engine
