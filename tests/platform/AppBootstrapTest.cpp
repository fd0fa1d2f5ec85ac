// The device stand-ins: the dependency check's status, the installation id kept across launches
// (and made anew when its file is damaged), and the reachability probe.

#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "platform/app/AppBootstrap.h"

namespace {

using platform::OpStatus;
using platform_testing::PlatformTest;

// Drives device services through the engine that the shared fixture runs: a call hands back an
// operation or a ticket at once, and the answer is collected afterwards. Settle waits for an
// operation, while probe tickets are polled between calls to RunFrames. StartEngine plays a new
// launch over the same folder, so what survives it must have come from disk. An outcome pushed to
// a script replaces the normal answer of the named call.
class AppBootstrapTest : public PlatformTest {};

TEST_F(AppBootstrapTest, TheDependencyCheckReportsItsStatusOnALaterFrame) {
    auto available = Platform().Bootstrap().CheckAndFixDependenciesAsync();
    EXPECT_FALSE(available->IsDone());
    EXPECT_EQ(Settle(available).Value(), platform::DependencyStatus::Available);
    Platform().Bootstrap().SetStatus(platform::DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(Settle(Platform().Bootstrap().CheckAndFixDependenciesAsync()).Value(),
              platform::DependencyStatus::UnavailableUpdating);
    // The fault is queued before the call that is to meet it, and it wins over the status set
    // above.
    Platform().Bootstrap().script().Push("CheckAndFixDependencies", platform::Outcome::Fault("no services"));
    EXPECT_EQ(Settle(Platform().Bootstrap().CheckAndFixDependenciesAsync()).Status(), OpStatus::Faulted);
}

TEST_F(AppBootstrapTest, TheInstallationIdIsKeptAcrossLaunches) {
    const std::string first = *Settle(Platform().Installs().GetIdAsync()).Value();
    EXPECT_EQ(first.size(), 32u);
    StartEngine();
    EXPECT_EQ(*Settle(Platform().Installs().GetIdAsync()).Value(), first);
    // The restart has to follow the write, so that a new engine reads the file instead of the one
    // that already handed out its id.
    platform::PrivateFile::Write(folder.path / platform::Installations::kIdFile, "damaged\n");
    StartEngine();
    const std::string remade = *Settle(Platform().Installs().GetIdAsync()).Value();
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_NE(remade, first);
}

TEST_F(AppBootstrapTest, TheReachabilityProbeFollowsTheNetworkState) {
    auto& reach = Platform().Reach();
    const auto settled = [&](platform::ProbeTicket ticket) {
        // Gives up after 100 frames and returns Pending, so a probe that never answers fails the
        // comparison instead of hanging the test.
        for (int i = 0; i < 100 && reach.Poll(ticket).status == platform::ProbeStatus::Pending; ++i)
            engine->RunFrames(1);
        return reach.Poll(ticket).status;
    };
    EXPECT_EQ(settled(reach.StartProbe("https://probe.example")), platform::ProbeStatus::Reachable);
    reach.SetInternetReachability(platform::NetworkReachability::NotReachable);
    EXPECT_EQ(settled(reach.StartProbe("https://probe.example")), platform::ProbeStatus::NotReachable);
    reach.SetInternetReachability(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    reach.script().Push("Probe", platform::Outcome::Fault("timed out", 30));
    const platform::ProbeTicket slow = reach.StartProbe("https://probe.example");
    // With a delay of 30, the probe is still Pending after frame 29 and faults on frame 30.
    engine->RunFrames(29);
    EXPECT_EQ(reach.Poll(slow).status, platform::ProbeStatus::Pending)
        << "a scripted delay holds the answer back";
    engine->RunFrames(1);
    EXPECT_EQ(reach.Poll(slow).status, platform::ProbeStatus::Faulted);
    EXPECT_EQ(reach.ProbeCount(), 3u);
    EXPECT_EQ(reach.LastProbeAddress(), "https://probe.example");
    EXPECT_EQ(reach.Poll(platform::ProbeTicket{}).status, platform::ProbeStatus::Pending)
        << "no probe: no answer";
}

// Probes live in a fixed number of slots: the oldest one's slot is taken by the probe started
// that many probes later, and the taken ticket reads as unanswered rather than as another
// probe's answer.
TEST_F(AppBootstrapTest, AProbeWhoseSlotWasTakenStaysUnanswered) {
    auto& reach = Platform().Reach();
    const platform::ProbeTicket oldest = reach.StartProbe("https://probe.example");
    platform::ProbeTicket newest;
    // Starts kSlots more probes, so the last one lands in the oldest one's slot: with 4 slots,
    // probes 0 to 3 fill them and probe 4 takes slot 0 again.
    for (std::size_t i = 0; i < platform::Reachability::kSlots; ++i)
        newest = reach.StartProbe("https://probe.example");
    engine->RunFrames(2);
    // This answer shows that two frames were enough, so the Pending below cannot just mean that it
    // is too early.
    EXPECT_EQ(reach.Poll(newest).status, platform::ProbeStatus::Reachable);
    EXPECT_EQ(reach.Poll(oldest).status, platform::ProbeStatus::Pending);
}

} // namespace
