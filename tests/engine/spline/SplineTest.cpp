/*
 * Checks spline geometry and the two components that place objects on a spline. The fixture owns
 * an engine and builds splines as components in it; geometry tests query the spline directly,
 * while follower and positioner tests step the engine and read the object's transform. Positions
 * along a spline are given as a fraction of its arc length from 0 to 1, and most expected values
 * follow from straight splines whose length is easy to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePositioner.h"

namespace engine {
namespace {

// Compares each axis on its own, so a failure names the axis that is off. The tolerance is
// absolute, in world units.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplineFixture : public ::testing::Test {
protected:
    // Each call creates a new object, so one test can hold several splines. The engine owns them,
    // and the returned reference is good only while that object lives.
    Spline& MakeSpline(std::vector<Vector3> points, bool closed = false) {
        GameObject& object = engine.CreateObject("spline");
        Spline& spline = object.AddComponent<Spline>();
        spline.SetPoints(std::move(points));
        spline.SetClosed(closed);
        return spline;
    }

    Engine engine;
};

TEST_F(SplineFixture, StraightSplineHasItsLengthAndEvenFractions) {
    Spline& spline = MakeSpline({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(spline.Length(), 10.0, 1e-4);
    // The two arguments are fractions: from 0.25 to 0.75 is half of 10 units.
    EXPECT_NEAR(spline.Length(0.25, 0.75), 5.0, 1e-4);
    ExpectNear(spline.EvaluatePosition(0.3), {0, 0, 3});
    // Fractions outside 0 to 1 are clamped to the nearest end and do not extrapolate.
    ExpectNear(spline.EvaluatePosition(-1.0), {0, 0, 0});
    ExpectNear(spline.EvaluatePosition(2.0), {0, 0, 10});
    // Travel takes a start fraction and a distance in world units and returns the new fraction:
    // 2.5 of 10 units is 0.25, so 0.5 becomes 0.75. Going too far in either direction stops at 1
    // or 0.
    EXPECT_NEAR(spline.Travel(0.5, 2.5), 0.75, 1e-9);
    EXPECT_NEAR(spline.Travel(0.5, 100.0), 1.0, 1e-12);
    EXPECT_NEAR(spline.Travel(0.5, -100.0), 0.0, 1e-12);
}

TEST_F(SplineFixture, CurvedSplineIsParametrisedByArcLength) {
    // Unevenly spaced points through a bend: equal fraction steps must still be equal distances.
    Spline& spline = MakeSpline({{0, 0, 0}, {0, 0, 2}, {3, 0, 8}, {10, 0, 9}, {11, 0, 20}});
    const double length = spline.Length();
    // A safe lower bound: the straight lines between the points already add up to about 26.8, and
    // a curve through the same points cannot be shorter.
    EXPECT_GT(length, 24.0);
    double walked = 0.0;
    Vector3 previous = spline.EvaluatePosition(0.0);
    const int steps = 200;
    for (int i = 1; i <= steps; ++i) {
        const Vector3 point = spline.EvaluatePosition(static_cast<double>(i) / steps);
        const double step = static_cast<double>(Distance(point, previous));
        // Each of the 200 steps may differ from the average by 2 percent. Using the raw curve
        // parameter instead of arc length would fail here, since the gaps between points range
        // from 2 to about 11 units.
        EXPECT_NEAR(step, length / steps, length / steps * 0.02) << "step " << i;
        walked += step;
        previous = point;
    }
    // The steps are straight chords, so their sum falls slightly short of the true length; 0.1
    // percent leaves room for that.
    EXPECT_NEAR(walked, length, length * 1e-3);
    // The curve passes through its control points.
    ExpectNear(spline.EvaluatePosition(0.0), {0, 0, 0});
    ExpectNear(spline.EvaluatePosition(1.0), {11, 0, 20});
}

TEST_F(SplineFixture, RotationLooksAlongTheTangentWithUpY) {
    Spline& spline = MakeSpline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    const Quaternion rotation = spline.EvaluateRotation(0.5);
    ExpectNear(rotation * Vector3Forward, {1, 0, 0});
    ExpectNear(rotation * Vector3Up, {0, 1, 0});
    Spline& climb = MakeSpline({{0, 0, 0}, {0, 10, 0}}); // straight up: forward is still defined
    // Only forward is checked, because the climbing direction is parallel to world up and so
    // leaves no unique roll.
    ExpectNear(climb.EvaluateRotation(0.5) * Vector3Forward, {0, 1, 0});
}

TEST_F(SplineFixture, PointsAreInTheObjectsSpace) {
    Spline& spline = MakeSpline({{0, 0, 0}, {0, 0, 10}});
    // Asking for the length before the object moves matters: it fills the cached table, which the
    // checks below then require to be renewed.
    EXPECT_NEAR(spline.Length(), 10.0, 1e-4);
    spline.transform().SetPosition({100, 0, 0});
    spline.transform().SetLocalScale({2, 2, 2});
    // The local midpoint z = 5 is doubled by the scale to 10 and then shifted by 100 along x.
    ExpectNear(spline.EvaluatePosition(0.5), {100, 0, 10});
    EXPECT_NEAR(spline.Length(), 20.0, 1e-3) << "the cached table follows the placement";
}

TEST_F(SplineFixture, ClosedSplineReturnsToItsStart) {
    Spline& loop = MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    ExpectNear(loop.EvaluatePosition(1.0), {0, 0, 0});
    Spline& open = MakeSpline({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    // Closing adds a stretch from (0, 0, 10) back to the start, about 10 units long; asking for 9
    // more leaves room for the different curvature.
    EXPECT_GT(loop.Length(), open.Length() + 9.0);
}

TEST_F(SplineFixture, DegenerateSplinesDoNotFail) {
    Spline& empty = MakeSpline({});
    empty.transform().SetPosition({1, 2, 3});
    EXPECT_EQ(empty.Length(), 0.0);
    // With no points at all the object's own position is the answer, whatever the fraction.
    ExpectNear(empty.EvaluatePosition(0.5), {1, 2, 3});
    Spline& single = MakeSpline({{4, 0, 0}});
    ExpectNear(single.EvaluatePosition(0.7), {4, 0, 0});
    // A spline of zero length has no distance to divide by, so any forward travel ends at 1.
    EXPECT_EQ(single.Travel(0.0, 1.0), 1.0);
}

struct FollowCase {
    const char* name;
    float length;
    float speed;
    double clipFrom;
    // Follows from the other fields as (1 - clipFrom) * length / speed * 60. For LongTrack that is
    // 0.75 * 240 / 12 = 15 seconds, or 900 frames.
    int frames; // to the end at 60 frames per second
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes WithParamInterface and not TestWithParam, since the fixture already derives from Test and
// a second Test base would be ambiguous.
class FollowerTiming : public SplineFixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowerTiming, ReachesTheEndInTheExpectedFrameAndReportsOnce) {
    const FollowCase& test = GetParam();
    Spline& spline = MakeSpline({{0, 0, 0}, {0, 0, test.length * 0.5f}, {0, 0, test.length}});
    GameObject& runner = engine.CreateObject("runner");
    auto& follower = runner.AddComponent<SplineFollower>();
    follower.SetSpline(&spline);
    follower.SetFollowSpeed(test.speed);
    follower.SetClipFrom(test.clipFrom);
    int reports = 0;
    std::uint64_t reportFrame = 0;
    follower.AddEndReachedListener(SplineFollower::EndReachedListener::From([&](double where) {
        ++reports;
        reportFrame = engine.time().frameCount;
        // Compared exactly: the follower must report the end itself and not a fraction that
        // rounding left just short of it.
        EXPECT_EQ(where, 1.0);
    }));
    // One frame fewer than needed: nothing may be reported yet and the runner must still be short
    // of the end. Together with the single step below this pins the arrival to one exact frame, so
    // rounding summed over 900 steps may not shift it.
    engine.RunFrames(static_cast<std::uint32_t>(test.frames - 1));
    EXPECT_EQ(reports, 0);
    EXPECT_LT(runner.transform().position().z, test.length);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(reports, 1);
    // The engine is new for each case and has only been stepped here, so its frame counter equals
    // the number of frames the follower has travelled.
    EXPECT_EQ(reportFrame, static_cast<std::uint64_t>(test.frames));
    ExpectNear(runner.transform().position(), {0, 0, test.length});
    engine.RunFrames(60);
    EXPECT_EQ(reports, 1) << "staying at the end reports nothing more";
}

// PrintToStringParamName builds the test names with PrintTo, so the case names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Spline, FollowerTiming,
                         ::testing::Values(FollowCase{"TenAtFive", 10.0f, 5.0f, 0.0, 120},
                                           FollowCase{"HalfClipped", 10.0f, 10.0f, 0.5, 30},
                                           FollowCase{"LongTrack", 240.0f, 12.0f, 0.25, 900}),
                         ::testing::PrintToStringParamName());

TEST_F(SplineFixture, FollowerSwitchesRotationAndFollowing) {
    Spline& spline = MakeSpline({{0, 0, 0}, {10, 0, 0}});
    GameObject& runner = engine.CreateObject("runner");
    const Quaternion own = Transform::FromEuler({0, 30, 0});
    runner.transform().SetRotation(own);
    auto& follower = runner.AddComponent<SplineFollower>();
    follower.SetSpline(&spline);
    follower.SetApplyRotation(false);
    follower.SetFollowSpeed(6.0f);
    engine.RunFrames(30);
    // Thirty frames are half a second, which at 6 units per second makes 3 units.
    ExpectNear(runner.transform().position(), {3, 0, 0});
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(runner.transform().rotation(), own), 1.0f, 1e-5f) << "keeps its own rotation";

    follower.SetFollowing(false);
    engine.RunFrames(30);
    // Half a second later the runner has not moved, so switching following off really stops the
    // travel.
    ExpectNear(runner.transform().position(), {3, 0, 0});
    follower.SetFollowing(true);
    follower.SetApplyRotation(true);
    // A single step is enough to turn the runner from its own 30 degree yaw to the direction of
    // the spline.
    engine.Step(1.0 / 60.0);
    ExpectNear(runner.transform().forward(), {1, 0, 0});
}

TEST_F(SplineFixture, EndReportIsArmedAgainAndListenersMayLeaveDuringIt) {
    Spline& spline = MakeSpline({{0, 0, 0}, {0, 0, 1}});
    GameObject& runner = engine.CreateObject("runner");
    auto& follower = runner.AddComponent<SplineFollower>();
    follower.SetSpline(&spline);
    // At 60 units per second one frame covers the whole spline of length 1, so the end is reached
    // in the first step.
    follower.SetFollowSpeed(60.0f);
    int first = 0, second = 0;
    // Kept in a variable because removal needs a listener equal to the one added, and the first
    // listener captures it by reference.
    SplineFollower::EndReachedListener secondListener =
        SplineFollower::EndReachedListener::From([&](double) { ++second; });
    // The first listener removes the second one and destroys the follower, as a mover does.
    follower.AddEndReachedListener(SplineFollower::EndReachedListener::From([&](double) {
        ++first;
        follower.RemoveEndReachedListener(secondListener);
        if (first == 2)
            engine.Destroy(follower);
    }));
    follower.AddEndReachedListener(secondListener);
    follower.AddEndReachedListener(secondListener); // added once
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(first, 1);
    // The second listener was removed during the very report it was waiting for, so it must not be
    // called any more. Had the double registration been stored twice, one removal would have left
    // a copy to run.
    EXPECT_EQ(second, 0);

    // Moving back from the end arms the report again; the next step covers the remaining half unit
    // and fires it a second time, which destroys the follower from inside its own callback.
    follower.SetPercent(0.5);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(first, 2);
    engine.RunFrames(3);
    EXPECT_EQ(runner.GetComponent<SplineFollower>(), nullptr);
}

TEST_F(SplineFixture, PositionerPinsAndFollowsTheSpline) {
    Spline& spline = MakeSpline({{0, 0, 0}, {0, 0, 20}});
    GameObject& platform = engine.CreateObject("platform");
    auto& positioner = platform.AddComponent<SplinePositioner>();
    positioner.SetSpline(&spline);
    positioner.SetPercent(1.0);
    // No step has run yet: setting the percent places the object at once.
    ExpectNear(platform.transform().position(), {0, 0, 20});
    positioner.SetPercent(7.0);
    EXPECT_EQ(positioner.percent(), 1.0);
    spline.transform().SetPosition({5, 0, 0});
    // A change to the spline itself is picked up by the positioner's update, so this one does need
    // frames.
    engine.RunFrames(2);
    ExpectNear(platform.transform().position(), {5, 0, 20});
}

// Whatever the placement depends on changes between frames: the next Update places the object
// again, exactly where a fresh placement puts it.
TEST_F(SplineFixture, PositionerPlacesAgainAfterEveryChangeItDependsOn) {
    Spline& spline = MakeSpline({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}});
    GameObject& holder = engine.CreateObject("holder");
    GameObject& platform = engine.CreateObject("platform", &holder);
    auto& positioner = platform.AddComponent<SplinePositioner>();
    positioner.SetSpline(&spline);
    positioner.SetPercent(0.6);
    engine.RunFrames(2);
    const auto expectPlaced = [&](const char* after) {
        SCOPED_TRACE(after);
        // The expected pose is taken from the spline as it is now, so the check stays valid after
        // the spline has been turned or given new points.
        const SplineSample sample = spline.Evaluate(0.6);
        ExpectNear(platform.transform().position(), sample.position, 1e-4f);
        const Quaternion turn = platform.transform().rotation();
        // The absolute value is needed because a quaternion and its negative describe the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(turn, sample.rotation)), 1.0f, 1e-5f);
    };
    expectPlaced("nothing changed");

    platform.transform().SetPosition({100, 0, 0});
    engine.RunFrames(1);
    expectPlaced("the object moved");
    platform.transform().SetEulerAngles({0, 90, 0});
    engine.RunFrames(1);
    expectPlaced("the object turned");
    // The changes add up, and the holder stays at y = 7 from here on. The platform must cancel
    // that offset, since its place is given in world space.
    holder.transform().SetPosition({0, 7, 0});
    engine.RunFrames(1);
    expectPlaced("its parent moved");
    spline.transform().SetEulerAngles({0, 30, 0});
    engine.RunFrames(1);
    expectPlaced("the spline turned");
    // Fewer points and a shorter spline: the percent stays at 0.6 but now means 2.4 units along it
    // and no longer the old distance.
    spline.SetPoints({{0, 0, 0}, {0, 0, 4}});
    engine.RunFrames(1);
    expectPlaced("the points changed");
}

TEST_F(SplineFixture, CopiesOfALevelFollowTheirOwnSpline) {
    auto level = engine.CreateTemplate("level");
    auto& spline = level->AddComponent<Spline>();
    spline.SetPoints({{0, 0, 0}, {0, 0, 10}});
    GameObject& wall = level->CreateChild("wall");
    // The reference points from a child to a component on its own root, which is what makes the
    // copy below interesting.
    wall.AddComponent<SplinePositioner>().SetSpline(&spline);
    wall.GetComponent<SplinePositioner>()->SetApplyRotation(false);

    GameObject& copy = engine.Instantiate(*level);
    copy.transform().SetPosition({50, 0, 0});
    auto* copied = copy.GetChild(0).GetComponent<SplinePositioner>();
    ASSERT_NE(copied, nullptr);
    // Instantiating must redirect the reference to the spline inside the copy. If it still pointed
    // into the template, moving the copy would not move the path.
    EXPECT_EQ(copied->spline(), copy.GetComponent<Spline>());
    copied->SetPercent(0.5);
    // Halfway along 10 units gives z = 5, and x = 50 can only come from the copy's own spline.
    ExpectNear(copy.GetChild(0).transform().position(), {50, 0, 5});
}

} // namespace
} // namespace engine
