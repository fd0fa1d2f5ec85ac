// The walls stage: the level's stat total split over the walls of the CatFight platform, the
// colours by the leader's starting power, each wall judged once on contact through the physics
// step (burst at equal power, smash one below), and one end report per stage.

#include <gtest/gtest.h>

#include "content/fight/FightContent.h"
#include "data/spots/SpotNames.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "run/contact/IGateUser.h"
#include "run/fight/WallsCtrl.h"
#include "tests/run/fight/FightTestSupport.h"

namespace {

using Selvane::StreamEventType;
using Services::Spots::SpotNames;

// A body that carries the leader's gate-user interface with a settable power.
class Hitter final : public engine::ComponentOf<Hitter>, public run::IGateUser {
public:
    // The two answers here are neutral, so power is the one thing a test varies on this body.
    void Access(run::StatKind, std::int32_t) override {}
    bool CallPay(std::int32_t) override { return false; }
    engine::Vector3 Position() const override { return transform().position(); }
    std::int32_t PowerAgainstGate() const override { return power; }
    void SetPowerAgainstGate(std::int32_t value) override { power = value; }
    std::int32_t power = 0;
};

// FightWorld is a base, so its engine exists before the constructor body runs and outlives the
// event log member. Protected inheritance still lets the TEST_F classes, which derive from this
// one, use engine directly.
class WallsCtrlTest : public ::testing::Test, protected fight_test::FightWorld {
protected:
    WallsCtrlTest() {
        auto* original = engine.System<engine::Resources>().Load<engine::GameObject>(
            content::fightpaths::kCatFightPlatform);
        platform = &engine.Instantiate(*original);
        walls = platform->GetComponentInChildren<run::WallsCtrl>();
        events.Attach(*walls, engine);
        auto& body = engine.CreateObject("Hitter");
        // Parked at z = -20, the same spot Leave returns to, so a test decides when contact
        // begins.
        body.transform().SetPosition({0.0f, 0.0f, -20.0f});
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.SetSize({1.0f, 2.0f, 1.0f});
        // With a height of 2 and the centre at y = 1, the box spans y = 0 to 2 above the body's
        // origin.
        box.SetCenter({0.0f, 1.0f, 0.0f});
        hitter = &body.AddComponent<Hitter>();
        engine.RunFrames(2); // walls start: the breakable models hide
    }
    // Puts the hitter into the wall and runs a physics step.
    void Touch(std::size_t wall) {
        // The position is read from the wall at call time, and the index is not checked: it must
        // be below the number of walls.
        hitter->transform().SetPosition(walls->Walls()[wall]->transform().position());
        engine.RunFrames(2);
    }
    void Leave() {
        hitter->transform().SetPosition({0.0f, 0.0f, -20.0f});
        engine.RunFrames(2);
    }
    // Follows the order of Walls(), so the expected lists below read from the first wall to the
    // last.
    std::vector<std::int32_t> Values() const {
        std::vector<std::int32_t> values;
        for (run::WallObj* wall : walls->Walls())
            values.push_back(wall->PowerVal());
        return values;
    }

    // These three point into objects held by the engine; the fixture never deletes them.
    engine::GameObject* platform = nullptr;
    run::WallsCtrl* walls = nullptr;
    Hitter* hitter = nullptr;
    fight_test::EventLog events;
};

TEST_F(WallsCtrlTest, SplitsTheLevelTotalOverTheWalls) {
    struct Case {
        std::int32_t total;
        float reduce;
        std::vector<std::int32_t> values;
    };
    // The cut is a percentage of the total, rounded down. What remains is divided by 3 in whole
    // numbers, the first two walls take one and two of those shares, and the last takes the whole
    // remainder. 1000 gives a share of 333, so 333, 666 and 1000, not 999; 2 gives a share of 0,
    // so 0, 0 and 2. A negative total yields zeros, yet a cut larger than the total does leave
    // negative values.
    const Case cases[] = {
        {1000, 10.0f, {300, 600, 900}},
        {1000, 0.0f, {333, 666, 1000}},
        {2, 0.0f, {0, 0, 2}},
        {-50, 0.0f, {0, 0, 0}},
        {999, 1.0f, {330, 660, 990}}, // cut floor(9.99) = 9
        // An out-of-range remote percentage: the cut and the total stop at the 32-bit bounds.
        {1000, 1e9f, {-715827549, -1431655098, -2147482647}},
        {1000, -1e9f, {715827882, 1431655764, 2147483647}},
    };
    for (const Case& c : cases) {
        // Every case runs on the same walls, so Init has to replace the earlier values, not add to
        // them.
        walls->Init(c.total, 1, 2, 3, 4, 0, c.reduce);
        EXPECT_EQ(Values(), c.values) << "total " << c.total << " reduce " << c.reduce;
    }
}

TEST_F(WallsCtrlTest, ColoursFollowTheStartingPower) {
    for (run::WallObj* wall : walls->Walls()) {
        EXPECT_FALSE(wall->GreenBack()->activeSelf());
        EXPECT_FALSE(wall->RedBack()->activeSelf());
        EXPECT_TRUE(wall->WallMono()->activeSelf());
        EXPECT_FALSE(wall->Breakable()->isShown());
    }
    walls->Init(1000, 0, 0, 0, 0, 666, 0.0f);
    // The starting power is 666 against 333, 666 and 1000. A wall whose value equals the power is
    // green, so the comparison includes equality.
    const bool greens[] = {true, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
        run::WallObj* wall = walls->Walls()[i];
        EXPECT_EQ(wall->GreenBack()->activeSelf(), greens[i]) << i;
        EXPECT_EQ(wall->RedBack()->activeSelf(), !greens[i]) << i;
        EXPECT_FALSE(wall->WallMono()->activeSelf());
        EXPECT_TRUE(wall->Breakable()->isShown());
        EXPECT_EQ(wall->PowerText()->text(), std::to_string(Values()[i]));
    }
}

TEST_F(WallsCtrlTest, EqualPowerBurstsOneBelowSmashesOnce) {
    fight_test::SpotLog spots({SpotNames::Statistic::BrokeWall, SpotNames::Statistic::SmashedIntoWall});
    walls->Init(1000, 0, 0, 0, 0, 0, 0.0f); // 333, 666, 1000
    hitter->power = 333;
    Touch(0);
    run::WallObj* first = walls->Walls()[0];
    EXPECT_TRUE(first->Breakable()->isBurst());
    // On a burst the object holding the power text is switched off, not just the text.
    EXPECT_FALSE(first->PowerText()->transform().parent()->gameObject().activeSelf());
    // Stops the test here if the count is off, since the lines below index into the list.
    ASSERT_EQ(spots.calls.size(), 1u);
    EXPECT_EQ(spots.calls[0].key, SpotNames::Statistic::BrokeWall);
    EXPECT_EQ(engine::As<std::string>(spots.calls[0].args.at(0)), "WallsCtrl");
    // Both numbers are 333 because wall value and hitter power are equal in this case, so these
    // checks cannot tell which argument is which.
    EXPECT_EQ(engine::As<std::int32_t>(spots.calls[0].args.at(1)), 333);
    EXPECT_EQ(engine::As<std::int32_t>(spots.calls[0].args.at(2)), 333);

    // A second touch of the judged wall does nothing.
    Leave();
    Touch(0);
    EXPECT_EQ(spots.calls.size(), 1u);

    // 665 against a wall of 666 is the closest losing case.
    hitter->power = 665;
    Touch(1);
    run::WallObj* second = walls->Walls()[1];
    EXPECT_FALSE(second->Breakable()->isBurst());
    ASSERT_EQ(spots.calls.size(), 2u);
    EXPECT_EQ(spots.calls[1].key, SpotNames::Statistic::SmashedIntoWall);
    EXPECT_EQ(events.Count(StreamEventType::Process_End_Finish), 1u);
    // The end report of a lost stage carries no payload.
    EXPECT_FALSE(events.entries.back().data.has_value());
}

TEST_F(WallsCtrlTest, ASecondFatalWallReportsNoSecondEnd) {
    walls->Init(1000, 0, 0, 0, 0, 0, 0.0f);
    hitter->power = 10;
    Touch(0);
    // Moving out first makes the next touch a new contact with another wall.
    Leave();
    // 10 is also below 666, so this wall would be fatal too; the count stays at 1 because the
    // stage has already ended.
    Touch(1);
    EXPECT_EQ(events.Count(StreamEventType::Process_End_Finish), 1u);
    EXPECT_TRUE(walls->StageLost());
    // A new stage (Init again) judges afresh.
    walls->Init(1000, 0, 0, 0, 0, 0, 0.0f);
    EXPECT_FALSE(walls->StageLost());
}

TEST_F(WallsCtrlTest, NoWallsIsALoggedErrorNotACrash) {
    engine::LogCapture log;
    // Init has to cope with an empty list, where there is no last wall to give the total to.
    walls->SetWalls({});
    walls->Init(1000, 0, 0, 0, 0, 0, 0.0f);
    EXPECT_GT(log.Count(engine::LogKind::Error), 0u);
}

} // namespace
