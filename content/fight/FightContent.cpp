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
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/resources/Resources.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/ui/Image.h"
#include "run/camera/CamTrigger.h"
#include "run/fight/Boss.h"
#include "run/fight/BossesDatabase.h"
#include "run/fight/HealthWarCtrl.h"
#include "run/fight/Kombat.h"
#include "run/fight/WallObj.h"
#include "run/fight/WallsCtrl.h"
#include "run/fight/XPlatform.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The parts of one wall, under `root`: the value plate with its two backgrounds, the intact and
// the breakable model, the bomb and the trigger the leader runs into.
void FillWall(GameObject& root) {
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetIsTrigger(true);
    collider.SetSize({8.0f, 4.0f, 1.0f});
    collider.SetCenter({0.0f, 2.0f, 0.0f});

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
    wall.SetParts({&text, &green, &red, &bomb, &breakable, &mono});
}

std::unique_ptr<GameObject> WallTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("Wall");
    FillWall(*root);
    return root;
}

std::unique_ptr<GameObject> BossTemplate(engine::Engine& engine, const char* name) {
    auto root = engine.CreateTemplate(name);
    root->CreateChild("Rig").AddComponent<engine::Animator>();
    return root;
}

run::HealthBar& Bar(GameObject& parent, const char* name) {
    GameObject& object = parent.CreateChild(name);
    auto& bar = object.AddComponent<run::HealthBar>();
    auto& image = object.AddComponent<engine::Image>();
    image.SetType(engine::ImageType::Filled);
    bar.SetLifeBar(&image);
    return bar;
}

std::unique_ptr<GameObject> CatFightTemplate(engine::Engine& engine) {
    using namespace fightlayout;
    auto root = engine.CreateTemplate("CatFight");
    auto& positioner = root->AddComponent<engine::SplinePositioner>();
    positioner.SetApplyRotation(false);

    auto& spline = root->CreateChild("RunSpline").AddComponent<engine::Spline>();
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
    std::vector<run::WallObj*> walls;
    for (float z : kWallZ) {
        GameObject& wall = wallsObject.CreateChild("Wall");
        wall.transform().SetLocalPosition({0.0f, 0.0f, z});
        FillWall(wall);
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
    mesh.gameObject().SetActive(false);
    auto& label = marker.CreateChild("Label").AddComponent<engine::WorldText>("x2");
    auto& xPlatform = marker.AddComponent<run::XPlatform>();
    xPlatform.SetMeshRenderer(&mesh);
    xPlatform.SetLabel(&label);

    GameObject& bossObject = root->CreateChild("Boss");
    bossObject.transform().SetLocalPosition({0.0f, 0.0f, kBossZ});
    auto& boss = bossObject.AddComponent<run::Boss>();
    boss.SetBossesCollection(
        engine.System<engine::Resources>().Load<run::BossesDatabase>(run::BossesDatabase::kPath));

    GameObject& bars = root->CreateChild("HealthWar");
    run::HealthBar& myBar = Bar(bars, "MyBar");
    run::HealthBar& enemyBar = Bar(bars, "EnemyBar");
    auto& war = bars.AddComponent<run::HealthWarCtrl>();
    war.SetBars(&myBar, &enemyBar);

    auto& camera = root->CreateChild("FightCamera").AddComponent<engine::VirtualCamera>(20);

    auto& kombat = root->AddComponent<run::Kombat>();
    kombat.SetSplPositioner(&positioner);
    kombat.SetParts({&war, &spline, &wallsCtrl, &boss, &camera});
    return root;
}

} // namespace

void RegisterFightAssets(engine::Resources& resources) {
    resources.AddAsset(run::BossesDatabase::kPath,
                       [] { return ReadDataRecord<run::BossesDatabase>("Databases/Bosses.json"); });
    resources.AddTemplate(fightpaths::kBoss0, [](engine::Engine& e) { return BossTemplate(e, "Boss_0"); });
    resources.AddTemplate(fightpaths::kBoss1, [](engine::Engine& e) { return BossTemplate(e, "Boss_1"); });
    resources.AddTemplate(fightpaths::kWall, WallTemplate);
    resources.AddTemplate(fightpaths::kCatFightPlatform, CatFightTemplate);
}

} // namespace content
