#pragma once
// The stat upgrade and energy screens' content: the stat purchaser with its three upgrade buttons
// and the stat labels beside them, the HUD's stats panel, the energy bar, the buy-energy screen,
// the not-enough-berries pop-up and the refill refusal pop-up, each a template of its own, and
// AddStatScreens, which puts them into the game scene's UI template in place of the start
// screen's and the HUD's placeholders and adds the routed buy-energy screen to the UI controller.
// Registered once per engine by RegisterAll; paths are constants.

namespace engine {
class GameObject;
class Resources;
} // namespace engine

namespace content {

namespace statpaths {
inline constexpr const char* kStatsPurchaser = "Prefabs/UI/StatsPurchaser";
inline constexpr const char* kUserStats = "Prefabs/UI/UserStats";
inline constexpr const char* kEnergyBar = "Prefabs/UI/EnergyBar";
inline constexpr const char* kBuyEnergyScreen = "Prefabs/UI/BuyEnergyScreen";
inline constexpr const char* kNotEnoughPopup = "Prefabs/UI/NotEnoughPopup";
inline constexpr const char* kEnergyRefillError = "Prefabs/UI/EnergyRefillError";
} // namespace statpaths

// Under `uiRoot` (the game scene's UI template, after AddGameFlowScreens): the start screen's
// purchaser and energy bar and the HUD's stats panel replace their placeholders; the buy-energy
// screen joins the root's UICtrl; the two refusal pop-ups sit above every screen.
void AddStatScreens(engine::GameObject& uiRoot);

void RegisterStatScreenAssets(engine::Resources& resources);

} // namespace content
