/*
 * Sends each draw to one replaceable, program-wide source, whose two functions fall back to the
 * engine's generator independently when unset.
 */
#include "core/utils/random.h"

#include "engine/math/random.h"

namespace ZRCore::Utils::Random {
namespace {

Source s_source;

} // namespace

void SetSource(Source source)
{
    s_source = std::move(source);
}

int Int(int min, int max)
{
    return s_source.integer ? s_source.integer(min, max) : Engine::Random::Range(min, max);
}

float Real(float min, float max)
{
    return s_source.real ? s_source.real(min, max) : Engine::Random::Range(min, max);
}

} // namespace ZRCore::Utils::Random
