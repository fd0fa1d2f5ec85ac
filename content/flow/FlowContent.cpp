/*
 * Registers the flow's settings and the Phaser template, and creates the objects that the boot,
 * cleaning and game scenes need from the flow. The scene objects follow one pattern: create the
 * object, deactivate it, add the component, fill its fields, then activate it. Keeping that order
 * means the component does not wake with its fields still unset. RegisterFlowAssets has to run
 * before PlaceBootObjects, which loads the two settings records by path. The game scene's
 * controllers are wired to components found on the UI root passed in and to the runner group
 * loaded on the spot.
 */
#include "content/flow/FlowContent.h"

#include <memory>
#include <string>

#include "catalog/DatabaseProvider.h"
#include "content/ContentData.h"
#include "content/fight/FightContent.h"
#include "content/hero/HeroPaths.h"
#include "content/ui/GameScreensContent.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "flow/BootStart.h"
#include "flow/GCscene.h"
#include "flow/GameInstaller.h"
#include "flow/Master.h"
#include "flow/PhaserObj.h"
#include "flow/SceneCtrl.h"
#include "presentation/FxManager.h"
#include "presentation/SoundManager.h"
#include "run/hero/RunnerHero.h"
#include "services/notifications/NotificationInstaller.h"
#include "ui/account/ConfidencePolicyCtrl.h"
#include "ui/control/UICtrl.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/LoseScreen.h"
#include "ui/screens/MediatorUI.h"
#include "ui/screens/NoInternetConnectionScreen.h"
#include "ui/screens/TargetMessage.h"
#include "ui/screens/UltimateChestScreen.h"
#include "ui/screens/UserBannedScreen.h"

namespace content {

namespace {

using engine::GameObject;

// Wraps the stretched UI object as a GameObject, so callers can add components or fetch its
// RectTransform.
GameObject& FlowPart(GameObject& parent, const char* name) {
    return engine::CreateStretchedUiObject(parent, name).gameObject();
}

// The screens kept in templates of their own are placed when the controller is made, before it
// is initialised.
class PhaserScreens final : public engine::ComponentOf<PhaserScreens> {
public:
    PhaserScreens() = default;
    PhaserScreens(const PhaserScreens&) = default;
    void Awake() override {
        // The controller is looked up on this same object; without one, no screens are loaded or
        // cloned.
        auto* phaser = gameObject().GetComponent<flow::PhaserObj>();
        if (!phaser)
            return;
        auto& resources = engine().System<engine::Resources>();
        auto place = [&](const char* path) -> GameObject* {
            // A template that fails to load gives null here, and the controller's field for that
            // screen is then left as it was. Code that uses these fields must allow for a screen
            // that isn't there.
            auto source = resources.Load<GameObject>(path);
            return source ? &engine().Instantiate(*source, &transform(), false) : nullptr;
        };
        // The lookup asks for the base type AScreen, so the flow needs no knowledge of the
        // concrete win screen. The component has to be on the root of the clone, as in the three
        // cases below.
        if (GameObject* win = place(fightpaths::kWinScreen))
            phaser->_winScreen = win->GetComponent<ui::AScreen>();
        if (GameObject* offline = place(uipaths::kNoInternetScreen))
            phaser->_noInternetScreen = offline->GetComponent<ui::NoInternetConnectionScreen>();
        if (GameObject* banned = place(uipaths::kUserBannedScreen))
            phaser->_userBannedScreen = banned->GetComponent<ui::UserBannedScreen>();
        if (GameObject* ultimate = place(uipaths::kUltimateChestScreen))
            phaser->_ultimateChestScreen = ultimate->GetComponent<ui::UltimateChestScreen>();
    }
};

// Loading, lose and message screens are built inline and wired at once. The win, no-internet,
// banned and ultimate chest screens have templates of their own, and PhaserScreens fills those
// four fields.
std::unique_ptr<GameObject> PhaserTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("Phaser");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    auto& phaser = root->AddComponent<flow::PhaserObj>();

    GameObject& loadingRoot = FlowPart(*root, "LoadingScreen");
    GameObject& loadingCover = FlowPart(loadingRoot, "Cover");
    auto& loading = loadingRoot.AddComponent<ui::LoadingScreen>();
    loading._blackCover = &loadingCover.AddComponent<engine::Image>();
    loading._loadingText =
        &FlowPart(loadingRoot, "Caption").AddComponent<engine::Text>(std::string("Loading"));
    loading._smile_rect = FlowPart(loadingRoot, "Smile").GetComponent<engine::RectTransform>();
    phaser._loadingScreen = &loading;

    GameObject& loseRoot = FlowPart(*root, "LoseScreen");
    auto& lose = loseRoot.AddComponent<ui::LoseScreen>();
    lose._titleScr = &FlowPart(loseRoot, "Title").AddComponent<engine::Text>(std::string());
    lose._smile_rect = FlowPart(loseRoot, "Smile").GetComponent<engine::RectTransform>();
    phaser._loseScreen = &lose;

    GameObject& messageRoot = FlowPart(*root, "TargetMessage");
    auto& message = messageRoot.AddComponent<ui::TargetMessage>();
    message._ui_tField = &FlowPart(messageRoot, "Text").AddComponent<engine::Text>(std::string());
    phaser._targetMessage = &message;

    // A different object from the loading screen's own "Cover": this one hangs directly under the
    // root and belongs to the controller, so it doesn't depend on the loading screen being active.
    phaser._blackCoverImage = &FlowPart(*root, "BlackCover").AddComponent<engine::Image>();
    // Must be on the root, next to PhaserObj, because its Awake searches its own object for the
    // controller.
    root->AddComponent<PhaserScreens>();
    return root;
}

} // namespace

void RegisterFlowAssets(engine::Resources& resources) {
    // AddDataRecord appends ".json", so "Settings/RemoteDefaults" is read from
    // Settings/RemoteDefaults.json in the data folder, on the first load.
    AddDataRecord<net::RemoteConfigSettings>(resources, flowpaths::kRemoteDefaults);
    AddDataRecord<net::NotificationInstaller>(resources, flowpaths::kNotifications);
    resources.AddTemplate(flowpaths::kPhaser, PhaserTemplate);
}

void PlaceBootObjects(engine::Engine& engine) {
    auto& resources = engine.System<engine::Resources>();
    // Loaded once and handed to both BootStart and Master, so the two work from the same default
    // values.
    auto defaults = resources.Load<net::RemoteConfigSettings>(flowpaths::kRemoteDefaults);
    GameObject& boot = engine.CreateObject("BootStart");
    boot.SetActive(false);
    auto& bootStart = boot.AddComponent<flow::BootStart>();
    bootStart.remoteSettings = defaults;
    bootStart.notificationInstaller = resources.Load<net::NotificationInstaller>(flowpaths::kNotifications);
    // Filled in code, unlike the two records loaded by path; the editor, iOS and Android fields
    // all get the same address.
    auto database = std::make_shared<net::DataBaseSettings>();
    // The hosted database stand-in's addresses (it keeps its data in the data folder).
    database->dataBaseUrlForEditor = database->dataBaseUrlForIOS = database->dataBaseUrlForAndroid =
        "https://main.stand-in.local";
    database->logDataBaseUrl = "https://log.stand-in.local";
    bootStart.dataBaseSettings = database;
    // BootStart is activated before the Master object is created, so whatever it does on
    // activation can't count on finding Master.
    boot.SetActive(true);
    GameObject& masterObject = engine.CreateObject("Master");
    masterObject.SetActive(false);
    masterObject.AddComponent<flow::Master>()._defaultRemoteSettings = defaults;
    masterObject.SetActive(true);
}

void RegisterCleaningScene(engine::SceneManager& scenes) {
    scenes.AddScene(flowpaths::kCleaningSceneName, [](engine::Engine& engine) {
        GameObject& root = engine.CreateObject("GCscene");
        root.SetActive(false);
        auto& module = root.AddComponent<flow::GCscene>();
        // The spinner is a child of the inactive root, so it too comes to life only when the root
        // is activated below.
        module.SetSpinner(&engine.CreateObject("Spinner", &root).transform());
        root.SetActive(true);
    });
}

void PlaceGameSceneFlow(engine::Engine& engine, GameObject& uiRoot) {
    // The result is dropped; the call is made so that the sound manager is fetched before the rest
    // of the scene is placed.
    presentation::SoundManager::Instance();
    // The effect pools are made with the scene, so that a run's first effects clone nothing.
    presentation::FxManager::Instance().Prewarm(presentation::FxManager::kRunPrewarm);
    run::DatabaseProvider::Instance().LoadTemplate(heropaths::kCameraRig, /*instantiate=*/true);
    // This result is kept, unlike the camera rig's, because the scene controller below needs the
    // group's RunnerHero.
    GameObject* group =
        run::DatabaseProvider::Instance().LoadTemplate(heropaths::kRunnerGroup, /*instantiate=*/true);
    GameObject& installerObject = engine.CreateObject("GameInstaller");
    installerObject.SetActive(false);
    auto& installer = installerObject.AddComponent<flow::GameInstaller>();
    installer.mediatorUI = uiRoot.GetComponent<ui::MediatorUI>();
    installer.requiredSettings.androidAppLink = "https://play.example.invalid/store/apps/runner";
    installer.requiredSettings.iosAppLink = "https://apps.example.invalid/app/runner";
    // The round log's database stand-in (its data stays in the data folder) and its root node.
    installer.loggSettings.urlDatabase = "https://rounds.stand-in.local";
    installer.loggSettings.rootPath = "rounds";
    // The installer is activated with its links and log settings filled, and before SceneCtrl
    // exists. Swapping the two blocks would let the scene controller wake first.
    installerObject.SetActive(true);
    GameObject& sceneObject = engine.CreateObject("SceneCtrl");
    sceneObject.SetActive(false);
    auto& scene = sceneObject.AddComponent<flow::SceneCtrl>();
    scene._ui_ctrl = uiRoot.GetComponent<ui::UICtrl>();
    // The two controllers are expected on uiRoot itself, while the settings panel may sit deeper,
    // so its search goes down the tree.
    scene._settingsPanel = uiRoot.GetComponentInChildren<ui::account::ConfidencePolicyCtrl>(true);
    // The group is null when its template could not be loaded; the controller is then still
    // activated, with _runnerHero left at its default.
    if (group)
        scene._runnerHero = group->GetComponent<run::RunnerHero>();
    sceneObject.SetActive(true);
}

} // namespace content
