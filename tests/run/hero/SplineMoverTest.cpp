#include <gtest/gtest.h>

#include <functional>

#include "core/events/StreamEventType.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "run/hero/SplineMover.h"

namespace {

using Selvane::StreamEventType;

// The mover's owner: counts reports and, when told, hands a spline inside the report.
class MoverOwner final : public engine::ComponentOf<MoverOwner> {
public:
    MoverOwner() = default;
    MoverOwner(const MoverOwner& other) = default;

    void OnReport(Selvane::Observable*, const Selvane::ERespond& response) {
        if (response.Kind<StreamEventType>() != StreamEventType::Process_End_Finish)
            return;
        ++reports;
        reportFrames.push_back(engine().time().frameCount);
        if (onReport)
            onReport();
    }

    int reports = 0;
    std::vector<std::uint64_t> reportFrames;
    std::function<void()> onReport;
};

class LateProbe final : public engine::ComponentOf<LateProbe> {
public:
    LateProbe() = default;
    LateProbe(const LateProbe& other) = default;
    void LateUpdate() override {
        if (onLate)
            onLate();
    }
    std::function<void()> onLate;
};

struct MoverWorld {
    engine::Engine engine;
    engine::GameObject& group = engine.CreateObject("Group");
    run::SplineMover& mover = group.AddComponent<run::SplineMover>();
    MoverOwner& owner = engine.CreateObject("Owner").AddComponent<MoverOwner>();

    MoverWorld() { mover.AddEventListener(engine::MakeListener(&owner, &MoverOwner::OnReport)); }

    engine::Spline& Straight(float length) {
        auto& spline = engine.CreateObject("Spline").AddComponent<engine::Spline>();
        spline.SetPoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, length}});
        return spline;
    }
};

TEST(SplineMover, BeforeInitEveryCallDoesNothing) {
    MoverWorld world;
    auto& spline = world.Straight(10.0f);
    world.mover.SetSplineMove(&spline, false);
    world.mover.ChangeFollowSpeed(3.0f);
    world.mover.SetStartPositionOnSpline(1.0f);
    EXPECT_EQ(world.mover.CurrentFollower(), nullptr);
    EXPECT_EQ(world.owner.reports, 0);
}

TEST(SplineMover, InitReportsOnceAndAnAnswerInsideTheReportStartsFollowingAtSpeedZero) {
    MoverWorld world;
    auto& spline = world.Straight(10.0f);
    engine::SplineFollower* seenInside = nullptr;
    world.owner.onReport = [&] {
        world.mover.ChangeFollowSpeed(5.0f); // lost: no follower yet
        world.mover.SetSplineMove(&spline, true);
        seenInside = world.mover.CurrentFollower();
    };
    world.mover.Init();
    EXPECT_EQ(world.owner.reports, 1);
    ASSERT_NE(seenInside, nullptr);
    EXPECT_EQ(seenInside->followSpeed(), 0.0f);
    EXPECT_EQ(seenInside->spline(), &spline);
    EXPECT_FALSE(seenInside->applyRotation());
    // A second spline while following is ignored.
    world.mover.SetSplineMove(&world.Straight(3.0f), false);
    EXPECT_EQ(world.mover.CurrentFollower()->spline(), &spline);
}

struct StartCase {
    float distance;
    double clip;
};

TEST(SplineMover, StartDistanceBecomesTheClipStart) {
    for (const StartCase& c :
         {StartCase{0.0f, 0.0}, StartCase{2.5f, 0.25}, StartCase{10.0f, 1.0}, StartCase{40.0f, 1.0}}) {
        MoverWorld world;
        auto& spline = world.Straight(10.0f);
        world.owner.onReport = [&] { world.mover.SetSplineMove(&spline, false); };
        world.mover.Init();
        world.mover.SetStartPositionOnSpline(c.distance);
        EXPECT_NEAR(world.mover.CurrentFollower()->clipFrom(), c.clip, 1e-6) << c.distance;
    }
}

TEST(SplineMover, EndOfSplineDropsTheFollowerAndReportsAtTheEndOfThatFrame) {
    MoverWorld world;
    auto& first = world.Straight(1.0f);
    auto& second = world.Straight(5.0f);
    std::vector<engine::Spline*> next{&first, &second};
    world.owner.onReport = [&] {
        if (!next.empty()) {
            world.mover.SetSplineMove(next.front(), false);
            next.erase(next.begin());
        }
    };
    world.mover.Init();
    world.mover.ChangeFollowSpeed(60.0f); // one unit a frame at 60 fps

    // The frame in which the end is reached: after the followers' update (seen from a late
    // update), the mover has no follower and ignores spline calls until the end of the frame.
    bool sawWindow = false;
    std::uint64_t windowFrame = 0;
    auto& probe = world.engine.CreateObject("Probe").AddComponent<LateProbe>();
    probe.onLate = [&] {
        if (world.owner.reports == 1 && world.mover.CurrentFollower() == nullptr) {
            sawWindow = true;
            windowFrame = world.engine.time().frameCount;
            world.mover.SetSplineMove(&world.Straight(9.0f), false);
            EXPECT_EQ(world.mover.CurrentFollower(), nullptr);
        }
    };
    world.engine.Step(1.0 / 60.0); // probe starts
    world.engine.Step(1.0 / 60.0); // the first spline (1 unit) ends
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(world.owner.reports, 2);
    EXPECT_EQ(world.owner.reportFrames.back(), windowFrame);
    ASSERT_NE(world.mover.CurrentFollower(), nullptr);
    EXPECT_EQ(world.mover.CurrentFollower()->spline(), &second);
    EXPECT_EQ(world.mover.CurrentFollower()->followSpeed(), 0.0f);
    // The old follower is gone by the end of the frame: one follower on the group.
    EXPECT_EQ(world.group.GetComponents<engine::SplineFollower>().size(), 1u);
}

// The follower of an ended spline serves the next one: it starts as a new one would (clip start,
// place, speed, one end report per spline) and the group never holds more than one.
TEST(SplineMover, TheNextSplinesFollowerStartsAsNewOnTheSameObject) {
    MoverWorld world;
    std::vector<engine::Spline*> next{&world.Straight(1.0f), &world.Straight(2.0f), &world.Straight(1.0f)};
    std::vector<engine::SplineFollower*> followers;
    bool keepRotation = false;
    world.owner.onReport = [&] {
        if (next.empty())
            return;
        world.mover.SetSplineMove(next.front(), keepRotation);
        next.erase(next.begin());
        engine::SplineFollower* follower = world.mover.CurrentFollower();
        ASSERT_NE(follower, nullptr);
        followers.push_back(follower);
        EXPECT_EQ(follower->clipFrom(), 0.0) << followers.size();
        EXPECT_EQ(follower->percent(), 0.0);
        EXPECT_EQ(follower->followSpeed(), 0.0f);
        EXPECT_TRUE(follower->following());
        EXPECT_FALSE(follower->endReached());
        EXPECT_EQ(follower->applyRotation(), !keepRotation);
        keepRotation = !keepRotation;
        world.mover.SetStartPositionOnSpline(0.5f); // a clip start the next spline must not inherit
        world.mover.ChangeFollowSpeed(30.0f);
    };
    world.mover.Init();
    for (int frame = 0; frame < 40; ++frame) {
        world.engine.Step(1.0 / 60.0);
        EXPECT_LE(world.group.GetComponents<engine::SplineFollower>().size(), 1u) << frame;
    }
    EXPECT_EQ(world.owner.reports, 4) << "one report at the start and one per spline end";
    ASSERT_EQ(followers.size(), 3u);
    EXPECT_EQ(followers[1], followers[0]) << "the ended spline's follower was taken again";
    EXPECT_EQ(world.mover.CurrentFollower(), nullptr);
    EXPECT_TRUE(world.group.GetComponents<engine::SplineFollower>().empty()) << "unanswered: removed";
}

TEST(SplineMover, WithoutAnAnswerTheMoverAwaitsForGood) {
    MoverWorld world;
    auto& spline = world.Straight(1.0f);
    bool given = false;
    world.owner.onReport = [&] {
        if (!given) {
            given = true;
            world.mover.SetSplineMove(&spline, false);
        }
    };
    world.mover.Init();
    world.mover.ChangeFollowSpeed(30.0f);
    world.engine.RunFrames(30, 1.0 / 60.0);
    EXPECT_EQ(world.owner.reports, 2);
    EXPECT_EQ(world.mover.CurrentFollower(), nullptr);
    EXPECT_TRUE(world.group.GetComponents<engine::SplineFollower>().empty());
}

// A rebuild in the frame a spline ends, before that frame's end: the dropped follow state's step
// to awaiting must not run (it would report a second time from a state that no longer exists).
TEST(SplineMover, ARebuildBeforeTheFrameEndDropsThePendingStepToAwaiting) {
    MoverWorld world;
    auto& spline = world.Straight(1.0f);
    bool first = true;
    world.owner.onReport = [&] {
        if (first) {
            first = false;
            world.mover.SetSplineMove(&spline, false);
        }
    };
    world.mover.Init();
    world.mover.ChangeFollowSpeed(60.0f);
    bool rebuilt = false;
    auto& probe = world.engine.CreateObject("Probe").AddComponent<LateProbe>();
    probe.onLate = [&] {
        if (!rebuilt && world.mover.CurrentFollower() == nullptr) {
            rebuilt = true;
            world.mover.Init(); // reports at once from the new await state
        }
    };
    world.engine.RunFrames(10, 1.0 / 60.0);
    EXPECT_TRUE(rebuilt);
    EXPECT_EQ(world.owner.reports, 2);
    EXPECT_EQ(world.mover.CurrentFollower(), nullptr);
}

} // namespace
