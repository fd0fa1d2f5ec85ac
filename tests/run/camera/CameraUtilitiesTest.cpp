/*
 * Checks three camera components on a bare engine, without a scene. The field of view is tested
 * with no frame run, and the trigger by calling its enter method directly. The follow camera is
 * driven through real frames, since it moves a little at a time. The trigger's action is shared by
 * all triggers, so a handler added to it has to be removed again.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "run/camera/CamTrigger.h"
#include "run/camera/CameraResizerFieldOfView.h"
#include "run/camera/SmoothFollow.h"

namespace {

TEST(CameraUtilities, FieldOfViewIsFixedWhenTheCameraComesToLife) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Cam");
    // A different value is set first, so the expected one can only come from the resizer, which
    // acts as soon as it is added.
    object.AddComponent<engine::Camera>().SetFieldOfView(75.0f);
    object.AddComponent<run::CameraResizerFieldOfView>();
    EXPECT_EQ(object.GetComponent<engine::Camera>()->fieldOfView(), 58.71551f);
}

TEST(CameraUtilities, EveryEntryInvokesTheSharedCameraChange) {
    engine::Engine engine;
    engine::GameObject& zone = engine.CreateObject("Zone");
    auto& trigger = zone.AddComponent<run::CamTrigger>();
    auto& body = engine.CreateObject("Body").AddComponent<engine::SphereCollider>();
    trigger.OnTriggerEnter(body); // nobody subscribed
    int calls = 0;
    auto handler = run::CamChangeAction::Handler::From([&] { ++calls; });
    // The same handler object is kept for Remove, and after that a further entry must leave the
    // count at 3.
    run::CamTrigger::StartCamChange().Add(handler);
    for (int i = 0; i < 3; ++i)
        trigger.OnTriggerEnter(body);
    EXPECT_EQ(calls, 3);
    run::CamTrigger::StartCamChange().Remove(handler);
    trigger.OnTriggerEnter(body);
    EXPECT_EQ(calls, 3);
}

TEST(CameraUtilities, SmoothFollowComesToRestAtTheOffsetLookingAtTheTarget) {
    engine::Engine engine;
    engine::GameObject& target = engine.CreateObject("Target");
    target.transform().SetPosition({3.0f, 0.0f, 10.0f});
    // The target is turned by 90 degrees, so the offset has to be applied in the target's own
    // axes. Simply adding it to the position would miss the goal.
    target.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    engine::GameObject& cam = engine.CreateObject("Cam");
    auto& follow = cam.AddComponent<run::SmoothFollow>();
    follow.Target = &target.transform();
    follow.LookAtHeight = 1.5f;
    follow.Offset = {0.0f, 2.0f, -4.0f};
    // Ten seconds at 60 frames per second, enough for the smoothed motion to settle within the
    // tolerances.
    engine.RunFrames(600, 1.0 / 60.0);
    const engine::Vector3 goal = target.transform().TransformPoint(follow.Offset);
    EXPECT_NEAR(glm::distance(cam.transform().position(), goal), 0.0f, 1e-3f);
    // The look point is the target's position raised by LookAtHeight: (3, 0, 10) becomes (3, 1.5,
    // 10).
    EXPECT_NEAR(glm::distance(follow.lookPoint(), engine::Vector3(3.0f, 1.5f, 10.0f)), 0.0f, 1e-3f);
    const engine::Vector3 toLook = glm::normalize(follow.lookPoint() - cam.transform().position());
    // A dot product of 1 between two unit vectors means that they point the same way.
    EXPECT_NEAR(glm::dot(cam.transform().forward(), toLook), 1.0f, 1e-4f);
}

TEST(CameraUtilities, SmoothFollowWithoutALiveTargetStaysPut) {
    engine::Engine engine;
    engine::GameObject& cam = engine.CreateObject("Cam");
    cam.transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& follow = cam.AddComponent<run::SmoothFollow>();
    // These frames run with no target set, and the later ones with a target that was destroyed
    // after being assigned. Neither may move the camera.
    engine.RunFrames(10, 1.0 / 60.0);
    engine::GameObject& target = engine.CreateObject("Target");
    follow.Target = &target.transform();
    engine.DestroyImmediate(target);
    engine.RunFrames(10, 1.0 / 60.0);
    EXPECT_EQ(cam.transform().position(), engine::Vector3(1.0f, 2.0f, 3.0f));
}

} // namespace
