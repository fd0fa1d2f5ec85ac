#pragma once
// The project's own content: the scenes, object templates and stored assets that an editor would
// hold, registered with an engine in one call. RegisterAll registers every scene with the
// engine's SceneManager (build index = the order of content/Content.cpp, "Boot" first) and every
// template and asset with its Resources. Call it once per engine, before loading scene 0.

namespace engine {
class Engine;
}

namespace content {

void RegisterAll(engine::Engine& engine);

} // namespace content
