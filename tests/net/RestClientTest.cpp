// The REST client against a scripted HTTP server on loopback: every way an exchange can end
// gives exactly one callback (replies that do not open or parse, empty bodies, error statuses, a
// dropped connection, a server that never answers, a callback that throws), the token-keyed
// requests without a sign-in answer send nothing, and the callback orders the request families
// fix (statistics installed before the callback and the clock after it, the refill refusal
// adopted without an update event, the detailed jar guards).

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/net/TestHttpServer.h"
#include "net/ConnectionService.h"
#include "net/RestWebRequestHandler.h"
#include "net/SecureEnvelope.h"
#include "net/ServerTime.h"
#include "support/ScopedUmask.h"
#include "tests/net/RestTestDoubles.h"

namespace {

using net_test::Pump;

// The "rk-" appears at the start and again in the middle, so a client that strips only the prefix
// would end up with 35 characters and a wrong key.
constexpr const char* kApiToken = "rk-0123456789abcdefrk-GHIJKLMNopqrstuv";
constexpr const char* kJwtToken = "session-signing-key";
// This is kApiToken without either "rk-": 38 characters minus 6 leave 32, a valid AES key length.
// It must be kept in step with kApiToken, since replies sealed here are opened under the key the
// client derives from that token.
constexpr const char* kBodyKey = "0123456789abcdefGHIJKLMNopqrstuv";

// Replies go out under the keys the client derives from the tokens the fixture installs. Tests
// that need a reply the client can't open seal it with another key instead.
std::string Seal(const std::string& json) {
    return net::SealRequest(json, kJwtToken, kBodyKey, "JWT");
}

// What the scripted server answers to every request.
struct Script {
    int status = 200;
    std::string body;
    bool hang = false;
};

// Each test gets its own engine, server and client, but the ConnectionService and ServerTime
// instances are shared by the whole process. The constructor only renews the sign-in answer, so a
// test that depends on the statistics or the clock sets them itself.
class RestClientTest : public ::testing::Test {
protected:
    RestClientTest() {
        server.Server().Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Script script;
            {
                // The script is copied under the lock, so a later Answer() doesn't change a reply
                // already being made. The request is recorded before any hang, which lets a test
                // see it while its reply is still held back.
                std::lock_guard lock(mutex);
                script = current;
                requests.push_back({request.path, request.get_header_value("X-Api-Token"), request.body});
            }
            if (script.hang) {
                std::unique_lock lock(mutex);
                // Waiting gives the mutex up, so Answer() and the destructor can still take it.
                // Five seconds is ten times the client's timeout, so the client gives up well
                // before the server does.
                released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
            }
            response.status = script.status;
            response.set_content(script.body, "text/plain");
        });
        server.Start();
        auto options = net_test::ScriptedOptions(server.BaseUrl(), std::filesystem::temp_directory_path());
        // The timeout has to stay below both the 5 second hang and the 10 second bound of Pump, or
        // the NeverAnswers case would no longer end by the client's own timeout.
        options.timeoutSeconds = 0.5;
        handler = net::RestWebRequestHandler::Create(engine, options);
        // FakeProfile asks for pinning by default. Without this line requests would need
        // certificate files, which the fixture doesn't provide.
        profile->pinning = false;
        // The last member is a function reading the online field when it is called, so a test can
        // go offline after construction.
        handler->Construct({authentication, profile, database, [this] { return online; }});
        net::SecureAuthUserResponse auth;
        auth.api_token = kApiToken;
        auth.jwt_token = kJwtToken;
        net::ConnectionService::Instance().recentAuthResponse = auth;
    }

    // The flag is set under the mutex so that a waiting server handler can't miss the wake-up;
    // otherwise it could sit out its full five seconds. The client goes before the server stops,
    // while the engine and doubles it was given still exist.
    ~RestClientTest() override {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        handler.reset();
        server.Stop();
    }

    // The script stays in force for all following requests until the next call, so a test that
    // sends twice gets the same answer twice.
    void Answer(int status, std::string body, bool hang = false) {
        std::lock_guard lock(mutex);
        current = Script{status, std::move(body), hang};
    }

    struct Seen {
        std::string path;
        std::string token;
        // The body is kept as it came over the wire, still sealed for the token-keyed requests,
        // which is what the failure callbacks are compared with.
        std::string body;
    };

    // Members are destroyed in reverse order, so being declared first makes the capture outlive
    // the engine, the server and the client.
    engine::LogCapture log;
    engine::Engine engine;
    engine::TestHttpServer server;
    std::mutex mutex;
    std::condition_variable released;
    // Guarded by mutex and never set back, so once released, no later request in the same test can
    // hang.
    bool release = false;
    Script current;
    std::vector<Seen> requests;
    bool online = true;
    std::shared_ptr<net_test::FakeProfile> profile = std::make_shared<net_test::FakeProfile>();
    std::shared_ptr<net_test::FakeAuthentication> authentication =
        std::make_shared<net_test::FakeAuthentication>();
    std::shared_ptr<net_test::FakeDatabase> database = std::make_shared<net_test::FakeDatabase>(engine);
    std::shared_ptr<net::RestWebRequestHandler> handler;
};

// --- The exchange ---------------------------------------------------------------------------

struct ExchangeCase {
    const char* name;
    int status;
    std::string body;
    bool hang;
    bool expectSuccess;
    // Zero means that no usable HTTP answer came back, and then the callback text must be empty.
    // Any other value is the HTTP status, and the text must be the body.
    std::int64_t expectCode;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const ExchangeCase& c, std::ostream* out) {
    *out << c.name;
}

class RestExchangeTest : public RestClientTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(RestExchangeTest, EndsInExactlyOneCallback) {
    const ExchangeCase& c = GetParam();
    Answer(c.status, c.body, c.hang);
    int successes = 0;
    int failures = 0;
    // Starts at -1 because 0 is a real outcome here, so a code that was never set can't pass for a
    // timeout.
    std::int64_t code = -1;
    std::string text;
    handler->SendRequest(
        "/v1/stats", "body", {},
        [&](std::int64_t status, const std::string& reply) {
            ++successes;
            code = status;
            text = reply;
        },
        [&](std::int64_t status, const std::string& reply) {
            ++failures;
            code = status;
            text = reply;
        });
    // Even an immediate outcome has to wait for an engine step, so callers may finish their own
    // setup after SendRequest returns.
    EXPECT_EQ(successes + failures, 0) << "answered inside the call";
    ASSERT_TRUE(Pump(engine, [&] { return successes + failures > 0; }));
    // Pump stops at the first callback. The extra frames give a wrong second one the chance to
    // arrive before the counts are compared.
    engine.RunFrames(5);
    EXPECT_EQ(successes, c.expectSuccess ? 1 : 0);
    EXPECT_EQ(failures, c.expectSuccess ? 0 : 1);
    EXPECT_EQ(code, c.expectCode);
    // NeverAnswers shows the difference: the script holds "late" with status 200, yet the caller
    // must get code 0 and an empty text.
    if (c.expectCode != 0)
        EXPECT_EQ(text, c.body);
    else
        EXPECT_EQ(text, "");
}

// Created shows that success isn't limited to 200, and Teapot that 418 has no special meaning at
// this level. TooLarge is one byte over the limit, so it must fail with 0 although the server
// answered 200.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RestExchangeTest,
    ::testing::Values(ExchangeCase{"EmptyOk", 200, "", false, true, 200},
                      ExchangeCase{"Created", 201, "x", false, true, 201},
                      ExchangeCase{"NotFound", 404, "missing", false, false, 404},
                      ExchangeCase{"ServerError", 500, "", false, false, 500},
                      ExchangeCase{"Teapot", 418, "sealed", false, false, 418},
                      ExchangeCase{"NeverAnswers", 200, "late", true, false, 0},
                      ExchangeCase{"TooLarge", 200,
                                   std::string(net::RestWebRequestHandler::MaxReplyBytes + 1, 'x'), false,
                                   false, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RestClientTest, DroppedConnectionFailsWithCodeZero) {
    server.Stop();
    // An optional keeps "not called yet" apart from the expected code 0.
    std::optional<std::int64_t> code;
    handler->SendRequest(
        "/v1/stats", "body", {}, [](std::int64_t, const std::string&) { ADD_FAILURE(); },
        [&](std::int64_t status, const std::string&) { code = status; });
    ASSERT_TRUE(Pump(engine, [&] { return code.has_value(); }));
    EXPECT_EQ(*code, 0);
}

// The danger is a handler around the success callback that treats the caller's exception as a
// failed exchange and then calls the failure callback too. The exception must end up in the log
// instead, and the engine must keep stepping.
TEST_F(RestClientTest, ThrowingCallbackGetsNoSecondCallback) {
    Answer(200, "ok");
    int successes = 0;
    int failures = 0;
    handler->SendRequest(
        "/v1/stats", "body", {},
        [&](std::int64_t, const std::string&) {
            ++successes;
            throw std::runtime_error("caller failed");
        },
        [&](std::int64_t, const std::string&) { ++failures; });
    ASSERT_TRUE(Pump(engine, [&] { return successes > 0; }));
    engine.RunFrames(5);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(log.Contains("caller failed", engine::LogKind::Exception));
    log.Clear();
}

TEST_F(RestClientTest, DestroyedClientCallsNothingBack) {
    // The held reply makes sure that the exchange is still open when the client is destroyed.
    Answer(200, "late", true);
    bool called = false;
    handler->SendRequest(
        "/v1/stats", "body", {}, [&](std::int64_t, const std::string&) { called = true; },
        [&](std::int64_t, const std::string&) { called = true; });
    handler.reset();
    engine.RunFrames(30);
    EXPECT_FALSE(called);
}

TEST_F(RestClientTest, TokenKeyedRequestCarriesTheWholeTokenAndTheTrimmedKey) {
    // The time has 999 milliseconds on purpose: 1700000000999 must become 1700000000 seconds,
    // while rounding would give 1700000001.
    Answer(200, Seal("{\"result\":{\"user_id\":\"u1\",\"runner_energy\":3},\"server_time\":1700000000999}"));
    std::optional<net::SecureGetStatsResponse> stats;
    handler->SecureGetStats(
        {}, [&](const net::SecureGetStatsResponse& r) { stats = r; },
        [](const std::string&, std::int64_t) { ADD_FAILURE(); });
    ASSERT_TRUE(Pump(engine, [&] { return stats.has_value(); }));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/v1/stats");
    EXPECT_EQ(requests[0].token, kApiToken);
    // The body opens under the API token with every "rk-" removed, signed with the JWT token.
    EXPECT_EQ(net::OpenReply(requests[0].body, kBodyKey, kJwtToken, 0), "{}");
    EXPECT_EQ(net::ServerTime::Instance().CurrentUtcTimeStamp(), 1'700'000'000);
}

TEST_F(RestClientTest, StatisticsInstalledBeforeTheCallbackAndTheClockAfterIt) {
    // An older time, 1600000000 seconds, is set first so that the callback can tell whether the
    // clock has already moved to the reply's 1700000000.
    net::ServerTime::Instance().SyncTime(std::int64_t{1'600'000'000'000});
    Answer(200, Seal("{\"result\":{\"runner_energy\":2},\"server_time\":1700000000000}"));
    std::vector<std::string> order;
    // The listener and the callback write to the same vector, which turns their relative order
    // into something the test can compare. The listener is kept in a variable because Remove needs
    // the same one again.
    const auto onUpdate = engine::Listener<void()>::From([&] { order.push_back("update"); });
    net::ConnectionService::SecureGetStatsUpdate().Add(onUpdate);
    handler->SecureGetStats(
        {},
        [&](const net::SecureGetStatsResponse&) {
            order.push_back("callback");
            EXPECT_EQ(net::ConnectionService::Instance().recentStatResponse->result->runner_energy, 2);
            EXPECT_EQ(net::ServerTime::Instance().CurrentUtcTimeStamp(), 1'600'000'000);
        },
        nullptr);
    ASSERT_TRUE(Pump(engine, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"update", "callback"}));
    // Pump looks at its condition only between steps, so the step that ran the callback is
    // complete here and the clock change that follows the callback must be visible.
    EXPECT_EQ(net::ServerTime::Instance().CurrentUtcTimeStamp(), 1'700'000'000);
    // The event is reached through a static function and outlives the test. A listener left behind
    // would later write to a local vector that is gone.
    net::ConnectionService::SecureGetStatsUpdate().Remove(onUpdate);
}

TEST_F(RestClientTest, RepliesThatDoNotOpenFailWithTheSealedRequest) {
    // The five bodies fail at different depths: nothing to open, bad encoding, a wrong signing
    // key, a sealed array where an object is needed, and a sealed object whose result has the
    // wrong type.
    const std::string cases[] = {"", "not base64", net::SealRequest("{}", "other key", kBodyKey, "JWT"),
                                 Seal("[1,2]"), Seal("{\"result\":\"text\"}")};
    for (const std::string& body : cases) {
        Answer(200, body);
        int successes = 0;
        std::optional<std::pair<std::string, std::int64_t>> failure;
        handler->SecureGetStats(
            {}, [&](const auto&) { ++successes; },
            [&](const std::string& plain, std::int64_t code) {
                failure = {plain, code};
            });
        // Waiting for a success as well lets a wrongly accepted reply fail at once instead of
        // after the full bound.
        ASSERT_TRUE(Pump(engine, [&] { return failure.has_value() || successes > 0; }));
        EXPECT_EQ(successes, 0);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->first, requests.back().body);
        // The code remains the HTTP status even though the exchange failed, so callers can't take
        // a code of 200 in a failure callback for success.
        EXPECT_EQ(failure->second, 200);
    }
    log.Clear();
}

TEST_F(RestClientTest, NoSignInAnswerSendsNothingAndFailsWithCodeZero) {
    // Five request families follow. Their failure callbacks have different signatures, but each
    // one pushes its code into the same vector, so the final comparison with five zeros covers
    // them together.
    net::ConnectionService::Instance().recentAuthResponse.reset();
    std::vector<std::int64_t> codes;
    handler->SecureGetStats({}, nullptr, [&](const std::string&, std::int64_t c) { codes.push_back(c); });
    handler->ProcessRunAttempt(nullptr, [&](std::int64_t c) { codes.push_back(c); });
    handler->RequestEnergyRefill({}, nullptr, [&](const auto& reply, std::int64_t c) {
        EXPECT_FALSE(reply.has_value());
        codes.push_back(c);
    });
    handler->SecureGetPremiumJar(net::SecureGetPremiumJarRequest(net::JarType::gold), nullptr,
                                 [&](const net::SecureResponseInfo& info) { codes.push_back(info.Code); });
    handler->SecureGetBonusJar({}, nullptr, [&](const std::string&, std::int64_t c) { codes.push_back(c); });
    EXPECT_TRUE(codes.empty()) << "answered inside the call";
    ASSERT_TRUE(Pump(engine, [&] { return codes.size() == 5; }));
    EXPECT_EQ(codes, std::vector<std::int64_t>(5, 0));
    EXPECT_TRUE(requests.empty());
    log.Clear();
}

// The success callback carries no data, so an empty body leaves nothing to miss. A body that is
// present must still open, and an error status fails even when its body opens, as the 409 case
// shows.
TEST_F(RestClientTest, WalletAcceptsAnEmptyReplyButNotAnUnreadableOne) {
    std::vector<std::string> outcomes;
    const auto send = [&] {
        handler->SecureSetupWallet(
            {"4Nd1mBQtrMJVYVfKf2PJy9NZUZdTAsp7D4xWLs4gDB4T"}, [&] { outcomes.push_back("ok"); },
            [&](const std::string& plain, std::int64_t code) {
                EXPECT_EQ(plain, requests.back().body);
                outcomes.push_back("fail " + std::to_string(code));
            });
        // ASSERT_TRUE leaves only this lambda, not the test. After a timeout the loop goes on and
        // its comparison reports the empty outcomes.
        ASSERT_TRUE(Pump(engine, [&] { return !outcomes.empty(); }));
    };
    for (const auto& [status, body, expected] :
         {std::tuple{200, std::string(), "ok"}, std::tuple{200, Seal("{}"), "ok"},
          std::tuple{200, std::string("garbage"), "fail 200"}, std::tuple{409, Seal("{}"), "fail 409"}}) {
        // Must come before the send, because the wait ends as soon as outcomes isn't empty and an
        // old entry would end it at once.
        outcomes.clear();
        Answer(status, body);
        send();
        EXPECT_EQ(outcomes, std::vector<std::string>{expected}) << body;
    }
    log.Clear();
}

// There is no failure callback here, so a caller hears nothing after an error status. A caller
// must not wait for this callback without some other way out.
TEST_F(RestClientTest, EnergyStatusAnswersOnlyOnSuccess) {
    Answer(200, Seal("{\"result\":{\"runner_energy\":3},\"server_time\":1700000000000}"));
    std::optional<std::int32_t> energy;
    handler->GetEnergyStatus([&](std::int32_t value) { energy = value; });
    ASSERT_TRUE(Pump(engine, [&] { return energy.has_value(); }));
    EXPECT_EQ(*energy, 3);
    Answer(500, "");
    energy.reset();
    handler->GetEnergyStatus([&](std::int32_t value) { energy = value; });
    // With no callback to wait for, the test waits until the server has seen the second request
    // and then runs some frames in which a wrong answer could arrive.
    ASSERT_TRUE(Pump(engine, [&] { return requests.size() == 2; }));
    engine.RunFrames(10);
    EXPECT_FALSE(energy.has_value());
    log.Clear();
}

TEST_F(RestClientTest, TokensThatCannotKeyTheEnvelopeSendNothing) {
    // "rk-short" minus "rk-" is 5 characters: no AES key, so the request is never sent.
    net::ConnectionService::Instance().recentAuthResponse->api_token = "rk-short";
    std::optional<std::int64_t> code;
    handler->SecureGetStats({}, nullptr, [&](const std::string&, std::int64_t c) { code = c; });
    ASSERT_TRUE(Pump(engine, [&] { return code.has_value(); }));
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(requests.empty());
    // The failure may be logged, but not with the token in it, even though the token is what
    // caused it.
    EXPECT_FALSE(log.Contains("rk-short"));
    log.Clear();
}

// The opposite of the wallet request: this success callback carries a reply, so an empty 200
// counts as a failure and keeps the code 200.
TEST_F(RestClientTest, RunAttemptWithEmptyReplyFails) {
    Answer(200, "");
    std::optional<std::int64_t> code;
    handler->ProcessRunAttempt([](const auto&) { ADD_FAILURE(); }, [&](std::int64_t c) { code = c; });
    ASSERT_TRUE(Pump(engine, [&] { return code.has_value(); }));
    EXPECT_EQ(*code, 200);
    log.Clear();
}

TEST_F(RestClientTest, RefillRefusalAdoptsTheServerStateOnlyFor418) {
    const std::string reply =
        Seal("{\"result\":{\"runner_cooldowns\":[],\"runner_energy\":1,\"next_purchase\":"
             "{\"_seconds\":1700003600,\"_nanoseconds\":0},\"server_time\":1700000042000}}");
    struct Case {
        int status;
        bool adopted;
    };
    // Both statuses get the same sealed reply, so only the status decides. With 500, energy stays
    // at 4 and the clock at 1600000000; with 418, energy becomes 1 and 1700000042000 milliseconds
    // become 1700000042 seconds.
    for (const Case c : {Case{500, false}, Case{418, true}}) {
        // The statistics and the clock are shared state, so every pass sets them again. Otherwise
        // the second case would start from whatever the first one left.
        net::ConnectionService::Instance().recentStatResponse = net::SecureGetStatsResponse{};
        net::ConnectionService::Instance().recentStatResponse->result.emplace().runner_energy = 4;
        net::ServerTime::Instance().SyncTime(std::int64_t{1'600'000'000'000});
        int updates = 0;
        const auto onUpdate = engine::Listener<void()>::From([&] { ++updates; });
        net::ConnectionService::SecureGetStatsUpdate().Add(onUpdate);
        Answer(c.status, reply);
        std::optional<std::int64_t> code;
        bool parsed = false;
        handler->RequestEnergyRefill(
            {}, [](const auto&) { ADD_FAILURE(); },
            [&](const std::optional<net::SecureExchangeBerriesToEnergyResponse>& r, std::int64_t status) {
                code = status;
                parsed = r.has_value();
            });
        ASSERT_TRUE(Pump(engine, [&] { return code.has_value(); }));
        EXPECT_EQ(*code, c.status);
        // The reply reaches the caller for both statuses. Being readable and being adopted are
        // separate matters.
        EXPECT_TRUE(parsed);
        // Adoption on 418 changes the statistics silently, so code that relies on
        // SecureGetStatsUpdate doesn't hear of it.
        EXPECT_EQ(updates, 0);
        const auto& stats = *net::ConnectionService::Instance().recentStatResponse->result;
        EXPECT_EQ(stats.runner_energy, c.adopted ? 1 : 4) << c.status;
        EXPECT_EQ(net::ServerTime::Instance().CurrentUtcTimeStamp(),
                  c.adopted ? 1'700'000'042 : 1'600'000'000);
        net::ConnectionService::SecureGetStatsUpdate().Remove(onUpdate);
    }
    // An error body that does not open: no reply, nothing adopted.
    Answer(418, "plain text from a proxy");
    std::optional<std::int64_t> code;
    handler->RequestEnergyRefill({}, nullptr, [&](const auto& r, std::int64_t status) {
        EXPECT_FALSE(r.has_value());
        code = status;
    });
    ASSERT_TRUE(Pump(engine, [&] { return code.has_value(); }));
    // The value 1 is left over from the 418 case, the last in the loop, so changing the order of
    // the cases changes what is expected here.
    EXPECT_EQ(net::ConnectionService::Instance().recentStatResponse->result->runner_energy, 1);
    log.Clear();
}

TEST_F(RestClientTest, DetailedJarGuardsKeepOneOutcome) {
    Answer(200, Seal("{\"reward\":{\"gems\":2.5,\"lootbox\":\"gold\"}}"));
    // A listener that throws neither stops the next listener nor turns the success into a failure.
    std::vector<std::string> heard;
    const auto thrower = engine::Listener<void(std::string)>::From(
        [](std::string) { throw std::runtime_error("listener failed"); });
    const auto recorder =
        engine::Listener<void(std::string)>::From([&](std::string type) { heard.push_back(type); });
    // The throwing listener is added first, so the recorder hears the event only if the exception
    // is contained for each listener by itself.
    handler->ChestOpenSuccess.Add(thrower);
    handler->ChestOpenSuccess.Add(recorder);
    int successes = 0;
    int failures = 0;
    handler->SecureOpenJar(
        {"chest-1", net::JarType::gold},
        [&](const net::SecureOpenJarResponse& r, const net::SecureResponseInfo& info) {
            ++successes;
            EXPECT_EQ(r.reward.lootbox, "gold");
            // The detailed info carries the request's name here, not an HTTP path. RequestJson and
            // ResponseJson are the readable texts, while EncodedRequest is the sealed body that
            // was sent.
            EXPECT_EQ(info.Url, "SecureOpenJar");
            EXPECT_EQ(info.RequestJson, "{\"id\":\"chest-1\",\"jar_type\":\"gold\"}");
            EXPECT_EQ(info.ResponseJson, "{\"reward\":{\"gems\":2.5,\"lootbox\":\"gold\"}}");
            EXPECT_EQ(info.EncodedRequest, requests.back().body);
            throw std::runtime_error("caller failed");
        },
        [&](const net::SecureResponseInfo&) { ++failures; });
    ASSERT_TRUE(Pump(engine, [&] { return successes > 0; }));
    // The test doesn't fix whether the event comes before or after the callback, so further frames
    // run before heard is compared.
    engine.RunFrames(5);
    EXPECT_EQ(heard, std::vector<std::string>{"gold"});
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);

    // A failure whose body does not open still gives one failure, with the reason.
    Answer(401, "");
    std::optional<net::SecureResponseInfo> failure;
    handler->SecureGetPremiumJar(
        net::SecureGetPremiumJarRequest(net::JarType::ultimate),
        [](const auto&, const auto&) { ADD_FAILURE(); },
        [&](const net::SecureResponseInfo& info) { failure = info; });
    ASSERT_TRUE(Pump(engine, [&] { return failure.has_value(); }));
    // The HTTP status survives although the empty body can't be opened. ResponseJson stays empty
    // and ExceptionMessage tells why, so a caller needs no second failure for the body.
    EXPECT_EQ(failure->Code, 401);
    EXPECT_EQ(failure->RequestJson, "{\"jar_type\":\"ultimate\",\"platform\":\"android\"}");
    EXPECT_FALSE(failure->ExceptionMessage.empty());
    EXPECT_TRUE(failure->ResponseJson.empty());
    log.Clear();
}

TEST_F(RestClientTest, SignInBodyAndTokensNeverReachTheLog) {
    engine.SetDebugBuild(true);
    net::SecureAuthUserResponse reply;
    reply.api_token = "rk-secret-api-token-0123456789ab";
    reply.jwt_token = "secret-jwt-token";
    // Sign-in happens before there are any tokens, so its reply is sealed under the fixed reply
    // keys from ScriptedOptions. The two literals must match the ones set there.
    Answer(200, net::SealRequest(engine::JsonUtility::ToJson(reply), "sign-in-reply-key", "FEDCBA9876543210",
                                 "JWT"));
    std::optional<net::SecureAuthUserResponse> answer;
    handler->SecureAuthUser(
        {"user-1", "secret-id-token"}, [&](const auto& r) { answer = r; }, nullptr);
    ASSERT_TRUE(Pump(engine, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer->api_token, reply.api_token);
    EXPECT_TRUE(answer->registration_allowed);
    const std::string all = log.AllText();
    // Proves that the exchange was logged at all. On an empty log the searches for secrets below
    // would pass without testing anything.
    EXPECT_NE(all.find("/v1/auth/user"), std::string::npos);
    for (const std::string& secret :
         {std::string("secret-id-token"), reply.api_token, reply.jwt_token, requests.back().body})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

TEST_F(RestClientTest, PinnedRequestsCopyTheShippedCertificateOnceOrFail) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto root =
        std::filesystem::temp_directory_path() / ("runner-cert-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets");
    std::filesystem::create_directories(root / "data");
    auto options = net_test::ScriptedOptions(server.BaseUrl(), root / "data");
    options.streamingAssets = root / "assets";
    auto pinned = net::RestWebRequestHandler::Create(engine, options);
    // Pinning is left at the double's default, on, which is what makes this client look for
    // certificate files.
    auto pinning = std::make_shared<net_test::FakeProfile>();
    pinned->Construct({authentication, pinning, database, [] { return true; }});
    Answer(200, "ok");

    // Nothing shipped: one failure with code 0, nothing sent, and no second copy attempt later.
    std::vector<std::int64_t> codes;
    // One number holds both the kind and the code of an outcome: success pushes the code, failure
    // pushes -code - 1. A failure with 0 gives -1 and one with 200 gives -201, so it can't be
    // mistaken for a success.
    const auto send = [&] {
        pinned->SendRequest(
            "/v1/stats", "b", {}, [&](std::int64_t c, const std::string&) { codes.push_back(c); },
            [&](std::int64_t c, const std::string&) { codes.push_back(-c - 1); });
    };
    send();
    ASSERT_TRUE(Pump(engine, [&] { return codes.size() == 1; }));
    EXPECT_EQ(codes[0], -1);
    EXPECT_TRUE(requests.empty());

    // A fresh client finds the shipped files, copies them owner-only whatever the umask, and
    // sends once.
    const testing_support::ScopedUmask usualMask(022);
    // The send lambda holds pinned by reference, so it uses the new client from here on.
    pinned = net::RestWebRequestHandler::Create(engine, options);
    pinned->Construct({authentication, pinning, database, [] { return true; }});
    // The files appear only after Construct, so the copy has to happen when a request is sent.
    // Each temporary stream closes at the end of its statement, which puts the content on disk
    // before send().
    std::ofstream(root / "assets" / "backend_client.pem") << "certificate";
    std::ofstream(root / "assets" / "backend_client_key.pem") << "key";
    send();
    ASSERT_TRUE(Pump(engine, [&] { return codes.size() == 2; }));
    const auto copied = root / "data" / "settings" / "backend_client_key.pem";
    ASSERT_TRUE(std::filesystem::exists(copied));
    EXPECT_EQ(std::filesystem::status(copied).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(requests.size(), 1u);
    std::filesystem::remove_all(root);
    log.Clear();
}

// --- Sign-in wait and the profile pull ----------------------------------------------------------

TEST_F(RestClientTest, SendAuthAnswersAtOnceWhenSignedInElseWaits) {
    std::vector<std::string> seen;
    handler->SendAuth(
        "user-1", [&](const std::string& id) { seen.push_back(id); }, [&] { seen.push_back("error"); });
    // Checked without stepping the engine: when signed in, the callback runs inside the call,
    // unlike the callbacks of SendRequest.
    EXPECT_EQ(seen, std::vector<std::string>{"user-1"});
    EXPECT_EQ(authentication->quickSignIns, 0);

    authentication->signedIn = false;
    handler->SendAuth(
        "user-2", [&](const std::string& id) { seen.push_back(id); }, [&] { seen.push_back("error"); });
    // One quick sign-in is started and the request then waits over frames. The double doesn't sign
    // in by itself, so the callback comes only after the test sets the flag.
    EXPECT_EQ(authentication->quickSignIns, 1);
    engine.RunFrames(5);
    EXPECT_EQ(seen.size(), 1u);
    authentication->signedIn = true;
    engine.RunFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"user-1", "user-2"}));

    // Offline while signed out: the error, even if the sign-in succeeds later.
    authentication->signedIn = false;
    online = false;
    handler->SendAuth(
        "user-3", [&](const std::string& id) { seen.push_back(id); }, [&] { seen.push_back("error"); });
    engine.RunFrames(3);
    authentication->signedIn = true;
    engine.RunFrames(3);
    EXPECT_EQ(seen.back(), "error");
    EXPECT_EQ(seen.size(), 3u);
    // The user id is kept even when the wait ends in an error, so the later reads and writes use
    // the last id passed to SendAuth.
    EXPECT_EQ(*handler->RestUserId(), "user-3");
}

TEST_F(RestClientTest, SendGetMyStatisticAdoptsResetsOrFails) {
    std::vector<std::string> outcomes;
    const auto pull = [&] {
        outcomes.clear();
        handler->SendGetMyStatistic([&] { outcomes.push_back("ok"); }, [&] { outcomes.push_back("fail"); });
        ASSERT_TRUE(Pump(engine, [&] { return !outcomes.empty(); }));
    };
    // Before SendAuth there is no node to read.
    pull();
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});

    // The dot in the id becomes an underscore in database paths, so "user.1" is stored under
    // "user_1" in both trees.
    handler->SendAuth("user.1", nullptr, nullptr);
    database->logNodes["player_logs/user_1"]["1"] = "add_ticket 3";
    pull();
    EXPECT_EQ(outcomes, std::vector<std::string>{"ok"});
    // No profile node exists yet, which counts as a successful read of nothing: the profile is
    // reset and loaded, and the journal entry seeded above is deleted with it.
    EXPECT_EQ(profile->calls,
              (std::vector<std::string>{"HardReset", "Load", "Sync WebRequestHandler", "Update Profile"}));
    EXPECT_FALSE(database->logNodes.contains("player_logs/user_1"));

    profile->calls.clear();
    // With a node present its JSON goes to the profile unchanged, and neither the reset nor the
    // load runs.
    database->nodes["profiles/user_1"] = "{\"coins\":5}";
    pull();
    EXPECT_EQ(profile->calls, (std::vector<std::string>{"ExternalVariant {\"coins\":5}",
                                                        "Sync WebRequestHandler", "Update Profile"}));

    // A failed read resets nothing and is reported.
    profile->calls.clear();
    // A failed read must not look like a missing node, or a short outage would wipe the player's
    // profile.
    database->failReads = true;
    pull();
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
    EXPECT_TRUE(profile->calls.empty());
    log.Clear();
}

TEST_F(RestClientTest, RemoteSaveHandsOverTheWrittenTextOrFails) {
    std::vector<std::string> outcomes;
    handler->SendSaveToRemote([&](const std::string& text) { outcomes.push_back(text); },
                              [&] { outcomes.push_back("fail"); });
    ASSERT_TRUE(Pump(engine, [&] { return outcomes.size() == 1; }));
    EXPECT_EQ(outcomes.back(), "fail") << "a save before SendAuth must fail, not hang";

    handler->SendAuth("user-1", nullptr, nullptr);
    handler->SendSaveToRemote([&](const std::string& text) { outcomes.push_back(text); },
                              [&] { outcomes.push_back("fail"); });
    ASSERT_TRUE(Pump(engine, [&] { return outcomes.size() == 2; }));
    // The callback gets the same text that was written, so the caller needn't serialize the
    // profile again and risk a newer state.
    EXPECT_EQ(outcomes.back(), profile->saved);
    EXPECT_EQ(database->nodes["profiles/user-1"], profile->saved);

    database->failWrites = true;
    handler->SendSaveToRemote([&](const std::string& text) { outcomes.push_back(text); },
                              [&] { outcomes.push_back("fail"); });
    ASSERT_TRUE(Pump(engine, [&] { return outcomes.size() == 3; }));
    EXPECT_EQ(outcomes.back(), "fail");
    log.Clear();
}

} // namespace
