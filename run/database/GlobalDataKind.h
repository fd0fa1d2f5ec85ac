#pragma once
// GlobalDataKind: the kind at position 0 of every Global_PostData pack on the game stream (money
// and stat changes, registrations of gates and coins with the level, the run's start). The
// numbers are fixed: posters and listeners in every subsystem compare them.

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace run {

enum class GlobalDataKind : std::int32_t {
    MainRunnerStart = 0,
    MoneyValChanged = 1,
    MoneyValLevelChanged = 2,
    StatPowerChanged = 3,
    StatHealthChanged = 4,
    Reg_prefGold = 5,
    Reg_gate = 6,
    MsbValChanged = 7,
    PendingTrvkValChanged = 8,
    TrovikGemsChanged = 9,
    TicketsChanged = 10,
};

ENGINE_ENUM_NAMES(GlobalDataKind, MainRunnerStart, MoneyValChanged, MoneyValLevelChanged, StatPowerChanged,
                  StatHealthChanged, Reg_prefGold, Reg_gate, MsbValChanged, PendingTrvkValChanged,
                  TrovikGemsChanged, TicketsChanged)

} // namespace run
