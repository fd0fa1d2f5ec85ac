#pragma once
// GlobalDataKind: the kind of data announced by a Global_PostData event of the game stream, at
// position 0 of the event's Pack. The values are fixed; the HUD counters compare them by number.

#include <cstdint>

namespace DudirIvazidazi::PlayerData {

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

} // namespace DudirIvazidazi::PlayerData
