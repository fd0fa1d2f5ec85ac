#pragma once
// The game flow's content: the default remote values, the local notifications' configuration,
// the run controller's template (cover, loading, lose, win, no-internet and banned screens, target
// message), the boot scene's objects (boot object and start-up object), the memory-cleaning scene and what
// the game scene needs of the flow (its scene controller, the runner group, the camera rig, the sound and
// effect managers).

#include "engine/object/GameObject.h"

namespace engine {
class Engine;
class Resources;
class SceneManager;
} // namespace engine

namespace content {

namespace flowpaths {
inline constexpr const char* kRemoteDefaults = "Settings/RemoteDefaults";
inline constexpr const char* kNotifications = "Settings/Notifications";
inline constexpr const char* kPhaser = "Prefabs/Phaser";
inline constexpr const char* kCleaningSceneName = "GC_AUX";
} // namespace flowpaths

void RegisterFlowAssets(engine::Resources& resources);
// The boot scene's objects.
void PlaceBootObjects(engine::Engine& engine);
void RegisterCleaningScene(engine::SceneManager& scenes);
// The game scene's flow objects; uiRoot carries the scene's UI controller.
void PlaceGameSceneFlow(engine::Engine& engine, engine::GameObject& uiRoot);

} // namespace content
