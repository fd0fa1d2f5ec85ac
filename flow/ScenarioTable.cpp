/*
 * Builds the whole table afresh on each call from two fixed lists, so a caller may change its copy
 * without touching another's.
 */
#include "flow/ScenarioTable.h"

namespace flow {

std::vector<ScenarioEntry> ScenarioTable::BuiltIn() {
    using run::LevelType;
    // The array order becomes the table order. It does not follow the level names: S1_t_l5 comes
    // straight after S1_t_l1.
    static const LevelType kSeason[] = {LevelType::S1_s_l1s, LevelType::S1_t_l1,  LevelType::S1_t_l5,
                                        LevelType::S1_s_l2s, LevelType::S1_t_l2,  LevelType::S1_s_l3s,
                                        LevelType::S1_t_l6,  LevelType::S1_t_l3,  LevelType::S1_s_l4s,
                                        LevelType::S1_t_l4,  LevelType::S1_t_l7,  LevelType::S1_s_l5s};
    static const LevelType kNormal[] = {LevelType::l3,  LevelType::l4,  LevelType::l5,  LevelType::l6,
                                        LevelType::l7,  LevelType::l8,  LevelType::l9,  LevelType::l10,
                                        LevelType::sl1, LevelType::sl2, LevelType::sl3, LevelType::sl4,
                                        LevelType::sl5, LevelType::sl6};
    std::vector<ScenarioEntry> table;
    // Season levels take indexes 0 to 11 and normal ones 12 to 25, so l3 sits at 12 and sl1 at 20.
    for (LevelType level : kSeason)
        table.push_back({level, {run::EndGameType::CatFight}, ScenarioKind::Season_Reusable, {}});
    for (LevelType level : kNormal)
        table.push_back({level, {run::EndGameType::CatFight}, ScenarioKind::Reusable, {}});
    return table;
}

} // namespace flow
