#pragma once
// SoundCue: the id of a one-shot or loop sound. The numbers are stored in the sounds database and
// must stay as they are; None is never requested and has no entry.

#include <cstdint>

namespace presentation {

enum class SoundCue : std::int32_t {
    None = 0,
    ButtonPress = 1,
    OnGemRise = 2,
    BadGate = 3,
    GoodGate = 4,
    OnHitObstacle = 5,
    OnWallDestroy_succ = 6,
    OnWallDestroy_fail = 7,
    Punch = 8,
    OnWin = 9,
    OnLose = 10,
    OnBuyStat = 11,
    OnGemLose = 12,
    JumperSpring = 13,
};

} // namespace presentation
