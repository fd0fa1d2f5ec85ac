/*
 * Builds the fight's object trees in code and registers the builders under their resource paths. A
 * template function creates a root, hangs children and components under it, then gives the
 * controlling components raw pointers to the parts they work with. Those pointers refer to objects
 * of the same tree, which the returned unique_ptr owns through its root. Small helpers make the
 * repeated pieces: walls, life bars, win-screen layouts, texts and buttons. Building the CatFight
 * platform also loads the bosses database, so that record must be registered before the platform
 * is built.
 */
#include "content/fight/FightContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/ContentData.h"
#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/fx/Bomb.h"
#include "engine/fx/BreakableBody.h"
#include "engine/loop/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/resources/Resources.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "run/camera/CamTrigger.h"
#include "run/fight/Boss.h"
#include "run/fight/BossesDatabase.h"
#include "run/fight/HealthWarCtrl.h"
#include "run/fight/Kombat.h"
#include "run/fight/WallObj.h"
#include "run/fight/WallsCtrl.h"
#include "run/fight/WinScreen.h"
#include "run/fight/XPlatform.h"
#include "ui/kit/TextComponent.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The parts of one wall, under `root`: the value plate with its two backgrounds, the intact and
// the breakable model, the bomb and the trigger the leader runs into.
void FillWall(GameObject& root) {
    // The box is 4 high and centred at y = 2, so it spans y 0 to 4 from the wall's base and x -4
    // to 4 across the track. The plate at y = 4.5 sits just above it.
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetIsTrigger(true);
    collider.SetSize({8.0f, 4.0f, 1.0f});
    collider.SetCenter({0.0f, 2.0f, 0.0f});

    // The value text and both backgrounds hang under the plate, so moving the plate moves all
    // three.
    GameObject& plate = root.CreateChild("Plate");
    plate.transform().SetLocalPosition({0.0f, 4.5f, 0.0f});
    auto& text = plate.CreateChild("Value").AddComponent<engine::WorldText>();
    GameObject& green = plate.CreateChild("GreenBack");
    GameObject& red = plate.CreateChild("RedBack");
    GameObject& mono = root.CreateChild("WallMono");
    auto& breakable = root.CreateChild("WallPieces").AddComponent<engine::BreakableBody>();
    auto& bomb = root.CreateChild("Bomb").AddComponent<engine::Bomb>();
    bomb.SetRadius(6.0f);

    root.AddComponent<engine::SplinePositioner>();
    auto& wall = root.AddComponent<run::WallObj>();
    // The order here must match the parts struct. The green back, the red back and the intact
    // model are all GameObject pointers, so swapping two of them would still compile.
    wall.SetParts({&text, &green, &red, &bomb, &breakable, &mono});
}

// The stand-alone wall goes through FillWall just like the platform's walls, so a change there
// reaches both.
std::unique_ptr<GameObject> WallTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("Wall");
    FillWall(*root);
    return root;
}

// Bosses built here differ in their root name alone; the Animator sits on the child "Rig", not on
// the root.
std::unique_ptr<GameObject> BossTemplate(engine::Engine& engine, const char* name) {
    auto root = engine.CreateTemplate(name);
    root->CreateChild("Rig").AddComponent<engine::Animator>();
    return root;
}

// The bar component and the image it drives share one object. The image is set to Filled before it
// is handed over, and the returned reference lets the caller wire the bar into HealthWarCtrl.
run::HealthBar& Bar(GameObject& parent, const char* name) {
    GameObject& object = parent.CreateChild(name);
    auto& bar = object.AddComponent<run::HealthBar>();
    auto& image = object.AddComponent<engine::Image>();
    image.SetType(engine::ImageType::Filled);
    bar.SetLifeBar(&image);
    return bar;
}

// Children are laid out along the platform's own z axis: camera trigger at 2, walls at 10, 20 and
// 30, marker at 36, end of the run spline at 40, boss at 46. Changing one of the fightlayout
// constants means checking that this order still holds.
std::unique_ptr<GameObject> CatFightTemplate(engine::Engine& engine) {
    using namespace fightlayout;
    auto root = engine.CreateTemplate("CatFight");
    auto& positioner = root->AddComponent<engine::SplinePositioner>();
    positioner.SetApplyRotation(false);

    auto& spline = root->CreateChild("RunSpline").AddComponent<engine::Spline>();
    // Three points on a straight line, at z = 0, 20 and 40 for the present length of 40.
    spline.SetPoints(
        {Vector3(0.0f), Vector3(0.0f, 0.0f, kRunSplineLength * 0.5f), Vector3(0.0f, 0.0f, kRunSplineLength)});

    // Entering the platform turns the fight camera onto the leader.
    GameObject& camTrigger = root->CreateChild("CamTrigger");
    camTrigger.transform().SetLocalPosition({0.0f, 0.0f, kCamTriggerZ});
    auto& camZone = camTrigger.AddComponent<engine::BoxCollider>();
    camZone.SetIsTrigger(true);
    camZone.SetSize({12.0f, 4.0f, 1.0f});
    camTrigger.AddComponent<run::CamTrigger>();

    GameObject& wallsObject = root->CreateChild("Walls");
    // Filled in the order of kWallZ, so WallsCtrl receives the nearest wall first. Adding a value
    // to kWallZ adds a wall with no other change here.
    std::vector<run::WallObj*> walls;
    for (float z : kWallZ) {
        GameObject& wall = wallsObject.CreateChild("Wall");
        wall.transform().SetLocalPosition({0.0f, 0.0f, z});
        FillWall(wall);
        // FillWall returns nothing, so the component it added is looked up afterwards; this line
        // can't move above that call.
        walls.push_back(wall.GetComponent<run::WallObj>());
    }
    auto& wallsCtrl = wallsObject.AddComponent<run::WallsCtrl>();
    wallsCtrl.SetWalls(walls);

    GameObject& marker = root->CreateChild("Marker");
    marker.transform().SetLocalPosition({0.0f, 0.0f, kMarkerZ});
    auto& markerTrigger = marker.AddComponent<engine::BoxCollider>();
    markerTrigger.SetIsTrigger(true);
    markerTrigger.SetSize({8.0f, 2.0f, 1.0f});
    auto& mesh = marker.CreateChild("Mesh").AddComponent<engine::MeshRenderer>();
    // Switches off just the mesh child; the marker's trigger and its label are on other objects
    // and stay active.
    mesh.gameObject().SetActive(false);
    auto& label = marker.CreateChild("Label").AddComponent<engine::WorldText>("x2");
    auto& xPlatform = marker.AddComponent<run::XPlatform>();
    xPlatform.SetMeshRenderer(&mesh);
    xPlatform.SetLabel(&label);

    GameObject& bossObject = root->CreateChild("Boss");
    bossObject.transform().SetLocalPosition({0.0f, 0.0f, kBossZ});
    auto& boss = bossObject.AddComponent<run::Boss>();
    // The database is loaded while the template is being built, not when the fight starts.
    boss.SetBossesCollection(
        engine.System<engine::Resources>().Load<run::BossesDatabase>(run::BossesDatabase::kPath));

    GameObject& bars = root->CreateChild("HealthWar");
    run::HealthBar& myBar = Bar(bars, "MyBar");
    run::HealthBar& enemyBar = Bar(bars, "EnemyBar");
    auto& war = bars.AddComponent<run::HealthWarCtrl>();
    war.SetBars(&myBar, &enemyBar);

    auto& camera = root->CreateChild("FightCamera").AddComponent<engine::VirtualCamera>(20);

    // Kombat comes last because its parts are the spline, walls controller, boss, life bars and
    // camera made above. It sits on the root, beside the positioner it is given.
    auto& kombat = root->AddComponent<run::Kombat>();
    kombat.SetSplPositioner(&positioner);
    kombat.SetParts({&war, &spline, &wallsCtrl, &boss, &camera});
    return root;
}

// --- Win screen ------------------------------------------------------------------------------

GameObject& UiChild(GameObject& parent, const char* name) {
    // UI nodes made here get a RectTransform at once, which is why Marker and the title and smile
    // lookups below dereference GetComponent without a null check.
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<engine::RectTransform>();
    return object;
}

engine::RectTransform& Marker(GameObject& parent, const char* name, float x) {
    auto& rect = *UiChild(parent, name).GetComponent<engine::RectTransform>();
    // Both anchors share the same x, so the marker has no anchored width and marks a fraction of
    // the bar: 0.25 is a quarter of the way along. In y it stretches over the bar's full height.
    rect.SetAnchors({x, 0.0f}, {x, 1.0f});
    return rect;
}

engine::Text& TextChild(GameObject& parent, const char* name) {
    return UiChild(parent, name).AddComponent<engine::Text>();
}

engine::ParticleSystem& Confetti(GameObject& parent) {
    auto& confetti = parent.CreateChild("Confetti").AddComponent<engine::ParticleSystem>(2.0f, false);
    // Turned off so that the effect waits for an explicit play instead of starting as soon as its
    // screen wakes.
    confetti.SetPlayOnAwake(false);
    return confetti;
}

// Which optional parts a win-screen layout carries beside its level text and completion mark.
struct LayoutExtras {
    // With both flags left false, Layout makes the plain variant, as "LevelLayout" does.
    bool hint = false;
    bool tokens = false;
};

run::WinModification& Layout(GameObject& parent, const char* name, LayoutExtras extras = {}) {
    GameObject& object = UiChild(parent, name);
    run::WinModification::Parts parts;
    parts.levelText = &TextChild(object, "LevelLabel");
    parts.complete = &UiChild(object, "Complete");
    // Optional objects are created on request only; otherwise the matching fields of Parts keep
    // their default values.
    if (extras.hint)
        parts.hint = &UiChild(object, "Hint");
    if (extras.tokens) {
        parts.troviks = &UiChild(object, "Tokens");
        // The count is a child of the tokens object, so showing or hiding the tokens takes the
        // count along.
        parts.troviksCount = &TextChild(*parts.troviks, "Count");
    }
    parts.confetti = &Confetti(object);
    auto& layout = object.AddComponent<run::WinModification>();
    layout.SetParts(parts);
    return layout;
}

run::ClaimerViewer& Claimer(GameObject& parent) {
    GameObject& object = UiChild(parent, "Claimer");
    GameObject& bar = UiChild(object, "Bar");
    // The start markers at 0.25, 0.5 and 0.75 cut the bar into four equal zones. The first zone,
    // from 0 to 0.25, has no start marker, because it begins at the bar's left edge where the pin
    // also starts.
    run::ClaimerViewer::Markers markers;
    markers.pin = &Marker(bar, "Pin", 0.0f);
    markers.x3Start = &Marker(bar, "X3Start", 0.25f);
    markers.x4Start = &Marker(bar, "X4Start", 0.5f);
    markers.x5Start = &Marker(bar, "X5Start", 0.75f);
    markers.pinEndPoint = &Marker(bar, "PinEnd", 1.0f);
    // Four labels for the four zones, pushed from left to right. Their order has to follow the
    // zones, since the list carries no other link to them.
    std::vector<engine::Text*> labels;
    for (const char* name : {"ZoneX2", "ZoneX3", "ZoneX4", "ZoneX5"})
        labels.push_back(&TextChild(bar, name));
    auto& claimer = object.AddComponent<run::ClaimerViewer>();
    claimer.SetMarkers(markers);
    claimer.SetText(&TextChild(object, "Amount"));
    claimer.SetZoneLabels(labels);
    return claimer;
}

engine::Button& ButtonChild(GameObject& parent, const char* name) {
    GameObject& object = UiChild(parent, name);
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
}

std::unique_ptr<GameObject> WinScreenTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("WinScreen");
    root->AddComponent<engine::RectTransform>();
    auto& back = root->AddComponent<engine::Image>();

    run::WinScreen::Parts parts;
    // The array index is what ties a layout to its use: 0 plain, 1 with the hint, 2 with the
    // tokens. Reordering these lines without keeping the indices would change which layout the
    // screen shows.
    parts.variants[0] = &Layout(*root, "LevelLayout");
    parts.variants[1] = &Layout(*root, "HintLayout", {.hint = true});
    parts.variants[2] = &Layout(*root, "TokenLayout", {.tokens = true});
    parts.claimer = &Claimer(*root);

    GameObject& finalObject = UiChild(*root, "FinalAmount");
    auto& final = finalObject.AddComponent<run::FinalAmount>();
    final.SetParts(&Confetti(finalObject), &TextChild(finalObject, "Amount"));
    parts.finalAmount = &final;

    GameObject& streakObject = UiChild(*root, "WinStreak");
    run::WinStreak::Parts streakParts;
    streakParts.slider = &UiChild(streakObject, "Bar").AddComponent<engine::Slider>();
    streakParts.infoButton = &ButtonChild(streakObject, "Info");
    streakParts.closeButton = &ButtonChild(streakObject, "Close");
    streakParts.hintTooltip = &UiChild(streakObject, "Tooltip").AddComponent<ui::TextComponent>();
    streakParts.footerContent = &UiChild(streakObject, "Footer").AddComponent<ui::TextComponent>();
    auto& streak = streakObject.AddComponent<run::WinStreak>();
    streak.SetParts(streakParts);
    parts.winStreak = &streak;

    GameObject& noAds = UiChild(*root, "NoAds");
    parts.noAdsImage = &noAds.AddComponent<engine::Image>();

    GameObject& buttons = UiChild(*root, "Buttons");
    // The three buttons are children of this object, so the screen can handle them as one group.
    // The same object is passed again below as _btnsHolder_rect, through its RectTransform.
    parts.buttonsContainer = &buttons;
    parts.claimButtons = {&ButtonChild(buttons, "Claim")};
    parts.noThanks = &ButtonChild(buttons, "NoThanks");
    parts.next = &ButtonChild(buttons, "Next");

    auto& title = *UiChild(*root, "Title").GetComponent<engine::RectTransform>();
    auto& smile = *UiChild(*root, "Smile").GetComponent<engine::RectTransform>();
    // Added after the children, when the pointers it needs exist. The title, smile, button holder
    // and background are set directly as fields, outside Parts.
    auto& screen = root->AddComponent<run::WinScreen>();
    screen.SetParts(parts);
    screen._title_rect = &title;
    screen._smile_rect = &smile;
    screen._btnsHolder_rect = buttons.GetComponent<engine::RectTransform>();
    screen._bakcImg = &back;
    return root;
}

} // namespace

void RegisterFightAssets(engine::Resources& resources) {
    // The file name is written out here, whereas AddDataRecord would derive it from the resource
    // path. Moving the file means changing this string.
    resources.AddAsset(run::BossesDatabase::kPath,
                       [] { return ReadDataRecord<run::BossesDatabase>("Databases/Bosses.json"); });
    // The boss builders need a name besides the engine, so lambdas supply it; the other builders
    // already have the expected signature and are passed directly.
    resources.AddTemplate(fightpaths::kBoss0, [](engine::Engine& e) { return BossTemplate(e, "Boss_0"); });
    resources.AddTemplate(fightpaths::kBoss1, [](engine::Engine& e) { return BossTemplate(e, "Boss_1"); });
    resources.AddTemplate(fightpaths::kWall, WallTemplate);
    resources.AddTemplate(fightpaths::kCatFightPlatform, CatFightTemplate);
    resources.AddTemplate(fightpaths::kWinScreen, WinScreenTemplate);
}

} // namespace content
