/*
 * Scripts touches, mouse buttons and keys into InputSystem, then steps the engine and reads each
 * frame's snapshot, partly through the static Input calls and partly through the system itself.
 * The optional last argument of the scripting calls is a frame offset: 0 takes effect in the first
 * step after the call, 1 in the second, and so on. Whole scripts are therefore queued up front,
 * and the steps that follow play them back. The last test needs no engine and covers key names.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

// What one frame's snapshot should hold. In a row whose count is 0 the other fields are
// placeholders and are not compared.
struct TouchFrame {
    std::int32_t count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// A finger goes down, moves twice, rests, and lifts: each frame's snapshot, read as game code does.
TEST(InputTouches, PhasesAndDeltasAcrossFrames) {
    Engine engine;
    InputSystem& input = engine.System<InputSystem>();
    input.TouchDown(3, {100.0f, 200.0f});
    input.TouchMove(3, {130.0f, 190.0f}, 1);
    input.TouchMove(3, {110.0f, 190.0f}, 2);
    // Nothing is scripted at offset 3, which gives the Stationary row. The lifted finger is still
    // listed in its Ended frame and is gone in the one after.
    input.TouchUp(3, 4);

    const TouchFrame expected[] = {
        {1, TouchPhase::Began, {100.0f, 200.0f}, {0.0f, 0.0f}},
        {1, TouchPhase::Moved, {130.0f, 190.0f}, {30.0f, -10.0f}},
        {1, TouchPhase::Moved, {110.0f, 190.0f}, {-20.0f, 0.0f}},
        {1, TouchPhase::Stationary, {110.0f, 190.0f}, {0.0f, 0.0f}},
        {1, TouchPhase::Ended, {110.0f, 190.0f}, {0.0f, 0.0f}},
        {0, TouchPhase::Began, {}, {}},
    };
    for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
        engine.Step(1.0 / 60);
        SCOPED_TRACE(frame);
        ASSERT_EQ(Input::touchCount(), expected[frame].count);
        // With no touches GetTouch(0) would throw, as the check after the loop confirms.
        if (expected[frame].count == 0)
            continue;
        const Touch& touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 3);
        EXPECT_EQ(touch.phase, expected[frame].phase);
        EXPECT_EQ(touch.position, expected[frame].position);
        EXPECT_EQ(touch.deltaPosition, expected[frame].delta);
    }
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// The delta is measured from the previous frame's position, not from the previous move: (12, 4) -
// (0, 0) = (12, 4), where the last move alone would give (7, 4).
TEST(InputTouches, SeveralMovesInOneFrameSumIntoOneDelta) {
    Engine engine;
    InputSystem& input = engine.System<InputSystem>();
    input.TouchDown(0, {0.0f, 0.0f});
    input.TouchMove(0, {5.0f, 0.0f}, 1);
    input.TouchMove(0, {12.0f, 4.0f}, 1);
    engine.RunFrames(2);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(12.0f, 4.0f));
}

// A tap scripted into one frame must still show Began before the lift, or a reader of the first
// touch would see the finger end without ever starting.
TEST(InputTouches, DownAndUpInOneFrameReportBeganThenEnded) {
    Engine engine;
    InputSystem& input = engine.System<InputSystem>();
    input.TouchDown(1, {10.0f, 10.0f});
    // Both events are due in the first step, so the lift is held back to the second, and the
    // finger disappears in the third.
    input.TouchUp(1);
    engine.Step(1.0 / 60);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    engine.Step(1.0 / 60);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    engine.Step(1.0 / 60);
    EXPECT_EQ(input.touchCount(), 0);
}

// Touches are listed in the order the fingers went down, not by id, so finger 7 comes before
// finger 2. A canceled finger keeps its slot for the frame that reports Canceled; in the next
// frame finger 2 moves from index 1 to index 0. An index therefore does not identify a finger
// across frames, but fingerId does.
TEST(InputTouches, SecondFingerKeepsOrderAndCancelIsReported) {
    Engine engine;
    InputSystem& input = engine.System<InputSystem>();
    input.TouchDown(7, {1.0f, 1.0f});
    input.TouchDown(2, {50.0f, 50.0f}, 1);
    input.TouchCancel(7, 2);
    // These two steps play offsets 0 and 1, so finger 2 has just gone down and the cancel at
    // offset 2 is still to come.
    engine.RunFrames(2);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    engine.Step(1.0 / 60);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    engine.Step(1.0 / 60);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

TEST(InputTouches, SwipeSpreadsTheDeltaOverItsSteps) {
    Engine engine;
    InputSystem& input = engine.System<InputSystem>();
    input.Swipe(0, {100.0f, 100.0f}, {90.0f, 0.0f}, 3);
    Vector2 total{0.0f};
    std::vector<TouchPhase> phases;
    // A swipe of 3 steps takes five frames: one Began, three Moved and one Ended. The sixth frame
    // has no touch and adds nothing, which shows that the swipe is over.
    for (int frame = 0; frame < 6; ++frame) {
        engine.Step(1.0 / 60);
        if (input.touchCount() > 0) {
            phases.push_back(input.GetTouch(0).phase);
            total += input.GetTouch(0).deltaPosition;
        }
    }
    // The second argument of Swipe is a start and the third a distance: the summed deltas equal
    // (90, 0), not the path from (100, 100) to (90, 0).
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(total, Vector2(90.0f, 0.0f));
}

// The Down and Up queries are true just in the frame of the change, while the plain ones stay true
// as long as the button or key is held. The mouse button is released at offset 2, so it is held
// for two frames; PressKey needs no separate release and lets the key go in the second frame.
TEST(InputMouseAndKeys, DownAndUpHoldForOneFrame) {
    Engine engine;
    InputSystem& input = engine.System<InputSystem>();
    input.MoveMouse({40.0f, 60.0f});
    input.MouseDown(0);
    input.MouseUp(0, 2);
    input.PressKey(KeyCode::Space);

    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector3(40.0f, 60.0f, 0.0f));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    engine.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    engine.Step(1.0 / 60);
    // In the release frame the button already counts as not held, so Up and held are not true
    // together.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    engine.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // An empty queue shows that the whole script has been played.
    EXPECT_EQ(input.PendingEvents(), 0u);
}

// ParseKeyCode throws on an unknown name, while TryParseKeyCode gives a result that tests false,
// as it does for empty text.
TEST(InputMouseAndKeys, KeyNamesParseBothWays) {
    EXPECT_EQ(ParseKeyCode("A"), KeyCode::A);
    EXPECT_EQ(ParseKeyCode("Space"), KeyCode::Space);
    EXPECT_EQ(KeyCodeName(KeyCode::Alpha7), "Alpha7");
    EXPECT_FALSE(TryParseKeyCode("a")) << "names are case-sensitive; callers upper-case first";
    EXPECT_FALSE(TryParseKeyCode(""));
    EXPECT_THROW(ParseKeyCode("?"), std::invalid_argument);
}

} // namespace
} // namespace engine
