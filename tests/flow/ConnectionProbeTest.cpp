// The connectivity probe: a HEAD request whose answer counts as online only with code 200; 204,
// 404, a refused connection and no address at all count as offline, and the answer arrives on a
// later frame.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/net/TestHttpServer.h"
#include "flow/ConnectionProbe.h"

namespace {

// Steps frames until the predicate holds or a few real seconds have passed (the answer comes
// from another thread).
template <class Predicate>
bool StepUntil(engine::Engine& engine, Predicate predicate, std::chrono::milliseconds limit = std::chrono::seconds(4)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!predicate() && std::chrono::steady_clock::now() < until) {
        engine.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return predicate();
}

TEST(ConnectionProbe, OnlyA200AnswerToTheHeadRequestCountsAsOnline) {
    engine::TestHttpServer server;
    std::string method;
    server.Server().Get("/ok", [&](const httplib::Request& request, httplib::Response& response) {
        method = request.method;
        response.status = 200;
    });
    server.Server().Get("/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server.Start();
    const std::string refused = [] {
        engine::TestHttpServer closed;
        closed.Start();
        const std::string url = closed.Url("/ok");
        closed.Stop();
        return url;
    }();

    const struct {
        std::string url;
        bool online;
    } cases[] = {{server.Url("/ok"), true}, {server.Url("/empty"), false}, {server.Url("/missing"), false},
                 {refused, false}, {"", false}};
    for (const auto& test : cases) {
        engine::Engine engine;
        flow::HttpHeadProbe probe(engine, test.url);
        std::optional<bool> answer;
        probe.Probe([&](bool online) { answer = online; });
        EXPECT_FALSE(answer.has_value()) << "answered on a later frame";
        ASSERT_TRUE(StepUntil(engine, [&] { return answer.has_value(); })) << test.url;
        EXPECT_EQ(*answer, test.online) << test.url;
    }
    EXPECT_EQ(method, "HEAD");
}

TEST(ConnectionProbe, AnAnswerDueAfterTheProbeIsGoneIsDropped) {
    engine::TestHttpServer server;
    server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    server.Start();
    engine::Engine engine;
    bool answered = false;
    {
        flow::HttpHeadProbe probe(engine, server.Url("/ok"));
        probe.Probe([&](bool) { answered = true; });
    }
    StepUntil(engine, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_FALSE(answered);
}

} // namespace
