#pragma once
// The hero's content: the runner group template (runner hero, spline mover, leader with touch
// steering, body, crown, floating labels and stats bar, one virtual camera per run phase), the
// camera rig (main camera with its fixed field of view and the virtual-camera brain) and the
// floating bonus text. Registered once per engine by RegisterAll.

#include <memory>

namespace engine {
class Engine;
class GameObject;
class Resources;
} // namespace engine

namespace content {

void RegisterHeroAssets(engine::Resources& resources);

// The templates themselves, for tests and benchmarks that build a group without Resources.
std::unique_ptr<engine::GameObject> RunnerGroupTemplate(engine::Engine& engine);
std::unique_ptr<engine::GameObject> CameraRigTemplate(engine::Engine& engine);

} // namespace content
