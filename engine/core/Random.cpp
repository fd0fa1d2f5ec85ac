#include "engine/core/Random.h"

namespace engine {

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min)
        return min;
    std::uniform_int_distribution<std::int32_t> distribution(min, max - 1);
    return distribution(m_generator);
}

float Random::Range(float min, float max) {
    if (!(max > min))
        return min;
    // 24 random bits give every float step of [0, 1] with the ends included.
    auto bits = static_cast<std::uint32_t>(m_generator() >> 40);
    float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * unit;
}

} // namespace engine
