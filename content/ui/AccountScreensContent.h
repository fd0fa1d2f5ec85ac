#pragma once
// The account screens' content: the sign-in scene's screen groups (loading overlay, provider
// screen with its presentation pages, wallet about and phrase screens, no-internet screen) behind
// their MediatorUI, with the sign-in report beside them; the game scene's settings screen (routed
// by the UI controller) with its profile, recovery and logout pages, the older settings panel and
// the wallet pop-up; the start-to-play screen's settings launcher. Templates are registered once
// per engine by RegisterAccountScreenAssets; paths are constants.

namespace engine {
class GameObject;
class Resources;
} // namespace engine

namespace ui::account {
class MediatorUI;
class SettingsLauncher;
} // namespace ui::account

namespace content {

namespace accountpaths {
inline constexpr const char* kAuthScreens = "Prefabs/UI/AuthScreens";
inline constexpr const char* kPhraseWord = "Prefabs/UI/PhraseWord";
inline constexpr const char* kPhraseRow = "Prefabs/UI/PhraseRow";
} // namespace accountpaths

// Places a copy of the sign-in scene's screens under `sceneRoot` and returns their mediator (none
// when the template is not registered).
ui::account::MediatorUI* PlaceAuthScreens(engine::GameObject& sceneRoot);

// Builds the settings screen, the older settings panel and the wallet pop-up under `uiRoot` (the
// game scene's UI template) and routes the settings screen through the root's UICtrl.
void AddSettingsScreens(engine::GameObject& uiRoot);

// The settings button of the start-to-play screen, under `parent`.
ui::account::SettingsLauncher& AddSettingsLauncher(engine::GameObject& parent);

void RegisterAccountScreenAssets(engine::Resources& resources);

} // namespace content
