#pragma once
// The auth scene: the scene season mode passes through before the game scene. It holds the
// account screens (provider, wallet, no-internet and loading screens), with the connection service
// installed as the screens' account actions, and the AuthInstaller, which drives them through an
// AccountScreensMediator on its own object and is configured to restart this same scene; the
// scene finishes with the season's sign-in result.

namespace engine {
class GameObject;
class SceneManager;
} // namespace engine

namespace ui::account {
class MediatorUI;
} // namespace ui::account

namespace content {

inline constexpr const char* kAuthSceneName = "Auth";

void RegisterAuthScene(engine::SceneManager& scenes);

// Installs the connection service as the engine's account actions and places the account screens
// under `root` (given a canvas when it has none). None when the screens' template is not
// registered.
ui::account::MediatorUI* PlaceAuthSceneScreens(engine::GameObject& root);

} // namespace content
