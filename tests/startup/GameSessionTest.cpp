// What the booted game's connectivity check asks without a backend: the address given, else the
// platform settings' address, else the endpoint stand-in the session serves on loopback, which
// answers a HEAD with 200 while online and with 503 while set offline.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/loop/Engine.h"
#include "flow/ConnectionProbe.h"
#include "platform/Platform.h"
#include "platform/connectivity/ConnectivityEndpoint.h"
#include "startup/GameSession.h"

namespace {

// The probe's answer, stepping frames a millisecond apart (it comes from another thread).
std::optional<bool> Ask(engine::Engine& engine, const flow::ConnectionCheckTarget& target) {
    flow::HttpHeadProbe probe(engine, target);
    std::optional<bool> answer;
    probe.Probe([&](bool online) { answer = online; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        engine.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
}

TEST(GameSessionTest, TheConnectivityCheckAsksTheGivenAddressThenTheSettingThenTheEndpoint) {
    const struct {
        const char* name;
        std::string given;
        std::string setting;
        const char* asked; // nullptr: the session's endpoint
    } cases[] = {
        {"given", "http://127.0.0.1:9/given", "http://127.0.0.1:9/setting", "http://127.0.0.1:9/given"},
        {"setting", "", "http://127.0.0.1:9/setting", "http://127.0.0.1:9/setting"},
        {"neither", "", "", nullptr},
    };
    for (const auto& test : cases) {
        engine::Engine engine;
        platform::PlatformSettings settings;
        settings.connectivityCheckUrl = test.setting;
        engine.System<platform::Platform>().SetSettings(settings);
        startup::GameSession::Options options;
        options.connectivityUrl = test.given;
        startup::GameSession session(engine, options);
        if (test.asked) {
            EXPECT_EQ(session.Connectivity(), nullptr) << test.name;
            EXPECT_EQ(session.ConnectionTarget().address, test.asked) << test.name;
        } else {
            ASSERT_NE(session.Connectivity(), nullptr) << test.name;
            EXPECT_EQ(session.ConnectionTarget().address, session.Connectivity()->Url()) << test.name;
        }
    }
}

TEST(GameSessionTest, TheEndpointStandInAnswersTheCheckOnlyWhileOnline) {
    engine::Engine engine;
    platform::ConnectivityEndpoint endpoint;
    EXPECT_EQ(endpoint.Url().rfind("http://127.0.0.1:", 0), 0u) << endpoint.Url();
    const flow::ConnectionCheckTarget target{endpoint.Url(), {}, {}, {}};
    EXPECT_EQ(Ask(engine, target), std::optional<bool>(true));
    endpoint.SetOnline(false);
    EXPECT_EQ(Ask(engine, target), std::optional<bool>(false));
    endpoint.SetOnline(true);
    EXPECT_EQ(Ask(engine, target), std::optional<bool>(true));
    EXPECT_EQ(endpoint.HeadRequests(), 3u);
    EXPECT_EQ(Ask(engine, flow::ConnectionCheckTarget{}), std::optional<bool>(false))
        << "no address: offline";
}

} // namespace
