#pragma once
// LevelType: the level layouts of the levels database. Stored and passed by number; the numbers
// are not in name order (l3 is 26).

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace run {

enum class LevelType : std::int32_t {
    Unknown = 0,
    S1_s_l1s = 1,
    S1_t_l1 = 2,
    S1_t_l5 = 3,
    S1_s_l2s = 4,
    S1_t_l2 = 5,
    S1_s_l3s = 6,
    S1_t_l6 = 7,
    S1_t_l3 = 8,
    S1_s_l4s = 9,
    S1_t_l4 = 10,
    S1_t_l7 = 11,
    S1_s_l5s = 12,
    l4 = 13,
    l5 = 14,
    l6 = 15,
    l7 = 16,
    l8 = 17,
    l9 = 18,
    l10 = 19,
    sl1 = 20,
    sl2 = 21,
    sl3 = 22,
    sl4 = 23,
    sl5 = 24,
    sl6 = 25,
    l3 = 26,
};

ENGINE_ENUM_NAMES(LevelType, Unknown, S1_s_l1s, S1_t_l1, S1_t_l5, S1_s_l2s, S1_t_l2, S1_s_l3s, S1_t_l6,
                  S1_t_l3, S1_s_l4s, S1_t_l4, S1_t_l7, S1_s_l5s, l4, l5, l6, l7, l8, l9, l10, sl1, sl2, sl3,
                  sl4, sl5, sl6, l3)

} // namespace run
