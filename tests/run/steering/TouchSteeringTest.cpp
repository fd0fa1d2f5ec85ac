/*
 * Checks the path from raw touches to the leader's sideways movement. Scripted input is turned by
 * the touch component into start, swipe and end events, which a listener journals in the first
 * tests and which the running leader turns into a shift and a tilt in the later ones. Input is
 * queued with a frame offset and takes effect only as frames run, so each script is followed by
 * enough frames to play it out. The mouse state is driven by hand over the same owner and must
 * give the same events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "run/hero/HeroWorld.h"
#include "run/leader/LeaderStates.h"
#include "run/steering/TouchCtrl.h"
#include "run/steering/TouchCtrlStates.h"
#include "run/steering/TouchEventKind.h"

namespace {

using herotest::HeroWorld;
using run::TouchEventKind;
using Selvane::StreamEventType;

// Journals the touch component's events.
class TouchListener final : public engine::ComponentOf<TouchListener> {
public:
    TouchListener() = default;
    TouchListener(const TouchListener& other) = default;
    // Element 0 of the pack is the kind of event. Element 1, the movement, is read only for a
    // swipe. A failed ASSERT leaves this handler only, not the test that is running.
    void OnTouch(Selvane::Observable*, const Selvane::ERespond& response) {
        ASSERT_EQ(response.Kind<StreamEventType>(), StreamEventType::PostData);
        const auto& pack = engine::As<Selvane::Pack>(response.Data());
        kinds.push_back(pack.At<TouchEventKind>(0));
        if (kinds.back() == TouchEventKind::Swipe)
            moves.push_back(pack.At<engine::Vector2>(1));
    }
    std::vector<TouchEventKind> kinds;
    std::vector<engine::Vector2> moves;
};

// The members depend on their order: the engine comes first because the references after it are
// made from it, and the constructor can then connect the listener to the touch component.
struct TouchWorld {
    engine::Engine engine;
    engine::InputSystem& input = engine.System<engine::InputSystem>();
    run::TouchCtrl& touch = engine.CreateObject("Leader").AddComponent<run::TouchCtrl>();
    TouchListener& listener = engine.CreateObject("Listener").AddComponent<TouchListener>();
    TouchWorld() { touch.AddEventListener(engine::MakeListener(&listener, &TouchListener::OnTouch)); }
    void Frames(std::uint32_t n) { engine.RunFrames(n, 1.0 / 60.0); }
};

TEST(TouchCtrl, FirstTouchBecomesStartSwipesAndEnd) {
    TouchWorld world;
    world.input.TouchDown(0, {100.0f, 100.0f});
    world.input.TouchMove(0, {130.0f, 90.0f}, 1);
    world.input.TouchMove(0, {130.0f, 90.0f}, 2); // resting: no event
    // A swipe reports the change since the previous position, not since the start: 130 to 120
    // gives -10, although the finger is still right of where it went down.
    world.input.TouchMove(0, {120.0f, 90.0f}, 3);
    world.input.TouchUp(0, 4);
    // The last entry is at offset 4, so seven frames play the whole script.
    world.Frames(7);
    EXPECT_EQ(world.listener.kinds,
              (std::vector<TouchEventKind>{TouchEventKind::TouchStart, TouchEventKind::Swipe,
                                           TouchEventKind::Swipe, TouchEventKind::TouchEnd}));
    ASSERT_EQ(world.listener.moves.size(), 2u);
    EXPECT_EQ(world.listener.moves[0], engine::Vector2(30.0f, -10.0f));
    EXPECT_EQ(world.listener.moves[1], engine::Vector2(-10.0f, 0.0f));
}

TEST(TouchCtrl, SecondFingerIsIgnoredAndCancelEndsTheTouch) {
    TouchWorld world;
    world.input.TouchDown(0, {100.0f, 100.0f});
    world.input.TouchDown(1, {500.0f, 100.0f}, 1);
    world.input.TouchMove(1, {550.0f, 100.0f}, 2);
    // Cancelling the tracked finger ends the touch just as lifting it does. The other finger is
    // still down, but it neither takes over nor sends an end of its own.
    world.input.TouchCancel(0, 3);
    world.Frames(6);
    EXPECT_EQ(world.listener.kinds,
              (std::vector<TouchEventKind>{TouchEventKind::TouchStart, TouchEventKind::TouchEnd}));
}

// --- Steering through the leader -------------------------------------------------------------

struct SteerWorld : HeroWorld {
    engine::InputSystem& input = engine.System<engine::InputSystem>();

    explicit SteerWorld(float dpi, float sensitivity, float deviation) {
        // The screen density is set before the run starts, as it turns pixels into distance. The
        // section must also be in place before Init.
        engine.System<engine::Screen>().SetDpi(dpi);
        AddSection(StraightSpline(0.0f, 500.0f), deviation);
        Init(1.0f, sensitivity);
        StartRun();
        Frames(31); // the body has turned from the camera to the track
        // Puts the leader back in the lane's centre, so that every x read later is the effect of a
        // swipe.
        leader->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    float LeaderX() const { return leader->transform().localPosition().x; }
    // Valid only while the leader is in its run state, since the result of the cast is used
    // unchecked.
    float Tilt() const { return dynamic_cast<run::LeaderRunState*>(leader->CurrentState())->tilt(); }
    // Euler angles come back as 0 to 360, so a lean to the left reads as 330; this turns it into
    // -30.
    float BodyYaw() const {
        float yaw = leader->body()->localEulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }
    // One scripted swipe of dx pixels in one frame (down, move, up).
    void SwipeX(float dx) {
        input.TouchDown(0, {500.0f, 500.0f});
        input.TouchMove(0, {500.0f + dx, 500.0f}, 1);
        input.TouchUp(0, 2);
        Frames(3);
    }
};

// The expected x is swipe / dpi * sensitivity, held within plus or minus the deviation. Six pixels
// at 100 dpi and sensitivity 2 give 0.12; 500 pixels give 5 and stop at 2.
struct SteerCase {
    const char* name;
    float dpi;
    float sensitivity;
    float deviation;
    float swipe;     // pixels
    float expectX;   // leader's local x after the swipe
    float expectYaw; // the tilt the swipe gave
};

TEST(LeaderSteering, SwipeMovesBySensitivityPerInchAndStopsAtTheLaneEdge) {
    // The tilt follows the distance the leader really moved, not the finger: 0.12 gives 24
    // degrees, 0.5 and 2.0 both give 30, 0.1 gives none, and in a lane of zero width even 80
    // pixels give none.
    const SteerCase cases[] = {
        {"inside the lane", 100.0f, 1.0f, 2.0f, 50.0f, 0.5f, 30.0f},
        {"sensitivity scales", 100.0f, 2.0f, 2.0f, 6.0f, 0.12f, 24.0f},
        {"clamped at the right edge", 100.0f, 1.0f, 2.0f, 500.0f, 2.0f, 30.0f},
        {"clamped at the left edge", 100.0f, 1.0f, 2.0f, -500.0f, -2.0f, -30.0f},
        {"unknown dpi counts 240", 0.0f, 1.0f, 2.0f, 120.0f, 0.5f, 30.0f},
        {"small move does not tilt", 100.0f, 1.0f, 2.0f, 10.0f, 0.1f, 0.0f},
        {"zero lane keeps the centre", 100.0f, 1.0f, 0.0f, 80.0f, 0.0f, 0.0f},
    };
    for (const SteerCase& c : cases) {
        SteerWorld world(c.dpi, c.sensitivity, c.deviation);
        // Tilt relies on this state, so the case stops here if the leader is not running.
        ASSERT_NE(dynamic_cast<run::LeaderRunState*>(world.leader->CurrentState()), nullptr) << c.name;
        world.SwipeX(c.swipe);
        EXPECT_NEAR(world.LeaderX(), c.expectX, 1e-4f) << c.name;
        EXPECT_NEAR(world.Tilt(), c.expectYaw, 1e-3f) << c.name;
    }
}

TEST(LeaderSteering, SwipeAgainstTheEdgeMovesAndTiltsNothing) {
    SteerWorld world(100.0f, 1.0f, 1.0f);
    // Asks for 3 units and stops at the edge, 1. This first swipe does move and tilt the leader,
    // so the tilt has to run out before the second one can be judged.
    world.SwipeX(300.0f);
    EXPECT_NEAR(world.LeaderX(), 1.0f, 1e-5f);
    world.Frames(30); // the tilt has returned
    EXPECT_NEAR(world.BodyYaw(), 0.0f, 1e-3f);
    world.SwipeX(50.0f);
    EXPECT_NEAR(world.LeaderX(), 1.0f, 1e-5f);
    EXPECT_NEAR(world.BodyYaw(), 0.0f, 1e-3f);
}

TEST(LeaderSteering, TiltReturnsToStraightOverAQuarterSecond) {
    SteerWorld world(100.0f, 1.0f, 3.0f);
    world.input.TouchDown(0, {500.0f, 500.0f});
    world.input.TouchMove(0, {550.0f, 500.0f}, 1);
    // The finger is never lifted in this script, so the return to straight does not wait for the
    // end of the touch.
    world.Frames(2); // the swipe frame: 30 degrees
    EXPECT_NEAR(world.BodyYaw(), 30.0f, 0.5f);
    world.Frames(7); // 7/60 s of the 0.25 s return
    // The return is linear: 7/60 s is about 47 percent of 0.25 s, which leaves 16 of the 30
    // degrees.
    EXPECT_NEAR(world.BodyYaw(), 30.0f * (1.0f - (7.0f / 60.0f) / 0.25f), 1.0f);
    // Sixteen frames in all, 0.267 s, just past the quarter second.
    world.Frames(9);
    EXPECT_NEAR(world.BodyYaw(), 0.0f, 1e-3f);
}

TEST(LeaderSteering, NarrowerSectionPutsTheLeaderOnTheNearerEdgeAtTheNextSwipe) {
    SteerWorld world(100.0f, 1.0f, 3.0f);
    world.SwipeX(250.0f);
    EXPECT_NEAR(world.LeaderX(), 2.5f, 1e-4f);
    world.leader->SetDeviation(1.0f);
    // The swipe asks for 2.5 - 0.05 = 2.45, which the new limit cuts to 1. The limit is applied to
    // the target position, so even a small swipe pulls the leader all the way in.
    world.SwipeX(-5.0f); // away from the edge, still outside: lands on it
    EXPECT_NEAR(world.LeaderX(), 1.0f, 1e-4f);
}

TEST(LeaderSteering, StopRunStopsListeningToTouches) {
    SteerWorld world(100.0f, 1.0f, 3.0f);
    world.leader->StopRun();
    world.SwipeX(50.0f);
    EXPECT_NEAR(world.LeaderX(), 0.0f, 1e-6f);
}

} // namespace

namespace {

// The mouse state is not the one TouchCtrl uses; driven here on its own over the same owner.
TEST(MouseInputState, ButtonZeroGivesStartMovesAndEnd) {
    TouchWorld world;
    // Built over the world's touch component, so its events go out through that component and
    // reach the same listener.
    run::MouseInputState mouse(world.touch);
    // The engine frame must come first, so that the mouse state reads input that has already been
    // brought up to date.
    auto frame = [&] {
        world.Frames(1);
        mouse.OnFrame();
    };
    world.input.MoveMouse({100.0f, 100.0f});
    world.input.MouseDown(0);
    frame();
    world.input.MoveMouse({140.0f, 100.0f});
    frame();
    frame(); // no movement
    world.input.MouseUp(0);
    frame();
    world.input.MoveMouse({10.0f, 10.0f});
    frame(); // released: moves are not swipes
    EXPECT_EQ(world.listener.kinds,
              (std::vector<TouchEventKind>{TouchEventKind::TouchStart, TouchEventKind::Swipe,
                                           TouchEventKind::TouchEnd}));
    ASSERT_EQ(world.listener.moves.size(), 1u);
    EXPECT_EQ(world.listener.moves[0], engine::Vector2(40.0f, 0.0f));
}

// After a fatal wall nothing stops the run: steering goes on and a win still shows the victory.
TEST(LeaderSteering, AfterAFatalWallTheLeaderStillSteersAndWins) {
    SteerWorld world(100.0f, 1.0f, 3.0f);
    world.leader->OnFatalWallHit();
    world.Frames(20);
    world.SwipeX(50.0f);
    // The same 50 pixels give the same 0.5 as for an unharmed leader.
    EXPECT_NEAR(world.LeaderX(), 0.5f, 1e-4f);
    world.leader->OnWin();
    world.Frames(7);
    EXPECT_NE(dynamic_cast<run::LeaderVictoryState*>(world.leader->CurrentState()), nullptr);
}

} // namespace
