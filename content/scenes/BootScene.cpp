/*
 * Registers the boot scene under its name; on activation the marker gets an object of its own
 * before PlaceBootObjects adds the rest, and its Start does nothing but log.
 */
#include "content/scenes/BootScene.h"

#include "content/flow/FlowContent.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"

namespace content {

void BootMarker::Start() {
    engine::Log::Info("Boot scene started");
}

void RegisterBootScene(engine::SceneManager& scenes) {
    scenes.AddScene(kBootSceneName,
                    [](engine::Engine& engine) {
        engine.CreateObject("Boot").AddComponent<BootMarker>();
        // --- The boot object and the start-up object.
        PlaceBootObjects(engine);
    });
}

} // namespace content
