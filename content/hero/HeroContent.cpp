/*
 * Builds the runner group, the camera rig and the bonus energy viewer as templates and registers
 * them by path. The runner group is assembled from the inside out: the leader comes first, with
 * its collider, body, labels and bar, and then the run cameras, which need the leader's transform
 * as their target. Components receive direct pointers to their parts within the same tree, so a
 * part that is moved or removed here must also be changed in the matching SetFields or setter
 * call.
 */
#include "content/hero/HeroContent.h"

#include <string>

#include "content/hero/HeroPaths.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/loop/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/resources/Resources.h"
#include "run/camera/CameraResizerFieldOfView.h"
#include "run/camera/SmoothFollow.h"
#include "run/hero/RunnerHero.h"
#include "run/hero/SplineMover.h"
#include "run/hud/BonusEnergyViewer.h"
#include "run/hud/StatsPointsBar.h"
#include "run/labels/DataChangerViewer.h"
#include "run/labels/StatChangerViewer.h"
#include "run/leader/LeaderHero.h"
#include "run/leader/LeaderStates.h"
#include "run/steering/TouchCtrl.h"

namespace content {

namespace {

using engine::GameObject;

// The position is relative to the parent, so a label moves with the object it hangs under.
engine::WorldText& AddText(GameObject& parent, const char* name, const engine::Vector3& at) {
    GameObject& object = parent.CreateChild(name);
    object.transform().SetLocalPosition(at);
    return object.AddComponent<engine::WorldText>();
}

// The leader: contact interfaces, collider and body on one object; body, crown, labels, bar.
run::LeaderHero& BuildLeader(GameObject& group) {
    GameObject& leaderObject = group.CreateChild("Leader");
    auto& leader = leaderObject.AddComponent<run::LeaderHero>();
    leaderObject.AddComponent<run::TouchCtrl>();
    auto& collider = leaderObject.AddComponent<engine::CapsuleCollider>();
    // A capsule 1.8 high and centred at y = 0.9 spans y 0 to 1.8, which puts its lower end at the
    // leader's origin. Changing the height means moving the centre to half of it.
    collider.SetRadius(0.4f);
    collider.SetHeight(1.8f);
    collider.SetCenter({0.0f, 0.9f, 0.0f});
    leaderObject.AddComponent<engine::Rigidbody>();
    auto& animator = leaderObject.AddComponent<engine::Animator>();
    // The names come from the classes that own the triggers, so renaming one there needs no change
    // here. A new trigger has to be added to this list.
    for (const std::string& trigger :
         {run::LeaderHero::BadGateTrigger(), run::LeaderHero::HappyTrigger(), run::LeaderHero::MoneyLostTrigger(),
          run::LeaderHero::MoneyCutTrigger(), run::LeaderRunState::WallBumpTrigger()})
        animator.DeclareTrigger(trigger);
    leader.SetAnimator(&animator);

    GameObject& body = leaderObject.CreateChild("Body");
    leader.SetBody(&body.transform());
    // The crown hangs under the body, not the leader object, so it follows movement applied to the
    // body alone. At y = 2 it clears the capsule's top at 1.8.
    GameObject& crown = body.CreateChild("Crown");
    crown.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    leader.SetCrown(&crown);

    GameObject& labels = leaderObject.CreateChild("Labels");
    // The labels are nested in two levels: this holder is given the coin text and the stat
    // changer, and the stat changer is given its own text and the two icons.
    auto& changerHolder = labels.AddComponent<run::DataChangerViewer>();
    engine::WorldText& coinText = AddText(labels, "CoinLabel", {0.0f, 2.5f, 0.0f});
    GameObject& statLabel = labels.CreateChild("StatLabel");
    statLabel.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto& changer = statLabel.AddComponent<run::StatChangerViewer>();
    // Offset within StatLabel, which is itself at y = 3, so the value ends up at (0.3, 3, 0) from
    // the leader, half a unit above the coin label.
    engine::WorldText& statText = AddText(statLabel, "Value", {0.3f, 0.0f, 0.0f});
    GameObject& powerIcon = statLabel.CreateChild("PowerIcon");
    powerIcon.AddComponent<engine::SpriteRenderer>("icon_power");
    GameObject& heartIcon = statLabel.CreateChild("HeartIcon");
    heartIcon.AddComponent<engine::SpriteRenderer>("icon_heart");
    changer.SetFields(&statText, &powerIcon, &heartIcon);
    changerHolder.SetFields(&coinText, &changer);
    leader.SetDataChanger(&changerHolder);

    GameObject& bar = leaderObject.CreateChild("StatsBar");
    bar.transform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    GameObject& stats = bar.CreateChild("Stats");
    engine::WorldText& power = AddText(stats, "Power", {-0.5f, 0.0f, 0.0f});
    engine::WorldText& health = AddText(stats, "Health", {0.5f, 0.0f, 0.0f});
    // Points is a child of the bar and not of Stats, so hiding the Stats group with power and
    // health leaves the points visible.
    engine::WorldText& points = AddText(bar, "Points", {0.0f, 0.0f, 0.0f});
    bar.AddComponent<run::StatsPointsBar>().SetFields(&stats, &power, &health, &points);
    return leader;
}

engine::VirtualCamera& AddRunCamera(GameObject& parent, const char* name, const engine::Vector3& at,
                                    const engine::Transform& leader) {
    GameObject& object = parent.CreateChild(name);
    object.transform().SetLocalPosition(at);
    auto& camera = object.AddComponent<engine::VirtualCamera>(0);
    // The handle takes a non-const pointer while the leader arrives as a const reference, hence
    // the cast. The leader's transform belongs to an object created as non-const, so the cast is
    // valid. The camera both follows and looks at this one target.
    camera.SetFollow(engine::Handle<engine::Transform>(const_cast<engine::Transform*>(&leader)));
    camera.SetLookAt(engine::Handle<engine::Transform>(const_cast<engine::Transform*>(&leader)));
    return camera;
}

} // namespace

std::unique_ptr<GameObject> RunnerGroupTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("RunnerGroup");
    auto& hero = root->AddComponent<run::RunnerHero>();
    root->AddComponent<run::SplineMover>();
    // Has to come before the cameras, which take the leader's transform as their target.
    run::LeaderHero& leader = BuildLeader(*root);
    hero.SetLeaderHero(&leader);

    GameObject& cameras = root->CreateChild("RunCameras");
    const engine::Transform& target = leader.transform();
    // Positions are in the group's space, where the leader starts at the origin. This camera is at
    // z = 5 and the gameplay one at z = -9, so they view the leader from opposite sides; the end
    // camera stands off to the side at x = 6.
    auto& before = AddRunCamera(cameras, "BeforeGameStart", {0.0f, 3.0f, 5.0f}, target);
    auto& gameplay = AddRunCamera(cameras, "DefaultGamePlay", {0.0f, 6.0f, -9.0f}, target);
    auto& endGame = AddRunCamera(cameras, "DefaultEndGame", {6.0f, 8.0f, -6.0f}, target);
    auto& follow = gameplay.gameObject().AddComponent<run::SmoothFollow>();
    follow.Target = engine::Handle<engine::Transform>(const_cast<engine::Transform*>(&target));
    follow.LookAtHeight = 1.5f;
    // Equal to the gameplay camera's starting position above. Keep the two the same, or the camera
    // will shift when SmoothFollow takes over.
    follow.Offset = {0.0f, 6.0f, -9.0f};
    // Ties the camera types to the cameras made above; a new type needs both a camera and an entry
    // here.
    hero.SetVcData({{run::RunCameraType::BeforeGameStart, &before},
                    {run::RunCameraType::DefaultGamePlay, &gameplay},
                    {run::RunCameraType::DefaultEndGame, &endGame}});
    return root;
}

std::unique_ptr<GameObject> CameraRigTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("CameraRig");
    GameObject& main = root->CreateChild("Main Camera");
    // The tag has no space while the object's name does, so a search by tag and a search by name
    // need different strings.
    main.SetTag("MainCamera");
    main.AddComponent<engine::Camera>();
    main.AddComponent<run::CameraResizerFieldOfView>();
    main.AddComponent<engine::CameraBrain>();
    return root;
}

void RegisterHeroAssets(engine::Resources& resources) {
    resources.AddTemplate(heropaths::kRunnerGroup, [](engine::Engine& e) { return RunnerGroupTemplate(e); });
    resources.AddTemplate(heropaths::kCameraRig, [](engine::Engine& e) { return CameraRigTemplate(e); });
    resources.AddTemplate(heropaths::kBonusEnergyViewer, [](engine::Engine& e) {
        auto root = e.CreateTemplate("BonusEnergyViewer");
        auto& text = root->AddComponent<engine::WorldText>();
        // The viewer and its text share the root object, so the viewer is given a sibling
        // component and not a child's.
        root->AddComponent<run::BonusEnergyViewer>().SetText(&text);
        return root;
    });
}

} // namespace content
