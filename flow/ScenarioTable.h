#pragma once
// ScenarioTable: the built-in scenarios of the level sequence, one level each: 12 season levels
// (reused every season cycle) followed by the 14 normal-mode levels, each ending in the cat fight
// and carrying no extra arguments. A value table; any thread may read it.

#include <cstdint>
#include <vector>

#include "catalog/EndGameType.h"
#include "catalog/LevelType.h"
#include "engine/core/Boxed.h"

namespace flow {

enum class ScenarioKind : std::int32_t {
    OneTimePlay = 0,
    Reusable = 1,
    Season_OneTimePlay = 2,
    Season_Reusable = 3,
};

struct ScenarioEntry {
    run::LevelType level = run::LevelType::Unknown;
    engine::ObjectArray endGameArgs;
    ScenarioKind kind = ScenarioKind::Reusable;
    engine::ObjectArray extraArgs; // appended to the level's game data

    // Whether the mode (season or normal) plays this entry.
    bool PlayedIn(bool seasonMode) const {
        const bool seasonKind = kind == ScenarioKind::Season_OneTimePlay || kind == ScenarioKind::Season_Reusable;
        return seasonKind == seasonMode;
    }
};

class ScenarioTable {
public:
    ScenarioTable() = delete;
    // The 26 entries in their fixed order.
    static std::vector<ScenarioEntry> BuiltIn();
};

} // namespace flow
