#pragma once
// The game scene's screens of the run flow: the no-internet screen, the system dialog, the in-run
// HUD, the start-to-play screen, the ultimate chest announcement, the required-update block, the
// spinner overlay and the banned-user notice, each a template of its own, and AddGameFlowScreens,
// which builds all of them under the game scene's UI root and wires the root's UI controller and
// HUD mediator to them. The screens' widgets are built in place by their own builders (widget,
// lottery and season content); the stat and chest widgets take over the places (plain kit pieces)
// left for them when their content runs. Registered once per engine by RegisterAll; paths
// are constants.

namespace engine {
class GameObject;
class Resources;
} // namespace engine

namespace content {

namespace uipaths {
inline constexpr const char* kNoInternetScreen = "Prefabs/UI/NoInternetScreen";
inline constexpr const char* kSystemDialog = "Prefabs/UI/SystemDialog";
inline constexpr const char* kGameHud = "Prefabs/UI/GameHud";
inline constexpr const char* kStartToPlay = "Prefabs/UI/StartToPlay";
inline constexpr const char* kUltimateChestScreen = "Prefabs/UI/UltimateChestScreen";
inline constexpr const char* kRequiredUpdateScreen = "Prefabs/UI/RequiredUpdateScreen";
inline constexpr const char* kSpinnerScreen = "Prefabs/UI/SpinnerScreen";
inline constexpr const char* kUserBannedScreen = "Prefabs/UI/UserBannedScreen";
} // namespace uipaths

// Builds the screens under `uiRoot` (the game scene's UI template, before it is placed) and adds
// the routed ones to the root's UICtrl and the required-update block and HUD parts to its
// MediatorUI (both must be on the root).
void AddGameFlowScreens(engine::GameObject& uiRoot);

void RegisterGameScreenAssets(engine::Resources& resources);

} // namespace content
