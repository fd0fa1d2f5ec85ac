/*
 * Drives a tween system inside a real engine, one fixed-length frame at a time, and checks where
 * the values stand and which callbacks ran. The usual path is: create a tween, set its options
 * before the first frame, advance the engine, then compare the captured variable or a journal of
 * callback names. Time moves only when frames are run, so a call made between two runs acts on a
 * tween that stands still. Callbacks write into locals of the test by reference, so a tween must
 * have ended, or see no more frames, before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;

// Frames of 1/8 s keep every time in these tests exact in binary floating point.
constexpr double kFrame = 0.125;

// The test framework builds a new fixture for each test, so no tween, object or time scale carries
// over from one test to the next.
class Tweens : public ::testing::Test {
protected:
    // Game time advances by count / 8 seconds at time scale 1, so 8 frames are one second. The
    // cast to unsigned means count must not be negative.
    void Frames(int count) { engine.RunFrames(static_cast<std::uint32_t>(count), kFrame); }

    // A linear float tween into `value` from start to end.
    Tween Float(float& value, float start, float end, float duration) {
        // The setter holds a reference to the caller's variable, which must live as long as the
        // tween is stepped. With the linear ease the value is start + (end - start) * elapsed /
        // duration, so 0 to 1 over 1 s gains exactly 0.125 a frame.
        return tweens.FromTo([&value](float v) { value = v; }, start, end, duration).SetEase(Ease::Linear);
    }

    // Journals every callback of the tween as "<label>.<Callback>".
    static Tween& Journaled(Tween& tween, Journal& journal, const std::string& label) {
        // The journal is held by reference and must outlive the tween's callbacks; the label is
        // copied into each one. Each event has one slot, so a later OnUpdate replaces the
        // journalling one, and such a test has to push the entry itself.
        return tween.OnStart([&journal, label] { journal.push_back(label + ".Start"); })
            .OnUpdate([&journal, label] { journal.push_back(label + ".Update"); })
            .OnStepComplete([&journal, label] { journal.push_back(label + ".StepComplete"); })
            .OnComplete([&journal, label] { journal.push_back(label + ".Complete"); })
            .OnKill([&journal, label] { journal.push_back(label + ".Kill"); });
    }

    // Must be declared before the reference below, which is initialised from it.
    Engine engine;
    TweenSystem& tweens = TweenSystem::Of(engine);
};

// --- Values over time ----------------------------------------------------------------------

TEST_F(Tweens, ValuesFollowTheEaseFrameByFrame) {
    // Each tween lasts exactly the 8 frames run for it, so it has ended before the variable its
    // setter refers to leaves scope.
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InBack, Ease::OutElastic, Ease::OutBounce}) {
        float value = -1.0f;
        tweens.FromTo([&](float v) { value = v; }, 0.0f, 10.0f, 1.0f).SetEase(ease);
        for (int frame = 1; frame <= 8; ++frame) {
            Frames(1);
            EXPECT_FLOAT_EQ(value, 10.0f * EaseValue(ease, static_cast<float>(frame) / 8.0f))
                << EaseName(ease) << " after frame " << frame;
        }
        // Exact equality on purpose, unlike the check inside the loop: the last step must give the
        // end value itself and not a rounded blend.
        EXPECT_EQ(value, 10.0f) << "the last step lands exactly on the end";
    }
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    tweens.FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f);
    // Half the duration: a quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75, where a linear one
    // would give 0.5.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(Tweens, ToReadsTheStartWhenTheDelayIsOver) {
    Journal journal;
    float value = 2.0f;
    // Only the end is given here; the start comes from the getter, and the point of the test is
    // when that getter is called.
    Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
    tween.SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] {
        journal.push_back("start at " + std::to_string(value));
    });
    // 0.125 s of the 0.25 s delay has passed, so neither the start callback nor the setter may
    // have run.
    Frames(1);
    EXPECT_TRUE(journal.empty());
    value = 4.0f; // moved by something else during the delay
    // The second frame uses up the delay exactly, with nothing left over. The tween starts, reads
    // 4 and writes 4 back at progress 0.
    Frames(1);
    EXPECT_EQ(journal, (Journal{"start at " + std::to_string(4.0f)}));
    EXPECT_EQ(value, 4.0f);
    // Half a second into the tween: 4 + (10 - 4) * 0.5 = 7. A start read at creation would give 2
    // + 8 * 0.5 = 6.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f) << "the delay is not counted";
}

TEST_F(Tweens, DelayLeftoverMovesTheTweenInTheSameFrame) {
    float value = 0.0f;
    // The frame is 0.125 s long and the delay takes 0.1 s of it, so the remaining 0.025 s already
    // moves the tween. A delay of 0.1 is not exact in binary, hence the tolerance in the check.
    Float(value, 0.0f, 1.0f, 1.0f).SetDelay(0.1f);
    Frames(1);
    EXPECT_NEAR(value, 0.025f, 1e-6f);
}

TEST_F(Tweens, ValueTypesBlendTowardTheirEnds) {
    // Starts outside the tweened range, so a setter that was not called cannot pass for one that
    // was.
    std::int32_t whole = -1;
    double precise = -1.0;
    Vector3 vector{};
    Color colour{};
    Quaternion turn{};
    const Quaternion quarter = glm::angleAxis(glm::radians(90.0f), Vector3Up);
    tweens.FromTo([&](std::int32_t v) { whole = v; }, 0, 5, 1.0f).SetEase(Ease::Linear);
    tweens.FromTo([&](double v) { precise = v; }, 1.0, 2.0, 1.0f).SetEase(Ease::Linear);
    tweens.FromTo([&](const Vector3& v) { vector = v; }, Vector3(0.0f), Vector3(2.0f, 4.0f, -8.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens.FromTo([&](const Color& v) { colour = v; }, Color(0, 0, 0, 0), Color(1, 1, 1, 1), 1.0f)
        .SetEase(Ease::Linear);
    tweens.FromTo([&](const Quaternion& v) { turn = v; }, Quaternion(1, 0, 0, 0), quarter, 1.0f)
        .SetEase(Ease::OutBack);
    // Progress is 0.5 for all five tweens. The linear ones stand at their midpoints, for example 1
    // + (2 - 1) * 0.5 = 1.5 for the double.
    Frames(4);
    EXPECT_EQ(whole, 2) << "2.5 rounds half to even";
    EXPECT_DOUBLE_EQ(precise, 1.5);
    EXPECT_EQ(vector, Vector3(1.0f, 2.0f, -4.0f));
    EXPECT_EQ(colour, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The eased progress is above 1 here, so the turn must go beyond 90 degrees; a blend that
    // clamps its progress to 1 would fail the check.
    const float expectedDegrees = 90.0f * EaseValue(Ease::OutBack, 0.5f); // past the end: overshoot
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), expectedDegrees, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::axis(turn), Vector3Up), 1.0f, 1e-5f);
    Frames(4);
    EXPECT_EQ(whole, 5);
    // A quaternion and its negation are the same rotation, so only the size of the dot product
    // counts, with 1 meaning equal.
    EXPECT_NEAR(std::abs(glm::dot(turn, quarter)), 1.0f, 1e-6f);
}

// --- Loops ---------------------------------------------------------------------------------

struct LoopCase {
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // characters valid in an identifier.
    const char* name;
    LoopType type;
    // Number of legs to play; -1 repeats without end.
    std::int32_t loops;
    std::vector<float> values; // after each frame of 1/8 s, duration 1/2 s, linear 0 -> 1
    bool completes;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the engine fixture with the parameter source, so the cases can use both the helpers and
// GetParam.
class TweenLoops : public Tweens, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, LegsFollowTheLoopType) {
    const LoopCase& c = GetParam();
    float value = -1.0f;
    int completions = 0;
    int steps = 0;
    // Each leg takes 0.5 s, which is 4 frames. A step counts the end of one leg, a completion the
    // end of the whole tween.
    Float(value, 0.0f, 1.0f, 0.5f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completions;
    });
    // A frame that lands exactly on an inner leg boundary shows the start of the next leg.
    // Restarting therefore reads 0 after frame 4 and reaches 1 only after frame 8, at the very
    // end.
    for (std::size_t frame = 0; frame < c.values.size(); ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(value, c.values[frame]) << "after frame " << frame + 1;
    }
    // Runs on past the listed values: a finished tween must keep its end value and not complete
    // again, while an endless one goes on counting legs.
    Frames(8);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    // For an endless tween the legs follow from the frame count: 12 listed frames plus 8 more are
    // 20, and 20 / 4 gives 5 ended legs.
    if (c.completes)
        EXPECT_FLOAT_EQ(value, c.values.back()) << "stays at the end";
    else
        EXPECT_EQ(steps, static_cast<int>(c.values.size() + 8) / 4);
}

// Restart jumps back to 0 for each leg, Yoyo runs every second leg backward, and Incremental
// begins each leg where the last one ended, so its second leg goes from 1 to 2. The odd and even
// Yoyo counts differ in where they finish: 1 after three legs, 0 after two.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(
        LoopCase{"RestartTwice", LoopType::Restart, 2, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 1}, true},
        LoopCase{"YoyoTwice", LoopType::Yoyo, 2, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0}, true},
        LoopCase{"YoyoThrice",
                 LoopType::Yoyo,
                 3,
                 {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1},
                 true},
        LoopCase{
            "IncrementalTwice", LoopType::Incremental, 2, {.25f, .5f, .75f, 1, 1.25f, 1.5f, 1.75f, 2}, true},
        LoopCase{"IncrementalEndless",
                 LoopType::Incremental,
                 -1,
                 {.25f, .5f, .75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3},
                 false},
        LoopCase{"YoyoEndless", LoopType::Yoyo, -1, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0}, false}),
    [](const ::testing::TestParamInfo<LoopCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Tweens, YoyoPlaysTheEaseBackward) {
    float value = 0.0f;
    tweens.FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 0.5f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    // 0.625 s is one leg of 0.5 s plus a quarter of the next, so the ease is read at 0.75 and
    // gives 0.75^2 = 0.5625. Easing the way back afresh would give 1 - 0.25^2 = 0.9375 instead.
    Frames(5);
    EXPECT_FLOAT_EQ(value, EaseValue(Ease::InQuad, 0.75f)) << "a quarter of the way back";
}

TEST_F(Tweens, SeveralLoopsInOneFrameEachReportTheirEnd) {
    float value = 0.0f;
    int steps = 0;
    // The frame is longer than a leg: 0.125 / 0.04 = 3.125. One step has to report three leg ends
    // and keep the remaining 0.125 of a leg.
    Float(value, 0.0f, 1.0f, 0.04f).SetLoops(10, LoopType::Incremental).OnStepComplete([&] { ++steps; });
    Frames(1); // 3.125 loops
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(value, 3.125f, 1e-4f);
    // 6.25 legs in total, so three more ends are reported. The fraction left by the first frame
    // must be carried over for later counts to come out right.
    Frames(1);
    EXPECT_EQ(steps, 6);
    // Time for 12.5 legs has passed, but only 10 were asked for: the count stops there and the
    // value sits exactly on the end of the tenth increment.
    Frames(2);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(Tweens, EndlessSpinTurnsSteadily) {
    GameObject& spinner = engine.CreateObject("spinner");
    // One degree every 0.01 s, each leg added to the last, makes a steady 100 degrees a second
    // around z.
    Tween spin = TweenLocalEulerAngles(spinner.transform(), Vector3(0.0f, 0.0f, -1.0f), 0.01f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    bool completed = false;
    spin.OnComplete([&] { completed = true; });
    Frames(8); // one second: 100 one-degree loops
    const Quaternion expected = Transform::FromEuler(Vector3(0.0f, 0.0f, -100.0f));
    EXPECT_NEAR(std::abs(glm::dot(spinner.transform().localRotation(), expected)), 1.0f, 1e-6f);
    // 60 more seconds add 6000 one-degree legs, so small errors have many chances to add up.
    engine.RunFrames(3600, 1.0 / 60.0); // a minute at 60 frames a second: still exact to a small angle
    const Quaternion later = Transform::FromEuler(Vector3(0.0f, 0.0f, -100.0f - 6000.0f));
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this bound of cos(0.5 degrees) allows a turn error of up to one degree.
    EXPECT_GT(std::abs(glm::dot(spinner.transform().localRotation(), later)), std::cos(glm::radians(0.5f)));
    EXPECT_TRUE(spin.IsActive());
    EXPECT_FALSE(completed);
}

// --- Callbacks -----------------------------------------------------------------------------

TEST_F(Tweens, CallbacksComeInOrder) {
    Journal journal;
    float value = 0.0f;
    Tween tween = Float(value, 0.0f, 1.0f, 0.25f).SetLoops(2);
    Journaled(tween, journal, "t");
    // Two legs of two frames each end in frame 4, and the fifth frame must add nothing. An update
    // precedes the step end it leads to, and the last step end is followed by completion and then
    // the kill, all in that same frame.
    Frames(5);
    EXPECT_EQ(journal, (Journal{"t.Start", "t.Update", "t.Update", "t.StepComplete", "t.Update", "t.Update",
                                "t.StepComplete", "t.Complete", "t.Kill"}));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, CreatedDuringAFrameFirstMovesInTheNext) {
    // Both start at -1 so that a tween stepped to 0 can be told from one that was not stepped at
    // all.
    float fromUpdate = -1.0f;
    float fromCallback = -1.0f;
    Recorder& starter = engine.CreateObject("starter").AddComponent<Recorder>();
    starter.onUpdate = [&](Recorder& self) {
        Float(fromUpdate, 0.0f, 1.0f, 1.0f);
        // Clears the hook so that only the first frame creates a tween; a second one would write
        // to the same variable.
        self.onUpdate = nullptr;
    };
    float first = 0.0f;
    // This second tween is made while the system is stepping tweens, whereas the one above is made
    // in a component's update. Both have to wait for the next frame.
    Float(first, 0.0f, 1.0f, 1.0f).OnStart([&] { Float(fromCallback, 0.0f, 1.0f, 1.0f); });
    Frames(1);
    EXPECT_EQ(fromUpdate, -1.0f);
    EXPECT_EQ(fromCallback, -1.0f);
    Frames(1);
    EXPECT_EQ(fromUpdate, 0.125f);
    EXPECT_EQ(fromCallback, 0.125f);
}

TEST_F(Tweens, CallbacksMayKillAndCreateTweensMidStep) {
    Journal journal;
    float a = 0, b = 0, c = 0, d = -1;
    Tween ta = Float(a, 0, 1, 1);
    Tween tb = Float(b, 0, 1, 1);
    Tween tc = Float(c, 0, 1, 1);
    ta.OnKill([&] { journal.push_back("a.Kill"); });
    tc.OnKill([&] { journal.push_back("c.Kill"); });
    int updates = 0;
    // Tweens are stepped in creation order a, b, c, so b's callback runs with a already moved in
    // this frame and c still to come.
    tb.OnUpdate([&] {
        if (++updates != 2)
            return;
        ta.Kill(); // already stepped this frame
        tc.Kill(); // not yet stepped
        Float(d, 0, 1, 1);
    });
    // In frame 2, a reaches 0.25 and is then killed, c is killed at its frame 1 value of 0.125,
    // and d is created but not stepped. Frame 3 then moves only b and d.
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a.Kill", "c.Kill"}));
    EXPECT_EQ(a, 0.25f);
    EXPECT_EQ(c, 0.125f) << "killed before its step in that frame";
    EXPECT_EQ(d, -1.0f);
    Frames(1);
    EXPECT_EQ(a, 0.25f);
    EXPECT_EQ(c, 0.125f);
    EXPECT_EQ(b, 0.375f);
    EXPECT_EQ(d, 0.125f);
}

TEST_F(Tweens, ATweenKilledByItsOwnUpdateEndsThere) {
    Journal journal;
    float value = 0.0f;
    Tween tween = Float(value, 0.0f, 1.0f, 0.25f);
    Journaled(tween, journal, "t");
    // Replaces the journalling update callback set just above. Completing from inside it applies
    // the end value without calling it a second time, so the journal holds a single update.
    tween.OnUpdate([&] {
        journal.push_back("t.Update");
        tween.Kill(true);
    });
    Frames(3);
    // The kill completes it: the end value is applied, the completion runs once, the kill once.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, (Journal{"t.Start", "t.Update", "t.StepComplete", "t.Complete", "t.Kill"}));
}

TEST_F(Tweens, ChainedLegsStartWhereThePreviousEnded) {
    GameObject& walker = engine.CreateObject("walker");
    std::vector<float> starts;
    // The function names itself so that a completion can start the next leg; it has to stay alive
    // until the last leg is over.
    std::function<void(float)> leg = [&](float target) {
        // Only the end is given, so each leg takes its start from where the walker stands when
        // that leg begins.
        TweenLocalPosition(walker.transform(), Axis::Y, target, 0.25f)
            .SetEase(Ease::Linear)
            .OnStart([&] { starts.push_back(walker.transform().localPosition().y); })
            .OnComplete([&, target] {
                // Each start adds one entry, so the third leg finds three entries on completion
                // and ends the chain. The target is captured by copy because the parameter is gone
                // by the time this runs.
                if (starts.size() < 3)
                    leg(target == 1.0f ? -1.0f : 1.0f);
            });
    };
    walker.transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    leg(1.0f);
    // Three legs of two frames each take 6 frames, and a leg created in a callback first moves in
    // the following frame; the rest are spare. The legs run 0.5 to 1, 1 to -1 and -1 to 1.
    Frames(12);
    EXPECT_EQ(starts, (std::vector<float>{0.5f, 1.0f, -1.0f}));
    EXPECT_EQ(walker.transform().localPosition().y, 1.0f);
}

TEST_F(Tweens, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    float broken = 0.0f;
    float other = 0.0f;
    bool completed = false;
    Float(broken, 0.0f, 1.0f, 0.25f)
        .OnUpdate([] { throw std::runtime_error("update failed"); })
        .OnComplete([&] { completed = true; });
    Float(other, 0.0f, 1.0f, 0.25f);
    // The tween lasts two frames and throws in each update, so two exceptions are logged. Its
    // completion still runs, and the tween stepped after it still reaches its end.
    Frames(2);
    EXPECT_EQ(log.Count(LogKind::Exception), 2u);
    EXPECT_TRUE(log.Contains("update failed"));
    EXPECT_TRUE(completed);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(Tweens, ACallbackCannotReplaceItselfWhileItRuns) {
    LogCapture log;
    float value = 0.0f;
    int first = 0;
    Tween tween = Float(value, 0.0f, 1.0f, 1.0f);
    tween.OnUpdate([&] {
        ++first;
        // Refused while the callback is running: each of the two updates logs an error and leaves
        // the first callback in place, so it is counted twice.
        tween.OnUpdate([] {});
    });
    Frames(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(log.Count(LogKind::Error), 2u);
}

// --- Controls ------------------------------------------------------------------------------

TEST_F(Tweens, KillStopsWhereItStandsOrCompletes) {
    for (bool complete : {false, true}) {
        Journal journal;
        float value = 0.0f;
        Tween tween = Float(value, 0.0f, 1.0f, 1.0f).SetLoops(3, LoopType::Yoyo);
        Journaled(tween, journal, "t");
        Frames(2);
        // Drops the start and the first two updates, so that only what the kill itself causes is
        // compared.
        journal.clear();
        tween.Kill(complete);
        Frames(2);
        EXPECT_FALSE(tween.IsActive());
        if (complete) {
            EXPECT_EQ(value, 1.0f) << "three yoyo legs end at the end";
            // Completing skips over all remaining legs in one move: one update and one step end
            // are reported, even though three legs were still unfinished.
            EXPECT_EQ(journal, (Journal{"t.Update", "t.StepComplete", "t.Complete", "t.Kill"}));
        } else {
            EXPECT_EQ(value, 0.25f);
            EXPECT_EQ(journal, (Journal{"t.Kill"}));
        }
    }
}

// A record's memory is reused only once the record and every handle to it are gone, and a record
// built in reused memory starts as fresh as any other.
TEST_F(Tweens, ReusedRecordMemoryGivesFreshTweensAndLeavesOldHandlesDead) {
    float first = 0.0f;
    Tween old = Float(first, 0.0f, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetDelay(0.25f);
    // Half a second less the 0.25 s delay leaves 0.25 s of movement, which is the value checked at
    // the very end.
    Frames(4);
    old.Kill();
    Frames(1); // dropped by the system; `old` still names it
    // Each round's tween lasts 4 frames and the round runs 5, so it has ended before the round's
    // value and journal go away.
    for (int round = 0; round < 3; ++round) {
        float value = 0.0f;
        Journal journal;
        Tween fresh = Float(value, 0.0f, 1.0f, 0.5f);
        Journaled(fresh, journal, "f");
        EXPECT_FALSE(old.IsActive());
        old.Kill(true); // names the dead record, never the new one
        EXPECT_TRUE(fresh.IsActive());
        EXPECT_EQ(fresh.CompletedLoops(), 0);
        EXPECT_EQ(fresh.Elapsed(), 0.0f);
        Frames(2);
        EXPECT_EQ(value, 0.5f) << "no delay, no loops carried over from earlier records";
        Frames(3);
        EXPECT_EQ(value, 1.0f);
        EXPECT_FALSE(fresh.IsActive());
        EXPECT_EQ(journal, (Journal{"f.Start", "f.Update", "f.Update", "f.Update", "f.Update",
                                    "f.StepComplete", "f.Complete", "f.Kill"}))
            << round;
    }
    EXPECT_EQ(first, 0.25f) << "the killed tween stayed where it stood";
}

TEST_F(Tweens, CompleteBeforeTheStartReadsTheStartFirst) {
    Journal journal;
    float value = 3.0f;
    Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 1.0f);
    tween.SetDelay(10.0f).SetLoops(3, LoopType::Incremental);
    Journaled(tween, journal, "t");
    // The delay of 10 s is cut short. The getter still has to run first, because the increment of
    // 5 - 3 = 2 depends on the start it reads. The result is 3 + 3 * 2 = 9, with one step end
    // reported for the three loops.
    tween.Complete();
    EXPECT_EQ(value, 9.0f) << "three increments of 2 from 3";
    EXPECT_EQ(journal, (Journal{"t.Start", "t.Update", "t.StepComplete", "t.Complete", "t.Kill"}));
}

TEST_F(Tweens, AnEndlessTweenHasNoEndToCompleteTo) {
    Journal journal;
    float value = 0.0f;
    Tween tween = Float(value, 0.0f, 1.0f, 1.0f).SetLoops(-1);
    Journaled(tween, journal, "t");
    Frames(1);
    // Has no effect on a tween without an end: it stays active and no callback runs. Killing with
    // completion then acts as a plain kill, which is why the journal holds no step end and no
    // completion.
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(journal, (Journal{"t.Start", "t.Update", "t.Kill"}));
}

TEST_F(Tweens, PauseKeepsTheValueAndPlayResumes) {
    float value = 0.0f;
    Tween tween = Float(value, 0.0f, 1.0f, 1.0f);
    Frames(2);
    tween.Pause();
    // Paused time is not made up later: the value stays at 0.25 and the two frames after resuming
    // bring it to 0.5. A paused tween still counts as active, only not as playing.
    Frames(4);
    EXPECT_EQ(value, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.TogglePause();
    EXPECT_TRUE(tween.IsPlaying());
    Frames(2);
    EXPECT_EQ(value, 0.5f);
}

TEST_F(Tweens, ByTargetCallsReachOnlyThatTarget) {
    // One control call made through a target id. The function returns how many tweens the call
    // reached.
    struct Case {
        const char* name;
        std::function<std::size_t(TweenSystem&, const TweenId&)> call;
        float expectedA; // after 2 frames, the call, then 2 more frames
        bool activeA;
    };
    const Case cases[] = {
        {"kill", [](TweenSystem& s, const TweenId& id) { return s.Kill(id); }, 0.25f, false},
        {"kill and complete", [](TweenSystem& s, const TweenId& id) { return s.Kill(id, true); }, 1.0f,
         false},
        {"complete", [](TweenSystem& s, const TweenId& id) { return s.Complete(id); }, 1.0f, false},
        {"pause", [](TweenSystem& s, const TweenId& id) { return s.Pause(id); }, 0.25f, true},
    };
    for (const Case& c : cases) {
        // A separate engine per case, so the counts are not affected by tweens left over from the
        // case before.
        Engine local;
        TweenSystem& system = TweenSystem::Of(local);
        GameObject& objectA = local.CreateObject("a");
        GameObject& objectB = local.CreateObject("b");
        // Only its address matters, as an id; the number stored in it is not used.
        const int owner = 0;
        float a1 = 0, a2 = 0, b = 0, byPointer = 0, byNumber = 0;
        auto make = [&](float& value) {
            return system.FromTo([&value](float v) { value = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
        };
        Tween ta1 = make(a1).SetTarget(objectA);
        // An object and a handle to it must give equal ids, so a call by the object reaches both
        // of these tweens.
        Tween ta2 = make(a2).SetTarget(Handle<GameObject>(objectA)); // the same target through a handle
        make(b).SetTarget(objectB);
        make(byPointer).SetTarget(TweenId::FromPointer(&owner));
        make(byNumber).SetTarget(TweenId::FromNumber(7));
        local.RunFrames(2, kFrame);
        EXPECT_EQ(c.call(system, objectA), 2u) << c.name;
        local.RunFrames(2, kFrame);
        EXPECT_EQ(a1, c.expectedA) << c.name;
        EXPECT_EQ(a2, c.expectedA) << c.name;
        EXPECT_EQ(ta1.IsActive(), c.activeA) << c.name;
        EXPECT_EQ(system.IsTweening(objectA), c.activeA) << c.name;
        // Four frames at 0.125 each: the call on object a must leave the tween of object b running
        // undisturbed.
        EXPECT_EQ(b, 0.5f) << c.name;

        EXPECT_EQ(c.call(system, TweenId::FromPointer(&owner)), 1u) << c.name;
        EXPECT_EQ(c.call(system, TweenId::FromNumber(7)), 1u) << c.name;
        // A number that no tween was given matches nothing and reports zero.
        EXPECT_EQ(c.call(system, TweenId::FromNumber(8)), 0u) << c.name;
        EXPECT_EQ(c.call(system, TweenId()), 0u) << c.name << ": an unset id names nothing";
    }
}

TEST_F(Tweens, PlayByTargetResumesFromWhereItStopped) {
    GameObject& icon = engine.CreateObject("icon");
    TweenLocalPosition(icon.transform(), Axis::X, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    // No target was set by hand: the helper makes the transform the tween's target, which is why
    // this finds one tween.
    EXPECT_EQ(tweens.Pause(icon.transform()), 1u);
    Frames(3);
    EXPECT_EQ(icon.transform().localPosition().x, 0.25f);
    EXPECT_EQ(tweens.Play(icon.transform()), 1u);
    Frames(1);
    EXPECT_EQ(icon.transform().localPosition().x, 0.375f);
}

TEST_F(Tweens, KillAllEndsEveryTween) {
    Journal journal;
    float a = 0, b = 0;
    Tween ta = Float(a, 0, 1, 1);
    Tween tb = Float(b, 0, 1, 1).SetLoops(-1);
    Journaled(ta, journal, "a");
    Journaled(tb, journal, "b");
    Frames(1);
    journal.clear();
    // The first tween has an end, so it completes before it is killed; the endless one is only
    // killed. Both are counted, and the active count is zero at once, without another frame.
    EXPECT_EQ(tweens.KillAll(true), 2u);
    EXPECT_EQ(journal, (Journal{"a.Update", "a.StepComplete", "a.Complete", "a.Kill", "b.Kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// --- Clocks --------------------------------------------------------------------------------

TEST_F(Tweens, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesGoOn) {
    float scaled = -1.0f;
    float unscaled = -1.0f;
    Float(scaled, 0.0f, 1.0f, 1.0f);
    // Passing true puts the tween on unscaled time, so the engine's time scale has no effect on
    // it.
    Float(unscaled, 0.0f, 1.0f, 1.0f).SetUpdate(true);
    engine.SetTimeScale(0.0f);
    Frames(4);
    EXPECT_EQ(scaled, -1.0f) << "not even started";
    EXPECT_EQ(unscaled, 0.5f);
    // Two frames at half speed give the scaled tween 2 * 0.125 * 0.5 = 0.125 s, while the unscaled
    // one has had six full frames, 0.75 s.
    engine.SetTimeScale(0.5f);
    Frames(2);
    EXPECT_EQ(scaled, 0.125f);
    EXPECT_EQ(unscaled, 0.75f);
}

TEST_F(Tweens, ZeroDurationEndsInItsFirstStep) {
    Journal journal;
    float value = 0.0f;
    // Without a duration both legs end in the first step: the value jumps to 0 + 2 * 1 with one
    // update, yet each leg still reports its own end.
    Tween once = Float(value, 0.0f, 1.0f, 0.0f).SetLoops(2, LoopType::Incremental);
    Journaled(once, journal, "t");
    Frames(1);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(journal,
              (Journal{"t.Start", "t.Update", "t.StepComplete", "t.StepComplete", "t.Complete", "t.Kill"}));

    float endless = 0.0f;
    Float(endless, 0.0f, 1.0f, 0.0f).SetLoops(-1, LoopType::Incremental);
    Frames(3); // one leg a frame, no endless loop inside the frame
    EXPECT_EQ(endless, 3.0f);
}

// --- Lifetime ------------------------------------------------------------------------------

struct Gauge : ComponentOf<Gauge> {
    float value = 0.0f;
};

TEST_F(Tweens, ADestroyedTargetEndsItsTweensSilently) {
    for (bool immediate : {false, true}) {
        Journal journal;
        GameObject& object = engine.CreateObject("gauge");
        Gauge* gauge = &object.AddComponent<Gauge>();
        // The setter holds a raw pointer, so the tween must name the component as its target; that
        // link is what ends the tween when the component goes away.
        Tween tween =
            tweens.FromTo([gauge](float v) { gauge->value = v; }, 0.0f, 1.0f, 1.0f).SetTarget(*gauge);
        Tween move = TweenLocalPosition(object.transform(), Vector3(1.0f), 1.0f);
        Journaled(tween, journal, "gauge");
        Journaled(move, journal, "move");
        // Taken while the object is alive, so that the calls below can still name it once it is
        // gone.
        Handle<GameObject> handle(object);
        Frames(2);
        journal.clear();
        if (immediate)
            engine.DestroyImmediate(object);
        else
            engine.Destroy(object); // at the end of the next frame, which still moves the tweens
        Frames(4); // the memory is released meanwhile: a stray write would be caught by the sanitiser
        // Deferred destruction allows one more frame of updates; immediate destruction allows
        // none. In both cases the tweens then end without even a kill callback.
        EXPECT_EQ(journal, immediate ? Journal{} : (Journal{"gauge.Update", "move.Update"}));
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(move.IsActive());
        journal.clear();
        // A handle to a destroyed object reaches no tween, and the calls on the tween handles
        // below must run no callback either.
        EXPECT_EQ(tweens.Kill(handle, true), 0u);
        tween.Kill(true);
        move.Complete();
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(Tweens, DestroyingTheTargetInACallbackStopsTheRestOfTheCallbacks) {
    Journal journal;
    GameObject& object = engine.CreateObject("gauge");
    Gauge& gauge = object.AddComponent<Gauge>();
    // A duration of one frame means the first step would normally go on to report a step end, a
    // completion and a kill. Destroying the target during the update has to suppress all three.
    Tween tween = tweens.FromTo([&gauge](float v) { gauge.value = v; }, 0.0f, 1.0f, 0.125f).SetTarget(gauge);
    Journaled(tween, journal, "t");
    tween.OnUpdate([&] {
        journal.push_back("t.Update");
        engine.DestroyImmediate(object);
    });
    Frames(2);
    EXPECT_EQ(journal, (Journal{"t.Start", "t.Update"}));
}

// The walk asks ahead for what moving each later target's transform walks below it (the
// children and their transforms): a callback that destroys those targets, and children of
// others, at once leaves the walk reading only what is still there (a stray read would be caught
// by the sanitiser), and the children left follow their moved parents.
TEST_F(Tweens, DestroyingLaterTargetsAndChildrenInACallbackLeavesTheWalkSound) {
    constexpr int kMovers = 16;
    std::vector<GameObject*> movers;
    for (int i = 0; i < kMovers; ++i) {
        GameObject& mover = engine.CreateObject("mover" + std::to_string(i));
        mover.CreateChild("left").transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
        mover.CreateChild("right").transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        movers.push_back(&mover);
    }
    std::vector<Tween> moves;
    for (GameObject* mover : movers)
        moves.push_back(TweenLocalPosition(mover->transform(), Vector3(0.0f, 0.0f, 8.0f), 1.0f));
    // Reads each child's world position before every frame, so that a stale value would show up
    // after its parent has moved. Destroyed movers are null here and are skipped.
    const auto readChildren = [&] {
        for (GameObject* mover : movers)
            if (mover)
                for (std::size_t c = 0; c < mover->ChildCount(); ++c)
                    (void)mover->GetChild(c).transform().position(); // keeps their world values
    };
    bool destroyed = false;
    moves[0].OnUpdate([&] {
        // Must happen once only: a second pass would dereference the entries set to null and would
        // remove the remaining child of the even movers.
        if (destroyed)
            return;
        destroyed = true;
        // Runs inside the step of the first mover, while the other 15 are still waiting for
        // theirs. Odd movers go entirely; even ones from 2 on lose their first child, the left
        // one.
        for (int i = 1; i < kMovers; i += 2) {
            engine.DestroyImmediate(*movers[static_cast<std::size_t>(i)]);
            movers[static_cast<std::size_t>(i)] = nullptr;
        }
        for (int i = 2; i < kMovers; i += 2)
            engine.DestroyImmediate(movers[static_cast<std::size_t>(i)]->GetChild(0));
    });
    for (int frame = 0; frame < 4; ++frame) {
        readChildren();
        Frames(1);
    }
    readChildren();
    for (int i = 0; i < kMovers; ++i) {
        const GameObject* mover = movers[static_cast<std::size_t>(i)];
        EXPECT_EQ(mover == nullptr, i % 2 == 1);
        EXPECT_EQ(moves[static_cast<std::size_t>(i)].IsActive(), i % 2 == 0) << i;
        if (!mover)
            continue;
        // Mover 0 keeps both children and the other even ones keep only the right one, so the last
        // child is the right one in either case.
        ASSERT_EQ(mover->ChildCount(), i == 0 ? 2u : 1u);
        const Transform& right = mover->GetChild(mover->ChildCount() - 1).transform();
        // The movers are neither turned nor scaled, so the child's local offset of 1 along x is
        // also its world offset.
        const Vector3 expected = mover->transform().position() + Vector3(1.0f, 0.0f, 0.0f);
        EXPECT_GT(mover->transform().position().z, 0.0f) << i;
        EXPECT_NEAR(right.position().x, expected.x, 1e-5f);
        EXPECT_NEAR(right.position().z, expected.z, 1e-5f);
    }
}

TEST_F(Tweens, ATargetAlreadyDestroyedEndsTheTweenAtOnce) {
    Handle<GameObject> gone(engine.CreateObject("gone"));
    // Takes effect at the end of the next frame, so one frame must pass before the handle refers
    // to a dead object.
    engine.Destroy(*gone);
    Frames(1);
    bool called = false;
    // A target that is already dead ends the tween before its first step, so the setter is not
    // called even once.
    Tween tween = tweens.FromTo([&](float) { called = true; }, 0.0f, 1.0f, 1.0f).SetTarget(gone);
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, HandlesOutliveTheirTweensAndTheEngine) {
    float value = 0.0f;
    Tween tween = Float(value, 0.0f, 1.0f, 0.125f);
    Frames(3); // completes, then its record is dropped
    // A handle stays set after its tween has ended; only Reset empties it. IsActive is what tells
    // whether the tween is still going.
    EXPECT_TRUE(tween.IsSet());
    EXPECT_FALSE(tween.IsActive());
    // Calls on an ended tween do nothing, and the chain still works.
    tween.SetEase(Ease::InBack).Kill();
    Tween copy = tween;
    EXPECT_TRUE(copy == tween);
    tween.Reset();
    EXPECT_FALSE(tween.IsSet());

    // Declared outside the block so that it is still there after the engine and its tween system
    // are destroyed.
    Tween survivor;
    bool killed = false;
    {
        Engine shortLived;
        survivor =
            TweenSystem::Of(shortLived).FromTo([](float) {}, 0.0f, 1.0f, 1.0f).SetLoops(-1).OnKill([&] {
                killed = true;
            });
        shortLived.RunFrames(2, kFrame);
    }
    EXPECT_FALSE(killed) << "the engine's end fires no callbacks";
    EXPECT_FALSE(survivor.IsActive());
    survivor.Kill();
    EXPECT_FALSE(killed);
}

// --- Transform helpers ---------------------------------------------------------------------

TEST_F(Tweens, OneAxisTweensLeaveTheOtherAxesToOthers) {
    GameObject& object = engine.CreateObject("runner");
    Recorder& drifter = object.AddComponent<Recorder>();
    drifter.onUpdate = [](Recorder& self) {
        self.transform().SetLocalPosition(self.transform().localPosition() + Vector3(1, 0, 0));
    };
    // Writes y alone and leaves x as it finds it. After four frames x has drifted by 4 * 1 and y
    // stands at 2 * 0.5 = 1; writing the whole vector would undo the drift.
    TweenLocalPosition(object.transform(), Axis::Y, 2.0f, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_EQ(object.transform().localPosition(), Vector3(4.0f, 1.0f, 0.0f));
}

TEST_F(Tweens, WorldTweensFollowTheParent) {
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    parent.transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    parent.transform().SetLocalScale(Vector3(2.0f));
    // The world start is the parent's x of 10 and the target is 12, so halfway is 11 and y is 2.
    // With the parent's scale of 2 that means a local position of (0.5, 1, 0).
    TweenPosition(child.transform(), Vector3(12.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    TweenLocalScale(child.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    const Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 11.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    EXPECT_EQ(child.transform().localScale(), Vector3(2.0f));
    Frames(4);
    EXPECT_NEAR(child.transform().position().y, 4.0f, 1e-5f);
}

TEST_F(Tweens, EulerTweensTurnTheWayTheModeSays) {
    struct Case {
        RotateMode mode;
        float startZ;
        float endZ;
        float halfwayZ; // local z turn halfway, as an angle
    };
    const Case cases[] = {
        {RotateMode::Shortest, 350.0f, 10.0f, 0.0f},    // through 0, not back across 180
        {RotateMode::Shortest, 0.0f, -360.0f, 0.0f},    // the same angle: no turn
        {RotateMode::Beyond360, 0.0f, -360.0f, 180.0f}, // a whole turn
    };
    for (const Case& c : cases) {
        GameObject& object = engine.CreateObject("dial");
        object.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, c.startZ));
        TweenLocalEulerAngles(object.transform(), Vector3(0.0f, 0.0f, c.endZ), 1.0f, c.mode)
            .SetEase(Ease::Linear);
        Frames(4);
        // Going from 350 to 10 the short way is a turn of +20, and half of it gives 360, the same
        // as 0. A whole turn of -360 is at -180 halfway, the same rotation as 180.
        const Quaternion expected = Transform::FromEuler(Vector3(0.0f, 0.0f, c.halfwayZ));
        EXPECT_NEAR(std::abs(glm::dot(object.transform().localRotation(), expected)), 1.0f, 1e-5f)
            << "from " << c.startZ << " to " << c.endZ;
        // Lets this tween finish before the next case creates its own object.
        Frames(4);
    }
}

TEST_F(Tweens, RotationTweensTakeTheShorterArc) {
    GameObject& object = engine.CreateObject("door");
    const Quaternion end = glm::angleAxis(glm::radians(-90.0f), Vector3Up);
    TweenRotation(object.transform(), end, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    // The long way round would be 270 degrees in the other direction and would stand at +135
    // halfway, so this midpoint tells the two arcs apart.
    const Quaternion halfway = glm::angleAxis(glm::radians(-45.0f), Vector3Up);
    EXPECT_NEAR(std::abs(glm::dot(object.transform().rotation(), halfway)), 1.0f, 1e-6f);
}

} // namespace
} // namespace engine
