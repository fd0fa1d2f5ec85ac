// The reachability watcher on the platform's reachability stand-in, frame-stepped: the platform
// state and its scripted probe drive the watcher's event on transitions only; a failed or
// cancelled probe is given up at the ping limit; the echo time is the probe's delay; pings are
// pooled without carrying an old answer, and the steady watching allocates nothing.

#include <gtest/gtest.h>

#include "bench/AllocationCounter.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/NetworkReachability.h"
#include "net/PlatformReachabilityProbe.h"
#include "platform/Platform.h"
#include "platform/app/AppBootstrap.h"

namespace {

using platform::Outcome;

class PlatformReachabilityProbeTest : public ::testing::Test {
protected:
    PlatformReachabilityProbeTest() {
        probe = std::make_shared<net::PlatformReachabilityProbe>(engine);
        net::NetworkReachability::Instance().SetProbe(probe, "probe.stand-in.local");
        net::NetworkReachability::OnNetworkChangeState().Add(listener);
    }

    platform::Reachability& Reach() { return engine.System<platform::Platform>().Reach(); }

    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds * 10.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            engine.Step(0.1);
    }

    engine::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<net::PlatformReachabilityProbe> probe;
    std::vector<bool> events;
    engine::Listener<void(bool)> listener =
        engine::Listener<void(bool)>::From([this](bool up) { events.push_back(up); });
};

TEST_F(PlatformReachabilityProbeTest, ThePlatformStateRaisesTheEventOnTransitionsOnly) {
    Seconds(1);
    EXPECT_EQ(events, std::vector<bool>{true});
    Seconds(6);
    EXPECT_EQ(events, std::vector<bool>{true}) << "steady answers raise nothing";
    ASSERT_GT(Reach().ProbeCount(), 0u);
    EXPECT_EQ(Reach().LastProbeAddress(), "probe.stand-in.local");

    Reach().SetInternetReachability(platform::NetworkReachability::NotReachable);
    Seconds(3);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    const std::size_t probes = Reach().ProbeCount();
    Seconds(6);
    EXPECT_EQ(Reach().ProbeCount(), probes) << "no network: nothing is probed";
    EXPECT_EQ(events, (std::vector<bool>{true, false}));

    Reach().SetInternetReachability(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(3);
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(net::NetworkReachability::Instance().IsInternetReachable());
}

TEST_F(PlatformReachabilityProbeTest, AFailedProbeIsUnreachableAtThePingLimit) {
    Seconds(1);
    ASSERT_EQ(events, std::vector<bool>{true});
    Reach().script().Always("Probe", Outcome::Fault("host unreachable"));
    Seconds(4.5); // the next probe starts within 2 s and is not given up yet
    EXPECT_EQ(events, std::vector<bool>{true});
    Seconds(3);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    Reach().script().Clear();
    Reach().script().Always("Probe", Outcome::Cancel());
    Seconds(10);
    EXPECT_EQ(events, (std::vector<bool>{true, false})) << "a cancelled probe is no answer either";
    Reach().script().Clear();
    Seconds(8);
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
}

TEST_F(PlatformReachabilityProbeTest, APingIsDoneOnlyWithAReachableAnswerAndTimesItsEcho) {
    Outcome slow = Outcome::Success();
    slow.seconds = 0.3f;
    Reach().script().Push("Probe", slow);
    Reach().script().Push("Probe", Outcome::Null());
    const auto answered = probe->StartPing("a.local");
    const auto empty = probe->StartPing("b.local");
    engine.RunFrames(100, 0.01); // fine frames, so that the echo time is measured closely
    ASSERT_TRUE(answered->IsDone());
    EXPECT_GE(answered->TimeMilliseconds(), 300);
    EXPECT_LE(answered->TimeMilliseconds(), 340);
    EXPECT_FALSE(empty->IsDone());
    EXPECT_EQ(empty->TimeMilliseconds(), -1);

    Reach().SetInternetReachability(platform::NetworkReachability::NotReachable);
    EXPECT_FALSE(probe->IsNetworkReachable());
    const auto refused = probe->StartPing("c.local"); // the probe answers "not reachable"
    Seconds(1);
    EXPECT_FALSE(refused->IsDone());
}

TEST_F(PlatformReachabilityProbeTest, ADroppedPingIsBegunAgainWithoutItsOldAnswer) {
    auto first = probe->StartPing("a.local");
    engine.RunFrames(2, 0.01);
    ASSERT_TRUE(first->IsDone());
    const auto held = probe->StartPing("b.local");
    EXPECT_NE(held.get(), first.get()) << "a ping still held is never handed out again";
    const net::ReachabilityPing* dropped = first.get();
    first.reset();
    Reach().script().Push("Probe", Outcome::Cancel());
    const auto again = probe->StartPing("c.local");
    EXPECT_EQ(again.get(), dropped);
    engine.RunFrames(3, 0.01);
    EXPECT_FALSE(again->IsDone()) << "a pooled ping starts without the answer of its last probe";
    EXPECT_EQ(again->TimeMilliseconds(), -1);
}

TEST_F(PlatformReachabilityProbeTest, SteadyWatchingAllocatesNothing) {
    engine.SetDebugBuild(false); // a debug build logs each answer
    Seconds(5);                  // the first cycles fill the pools
    const std::uint64_t before = bench::AllocationCount();
    Seconds(10);
    EXPECT_EQ(bench::AllocationCount(), before);
    EXPECT_EQ(events, std::vector<bool>{true});
}

} // namespace
