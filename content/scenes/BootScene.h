#pragma once
// The first scene (build index 0): the objects the game boots from: the boot object that makes
// the services, the start-up object that makes the run controller, and BootMarker, which reports
// the start of the scene in the log.

#include "engine/object/Component.h"

namespace engine {
class SceneManager;
}

namespace content {

class BootMarker final : public engine::ComponentOf<BootMarker> {
public:
    void Start() override;
};

inline constexpr const char* kBootSceneName = "Boot";

void RegisterBootScene(engine::SceneManager& scenes);

} // namespace content
