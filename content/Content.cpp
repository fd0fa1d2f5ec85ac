#include "content/Content.h"

#include "content/ContentData.h"
#include "content/fight/FightContent.h"
#include "content/hero/HeroContent.h"
#include "content/run/RunContent.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/GameScene.h"
#include "engine/app/ApplicationSettings.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace content {
namespace {

// Scenes in build-index order: "Boot" is index 0. A new scene adds its registration here.
void RegisterScenes(engine::SceneManager& scenes) {
    RegisterBootScene(scenes);
    RegisterGameScene(scenes);
}

// Templates and stored assets by resource path; each is built on its first load.
void RegisterAssets(engine::Resources& resources) {
    resources.AddAsset(engine::ApplicationSettings::kPath, [] {
        return ReadDataRecord<engine::ApplicationSettings>("Settings/Application.json");
    });
    RegisterRunAssets(resources);
    RegisterFightAssets(resources);
    RegisterHeroAssets(resources);
    RegisterGameSceneAssets(resources);
}

} // namespace

void RegisterAll(engine::Engine& engine) {
    RegisterScenes(engine.System<engine::SceneManager>());
    RegisterAssets(engine.System<engine::Resources>());
}

} // namespace content
