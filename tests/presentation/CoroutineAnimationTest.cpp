// The curve animation stepped frame by frame: a pass lasts duration x speed, ends on the curves'
// end values, overrides or adds to the pass's base, loops, and reacts to disabling by its
// setting; a pass without a positive length ends at once instead of stepping by inf or NaN.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/Transform.h"
#include "presentation/CoroutineAnimation.h"

namespace {

using presentation::AnimateType;
using presentation::CoroutineAnimation;
using presentation::OnDisableStates;

// Steps the animation by hand in frames of 0.1 s and reads the object's transform after each
// stretch. Make builds an object whose local y follows a straight curve from 0 to 1, so in an
// Override pass from the origin y matches the progress. Play, Stop, Pause, Resume and enabling act
// between frames, and the engine's frames carry a pass onward. Tests that loop over cases destroy
// the object and step once more before the next Make replaces the pointer.
constexpr double kFrame = 0.1;

class CoroutineAnimationTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject* object = nullptr;

    // An animation of the local y from 0 to 1 over `duration`, attached to an active object at
    // the given local position.
    CoroutineAnimation& Make(float duration, AnimateType type = AnimateType::Override, bool loop = false,
                             engine::Vector3 start = engine::Vector3(0.0f)) {
        object = &engine.CreateObject("Animated");
        object->transform().SetLocalPosition(start);
        // The settings are filled in before the component is attached, so they are already in
        // place when the object takes it.
        auto animation = std::make_unique<CoroutineAnimation>();
        animation->duration = duration;
        animation->animateType = type;
        animation->isLoop = loop;
        animation->animatePosition = true;
        animation->positionCurves.useY = true;
        animation->positionCurves.curveY = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        return static_cast<CoroutineAnimation&>(object->AddComponent(std::move(animation)));
    }
    float Y() const { return object->transform().localPosition().y; }
};

TEST_F(CoroutineAnimationTest, APassLastsDurationTimesSpeedAndEndsOnTheCurvesEnd) {
    const struct {
        // The speed multiplies the length, so a larger value makes a slower pass: 2 s at speed 2
        // takes 4 s, or 40 frames.
        float speed;
        std::uint32_t framesBeforeEnd; // frames of 0.1 s that still leave the pass under way
    } cases[] = {{1.0f, 19}, {2.0f, 39}, {0.5f, 9}};
    for (const auto& c : cases) {
        CoroutineAnimation& animation = Make(2.0f);
        animation.Play(c.speed);
        // Checks one frame short of the listed count and again three frames later. For 2 s at
        // speed 1 that is after 18 and 21 frames, which leaves room for rounding and for the step
        // Play takes itself.
        engine.RunFrames(c.framesBeforeEnd - 1, kFrame);
        EXPECT_TRUE(animation.IsPlaying()) << c.speed;
        EXPECT_LT(Y(), 1.0f) << c.speed;
        engine.RunFrames(3, kFrame);
        EXPECT_FALSE(animation.IsPlaying()) << c.speed;
        EXPECT_FLOAT_EQ(Y(), 1.0f) << c.speed;
        engine.Destroy(*object);
        engine.Step(kFrame);
    }
}

TEST_F(CoroutineAnimationTest, APassWithoutAPositiveLengthEndsAtOnceOnTheEndValues) {
    // The products are 0, -2, 0, -2 and NaN. NaN fails every comparison, so a test for a length of
    // zero or less would miss it; the length has to be tested for being positive.
    const struct {
        float duration;
        float speed;
    } cases[] = {{0.0f, 1.0f},
                 {-2.0f, 1.0f},
                 {2.0f, 0.0f},
                 {2.0f, -1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& c : cases) {
        CoroutineAnimation& animation = Make(c.duration);
        animation.Play(c.speed);
        // No frame has run yet, so Play itself must have applied the end values.
        EXPECT_FLOAT_EQ(Y(), 1.0f) << c.duration << " x " << c.speed;
        EXPECT_TRUE(std::isfinite(animation.Progress()));
        // Progress ends beyond 1 yet finite, which shows that nothing was divided by the zero
        // length.
        EXPECT_GT(animation.Progress(), 1.0f);
        engine.Step(kFrame);
        EXPECT_FALSE(animation.IsPlaying()) << c.duration << " x " << c.speed;
        EXPECT_FLOAT_EQ(Y(), 1.0f);
        engine.Destroy(*object);
        engine.Step(kFrame);
    }
}

TEST_F(CoroutineAnimationTest, ALoopingPassWithoutLengthRunsOncePerFrame) {
    CoroutineAnimation& animation = Make(0.0f, AnimateType::Relative, true);
    animation.Play(1.0f);
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    // A loop without length must still wait a frame between passes, or it would never return. Play
    // makes the first pass and three frames add three more, giving 4.
    engine.RunFrames(3, kFrame);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(Y(), 4.0f) << "one whole pass per frame, each adding 1";
}

TEST_F(CoroutineAnimationTest, RelativeLoopsRaiseTheObjectByOnePerPass) {
    Make(1.0f, AnimateType::Relative, true).Play(1.0f);
    engine.RunFrames(30, kFrame); // three passes
    // Thirty frames are 3 s, or three passes of 1 s. The tolerance is just over one step of 0.1,
    // since the count may be one step ahead or behind.
    EXPECT_NEAR(Y(), 3.0f, 0.11f);
}

TEST_F(CoroutineAnimationTest, OverrideDrivesOnlyTheAxesWithACurve) {
    CoroutineAnimation& animation =
        Make(1.0f, AnimateType::Override, false, engine::Vector3(5.0f, 0.0f, 7.0f));
    animation.resetOnPlay = false;
    animation.Play(1.0f);
    engine.Step(kFrame);
    // Y() writes the animated y back unchanged. If the pass stored the whole start position and
    // restored it, x and z would return to 5 and 7.
    object->transform().SetLocalPosition({-3.0f, Y(), 2.0f}); // other code moves x and z
    engine.RunFrames(12, kFrame);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(object->transform().localPosition().z, 2.0f);
    EXPECT_FLOAT_EQ(Y(), 1.0f);
}

TEST_F(CoroutineAnimationTest, DisablingActsByTheSetting) {
    // Reset goes back to the start and Stop stays where it was, and neither moves after enabling
    // again; Pause stays and then goes on.
    const struct {
        OnDisableStates state;
        bool backAtStart;    // right after disabling
        bool continuesAfter; // after enabling again
    } cases[] = {{OnDisableStates::Reset, true, false},
                 {OnDisableStates::Stop, false, false},
                 {OnDisableStates::Pause, false, true}};
    for (const auto& c : cases) {
        CoroutineAnimation& animation = Make(1.0f);
        animation.onDisableState = c.state;
        animation.Play(1.0f);
        engine.RunFrames(4, kFrame);
        const float before = Y();
        ASSERT_GT(before, 0.0f);
        animation.SetEnabled(false);
        // Disabling takes effect inside SetEnabled, before another frame runs.
        EXPECT_FLOAT_EQ(Y(), c.backAtStart ? 0.0f : before) << static_cast<int>(c.state);
        const float stood = Y();
        engine.RunFrames(3, kFrame);
        animation.SetEnabled(true);
        // Four frames before and three after make about 0.7 of the pass, so a continued pass is
        // still rising and y must be greater.
        engine.RunFrames(3, kFrame);
        if (c.continuesAfter)
            EXPECT_GT(Y(), stood) << static_cast<int>(c.state);
        else
            EXPECT_FLOAT_EQ(Y(), stood) << static_cast<int>(c.state);
        engine.Destroy(*object);
        engine.Step(kFrame);
    }
}

TEST_F(CoroutineAnimationTest, ResumeAfterStopStartsANewPassAndAfterPauseContinues) {
    CoroutineAnimation& animation = Make(1.0f);
    animation.resetOnPlay = false;
    animation.Play(1.0f);
    engine.RunFrames(5, kFrame);
    animation.Stop();
    animation.Resume();
    // Five frames had brought the stopped pass about halfway; 0.1 shows that Resume began again
    // from zero and took one step at once.
    EXPECT_NEAR(animation.Progress(), 0.1f, 1e-4f) << "a new pass takes its first step";

    engine.RunFrames(4, kFrame);
    const float progress = animation.Progress();
    animation.Pause();
    EXPECT_TRUE(animation.IsPaused());
    animation.Resume();
    EXPECT_FALSE(animation.IsPaused());
    // No frame runs between Pause and Resume, so the added 0.1 is the step Resume takes itself, on
    // top of the kept progress.
    EXPECT_NEAR(animation.Progress(), progress + 0.1f, 1e-4f);
}

TEST_F(CoroutineAnimationTest, PlayOnAwakeStartsWhenTheObjectFirstBecomesActive) {
    engine::GameObject& inactive = engine.CreateObject("Later");
    // The object must be inactive before the component is added; otherwise the component would
    // wake before playOnAwake is set.
    inactive.SetActive(false);
    auto& animation = inactive.AddComponent<CoroutineAnimation>();
    animation.playOnAwake = true;
    animation.animateScale = true;
    animation.scaleCurves.useX = true;
    animation.scaleCurves.curveX = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    inactive.SetActive(true);
    EXPECT_TRUE(animation.IsPlaying());
    // The duration is left at its default, so twelve frames suffice only while that default is no
    // longer than about 1.2 s.
    engine.RunFrames(12, kFrame);
    EXPECT_FLOAT_EQ(inactive.transform().localScale().x, 2.0f);
}

} // namespace
