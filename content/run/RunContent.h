#pragma once
// The run's content: the game databases (levels, game parameters, effects, sounds, camera values), the
// templates of gates, obstacles, coins, the magnet pickup, the spring and the gap, and the level
// templates built from their layout files. Registered once per engine by RegisterAll.

namespace engine {
class Resources;
}

namespace content {

void RegisterRunAssets(engine::Resources& resources);

} // namespace content
