#include "content/scenes/AuthScene.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "flow/auth/AuthInstaller.h"
#include "flow/auth/AuthScreensStandIn.h"

namespace content {

void RegisterAuthScene(engine::SceneManager& scenes) {
    scenes.AddScene(kAuthSceneName, [](engine::Engine& engine) {
        auto& screens = engine.CreateObject("AuthUI").AddComponent<flow::auth::AuthScreensStandIn>();
        auto& installer = engine.CreateObject("AuthInstaller").AddComponent<flow::auth::AuthInstaller>();
        installer.Configure(screens, {kAuthSceneName});
    });
}

} // namespace content
