/*
 * Follows coins, magnets and springs from the moment a leader touches them until they are gone. A
 * coin can be paid by direct touch or by flying to a magnet, and the tests hold both paths to a
 * single payment. Coins get their value from a level manager, so they must be spawned and
 * registered before gold is shared out; the Coins helper does this in order and spends one frame
 * on it. That frame also runs the contacts, so a magnet installed beforehand already draws coins
 * in it.
 */
#include <gtest/gtest.h>

#include "content/run/RunPaths.h"
#include "engine/physics/SphereCollider.h"
#include "run/level/LevelManagerObject.h"
#include "run/pickups/GoldCoin.h"
#include "run/pickups/JumperSpring.h"
#include "run/pickups/MagnetObj.h"
#include "run/support/RunFixture.h"

namespace run_test {
namespace {

using namespace content::runpaths;
using run::GoldCoin;

class PickupsTest : public RunFixture {
protected:
    // Coins at the positions, registered with a level manager and given `gold` between them.
    std::vector<engine::Handle<GoldCoin>> Coins(const std::vector<engine::Vector3>& at, std::int64_t gold) {
        // The manager must exist before the coins, since they register with it during the Step.
        auto& manager = engine.CreateObject("Level").AddComponent<run::LevelManagerObject>();
        // Handles, not pointers: a coin is destroyed when it is paid, and its handle then tests
        // false.
        std::vector<engine::Handle<GoldCoin>> coins;
        for (const engine::Vector3& position : at)
            coins.emplace_back(Spawn(kGoldCoin, position).GetComponent<GoldCoin>());
        Step();
        // Comes after the registration frame, even if a magnet has already drawn a coin in it. A
        // coin in flight still takes its share and pays it on arrival.
        manager.DistributeLevelGoldValue(gold);
        return coins;
    }
    // Runs until the coin is gone; the number of frames it took, or -1.
    int FramesUntilGone(const engine::Handle<GoldCoin>& coin, int maxFrames = 240) {
        // Counts from 1, so a coin that goes in the very next frame gives 1.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            if (!coin)
                return frame;
        }
        return -1;
    }
};

TEST_F(PickupsTest, ACoinTouchedByTheLeaderPaysAtOnceAndGoesAtTheFramesEnd) {
    auto coins = Coins({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 30.0f}}, 10);
    // Ten gold over three coins is 3 each; the remainder is dropped.
    ASSERT_EQ(coins[0]->Value(), 3);
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    leader.transform().SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_EQ(leader.added, std::vector<std::int64_t>{3});
    EXPECT_EQ(Finance().CurrentLevelMoney(), 3);
    EXPECT_FALSE(coins[0]);
    EXPECT_TRUE(coins[1]);
}

TEST_F(PickupsTest, ACoinCaughtByTheMagnetArrivesInItsTwentiethFlightStepAndPaysThroughIt) {
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    // Installed before the coin is spawned, so the contact falls into the registration frame. Ten
    // seconds is far longer than the flight, so expiry plays no part.
    leader.InstallMagnet(10.0f);
    // Four units from the magnet's body, out of the leader's own reach.
    auto coins = Coins({{0.0f, 0.5f, 4.0f}}, 7);
    // The coin started its flight in the frame of the contact (the registration frame above).
    ASSERT_TRUE(coins[0]->IsDrawn());
    // Counts only the frames after the one in which the flight began, so 19 here means 20 flight
    // steps.
    const int more = FramesUntilGone(coins[0]);
    EXPECT_EQ(more + 1, 20);
    EXPECT_EQ(leader.added, std::vector<std::int64_t>{7});
}

TEST_F(PickupsTest, ADrawnCoinIsStrippedToItselfAndItsTransform) {
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    leader.InstallMagnet(10.0f);
    auto coins = Coins({{0.0f, 0.5f, 4.0f}}, 7);
    Step();
    ASSERT_TRUE(coins[0]);
    // The coin and its transform are left, so the collider is gone and a coin in flight cannot be
    // touched a second time. Its one child object stays.
    EXPECT_EQ(coins[0]->gameObject().Components().size(), 2u);
    EXPECT_EQ(coins[0]->gameObject().ChildCount(), 1u);
}

// Chooses whether the coin or the magnet is created first, which is what varies the order of the
// two contacts.
struct Order {
    const char* name;
    bool coinFirst;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const Order& c, std::ostream* out) {
    *out << c.name;
}

class CoinBothContactsTest : public PickupsTest, public ::testing::WithParamInterface<Order> {};

// Leader and magnet sphere reach the coin in the same physics step: it pays once, and the magnet
// still removes itself when it expires.
TEST_P(CoinBothContactsTest, PaysOnceWhicheverContactComesFirst) {
    engine::Handle<GoldCoin> coin;
    if (GetParam().coinFirst)
        coin = Coins({{0.0f, 0.0f, 20.0f}}, 5)[0];
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    leader.InstallMagnet(0.5f);
    // A copy of the handle, so the magnet's end can still be seen later on.
    engine::Handle<run::MagneticBehaviour> magnet = leader.magnet;
    if (!GetParam().coinFirst)
        coin = Coins({{0.0f, 0.0f, 20.0f}}, 5)[0];
    Step();
    // Puts the leader and its magnet on the coin in one jump, so both contacts arise in the same
    // step.
    leader.transform().SetPosition({0.0f, 0.0f, 20.0f});
    // One second, twice the magnet's life of 0.5 s. A magnet still waiting for a coin that was
    // already paid by touch would remain and fail the last check.
    Step(60);
    EXPECT_EQ(leader.added, std::vector<std::int64_t>{5});
    EXPECT_EQ(Finance().CurrentLevelMoney(), 5);
    EXPECT_FALSE(coin);
    EXPECT_FALSE(magnet);
}

INSTANTIATE_TEST_SUITE_P(Orders, CoinBothContactsTest,
                         ::testing::Values(Order{"CoinFirst", true}, Order{"MagnetFirst", false}),
                         ::testing::PrintToStringParamName());

TEST_F(PickupsTest, ManyContactsInOneFramePayACoinOnce) {
    auto coins = Coins({{0.0f, 0.0f, 10.0f}}, 9);
    TestLeader& first = MakeLeader({0.0f, 0.0f, 10.0f});
    TestLeader& second = MakeLeader({0.2f, 0.0f, 10.0f});
    Step();
    // Both leaders overlap the coin, and which of them is paid is left open; only the number of
    // payments is fixed.
    EXPECT_EQ(first.added.size() + second.added.size(), 1u);
    EXPECT_EQ(Finance().CurrentLevelMoney(), 9);
}

TEST_F(PickupsTest, ACoinInFlightWhoseMagnetIsGoneIsRemovedUnpaid) {
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    leader.InstallMagnet(10.0f);
    auto coins = Coins({{0.0f, 0.5f, 4.0f}}, 7);
    ASSERT_TRUE(coins[0]->IsDrawn());
    // The magnet goes with its leader while the coin is still on its way. The coin has nowhere to
    // arrive, so it is removed within the next two frames and its 7 gold is paid to no one.
    engine.Destroy(leader.gameObject());
    Step();
    Step();
    EXPECT_FALSE(coins[0]);
    EXPECT_EQ(Finance().CurrentLevelMoney(), 0);
}

TEST_F(PickupsTest, CoinsInFlightAtExpiryArePaidAndTheMagnetGoesAfterTheLast) {
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    // Three frames of life, against a flight of twenty steps, so the magnet expires while both
    // coins are in the air.
    leader.InstallMagnet(0.05f);
    engine::Handle<run::MagneticBehaviour> magnet = leader.magnet;
    auto coins = Coins({{0.0f, 0.5f, 4.0f}, {0.0f, 0.5f, -4.2f}}, 8);
    ASSERT_TRUE(coins[0]->IsDrawn());
    ASSERT_TRUE(coins[1]->IsDrawn());
    // Six frames with the registration frame, so 0.1 s has passed. The magnet has stopped working
    // and lost its sphere, so it can draw no new coins, but it stays as the target of those in
    // flight.
    Step(5);
    ASSERT_TRUE(magnet);
    EXPECT_FALSE(magnet->IsWorking());
    EXPECT_EQ(magnet->gameObject().GetComponent<engine::SphereCollider>(), nullptr);
    engine.RunUntil([&] { return !coins[0] && !coins[1]; }, 120, kFrame);
    // Eight gold over two coins. Both are paid although the magnet expired before they arrived.
    EXPECT_EQ(leader.added, (std::vector<std::int64_t>{4, 4}));
    EXPECT_FALSE(magnet);
}

TEST_F(PickupsTest, AMagnetWithoutCoinsInFlightGoesAtTheEndOfItsExpiryFrame) {
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    leader.InstallMagnet(0.0f);
    engine::Handle<run::MagneticBehaviour> magnet = leader.magnet;
    // Even a life of zero starts out working; the magnet ends only when a frame runs.
    EXPECT_TRUE(magnet->IsWorking());
    Step();
    EXPECT_FALSE(magnet);
}

TEST_F(PickupsTest, AMagnetPickupInstallsOrExtendsTheMagnetOnce) {
    Spawn(kMagnetPickup, {0.0f, 0.0f, 10.0f});
    Spawn(kMagnetPickup, {0.0f, 0.0f, 20.0f});
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    Step();
    leader.transform().SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    ASSERT_EQ(leader.installs, std::vector<float>{5.0f});
    engine::Handle<run::MagneticBehaviour> magnet = leader.magnet;
    ASSERT_TRUE(magnet);
    leader.transform().SetPosition({0.0f, 0.0f, 20.0f});
    Step();
    // Both pickups go through the leader's install call. The second finds a magnet in place and
    // extends it, so the handle is unchanged and the leader still has one child.
    EXPECT_EQ(leader.installs.size(), 2u);
    EXPECT_EQ(leader.magnet, magnet);
    auto* active = dynamic_cast<run::MagnetActiveState*>(magnet->CurrentState());
    ASSERT_NE(active, nullptr);
    // The second 5 seconds are added to what is left of the first. One frame costs about 0.017 s,
    // so nearly 10 remain; a restart would leave 5 at most.
    EXPECT_GT(active->LifeTime(), 9.9f);
    EXPECT_EQ(leader.gameObject().ChildCount(), 1u);
}

TEST_F(PickupsTest, ASpringThrowsTheLeaderOnceAndStaysSpent) {
    auto& spring = *Spawn(kJumperSpring, {0.0f, 0.0f, 10.0f}).GetComponent<run::JumperSpring>();
    // A body without a leader, resting on the spring. It must not use up the single throw, which
    // the Spent check below confirms.
    engine::GameObject& stranger = engine.CreateObject("Stranger");
    stranger.AddComponent<engine::BoxCollider>();
    stranger.transform().SetPosition({0.0f, 0.0f, 10.0f});
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FALSE(spring.Spent());
    // The second pass is a real new entry, since the leader leaves in between. It finds no
    // collider any more, so there is still one jump and one animation trigger.
    for (int pass = 0; pass < 2; ++pass) {
        leader.transform().SetPosition({0.0f, 0.0f, 10.0f});
        Step();
        leader.transform().SetPosition({0.0f, 0.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(leader.jumps, std::vector<float>{1.2f});
    EXPECT_TRUE(spring.Spent());
    EXPECT_EQ(spring.gameObject().GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(spring.animator()->TriggersSet(), std::vector<std::string>{run::JumperSpring::JumpTrigger()});
}

TEST_F(PickupsTest, AnInterfaceOnAParentOfTheEnteringColliderDoesNotCount) {
    auto coins = Coins({{0.0f, 0.0f, 10.0f}}, 4);
    // The leader's own body is tiny and stays at the origin, ten units from the coin, so only the
    // hand can touch it.
    TestLeader& leader = MakeLeader({0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f});
    engine::GameObject& hand = leader.gameObject().CreateChild("Hand");
    // The hand's collider covers the coin, but the leader component sits on its parent. The coin
    // asks only the object that owns the entering collider, so it is neither paid nor removed.
    hand.AddComponent<engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
    hand.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    Step(2);
    EXPECT_TRUE(coins[0]);
    EXPECT_TRUE(leader.added.empty());
}

} // namespace
} // namespace run_test
