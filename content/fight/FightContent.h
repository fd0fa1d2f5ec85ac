#pragma once
// The fight's content: the bosses database, the boss model templates, the wall template and the
// CatFight end-of-track platform (run spline, walls, boss, life bars, fight camera, marker) and
// the win screen.
// Registered once per engine by RegisterAll. Paths are constants; safe from any thread.

namespace engine {
class Resources;
}

namespace content {

namespace fightpaths {
inline constexpr const char* kCatFightPlatform = "Prefabs/Fight/CatFight";
inline constexpr const char* kWall = "Prefabs/Fight/Wall";
inline constexpr const char* kBoss0 = "Prefabs/Fight/Boss_0";
inline constexpr const char* kBoss1 = "Prefabs/Fight/Boss_1";
// The win screen (a root of the game scene's UI; it starts hidden).
inline constexpr const char* kWinScreen = "Prefabs/Fight/WinScreen";
} // namespace fightpaths

// Layout of the CatFight platform (in the platform's own space).
namespace fightlayout {
inline constexpr float kRunSplineLength = 40.0f;
inline constexpr float kCamTriggerZ = 2.0f;
inline constexpr float kWallZ[] = {10.0f, 20.0f, 30.0f};
inline constexpr float kMarkerZ = 36.0f;
inline constexpr float kBossZ = 46.0f;
} // namespace fightlayout

void RegisterFightAssets(engine::Resources& resources);

} // namespace content
