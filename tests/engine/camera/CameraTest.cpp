/*
 * Covers three parts: which camera counts as the main one, the conversions between world, viewport
 * and screen points, and how a brain chooses among virtual cameras. The projection tests need no
 * frames, as they read the camera straight after setting it up. The brain tests do: a change of
 * activity shows at a step, when the brain selects a virtual camera, moves its own object there
 * and logs the switch.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// The tolerance absorbs float error from the rotation and projection maths. A failure is reported
// at these lines, not at the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(CameraMain, FirstEnabledTaggedCameraInSceneOrder) {
    Engine engine;
    GameObject& untagged = engine.CreateObject("untagged");
    untagged.AddComponent<Camera>();
    GameObject& disabled = engine.CreateObject("disabled");
    disabled.SetTag("MainCamera");
    disabled.AddComponent<Camera>().SetEnabled(false);
    GameObject& inactive = engine.CreateObject("inactive");
    inactive.SetTag("MainCamera");
    inactive.AddComponent<Camera>();
    inactive.SetActive(false);
    // Each candidate so far misses one condition: the tag, the enabled component or the active
    // object.
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject& first = engine.CreateObject("first");
    first.SetTag("MainCamera");
    Camera& expected = first.AddComponent<Camera>();
    GameObject& second = engine.CreateObject("second");
    second.SetTag("MainCamera");
    second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &expected);

    // It wins by its place in the scene, made before first, and not by being activated last.
    inactive.SetActive(true);
    EXPECT_EQ(Camera::main()->gameObject().name(), "inactive") << "earlier in the scene order";
}

// An orthographic camera of half height 10 at (3, 4, -10), 1080 x 1920 pixels: its view spans
// 2 * 10 * 0.5625 = 11.25 units across.
TEST(CameraProjection, OrthographicViewportCornersAndBack) {
    Engine engine;
    Camera& camera = engine.CreateObject("cam").AddComponent<Camera>();
    camera.transform().SetPosition({3.0f, 4.0f, -10.0f});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(10.0f);
    camera.SetPixelSize(1080, 1920);

    ExpectNear(camera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f}), {3.0f - 5.625f, -6.0f, -10.0f});
    ExpectNear(camera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f}), {3.0f + 5.625f, 14.0f, -10.0f});
    // The z result is the distance in front of the camera: 5 - (-10) = 15.
    ExpectNear(camera.WorldToViewportPoint({3.0f, 4.0f, 5.0f}), {0.5f, 0.5f, 15.0f});
    // Pixels divide by the target size: 540 / 1080 is the middle, x 3; 1920 / 1920 is the top, 4 +
    // 10 = 14; depth 2 gives z -10 + 2 = -8.
    ExpectNear(camera.ScreenToWorldPoint({540.0f, 1920.0f, 2.0f}), {3.0f, 14.0f, -8.0f});
    ExpectNear(camera.WorldToScreenPoint({3.0f + 5.625f, -6.0f, 0.0f}), {1080.0f, 0.0f, 10.0f});
}

// A perspective camera turned 90 degrees about Y looks along +X; with a 90 degree vertical field
// and a square target the view at depth d spans d to each side.
TEST(CameraProjection, PerspectiveFollowsTheTransformRotation) {
    Engine engine;
    Camera& camera = engine.CreateObject("cam").AddComponent<Camera>();
    camera.SetFieldOfView(90.0f);
    camera.SetPixelSize(500, 500);
    camera.transform().SetPosition({1.0f, 2.0f, 3.0f});
    camera.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});

    ExpectNear(camera.ViewportToWorldPoint({0.5f, 0.5f, 4.0f}), {5.0f, 2.0f, 3.0f});
    // Camera right is world -Z after the turn; viewport x 1 at depth 4 is 4 units to the right.
    ExpectNear(camera.ViewportToWorldPoint({1.0f, 1.0f, 4.0f}), {5.0f, 6.0f, -1.0f});
    // Depth is 11 - 1 = 10, the offset to the right is -(8 - 3) = -5 and up is -2, so the viewport
    // point in between is (0.25, 0.4, 10).
    const Vector3 world{11.0f, 0.0f, 8.0f};
    ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
}

struct CameraRig {
    Engine engine;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();

    VirtualCamera& Add(const char* name, std::int32_t priority, Vector3 position) {
        GameObject& object = engine.CreateObject(name);
        // Placed before the component is added, so the virtual camera is in position from the
        // moment it becomes active.
        object.transform().SetPosition(position);
        return object.AddComponent<VirtualCamera>(priority);
    }
};

TEST(CameraProjection, PixelSizeFollowsTheScreenUnlessSet) {
    Engine engine;
    engine.System<Screen>().SetResolution(800, 400);
    Camera& camera = engine.CreateObject("cam").AddComponent<Camera>();
    EXPECT_EQ(camera.pixelWidth(), 800);
    EXPECT_EQ(camera.aspect(), 2.0f);
    camera.SetPixelSize(100, 0);
    EXPECT_EQ(camera.pixelHeight(), 1) << "a zero size would divide by zero";
    camera.ResetPixelSize();
    EXPECT_EQ(camera.pixelHeight(), 400);
}

TEST(CameraBrainLive, HighestPriorityWinsAndTiesGoToTheLatestActivated) {
    CameraRig rig;
    rig.cameraObject.AddComponent<Camera>();
    VirtualCamera& run = rig.Add("run", 10, {0.0f, 5.0f, -8.0f});
    VirtualCamera& fight = rig.Add("fight", 20, {2.0f, 3.0f, 1.0f});
    fight.gameObject().SetActive(false);
    VirtualCamera& walls = rig.Add("walls", 10, {9.0f, 9.0f, 9.0f});
    // Off before the first step, like fight, so run starts as the one candidate.
    walls.gameObject().SetActive(false);

    rig.engine.Step(1.0 / 60);
    EXPECT_EQ(rig.brain.ActiveVirtualCamera().Get(), &run);
    EXPECT_EQ(rig.cameraObject.transform().position(), Vector3(0.0f, 5.0f, -8.0f));

    walls.gameObject().SetActive(true); // same priority as run, activated later
    rig.engine.Step(1.0 / 60);
    EXPECT_EQ(rig.brain.ActiveVirtualCamera().Get(), &walls);

    run.gameObject().SetActive(false);
    // No step lies between the two calls, so the brain never sees run missing, yet this counts as
    // the latest activation.
    run.gameObject().SetActive(true); // re-activation takes the tie back
    rig.engine.Step(1.0 / 60);
    EXPECT_EQ(rig.brain.ActiveVirtualCamera().Get(), &run);

    fight.gameObject().SetActive(true);
    rig.engine.Step(1.0 / 60);
    EXPECT_EQ(rig.brain.ActiveVirtualCamera().Get(), &fight);
    EXPECT_EQ(rig.cameraObject.transform().position(), Vector3(2.0f, 3.0f, 1.0f));

    rig.engine.Destroy(fight.gameObject());
    // With fight gone the tie at priority 10 is back, and run still holds the later activation.
    rig.engine.RunFrames(2);
    EXPECT_EQ(rig.brain.ActiveVirtualCamera().Get(), &run);

    std::vector<std::pair<std::string, std::string>> changes;
    // The names are read after fight was destroyed, so a change has to keep them itself and not
    // reach through the object.
    for (const auto& change : rig.brain.LiveChanges())
        changes.emplace_back(change.from, change.to);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"", "run"}, {"run", "walls"}, {"walls", "run"}, {"run", "fight"}, {"fight", "run"}};
    EXPECT_EQ(changes, expected);
}

TEST(CameraBrainLive, NoActiveCameraLeavesTheCameraInPlace) {
    CameraRig rig;
    rig.cameraObject.transform().SetPosition({1.0f, 1.0f, 1.0f});
    VirtualCamera& only = rig.Add("only", 0, {4.0f, 4.0f, 4.0f});
    // Disabled before any step, so no virtual camera has ever been live and there is nothing to
    // follow or report.
    only.SetEnabled(false);
    int calls = 0;
    rig.brain.onLiveChanged = [&](VirtualCamera*, VirtualCamera*) { ++calls; };
    rig.engine.RunFrames(3);
    EXPECT_FALSE(rig.brain.ActiveVirtualCamera());
    EXPECT_EQ(rig.cameraObject.transform().position(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(rig.brain.LiveChanges().empty());
}

} // namespace
} // namespace engine
