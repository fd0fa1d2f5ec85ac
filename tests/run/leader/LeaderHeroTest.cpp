/*
 * Checks the leader through its public operations: contacts with gates and money, the spring jump,
 * and the states from idle through run and fight to the endings. A test calls an operation, steps
 * frames where a wait or a tween is involved, and then reads the run data, the labels, the
 * animator and the current state. A win or a fall goes through the idle state first and reaches
 * its final state after a 0.1 s wait. Frames last 1/60 s, so that wait lies between the sixth and
 * seventh frame.
 */
#include <gtest/gtest.h>

#include "core/events/GameStream.h"
#include "data/spots/SpotService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "run/hero/HeroWorld.h"
#include "run/labels/CoinDataViewer.h"
#include "run/labels/DataChangerViewer.h"
#include "run/labels/StatChangerViewer.h"
#include "run/labels/StatDataViewer.h"
#include "run/leader/LeaderStates.h"
#include "run/pickups/MagneticBehaviour.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UIScrType.h"

namespace {

using herotest::HeroWorld;
using Selvane::StreamEventType;

constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// A leader on its own, initialised for a run (the group does not move).
struct LeaderWorld : HeroWorld {
    // Filled in the constructor after Init, so it is not usable before that.
    engine::Animator* animator = nullptr;

    LeaderWorld() {
        Frames(1); // labels and bar start
        leader->Init(1.0f);
        animator = leader->animator();
    }
    // Compares the type of the current state at the moment of the call; a null current state gives
    // false.
    template <class S> bool In() const { return dynamic_cast<S*>(leader->CurrentState()) != nullptr; }
    run::CoinDataViewer& Coin() const { return *leader->dataChanger()->coinLabel(); }
    run::StatDataViewer& Stat() const { return *leader->dataChanger()->statLabel(); }
    // Tells whether a trigger is set on the animator, not whether an animation has played.
    bool Triggered(const std::string& name) const { return animator->IsTriggerSet(name); }
};

struct GateCase {
    const char* name;
    run::StatKind kind;
    std::int32_t startPoints;
    std::int32_t value;
    // The points kept in the run data are raw counts, while the label shows them multiplied by 10
    // for power or 5 for health.
    std::int32_t storedPoints;
    const char* label;
    bool good;
};

TEST(LeaderHeroContacts, GateAddsUnamplifiedPointsAndShowsTheAmplifiedValue) {
    // In the power gain case 1 + 3 = 4 points are stored and 3 * 10 = "+30" is shown. In the last
    // case 1 - 3 is held at 0, yet the label shows the full loss of the gate, -3 * 5 = "-15".
    const GateCase cases[] = {
        {"power gain", run::StatKind::Power, 1, 3, 4, "+30", true},
        {"health gain", run::StatKind::Health, 0, 2, 2, "+10", true},
        {"zero counts as good", run::StatKind::Power, 2, 0, 2, "0", true},
        {"loss larger than the points", run::StatKind::Health, 1, -3, 0, "-15", false},
    };
    for (const GateCase& c : cases) {
        LeaderWorld world;
        std::vector<std::string> spots;
        // Both keys are listened to, so a report under the wrong stat would appear in the list as
        // well.
        for (const char* key : {"round.enteredGatePower", "round.enteredGateHealth"})
            Services::Spots::SpotService::AddListener(
                key, Services::Spots::SpotAction::From([&spots, key](const Services::Spots::SpotArgs& args) {
                    spots.push_back(std::string(key) + ":" + engine::As<std::string>(args.at(0)) + ":" +
                                    std::to_string(engine::As<std::int32_t>(args.at(1))));
                }),
                0.0f);
        // The start points go in directly, before the gate is entered, so the comparison below
        // covers both the old points and the gate's value.
        if (c.kind == run::StatKind::Power)
            world.Data().SetTempPowerPoints(c.startPoints);
        else
            world.Data().SetTempHealthPoints(c.startPoints);

        world.leader->Access(c.kind, c.value);

        const std::int32_t stored =
            c.kind == run::StatKind::Power ? world.Data().TempPowerPoints() : world.Data().TempHealthPoints();
        EXPECT_EQ(stored, c.storedPoints) << c.name;
        const std::string key =
            c.kind == run::StatKind::Power ? "round.enteredGatePower" : "round.enteredGateHealth";
        // Exactly one entry is expected, made of the key, the name LeaderHero and the gate's raw
        // value. A loss is reported as -3 even where only one point could be taken.
        EXPECT_EQ(spots, (std::vector<std::string>{key + ":LeaderHero:" + std::to_string(c.value)}))
            << c.name;
        run::StatChangerViewer* changer = world.Stat().changer();
        EXPECT_EQ(changer->tField()->text(), c.label) << c.name;
        EXPECT_EQ(changer->tField()->color(), c.good ? kGreen : kRed) << c.name;
        EXPECT_TRUE(world.Stat().gameObject().activeSelf()) << c.name;
        // Each gate sets one of the two triggers and leaves the other unset; a value of 0 gives
        // the happy one.
        EXPECT_EQ(world.Triggered(run::LeaderHero::HappyTrigger()), c.good) << c.name;
        EXPECT_EQ(world.Triggered(run::LeaderHero::BadGateTrigger()), !c.good) << c.name;
    }
}

TEST(LeaderHeroContacts, MoneyGainLossAndCutShowOnTheCoinLabel) {
    LeaderWorld world;
    world.leader->AddMoney(25);
    EXPECT_EQ(world.Data().TempGold(), 25);
    EXPECT_EQ(world.Coin().text()->text(), "+25");
    EXPECT_EQ(world.Coin().text()->color(), kGreen);
    EXPECT_FALSE(world.Triggered(run::LeaderHero::MoneyLostTrigger()));

    // Zero money counts as a loss: red text and the lost trigger. This is the opposite of a stat
    // gate, where zero is green.
    world.leader->AddMoney(0);
    EXPECT_EQ(world.Coin().text()->text(), "0");
    EXPECT_EQ(world.Coin().text()->color(), kRed);
    EXPECT_TRUE(world.Triggered(run::LeaderHero::MoneyLostTrigger()));

    // The argument is a percentage of the carried money: 10 percent of 25 is 2.5, which becomes 2
    // and leaves 23. The label shows the rounded amount, and the cut has a trigger of its own.
    world.leader->RemMoney(10.0f); // 2.5 rounds half to even
    EXPECT_EQ(world.Data().TempGold(), 23);
    EXPECT_EQ(world.Coin().text()->text(), "-2");
    EXPECT_EQ(world.Coin().text()->color(), kRed);
    EXPECT_TRUE(world.Triggered(run::LeaderHero::MoneyCutTrigger()));
}

TEST(LeaderHeroContacts, EndOfRunTotalUsesAmplifiersAndPostsTheFinalPoints) {
    LeaderWorld world;
    std::vector<Selvane::Pack> posts;
    auto listener = Selvane::EventCallback::From([&](const Selvane::BaseEvent& e) {
        // Each pack is copied out of the event, so the contents can be examined after the posting
        // call has returned.
        posts.push_back(engine::As<Selvane::Pack>(Selvane::AsStreamEvent(e).Data()));
    });
    Selvane::GameStream<StreamEventType>::AddEventListener(StreamEventType::Global_PostData_UI, listener);
    world.Data().SetTempPowerPoints(4);
    world.Data().SetTempHealthPoints(2);
    world.leader->OnEnterEndGame();
    // The second call posts again with the same total. Entering the end of the run twice neither
    // adds points nor suppresses the message.
    world.leader->OnEnterEndGame();
    EXPECT_EQ(world.leader->PowerAgainstGate(), 4 * 10 + 2 * 5);
    ASSERT_EQ(posts.size(), 2u);
    // The order in the pack is screen, command, total. Here the total is 4 * 10 + 2 * 5 = 50.
    EXPECT_EQ(posts[1].At<ui::UIScrType>(0), ui::UIScrType::Game);
    EXPECT_EQ(posts[1].At<ui::StartScreenCommand>(1), ui::StartScreenCommand::ShowStatsFinalPoints);
    EXPECT_EQ(posts[1].At<std::int32_t>(2), 50);
    // Hiding goes out as one more message on the same stream, with the command again at index 1.
    world.leader->HideSTB();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2].At<ui::StartScreenCommand>(1), ui::StartScreenCommand::HideStatsViwer);
}

TEST(LeaderHeroContacts, MagnetIsInstalledOnceAndExtendedWhileActive) {
    LeaderWorld world;
    world.leader->InstallMagnet(3.0f);
    run::MagneticBehaviour* magnet = world.leader->magnet();
    ASSERT_NE(magnet, nullptr);
    // The magnet is a child of the leader, half a unit above its origin, so it moves along with
    // it.
    EXPECT_EQ(magnet->gameObject().parent(), &world.leader->gameObject());
    EXPECT_EQ(magnet->transform().localPosition(), engine::Vector3(0.0f, 0.5f, 0.0f));
    auto* active = dynamic_cast<run::MagnetActiveState*>(magnet->CurrentState());
    ASSERT_NE(active, nullptr);
    // The lifetime is read rather than assumed, so the check below covers just the 2 s added by
    // the second call. The pointer stays in use, which requires the running state to be extended
    // and not replaced.
    const float before = active->LifeTime();
    world.leader->InstallMagnet(2.0f);
    EXPECT_EQ(world.leader->magnet(), magnet);
    EXPECT_FLOAT_EQ(active->LifeTime(), before + 2.0f);
}

// --- Spring jump and landing ---------------------------------------------------------------

TEST(LeaderJump, SpringThrowsTheBodyUpAndGravityLandsItAtHeightZero) {
    LeaderWorld world;
    auto* body = world.leader->gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->SetMass(3.0f);
    world.leader->Init(1.0f); // the run state remembers the mass
    world.leader->StartRun();
    // The mass has to be 1 while the impulse acts: 5 / 1 gives the speed of 5, whereas the body's
    // own mass of 3 would give about 1.67. Afterwards the mass must be 3 again.
    world.leader->Jump(0.5f); // impulse 5 at mass 1
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_NEAR(body->velocity().y, 5.0f, 1e-5f);
    float peak = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < 120 && !landed; ++frame) {
        world.Frames(1);
        const float y = world.leader->transform().position().y;
        peak = std::max(peak, y);
        // The first frames are skipped because the body starts near height 0 and could be taken
        // for landed. The flight lasts about 2 * 5 / 9.81 = 1.02 s, or 61 frames, so 120 are
        // enough.
        landed = frame > 5 && y <= 1e-4f;
    }
    // The peak follows from v * v / (2 * g) = 25 / 19.62, about 1.27. The tolerance leaves room
    // for stepping in whole frames.
    EXPECT_NEAR(peak, 25.0f / (2.0f * 9.81f), 0.1f);
    EXPECT_TRUE(landed);
}

TEST(LeaderJump, NoJumpOutsideTheRunOrAfterAWallBump) {
    LeaderWorld world;
    auto* body = world.leader->gameObject().GetComponent<engine::Rigidbody>();
    world.leader->Jump(1.0f); // idle
    EXPECT_EQ(body->velocity().y, 0.0f);
    world.leader->StartRun();
    // Read before the hit, so that the knock-back can be measured from here. The group stands
    // still, so nothing else moves the leader along z.
    const float z = world.leader->transform().localPosition().z;
    world.leader->OnFatalWallHit();
    EXPECT_TRUE(world.Triggered(run::LeaderRunState::WallBumpTrigger()));
    EXPECT_TRUE(world.In<run::LeaderRunState>());
    // The removal of the body is checked a frame after the hit. From here the pointer taken above
    // must not be used, and Jump has to cope with a leader that has no body.
    world.Frames(1);
    EXPECT_EQ(world.leader->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
    world.leader->Jump(1.0f);
    world.Frames(20);
    // The bump pushes the leader back by 1.25, although it remains in the run state.
    EXPECT_NEAR(world.leader->transform().localPosition().z, z - 1.25f, 1e-4f);
}

// --- States ----------------------------------------------------------------------------------

TEST(LeaderStates, WinDuringTheFightShowsIdleForATenthThenVictory) {
    LeaderWorld world;
    world.leader->StartFight();
    ASSERT_TRUE(world.In<run::LeaderFightState>());
    EXPECT_TRUE(world.animator->GetBool("isFighting"));
    // The win does not lead straight to victory: the fight gives way to idle, which holds the
    // pending state for 0.1 s. The animator flags change together with the states.
    world.leader->OnWin();
    EXPECT_TRUE(world.In<run::LeaderIdleState>());
    EXPECT_FALSE(world.animator->GetBool("isFighting"));
    EXPECT_TRUE(world.animator->GetBool("isIdle"));
    // Five frames are about 0.083 s, still within the wait; two more make about 0.117 s and pass
    // it.
    world.Frames(5);
    EXPECT_TRUE(world.In<run::LeaderIdleState>());
    world.Frames(2);
    EXPECT_TRUE(world.In<run::LeaderVictoryState>());
    EXPECT_TRUE(world.animator->GetBool("isVictory"));
    EXPECT_FALSE(world.animator->GetBool("isIdle"));
    // A final state ignores everything.
    world.leader->OnFall();
    world.leader->StartRun();
    EXPECT_TRUE(world.In<run::LeaderVictoryState>());
}

TEST(LeaderStates, IdleWaitPausesWhileAnotherStateIsCurrent) {
    LeaderWorld world;
    world.leader->StartFight();
    world.leader->OnWin(); // idle, victory pending in 0.1 s
    // Three frames use up 0.05 s, so about half of the wait is left when the fight interrupts it.
    world.Frames(3);
    auto* idle = dynamic_cast<run::LeaderIdleState*>(world.leader->CurrentState());
    ASSERT_NE(idle, nullptr);
    const float left = idle->waitTimer();
    // The 30 frames of fighting are far longer than the remaining wait. The timer must not run
    // meanwhile, or victory would break into the fight.
    world.leader->StartFight();
    world.Frames(30);
    EXPECT_TRUE(world.In<run::LeaderFightState>());
    world.leader->StopFight(); // back to idle without data: the wait goes on
    // Reading through the old pointer relies on the idle state object being kept and reused when
    // the leader changes state.
    EXPECT_FLOAT_EQ(idle->waitTimer(), left);
    // Four frames are about 0.067 s, more than the 0.05 s left but less than a full wait, so a
    // restarted timer would fail here.
    world.Frames(4);
    EXPECT_TRUE(world.In<run::LeaderVictoryState>());
}

TEST(LeaderStates, DeathKnocksTheLeaderBackAndRemovesItsBody) {
    LeaderWorld world;
    world.leader->StartFight();
    const float z = world.leader->transform().localPosition().z;
    world.leader->OnDeath();
    EXPECT_TRUE(world.In<run::LeaderDeathState>());
    EXPECT_TRUE(world.animator->GetBool("isDead"));
    // Death shares the knock-back distance of a wall bump but must not set its trigger.
    EXPECT_FALSE(world.animator->IsTriggerSet(run::LeaderRunState::WallBumpTrigger()));
    // The tween starts at the end of this frame: after one frame it has barely moved.
    world.Frames(1);
    EXPECT_EQ(world.leader->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_GT(world.leader->transform().localPosition().z, z - 1.25f);
    // After 17 frames in all the leader has to be at the end of the push, 1.25 behind its position
    // at death.
    world.Frames(16);
    EXPECT_NEAR(world.leader->transform().localPosition().z, z - 1.25f, 1e-4f);
    // Death after StopFight (idle) does nothing.
}

TEST(LeaderStates, FallFromTheRunEndsTheRunAfterTheIdleWait) {
    LeaderWorld world;
    int finished = 0;
    // The leader reports other events to this listener too, so just the end of the run is counted.
    auto listener = Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& r) {
        if (r.Kind<StreamEventType>() == StreamEventType::Process_End_Finish)
            ++finished;
    });
    world.leader->AddEventListener(listener);
    world.leader->StartRun();
    world.leader->OnFall();
    EXPECT_TRUE(world.In<run::LeaderIdleState>());
    // The end is reported on reaching the fall state, not when the fall is requested; until then
    // the leader idles.
    EXPECT_EQ(finished, 0);
    world.Frames(7);
    EXPECT_TRUE(world.In<run::LeaderFallState>());
    EXPECT_EQ(finished, 1);
    // The fall state is final, so a second fall must not report the end again.
    world.leader->OnFall();
    world.Frames(7);
    EXPECT_EQ(finished, 1);
}

TEST(LeaderStates, OperationsOutsideTheirStateAreIgnored) {
    LeaderWorld world;
    // Death takes effect from the fight alone: it is tried here from idle, then while running, and
    // last after a fight has been stopped.
    world.leader->OnDeath(); // idle
    EXPECT_TRUE(world.In<run::LeaderIdleState>());
    world.leader->StartRun();
    // A fight cannot start during a run; the leader has to stop running first, as the lines below
    // do.
    world.leader->StartFight(); // running
    world.leader->OnDeath();
    EXPECT_TRUE(world.In<run::LeaderRunState>());
    world.leader->StopRun();
    world.leader->StartFight();
    world.leader->StopFight();
    world.leader->OnDeath(); // idle again
    EXPECT_TRUE(world.In<run::LeaderIdleState>());
}

} // namespace

namespace {

TEST(LeaderHeroContacts, CallPayPaysFromThePlayersMoneyOnlyWhenThereIsEnough) {
    LeaderWorld world;
    auto& finance = DudirIvazidazi::Managers::FinanceManager::Instance();
    // The exact balances below need the shared manager to start this test at zero.
    finance.AddMoney(10);
    // A price above the balance is refused as a whole: 11 against 10 returns false and takes
    // nothing. Paying 4 then leaves 6.
    EXPECT_FALSE(world.leader->CallPay(11));
    EXPECT_EQ(finance.CurrentMoney(), 10);
    EXPECT_TRUE(world.leader->CallPay(4));
    EXPECT_EQ(finance.CurrentMoney(), 6);
    EXPECT_EQ(world.Data().TempGold(), 0); // the carried money is another balance
}

TEST(LeaderHeroContacts, AStatBoughtBeforeTheRunMakesTheLeaderHappy) {
    LeaderWorld world;
    // The call goes to the hero, which has to pass it on to its leader; no run has been started at
    // this point.
    world.hero->OnStatPurchased();
    EXPECT_TRUE(world.Triggered(run::LeaderHero::HappyTrigger()));
}

} // namespace
