// The reachability watcher, frame-stepped with a scripted probe: events on transitions only,
// a ping that never answers counts as unreachable after 5 s, an offline platform skips the ping,
// the cycle waits 2 s minus the echo time, and destroying the watcher ends its loop.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/NetworkReachability.h"

namespace {

class ScriptedPing final : public net::ReachabilityPing {
public:
    bool IsDone() const override { return done; }
    std::int32_t TimeMilliseconds() const override { return done ? time : -1; }
    bool done = false;
    std::int32_t time = -1;
};

class ScriptedProbe final : public net::IReachabilityProbe {
public:
    bool IsNetworkReachable() override { return network; }
    std::shared_ptr<net::ReachabilityPing> StartPing(const std::string& address) override {
        addresses.push_back(address);
        auto ping = std::make_shared<ScriptedPing>();
        if (answers) {
            ping->done = true;
            ping->time = echo;
        }
        return ping;
    }
    bool network = true;
    bool answers = true;
    std::int32_t echo = 120;
    std::vector<std::string> addresses;
};

class NetworkReachabilityTest : public ::testing::Test {
protected:
    NetworkReachabilityTest() {
        probe = std::make_shared<ScriptedProbe>();
        auto& watcher = net::NetworkReachability::Instance();
        watcher.SetProbe(probe, "probe.local");
        net::NetworkReachability::OnNetworkChangeState().Add(listener);
    }

    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds * 10.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            engine.Step(0.1);
    }

    engine::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<ScriptedProbe> probe;
    std::vector<bool> events;
    engine::Listener<void(bool)> listener =
        engine::Listener<void(bool)>::From([this](bool up) { events.push_back(up); });
};

TEST_F(NetworkReachabilityTest, RaisesOnTransitionsOnly) {
    Seconds(1);
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_TRUE(net::NetworkReachability::Instance().IsInternetReachable());
    Seconds(6);
    EXPECT_EQ(events, std::vector<bool>{true});
    probe->network = false;
    Seconds(8);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    probe->network = true;
    Seconds(3);
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(probe->addresses.front(), "probe.local");
}

TEST_F(NetworkReachabilityTest, NoNetworkStaysFalseWithoutEventsOrPings) {
    probe->network = false;
    Seconds(10);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(probe->addresses.empty());
    EXPECT_FALSE(net::NetworkReachability::Instance().internetAvailable);
}

TEST_F(NetworkReachabilityTest, PingWithoutAnswerIsUnreachableAfterItsLimit) {
    Seconds(1);
    probe->answers = false;
    const std::size_t before = probe->addresses.size();
    Seconds(5.5); // the next cycle starts within 2 s; its ping is not yet given up
    EXPECT_EQ(events, std::vector<bool>{true});
    Seconds(1);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    // A ping given up waits 2001 ms before the next one.
    const std::size_t after = probe->addresses.size();
    EXPECT_EQ(after, before + 1);
    Seconds(2);
    EXPECT_EQ(probe->addresses.size(), after + 1);
}

TEST_F(NetworkReachabilityTest, SlowEchoShortensTheWait) {
    probe->echo = 2500; // at least the cycle: the next probe follows at once
    Seconds(1);
    const std::size_t first = probe->addresses.size();
    Seconds(0.5);
    EXPECT_GT(probe->addresses.size(), first + 2);
}

TEST_F(NetworkReachabilityTest, DestroyEndsTheLoop) {
    Seconds(1);
    engine.Destroy(net::NetworkReachability::Instance().gameObject());
    engine.Step(0.1);
    const std::size_t pings = probe->addresses.size();
    probe->network = false;
    Seconds(10);
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_EQ(probe->addresses.size(), pings);
}

} // namespace
