#pragma once
// The auth scene: the scene season mode passes through before the game scene. It holds the
// scene's screens (the stand-in screens until the account screens take their place) and the
// AuthInstaller, configured to restart this same scene; the scene finishes with the season's
// sign-in result.

namespace engine {
class SceneManager;
} // namespace engine

namespace content {

inline constexpr const char* kAuthSceneName = "Auth";

void RegisterAuthScene(engine::SceneManager& scenes);

} // namespace content
