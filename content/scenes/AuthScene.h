#pragma once
// The auth scene: the scene season mode passes through before the game scene. It holds the
// account screens (provider, wallet, no-internet and loading screens) driven through their
// AccountScreensMediator, with the connection service installed as the screens' account actions,
// and the AuthInstaller, configured to restart this same scene; the scene finishes with the
// season's sign-in result.

namespace engine {
class GameObject;
class SceneManager;
} // namespace engine

namespace flow::auth {
class AccountScreensMediator;
} // namespace flow::auth

namespace content {

inline constexpr const char* kAuthSceneName = "Auth";

void RegisterAuthScene(engine::SceneManager& scenes);

// Places the account screens under `root` (given a canvas when it has none), puts their
// mediator for the auth states beside them and installs the connection service as the engine's
// account actions. None when the screens' template is not registered.
flow::auth::AccountScreensMediator* PlaceAuthSceneScreens(engine::GameObject& root);

} // namespace content
