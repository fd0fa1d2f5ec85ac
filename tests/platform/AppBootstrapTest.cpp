// The device stand-ins: the dependency check's status, the installation id kept across launches
// (and made anew when its file is damaged), and the reachability probe.

#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "platform/app/AppBootstrap.h"

namespace {

using platform::OpStatus;
using platform_testing::PlatformTest;

class AppBootstrapTest : public PlatformTest {};

TEST_F(AppBootstrapTest, TheDependencyCheckReportsItsStatusOnALaterFrame) {
    auto available = Platform().Bootstrap().CheckAndFixDependenciesAsync();
    EXPECT_FALSE(available->IsDone());
    EXPECT_EQ(Settle(available).Value(), platform::DependencyStatus::Available);
    Platform().Bootstrap().SetStatus(platform::DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(Settle(Platform().Bootstrap().CheckAndFixDependenciesAsync()).Value(),
              platform::DependencyStatus::UnavailableUpdating);
    Platform().Bootstrap().script().Push("CheckAndFixDependencies", platform::Outcome::Fault("no services"));
    EXPECT_EQ(Settle(Platform().Bootstrap().CheckAndFixDependenciesAsync()).Status(), OpStatus::Faulted);
}

TEST_F(AppBootstrapTest, TheInstallationIdIsKeptAcrossLaunches) {
    const std::string first = *Settle(Platform().Installs().GetIdAsync()).Value();
    EXPECT_EQ(first.size(), 32u);
    StartEngine();
    EXPECT_EQ(*Settle(Platform().Installs().GetIdAsync()).Value(), first);
    platform::PrivateFile::Write(folder.path / platform::Installations::kIdFile, "damaged\n");
    StartEngine();
    const std::string remade = *Settle(Platform().Installs().GetIdAsync()).Value();
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_NE(remade, first);
}

TEST_F(AppBootstrapTest, TheReachabilityProbeFollowsTheNetworkState) {
    auto& reach = Platform().Reach();
    EXPECT_EQ(Settle(reach.ProbeAsync("https://probe.example")).Value(), true);
    reach.SetInternetReachability(platform::NetworkReachability::NotReachable);
    EXPECT_EQ(Settle(reach.ProbeAsync("https://probe.example")).Value(), false);
    reach.SetInternetReachability(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    reach.script().Push("Probe", platform::Outcome::Fault("timed out", 30));
    auto slow = reach.ProbeAsync("https://probe.example");
    engine->RunFrames(29);
    EXPECT_FALSE(slow->IsDone()) << "a scripted delay holds the answer back";
    engine->RunFrames(1);
    EXPECT_EQ(slow->Status(), OpStatus::Faulted);
    EXPECT_EQ(reach.Calls().Count("Probe https://probe.example"), 3u);
}

} // namespace
