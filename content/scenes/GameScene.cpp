#include "content/scenes/GameScene.h"

#include <memory>

#include "content/flow/FlowContent.h"
#include "content/ui/AccountScreensContent.h"
#include "content/ui/ChestScreensContent.h"
#include "content/ui/GameScreensContent.h"
#include "content/ui/SeasonScreensContent.h"
#include "content/ui/StatScreensContent.h"
#include "content/ui/WidgetContent.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/control/UICtrl.h"
#include "ui/screens/MediatorUI.h"

namespace content {
namespace {

// The root canvas carries the scene's UI controller and HUD mediator; each group of screens adds
// itself (and its routed screens to the controller) in a block of its own below.
std::unique_ptr<engine::GameObject> GameUiTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("GameUI");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<ui::UICtrl>();
    root->AddComponent<ui::MediatorUI>();

    // --- Screens of the run flow: HUD, start-to-play, system dialog, ultimate chest,
    // --- no-internet, banned user, required update, spinner.
    AddGameFlowScreens(*root);
    // --- End of the run flow's screens.
    // --- Chest screens, the start screen's chest widgets and the ultimate chest claim.
    AddChestScreens(*root);

    // --- Stat upgrades and energy: purchaser, stats panel, energy bar, buy-energy screen, pop-ups.
    AddStatScreens(*root);

    // --- Account: the settings screen (routed), the older settings panel, the wallet pop-up.
    AddSettingsScreens(*root);

    // --- Seasons: leaderboard, timer board, season pop-ups, cross-promotion, lottery.
    AddSeasonScreens(*root);

    return root;
}

} // namespace

void RegisterGameScene(engine::SceneManager& scenes) {
    scenes.AddScene(kGameSceneName, [](engine::Engine& engine) {
        auto ui = engine.System<engine::Resources>().Load<engine::GameObject>(kGameUiPath);
        engine::GameObject& root = engine.Instantiate(*ui);
        // --- The HUD's widgets: counters, token label, ultimate chest, sign-in, hints, dots, links.
        PlaceGameSceneWidgets(root);
        // --- The flow: scene controller, runner group, camera rig, sound and effect managers.
        PlaceGameSceneFlow(engine, root);
    });
}

void RegisterGameSceneAssets(engine::Resources& resources) {
    resources.AddTemplate(kGameUiPath, GameUiTemplate);
    RegisterGameScreenAssets(resources);
    RegisterStatScreenAssets(resources);
    RegisterChestAssets(resources);
    RegisterAccountScreenAssets(resources);
}

} // namespace content
