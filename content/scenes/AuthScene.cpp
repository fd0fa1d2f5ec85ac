/*
 * Splits the sign-in scene over two objects: AuthUI carries the screens, and AuthInstaller carries
 * the mediator and the installer that work on them. Activation runs in one direction, from account
 * actions to screens to mediator to installer, and each step needs the one before it.
 */
#include "content/scenes/AuthScene.h"

#include "content/ui/AccountScreensContent.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/auth/AccountScreensMediator.h"
#include "flow/auth/AuthInstaller.h"
#include "flow/auth/ConnectionAccountActions.h"
#include "ui/account/MediatorUI.h"

namespace content {

ui::account::MediatorUI* PlaceAuthSceneScreens(engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>())
        root.AddComponent<engine::RectTransform>();
    if (!root.GetComponent<engine::Canvas>())
        root.AddComponent<engine::Canvas>();
    // Before the screens are placed: the provider screen settles its buttons when it first shows.
    flow::auth::ConnectionAccountActions::Install(root.engine());
    return PlaceAuthScreens(root);
}

void RegisterAuthScene(engine::SceneManager& scenes) {
    scenes.AddScene(kAuthSceneName, [](engine::Engine& engine) {
        ui::account::MediatorUI* screens = PlaceAuthSceneScreens(engine.CreateObject("AuthUI"));
        // Returning here leaves the scene without an installer, so nothing drives a sign-in; the
        // log line is the only sign of it.
        if (!screens) {
            engine::Log::Error("Auth scene: the account screens are not registered");
            return;
        }
        // The states' mediator lives with the installer, so the states never outlive it.
        engine::GameObject& object = engine.CreateObject("AuthInstaller");
        auto& mediator = object.AddComponent<flow::auth::AccountScreensMediator>();
        // The link to the screens is set before Configure receives the mediator, so the installer
        // is handed one that is already filled in.
        mediator.screens = screens;
        auto& installer = object.AddComponent<flow::auth::AuthInstaller>();
        installer.Configure(mediator, {kAuthSceneName});
    });
}

} // namespace content
