#pragma once
// The chest screens of the game scene: the routed chests hint, chest error, chest info, chest
// reward and bonus chest screens, the chest slot row and chest counter of the start-to-play
// screen, and the end-of-run ultimate chest claim (win reward screen, its error panel and the
// chest reports); the picture tables of chest ranks and reward kinds as stored assets. Registered
// once per engine; paths are constants.

#include <memory>

namespace engine {
class Engine;
class GameObject;
class Resources;
} // namespace engine

namespace content {

namespace chestpaths {
inline constexpr const char* kChestIcons = "Settings/ChestIcons";
inline constexpr const char* kRewardIcons = "Settings/RewardIcons";
inline constexpr const char* kRewardRangeRow = "Prefabs/UI/ChestRewardRangeRow";
inline constexpr const char* kRewardRangeLine = "Prefabs/UI/ChestRewardRangeLine";
inline constexpr const char* kTotalRewardRow = "Prefabs/UI/ChestTotalRewardRow";
} // namespace chestpaths

// Builds the chest screens under `uiRoot` (the game scene's UI template, after the run flow's
// screens): the routed ones join the root's UICtrl, and the start-to-play screen's chest slot
// and counter places get their widgets.
void AddChestScreens(engine::GameObject& uiRoot);

// The row template of the ultimate chest pop-up's reward list.
std::unique_ptr<engine::GameObject> UltimateChestRewardRowTemplate(engine::Engine& engine);

void RegisterChestAssets(engine::Resources& resources);

} // namespace content
