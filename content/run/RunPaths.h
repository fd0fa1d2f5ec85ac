#pragma once
// Resource paths of the run's templates and level layouts (the databases keep their own kPath).
// Constants; safe from any thread.

namespace content::runpaths {

inline constexpr const char* kSingleGateGood = "Prefabs/Run/SingleGateGood";
inline constexpr const char* kSingleGateBad = "Prefabs/Run/SingleGateBad";
inline constexpr const char* kDoubleGate = "Prefabs/Run/DoubleGate";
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

// The end-of-track platform with the walls and the boss (built by the fight content).
inline constexpr const char* kCatFightPlatform = "Prefabs/Fight/CatFight";

} // namespace content::runpaths
