#include "content/Content.h"

#include "content/ContentData.h"
#include "content/fight/FightContent.h"
#include "content/flow/FlowContent.h"
#include "content/hero/HeroContent.h"
#include "content/options/OptionsContent.h"
#include "content/run/RunContent.h"
#include "content/scenes/AuthScene.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/GameScene.h"
#include "content/ui/WidgetContent.h"
#include "engine/app/ApplicationSettings.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "platform/Platform.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace content {
namespace {

// Scenes in build-index order: "Boot" is index 0. A new scene adds its registration here.
void RegisterScenes(engine::SceneManager& scenes) {
    RegisterBootScene(scenes);
    RegisterGameScene(scenes);
    RegisterCleaningScene(scenes);
    RegisterAuthScene(scenes);
}

// Templates and stored assets by resource path; each is built on its first load.
void RegisterAssets(engine::Resources& resources) {
    resources.AddAsset(engine::ApplicationSettings::kPath, [] {
        return ReadDataRecord<engine::ApplicationSettings>("Settings/Application.json");
    });
    RegisterRunAssets(resources);
    RegisterFightAssets(resources);
    RegisterHeroAssets(resources);
    RegisterOptionsAssets(resources);
    // --- HUD widgets (counters, token label, ultimate chest, sign-in, hints, dots, links) ---
    RegisterWidgetAssets(resources);
    RegisterGameSceneAssets(resources);
    RegisterFlowAssets(resources);
}

} // namespace

void RegisterAll(engine::Engine& engine) {
    RegisterScenes(engine.System<engine::SceneManager>());
    RegisterAssets(engine.System<engine::Resources>());
    // What the remote-configuration stand-in publishes; tests may point it at another file.
    engine.System<platform::Platform>().Config().SetValuesFile(DataFolder() /
                                                               "Settings/RemoteConfigValues.json");
}

} // namespace content
