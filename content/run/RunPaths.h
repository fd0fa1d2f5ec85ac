#pragma once
// Resource paths of the run's templates and level layouts (the databases keep their own kPath).
// Constants; safe from any thread.

#include <array>

namespace content::runpaths {

inline constexpr const char* kSingleGateGood = "Prefabs/Run/SingleGateGood";
inline constexpr const char* kSingleGateBad = "Prefabs/Run/SingleGateBad";
inline constexpr const char* kDoubleGate = "Prefabs/Run/DoubleGate";
// Double gates whose two sides are both good, or both bad.
inline constexpr const char* kDoubleGateGood = "Prefabs/Run/DoubleGateGood";
inline constexpr const char* kDoubleGateBad = "Prefabs/Run/DoubleGateBad";
inline constexpr const char* kMovingCyl = "Prefabs/Run/MovingCyl";
inline constexpr const char* kMovingSaw = "Prefabs/Run/MovingSaw";
inline constexpr const char* kRotators = "Prefabs/Run/Rotators";
inline constexpr const char* kGraterThorns = "Prefabs/Run/GraterThorns";
inline constexpr const char* kGoldCoin = "Prefabs/Run/GoldCoin";
inline constexpr const char* kMagnetPickup = "Prefabs/Run/MagnetPickup";
inline constexpr const char* kJumperSpring = "Prefabs/Run/JumperSpring";
inline constexpr const char* kGap = "Prefabs/Run/Gap";
// A gap across one side of the lane only.
inline constexpr const char* kGapSide = "Prefabs/Run/GapSide";

// Level templates (and the layout files they are built from: content/data/<path>.json).
inline constexpr const char* kLevelShort = "Levels/Short";
inline constexpr const char* kLevelFull = "Levels/Full";
inline constexpr const char* kLevelWalls = "Levels/Walls";
// The levels of the game's scenarios, one per level type, in level type order (1 to 26); each is
// named after its level type.
inline constexpr std::array<const char*, 26> kScenarioLevels{
    "Levels/S1_s_l1s",
    "Levels/S1_t_l1",
    "Levels/S1_t_l5",
    "Levels/S1_s_l2s",
    "Levels/S1_t_l2",
    "Levels/S1_s_l3s",
    "Levels/S1_t_l6",
    "Levels/S1_t_l3",
    "Levels/S1_s_l4s",
    "Levels/S1_t_l4",
    "Levels/S1_t_l7",
    "Levels/S1_s_l5s",
    "Levels/l4",
    "Levels/l5",
    "Levels/l6",
    "Levels/l7",
    "Levels/l8",
    "Levels/l9",
    "Levels/l10",
    "Levels/sl1",
    "Levels/sl2",
    "Levels/sl3",
    "Levels/sl4",
    "Levels/sl5",
    "Levels/sl6",
    "Levels/l3",
};

// The end-of-track platform with the walls and the boss (built by the fight content).
inline constexpr const char* kCatFightPlatform = "Prefabs/Fight/CatFight";

} // namespace content::runpaths
