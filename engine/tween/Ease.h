#pragma once
// Ease: the shape of a tween's progress. EaseValue maps normalised time t in [0, 1] to the eased
// fraction (0 at 0, 1 at 1; Back and Elastic leave [0, 1] on the way). Stateless; any thread.
// The curves are the classic Penner forms; the one default ease and the Back and Elastic
// constants are fixed here.

#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Back: how far the curve overshoots.
inline constexpr float kBackOvershoot = 1.70158f;
// Elastic: amplitude of the swing and its period as a fraction of the duration (the in-out form
// uses 1.5 times this period, spread over its two halves).
inline constexpr float kElasticAmplitude = 1.0f;
inline constexpr float kElasticPeriod = 0.3f;

// The eased fraction at normalised time t. t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

// The enumerator's name ("OutQuad"), for logs and test names.
std::string_view EaseName(Ease ease);

} // namespace engine
