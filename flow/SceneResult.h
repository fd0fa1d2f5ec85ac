#pragma once
// SceneResult: what a scene module finishes its scene with; the run phase controller turns each
// value into its next step. The numbers are fixed: they travel boxed in the end event's pack.

#include <cstdint>

namespace flow {

enum class SceneResult : std::int32_t {
    Pass = 0,
    Lose = 1,
    Win = 2,
    Restart = 3,
    LoadPrevLevel = 4,
    DeleteSaves = 5,
    Season_authSuccess = 6,
    Season_switchOn = 7,
    Season_switchOff = 8,
};

} // namespace flow
