// The run screens' common entrance, their two answers and their show/hide rules, stepped frame by
// frame through the engine loop (tweens run on scaled engine time).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/events/StreamEventType.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "tests/ui/ScreenBuilder.h"

namespace {

using engine::Ease;
using engine::EaseValue;
using ui_tests::kRowRest;
using ui_tests::ScreenBuilder;
using ui_tests::ScreenParts;

// Steps a run screen through its entrance, its answers and its show and hide rules. Tests build a
// template with ScreenBuilder, place a copy, call Activate and advance the engine in fixed frames,
// then read colours, scales and positions. Activate shows the screen and sets each part to its
// start value before any frame runs; the tweens then carry the parts to rest. A button press sends
// one event with a number to the listeners and afterwards hides the screen.
class PlainScreen final : public engine::ComponentOf<PlainScreen, ui::AScreen> {};

// All sample times used with RunSeconds are multiples of this step, so they fall on frame
// boundaries.
constexpr double kFrame = 0.05;

void RunSeconds(engine::Engine& engine, double seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, a quotient just below a whole number, as
    // 0.3 / 0.05 can be, would lose a frame in the cast.
    engine.RunFrames(static_cast<std::uint32_t>(seconds / kFrame + 0.5), kFrame);
}

float Scale(const engine::Handle<engine::RectTransform>& rect) {
    return rect->transform().localScale().x;
}
float Scale(const engine::Handle<engine::Button>& button) {
    return button->transform().localScale().x;
}

struct Answers {
    std::vector<std::int32_t> values;
    // The screen's own active flag at the moment each answer arrived, which shows whether it was
    // sent before or after hiding.
    std::vector<bool> activeWhenAnswered;
};

// The handler keeps references to both arguments, so answers has to exist for as long as the
// screen can still send one.
void Listen(ui::AScreen& screen, Answers& answers) {
    screen.AddEventListener(
        Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& r) {
            // On a mismatch ASSERT leaves only this handler, and nothing is recorded for that
            // event.
            ASSERT_EQ(r.Kind<Selvane::StreamEventType>(), Selvane::StreamEventType::Process_End_Finish);
            answers.values.push_back(engine::As<std::int32_t>(r.Data()));
            answers.activeWhenAnswered.push_back(screen.gameObject().activeSelf());
        }));
}

TEST(AScreenTest, StartsHiddenAndActivateShows) {
    engine::Engine engine;
    ScreenBuilder<PlainScreen> builder(engine, {});
    PlainScreen& screen = builder.Place();
    EXPECT_FALSE(screen.gameObject().activeSelf());
    // Rules out that the first frames show the screen by themselves.
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(screen.gameObject().activeSelf());
    screen.Activate({});
    EXPECT_TRUE(screen.gameObject().activeSelf());
    screen.Hide();
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

// One timeline, sampled at given seconds after Activate: each part with its own duration, ease
// and (for the try-again button) its 2 s delay.
TEST(AScreenTest, EntranceTweensFollowTheirEasesAndTimes) {
    engine::Engine engine;
    ScreenBuilder<PlainScreen> builder(engine, {});
    PlainScreen& screen = builder.Place();
    screen.Activate({});

    struct Sample {
        // Seconds since Activate. Entries have to be in ascending order, because the loop only
        // steps forward by the difference; a negative one would not convert to a valid frame
        // count.
        double at;
        std::string what;
        std::function<float()> read;
        float expected;
    };
    // The samples at 0.0 run no frame, so they check what Activate sets at once. A value of 0.5
    // passed to EaseValue marks the middle of a tween: 0.25 s for the title, which lasts 0.5 s,
    // and 0.5 s for the background, row and smile, which last one second. The try-again button
    // waits 2 s and then grows for 0.5 s, so its middle is at 2.25 s.
    const std::vector<Sample> samples = {
        {0.0, "background alpha", [&] { return screen._bakcImg->color().a; }, 0.0f},
        {0.0, "background red", [&] { return screen._bakcImg->color().r; }, 0.0f},
        {0.0, "title", [&] { return Scale(screen._title_rect); }, 1.15f},
        {0.0, "row y", [&] { return screen._btnsHolder_rect->transform().position().y; }, 0.0f},
        {0.0, "row x", [&] { return screen._btnsHolder_rect->transform().position().x; }, kRowRest.x},
        {0.0, "row z", [&] { return screen._btnsHolder_rect->transform().position().z; }, 0.0f},
        {0.0, "try again", [&] { return Scale(screen._tryAgain_btn); }, 0.0f},
        {0.0, "smile", [&] { return Scale(screen._smile_rect); }, 0.0f},
        {0.25, "title", [&] { return Scale(screen._title_rect); },
         1.15f - 0.15f * EaseValue(Ease::OutElastic, 0.5f)},
        {0.5, "background alpha", [&] { return screen._bakcImg->color().a; }, EaseValue(Ease::OutSine, 0.5f)},
        {0.5, "background green", [&] { return screen._bakcImg->color().g; }, EaseValue(Ease::OutSine, 0.5f)},
        {0.5, "title", [&] { return Scale(screen._title_rect); }, 1.0f},
        {0.5, "row y", [&] { return screen._btnsHolder_rect->transform().position().y; },
         kRowRest.y * EaseValue(Ease::OutBack, 0.5f)},
        {0.5, "smile", [&] { return Scale(screen._smile_rect); }, EaseValue(Ease::OutElastic, 0.5f)},
        {1.0, "background alpha", [&] { return screen._bakcImg->color().a; }, 1.0f},
        {1.0, "row y", [&] { return screen._btnsHolder_rect->transform().position().y; }, kRowRest.y},
        {1.0, "row z", [&] { return screen._btnsHolder_rect->transform().position().z; }, 0.0f},
        {1.0, "smile", [&] { return Scale(screen._smile_rect); }, 1.0f},
        {1.95, "try again", [&] { return Scale(screen._tryAgain_btn); }, 0.0f},
        {2.25, "try again", [&] { return Scale(screen._tryAgain_btn); }, EaseValue(Ease::OutBack, 0.5f)},
        {2.5, "try again", [&] { return Scale(screen._tryAgain_btn); }, 1.0f},
    };
    double now = 0.0;
    for (const Sample& sample : samples) {
        // Runs only the time since the previous sample; entries with the same time step no frames.
        RunSeconds(engine, sample.at - now);
        now = sample.at;
        EXPECT_NEAR(sample.read(), sample.expected, 1e-3f) << sample.what << " at " << sample.at << " s";
    }
}

struct PartsCase {
    const char* name;
    ScreenParts parts;
    float tryAgainAtStart; // scale right after Activate (the template's is 0.7)
    float tryAgainLater;   // 3 s later
    // True when the case has a button row, which must start at y = 0 and rise to its resting
    // height.
    bool rowSlides;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const PartsCase& c, std::ostream* out) {
    *out << c.name;
}

class AScreenPartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(AScreenPartsTest, OptionalPartsAreSkipped) {
    const PartsCase& c = GetParam();
    engine::Engine engine;
    ScreenBuilder<PlainScreen> builder(engine, c.parts);
    // The scale is set on the template before placing, so the copy carries it over. 0.7 differs
    // from both 0 and 1, which makes an untouched button easy to tell from one that was tweened.
    if (auto* tryAgain = builder.Template()._tryAgain_btn.Get())
        tryAgain->transform().SetLocalScale(engine::Vector3(0.7f));
    PlainScreen& screen = builder.Place();
    screen.Activate({});
    // Guards the read of a part that the case may lack; the expected scales are then not used.
    if (c.parts.tryAgainButton) {
        EXPECT_FLOAT_EQ(Scale(screen._tryAgain_btn), c.tryAgainAtStart);
    }
    if (c.rowSlides) {
        EXPECT_FLOAT_EQ(screen._btnsHolder_rect->transform().position().y, 0.0f);
    }
    // Past the end of the longest tween, which finishes at 2.5 s.
    RunSeconds(engine, 3.0);
    if (c.parts.tryAgainButton) {
        EXPECT_NEAR(Scale(screen._tryAgain_btn), c.tryAgainLater, 1e-4f);
    }
    if (c.rowSlides) {
        EXPECT_NEAR(screen._btnsHolder_rect->transform().position().y, kRowRest.y, 1e-3f);
    }
    // Checked without a condition: the smile has to finish its growth in each of these cases.
    EXPECT_NEAR(Scale(screen._smile_rect), 1.0f, 1e-4f);
    EXPECT_TRUE(screen.gameObject().activeSelf());
}

// The try-again button's growth depends on the row. With the row it goes from 0 to 1; without it
// the button keeps 0.7 both at the start and after 3 s.
INSTANTIATE_TEST_SUITE_P(
    Parts, AScreenPartsTest,
    ::testing::Values(
        PartsCase{"Everything", {}, 0.0f, 1.0f, true},
        PartsCase{"RowWithoutTryAgain", {true, true, true, true, false}, 0.0f, 0.0f, true},
        PartsCase{"NoRowTryAgainKeepsEditorScale", {true, false, true, true, true}, 0.7f, 0.7f, false},
        PartsCase{"SmileOnly", {false, false, false, false, false}, 0.0f, 0.0f, false}),
    ::testing::PrintToStringParamName());

TEST(AScreenTest, SecondActivateRestartsEveryTweenFromItsStart) {
    engine::Engine engine;
    ScreenBuilder<PlainScreen> builder(engine, {});
    PlainScreen& screen = builder.Place();
    screen.Activate({});
    RunSeconds(engine, 1.5); // row, smile, background done; try-again still waiting
    screen.Activate({});
    // No frame has run since the second Activate, so these are start values set by the call itself
    // and not by a tween.
    EXPECT_FLOAT_EQ(screen._bakcImg->color().a, 0.0f);
    EXPECT_FLOAT_EQ(Scale(screen._title_rect), 1.15f);
    EXPECT_FLOAT_EQ(screen._btnsHolder_rect->transform().position().y, 0.0f);
    EXPECT_FLOAT_EQ(Scale(screen._smile_rect), 0.0f);
    // The first entrance's try-again pop (due 2.0 s after it) must not run on the second one.
    RunSeconds(engine, 0.75);
    EXPECT_FLOAT_EQ(Scale(screen._tryAgain_btn), 0.0f);
    // Now 2.75 s after the second Activate, beyond its 2 s wait and 0.5 s growth.
    RunSeconds(engine, 2.0);
    EXPECT_NEAR(Scale(screen._tryAgain_btn), 1.0f, 1e-4f);
}

// Activate while the row is still sliding: the row again starts at y = 0 and rises to where it
// rests, not to the height it had reached.
TEST(AScreenTest, ActivateDuringTheSlideKeepsTheRowsRestingHeight) {
    engine::Engine engine;
    ScreenBuilder<PlainScreen> builder(engine, {});
    PlainScreen& screen = builder.Place();
    screen.Activate({});
    // Stops partway through the one-second slide, when the row's current height is not its resting
    // height. Taking the current height as the new target would fail the last check.
    RunSeconds(engine, 0.3);
    screen.Activate({});
    EXPECT_FLOAT_EQ(screen._btnsHolder_rect->transform().position().y, 0.0f);
    RunSeconds(engine, 1.0);
    EXPECT_NEAR(screen._btnsHolder_rect->transform().position().y, kRowRest.y, 1e-3f);
}

struct AnswerCase {
    const char* name;
    bool pressContinue;
    // The number that the event has to carry: 1 for continue, 0 for try again.
    std::int32_t expected;
};
void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class AScreenAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AScreenAnswerTest, ButtonAnswersOnceThenHides) {
    const AnswerCase& c = GetParam();
    engine::Engine engine;
    ScreenBuilder<PlainScreen> builder(engine, {});
    PlainScreen& screen = builder.Place();
    Answers answers;
    Listen(screen, answers);
    screen.Activate({});
    engine::Button& button = c.pressContinue ? *screen._continue_btn : *screen._tryAgain_btn;
    // Pressed in the same frame as Activate, when the try-again button still has scale 0; its size
    // does not keep it from reacting.
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(answers.values, std::vector<std::int32_t>{c.expected});
    // The answer went out while the screen was still active, so listeners run before the hide.
    EXPECT_EQ(answers.activeWhenAnswered, std::vector<bool>{true});
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_FALSE(button.Press()); // hidden: the button cannot react
    EXPECT_EQ(answers.values.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AScreenAnswerTest,
                         ::testing::Values(AnswerCase{"Continue", true, 1}, AnswerCase{"TryAgain", false, 0}),
                         ::testing::PrintToStringParamName());

TEST(AScreenTest, ReenabledScreenHasExactlyOneListenerPerButton) {
    engine::Engine engine;
    ScreenBuilder<PlainScreen> builder(engine, {});
    PlainScreen& screen = builder.Place();
    screen.Activate({});
    int otherClicks = 0;
    screen._continue_btn->onClick().AddListener([&] { ++otherClicks; });
    // The screen's own listener plus the one added above.
    EXPECT_EQ(screen._continue_btn->onClick().ListenerCount(), 2u);
    screen.Hide();
    // Hiding empties the whole list, so the test's own listener goes too; otherClicks stays at
    // zero for the same reason.
    EXPECT_EQ(screen._continue_btn->onClick().ListenerCount(), 0u);
    EXPECT_EQ(screen._tryAgain_btn->onClick().ListenerCount(), 0u);
    screen.Activate({});
    screen.Hide();
    // A third Activate after a second Hide: listeners would pile up here if showing added them
    // without the hide clearing them.
    screen.Activate({});
    EXPECT_EQ(screen._continue_btn->onClick().ListenerCount(), 1u);
    EXPECT_EQ(screen._tryAgain_btn->onClick().ListenerCount(), 1u);
    Answers answers;
    Listen(screen, answers);
    screen._continue_btn->Press();
    EXPECT_EQ(answers.values, std::vector<std::int32_t>{1});
    EXPECT_EQ(otherClicks, 0);
}

TEST(AScreenTest, EntranceEndsQuietlyWhenTheScreenIsDestroyed) {
    engine::Engine engine;
    ScreenBuilder<PlainScreen> builder(engine, {});
    PlainScreen& screen = builder.Place();
    screen.Activate({});
    // Destroyed right after Activate, with the entrance tweens still running and the try-again
    // growth still waiting.
    engine.Destroy(screen.gameObject());
    // Runs beyond 2.5 s, so the delayed tween would also have come due on the destroyed object.
    RunSeconds(engine, 3.0);
    EXPECT_EQ(engine::TweenSystem::Of(engine).ActiveCount(), 0u);
}

} // namespace

namespace {

// Content that builds a screen in place: added to an active object, the screen hides itself at
// once and attaches its button listeners only when Activate shows it.
TEST(AScreenTest, ScreenBuiltInPlaceHidesAtOnceAndListensWhenShown) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Lose");
    auto& screen = object.AddComponent<PlainScreen>();
    EXPECT_FALSE(object.activeSelf());
    // The parts are linked only after the screen has already hidden itself, so listeners could not
    // have been attached when the component was added.
    screen._smile_rect = &engine::CreateUiObject(object, "Smile");
    screen._continue_btn =
        &engine::CreateUiObject(object, "Continue").gameObject().AddComponent<engine::Button>();
    // Only the smile and the continue button are set; the entrance has to cope with the remaining
    // parts being empty.
    screen.Activate({});
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(screen._continue_btn->onClick().ListenerCount(), 1u);
}

} // namespace
