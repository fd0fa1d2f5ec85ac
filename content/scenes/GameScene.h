#pragma once
// The game scene (build index 1): the scene a run is played in. Its UI is one canvas template,
// GameUI, holding the UI controller, the HUD mediator and every screen of the scene; the scene
// places a copy of it when it activates.

namespace engine {
class Resources;
class SceneManager;
} // namespace engine

namespace content {

// The run controller loads it by this name.
inline constexpr const char* kGameSceneName = "MainGame";
inline constexpr const char* kGameUiPath = "Prefabs/UI/GameUI";

void RegisterGameScene(engine::SceneManager& scenes);
void RegisterGameSceneAssets(engine::Resources& resources);

} // namespace content
