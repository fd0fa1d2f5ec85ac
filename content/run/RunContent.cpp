/*
 * Registers what a run loads: five databases and the templates for gates, obstacles, pickups,
 * gaps, effects and levels. The builders put a tree of objects together and give the main
 * component pointers into that same tree. Four databases and the levels are read from data files,
 * while the sounds database is written out in code. Level builders load their item templates by
 * path through the same Resources, so those paths must be registered by the time a level is built.
 */
#include "content/run/RunContent.h"

#include <string>
#include <utility>

#include "catalog/CamParamsDatabase.h"
#include "catalog/FxDatabase.h"
#include "catalog/GameParamsDatabase.h"
#include "catalog/LevelsDatabase.h"
#include "catalog/SoundsDatabase.h"
#include "content/ContentData.h"
#include "content/run/LevelLayout.h"
#include "content/run/RunPaths.h"
#include "core/debug/PartSysCtrl.h"
#include "engine/animation/Animator.h"
#include "engine/core/Color.h"
#include "engine/loop/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/resources/Resources.h"
#include "run/gates/DoubleGate.h"
#include "run/gates/SingleGate.h"
#include "run/level/GapObj.h"
#include "run/obstacles/Obstacles.h"
#include "run/pickups/GoldCoin.h"
#include "run/pickups/JumperSpring.h"
#include "run/pickups/MagnetObj.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace paths = runpaths;

// Makes a new material on each call, so two gates never share one through this helper. The coin's
// model uses it as well.
std::shared_ptr<engine::Material> GateMaterial(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(name);
    material->SetMainColor(color);
    return material;
}

// Gives the gates, pickups, gaps and hit zones their colliders. The trigger flag is set here,
// which leaves the caller only the size or radius to choose.
template <class Shape> Shape& AddTrigger(GameObject& object) {
    auto& shape = object.AddComponent<Shape>();
    shape.SetIsTrigger(true);
    return shape;
}

// One gate side at local x: a catcher volume across its half of the track, icon, texts, panel
// and a frame that goes when the side is passed.
void BuildGateSide(GameObject& root, run::GateData& side, const char* name, float x, float width,
                   bool positive) {
    // All parts hang under this one object, so moving it to x moves the catcher volume, the texts
    // and the panel together. The pointers stored in `side` refer to these children and the
    // components on them, and the side's data lives in the gate component on the root.
    GameObject& object = root.CreateChild(name);
    object.transform().SetLocalPosition({x, 0.0f, 0.0f});
    AddTrigger<engine::BoxCollider>(object).SetSize({width, 3.0f, 0.5f});
    // The good or bad nature of a side is carried by this flag alone; the volume, panel and
    // materials below are the same for both.
    side.PositiveStat = positive;
    side.Catcher = &object.AddComponent<run::GateCrowdCatcher>();
    side.ProductImage = &object.CreateChild("Icon").AddComponent<engine::SpriteRenderer>();
    side.ProductName = &object.CreateChild("Name").AddComponent<engine::WorldText>();
    side.ProductCount = &object.CreateChild("Count").AddComponent<engine::WorldText>();
    // The panel starts grey. The red and green materials are only stored in the side's data here
    // and are not applied to the mesh.
    side.GateMesh = &object.CreateChild("Panel").AddComponent<engine::MeshRenderer>(
        GateMaterial("GateNeutral", engine::Color{0.8f, 0.8f, 0.8f, 1.0f}));
    side.LockedMat = GateMaterial("GateBad", engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    side.UnlockedMat = GateMaterial("GateGood", engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    side.ItemsToRemoveOnPass = {&object.CreateChild("Frame")};
}

// One side stands in the middle and is 5 units wide, about the span that the two sides of a double
// gate cover together.
std::unique_ptr<GameObject> SingleGateTemplate(engine::Engine& engine, bool positive) {
    auto root = engine.CreateTemplate(positive ? "SingleGateGood" : "SingleGateBad");
    auto& gate = root->AddComponent<run::SingleGate>();
    BuildGateSide(*root, gate.GateA(), "SideA", 0.0f, 5.0f, positive);
    return root;
}

// Side A on the left, side B on the right, each good or bad.
std::unique_ptr<GameObject> DoubleGateTemplate(engine::Engine& engine, const char* name, bool positiveA,
                                               bool positiveB) {
    auto root = engine.CreateTemplate(name);
    auto& gate = root->AddComponent<run::DoubleGate>();
    // A small gap between the sides keeps their catchers from touching each other.
    BuildGateSide(*root, gate.GateA(), "SideA", -1.25f, 2.4f, positiveA);
    // Worked through: side A covers x from -2.45 to -0.05 and side B from 0.05 to 2.45, which
    // leaves 0.1 between them. Widening a side to 2.5 would close that gap.
    BuildGateSide(*root, gate.GateB(), "SideB", 1.25f, 2.4f, positiveB);
    return root;
}

// Puts a trigger box and a catcher on the same object and returns the catcher. Linking it to an
// obstacle is left to the caller, and the obstacles below do that in different ways.
run::UserCatcher& HitZone(GameObject& object, const Vector3& size) {
    AddTrigger<engine::BoxCollider>(object).SetSize(size);
    return object.AddComponent<run::UserCatcher>();
}

std::unique_ptr<GameObject> MovingCylTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("MovingCyl");
    auto& obstacle = root->AddComponent<run::MovingCyl>();
    obstacle.SetHitCostPercent(10.0f);
    obstacle._speedMove = 1.5f;
    GameObject& mover = root->CreateChild("Mover");
    // The blade is a child of the mover, so its hit zone travels with it, while the blade can
    // still turn on its own.
    GameObject& blade = mover.CreateChild("Blade");
    obstacle._movObj = &mover;
    obstacle._blade = &blade;
    obstacle.AddCatcher(&HitZone(blade, {1.0f, 1.0f, 1.0f}));
    return root;
}

std::unique_ptr<GameObject> MovingSawTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("MovingSaw");
    auto& obstacle = root->AddComponent<run::MovingSaw>();
    obstacle.SetHitCostPercent(15.0f);
    obstacle._speedMove = 2.0f;
    GameObject& saw = root->CreateChild("Saw");
    // The saw starts left of the centre. With its blades at -0.9 and 0.9 inside it, they begin at
    // x = -2.4 and x = -0.6 in the obstacle's space.
    saw.transform().SetLocalPosition({-1.5f, 0.0f, 0.0f});
    obstacle._sawObj = &saw;
    // The first pass finds _sawBlade1 empty and fills it; the second finds it set and fills
    // _sawBlade2. This relies on both starting out empty. The zones are 1.2 wide and 1.8 apart, so
    // 0.6 stays free between them.
    for (const auto& [name, x] : {std::pair{"Blade1", -0.9f}, std::pair{"Blade2", 0.9f}}) {
        GameObject& blade = saw.CreateChild(name);
        blade.transform().SetLocalPosition({x, 0.0f, 0.0f});
        obstacle.AddCatcher(&HitZone(blade, {1.2f, 1.2f, 0.2f}));
        (obstacle._sawBlade1 ? obstacle._sawBlade2 : obstacle._sawBlade1) = &blade;
    }
    return root;
}

std::unique_ptr<GameObject> RotatorsTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("Rotators");
    auto& obstacle = root->AddComponent<run::Rotators>();
    obstacle.SetHitCostPercent(10.0f);
    obstacle.SetDelayStart(0.5f);
    // The first pass builds the clockwise arm on the right, the second the other arm on the left.
    for (bool clockWise : {true, false}) {
        GameObject& arm = root->CreateChild(clockWise ? "ArmRight" : "ArmLeft");
        // The tips sweep circles that stay apart, so the two zones never touch each other.
        arm.transform().SetLocalPosition({clockWise ? 1.5f : -1.5f, 0.0f, 0.0f});
        GameObject& tip = arm.CreateChild("Tip");
        // The tip zone reaches 0.9 + 0.5 = 1.4 from its pivot along the arm, and about 1.41 at its
        // corners. The pivots are 3 units apart, so each circle must stay below 1.5; a longer arm
        // or a wider zone has to respect that.
        tip.transform().SetLocalPosition({0.9f, 0.0f, 0.0f});
        // The catcher reaches the obstacle inside this entry, together with its arm, direction and
        // axis, and not through AddCatcher as with the cylinder and the saw.
        obstacle._data.push_back({&arm, &HitZone(tip, {1.0f, 1.0f, 0.3f}), clockWise, run::RotationAxis::Y});
    }
    return root;
}

std::unique_ptr<GameObject> GraterThornsTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("GraterThorns");
    auto& obstacle = root->AddComponent<run::GraterThorns>();
    obstacle.SetDelayStart(1.0f);
    GameObject& thorn1 = root->CreateChild("Thorn1");
    GameObject& thorn2 = root->CreateChild("Thorn2");
    thorn1.transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    thorn2.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The returned catchers are not kept: the obstacle receives the two thorn objects, and each
    // catcher sits on its thorn. The zones cover x from -1.5 to -0.5 and from 0.5 to 1.5, so a
    // unit stays open in the middle.
    HitZone(thorn1, {1.0f, 1.0f, 1.0f});
    HitZone(thorn2, {1.0f, 1.0f, 1.0f});
    obstacle._thorn1 = &thorn1;
    obstacle._thorn2 = &thorn2;
    return root;
}

std::unique_ptr<GameObject> GoldCoinTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("GoldCoin");
    // The trigger and the GoldCoin component share the root, so the pickup volume moves with the
    // coin.
    AddTrigger<engine::SphereCollider>(*root).SetRadius(0.5f);
    root->AddComponent<run::GoldCoin>();
    // The model sits on a child, so it stays visible while the coin flies to a magnet.
    root->CreateChild("Model").AddComponent<engine::MeshRenderer>(
        GateMaterial("Gold", engine::Color{1.0f, 0.84f, 0.0f, 1.0f}));
    return root;
}

std::unique_ptr<GameObject> MagnetPickupTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("MagnetPickup");
    AddTrigger<engine::SphereCollider>(*root).SetRadius(0.6f);
    // The magnet's lifetime is set on the pickup's own component; the mesh renderer below it is
    // created without a material.
    root->AddComponent<run::MagnetObj>().SetTimeLife(5.0f);
    root->CreateChild("Model").AddComponent<engine::MeshRenderer>();
    return root;
}

std::unique_ptr<GameObject> JumperSpringTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("JumperSpring");
    AddTrigger<engine::BoxCollider>(*root).SetSize({2.0f, 0.5f, 1.0f});
    auto& spring = root->AddComponent<run::JumperSpring>();
    spring.SetPower(1.2f);
    auto& animator = root->AddComponent<engine::Animator>();
    // The trigger is declared before the spring gets the animator, and its name comes from
    // JumperSpring itself, so the declared trigger and the one the spring names cannot drift
    // apart.
    animator.DeclareTrigger(run::JumperSpring::JumpTrigger());
    spring.SetAnimator(&animator);
    return root;
}

// Only the name and the width vary. The full gap is 6 units wide, more than a single gate's 5, and
// the side gap is 2.4, the same as one side of a double gate; both are 3 units long.
std::unique_ptr<GameObject> GapTemplate(engine::Engine& engine, const char* name, float width) {
    auto root = engine.CreateTemplate(name);
    AddTrigger<engine::BoxCollider>(*root).SetSize({width, 1.0f, 3.0f});
    root->AddComponent<run::GapObj>();
    return root;
}

// An effect: a short particle burst driven by a pooled controller.
std::unique_ptr<GameObject> EffectTemplate(engine::Engine& engine, const char* name, float duration) {
    auto root = engine.CreateTemplate(name);
    auto& particles = root->AddComponent<engine::ParticleSystem>(duration);
    // The controller is bound to the particle system on its own object, so every copy of the
    // effect needs both on its root.
    root->AddComponent<core::PartSysCtrl>().Init(particles);
    return root;
}

// One clip per cue and per track; the clip names stand for the sound assets of a full build.
presentation::SoundsDatabase SoundsRecord() {
    using presentation::MusicTrack;
    using presentation::SoundCue;
    // A local row type that lets the table below read as cue, clip name, clip length and volume.
    struct Cue {
        SoundCue cue;
        const char* clip;
        float length;
        float volume;
    };
    std::vector<presentation::SoundData> sounds;
    // Each row is reordered into a SoundData: the Punch row becomes a clip "punch" of length 0.3,
    // then the cue, volume 1.0 and a last flag that is false for every sound. A new cue needs one
    // more row here.
    for (const Cue& cue :
         {Cue{SoundCue::ButtonPress, "ui_click", 0.1f, 0.8f}, Cue{SoundCue::OnGemRise, "coin_up", 0.3f, 0.7f},
          Cue{SoundCue::BadGate, "gate_bad", 0.5f, 1.0f}, Cue{SoundCue::GoodGate, "gate_good", 0.5f, 1.0f},
          Cue{SoundCue::OnHitObstacle, "hit", 0.4f, 1.0f},
          Cue{SoundCue::OnWallDestroy_succ, "wall_break", 0.8f, 1.0f},
          Cue{SoundCue::OnWallDestroy_fail, "wall_bump", 0.6f, 1.0f},
          Cue{SoundCue::Punch, "punch", 0.3f, 1.0f}, Cue{SoundCue::OnWin, "win", 2.0f, 1.0f},
          Cue{SoundCue::OnLose, "lose", 2.0f, 1.0f}, Cue{SoundCue::OnBuyStat, "buy_stat", 0.6f, 0.9f},
          Cue{SoundCue::OnGemLose, "coin_down", 0.4f, 0.8f},
          Cue{SoundCue::JumperSpring, "spring", 0.5f, 1.0f}})
        sounds.push_back({engine::AudioClip{cue.clip, cue.length}, cue.cue, cue.volume, false});
    std::vector<presentation::MusicData> musics;
    // The tracks differ only in the cue and the clip name; each gets a length of 60, a volume of
    // 0.6 and a false last flag.
    for (const auto& [track, clip] :
         {std::pair{MusicTrack::StartScreen, "music_menu"}, std::pair{MusicTrack::GamePlay, "music_run"},
          std::pair{MusicTrack::EndGame_bossFight, "music_boss"},
          std::pair{MusicTrack::EndGame_win, "music_win"}, std::pair{MusicTrack::EndGame_lose, "music_lose"}})
        musics.push_back({engine::AudioClip{clip, 60.0f}, track, 0.6f, false});
    return presentation::SoundsDatabase(std::move(sounds), std::move(musics));
}

// The resource path doubles as the data file name: a level at path P is read from P with ".json"
// added. The file is read when the builder runs, not at registration, so a bad layout shows up
// when the level is first built. The lambda keeps the pointer and not a copy of the characters, so
// the string behind `path` must outlive the registration.
void AddLevel(engine::Resources& resources, const char* path) {
    resources.AddTemplate(path, [path](engine::Engine& engine) {
        return BuildLevelTemplate(engine, ReadDataRecord<LevelLayout>(std::string(path) + ".json"));
    });
}

} // namespace

// Nothing is read or built in this function itself; it hands Resources a loader or a builder for
// each path.
void RegisterRunAssets(engine::Resources& resources) {
    resources.AddAsset(run::LevelsDatabase::kPath,
                       [] { return ReadDataRecord<run::LevelsDatabase>("Databases/Levels.json"); });
    resources.AddAsset(run::GameParamsDatabase::kPath,
                       [] { return ReadDataRecord<run::GameParamsDatabase>("Databases/GameParams.json"); });
    resources.AddAsset(run::FxDatabase::kPath,
                       [] { return ReadDataRecord<run::FxDatabase>("Databases/Fx.json"); });
    // SoundsRecord already takes no arguments and returns the database, so it is passed directly
    // and needs no lambda or data file.
    resources.AddAsset(presentation::SoundsDatabase::kPath, SoundsRecord);
    resources.AddAsset(run::CamParamsDatabase::kPath,
                       [] { return ReadDataRecord<run::CamParamsDatabase>("Databases/CamParams.json"); });

    // A builder that takes more than the engine is wrapped in a lambda that fixes the other
    // arguments. Those that take only the engine are passed as they are.
    resources.AddTemplate(paths::kSingleGateGood,
                          [](engine::Engine& e) { return SingleGateTemplate(e, /*positive=*/true); });
    resources.AddTemplate(paths::kSingleGateBad,
                          [](engine::Engine& e) { return SingleGateTemplate(e, /*positive=*/false); });
    // The plain double gate is the mixed one: good on the left, bad on the right.
    resources.AddTemplate(paths::kDoubleGate,
                          [](engine::Engine& e) { return DoubleGateTemplate(e, "DoubleGate", true, false); });
    resources.AddTemplate(paths::kDoubleGateGood,
                          [](engine::Engine& e) { return DoubleGateTemplate(e, "DoubleGateGood", true, true); });
    resources.AddTemplate(paths::kDoubleGateBad,
                          [](engine::Engine& e) { return DoubleGateTemplate(e, "DoubleGateBad", false, false); });
    resources.AddTemplate(paths::kMovingCyl, MovingCylTemplate);
    resources.AddTemplate(paths::kMovingSaw, MovingSawTemplate);
    resources.AddTemplate(paths::kRotators, RotatorsTemplate);
    resources.AddTemplate(paths::kGraterThorns, GraterThornsTemplate);
    resources.AddTemplate(paths::kGoldCoin, GoldCoinTemplate);
    resources.AddTemplate(paths::kMagnetPickup, MagnetPickupTemplate);
    resources.AddTemplate(paths::kJumperSpring, JumperSpringTemplate);
    resources.AddTemplate(paths::kGap, [](engine::Engine& e) { return GapTemplate(e, "Gap", 6.0f); });
    resources.AddTemplate(paths::kGapSide, [](engine::Engine& e) { return GapTemplate(e, "GapSide", 2.4f); });

    // The name and duration travel with the path so that a single lambda can serve all the
    // effects.
    struct Effect {
        const char* path;
        const char* name;
        float duration;
    };
    for (const Effect& effect :
         {Effect{"Fx/Sparkle", "Sparkle", 0.5f}, Effect{"Fx/GreenPuff", "GreenPuff", 0.6f},
          Effect{"Fx/Blood", "Blood", 0.8f}, Effect{"Fx/BloodBig", "BloodBig", 1.2f},
          Effect{"Fx/MetaUpgrade", "MetaUpgrade", 1.0f}, Effect{"Fx/SeasonObstacle", "SeasonObstacle", 0.8f}})
        resources.AddTemplate(effect.path, [effect](engine::Engine& e) {
            // The lambda holds its own copy of the row, because the list and the loop variable are
            // gone by the time the builder runs. The names it points to are string literals, which
            // last as long as the program.
            return EffectTemplate(e, effect.name, effect.duration);
        });

    // Item templates are looked up when a level is built, so the levels do not depend on being
    // registered after the gates and obstacles above.
    for (const char* level : {paths::kLevelShort, paths::kLevelFull, paths::kLevelWalls})
        AddLevel(resources, level);
    for (const char* level : paths::kScenarioLevels)
        AddLevel(resources, level);
}

} // namespace content
