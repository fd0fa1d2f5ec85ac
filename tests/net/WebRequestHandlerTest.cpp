// The REST client seam: until a client is installed every call fails on a later frame with the
// no-reply code and a warning, never in the call itself and never as a success; an installed
// instance takes the calls; clearing it brings the failing default back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/WebRequestHandler.h"

namespace {

using net::SecureExchangeBerriesToEnergyRequest;
using net::SecureExchangeBerriesToEnergyResponse;
using net::SecureRunAttemptResponse;
using net::WebRequestHandler;

// What one call of the seam reported.
struct Outcome {
    // Counted and not just flagged, so that a callback that runs twice is noticed.
    int successes = 0;
    int failures = 0;
    // Stays empty for calls whose failure callback carries no code; the code check is then
    // skipped.
    std::optional<std::int64_t> code;
};

struct Call {
    // Serves as the test's suffix and as the start of the expected warning, so it must be spelled
    // like the name the handler logs.
    const char* name;
    // The callbacks hold the Outcome by reference and run on a later frame, so it has to outlive
    // the frames that follow the call.
    std::function<void(WebRequestHandler&, Outcome&)> send;
};

// Each row fits the callback shapes of one call to the same counters, which lets a single test
// body check them all. A call without a row here is not covered by that test.
const Call kCalls[] = {
    {"SendSaveToRemote",
     [](WebRequestHandler& handler, Outcome& out) {
         handler.SendSaveToRemote([&out](const std::string&) { ++out.successes; },
                                  [&out] { ++out.failures; });
     }},
    {"SendGetMyStatistic",
     [](WebRequestHandler& handler, Outcome& out) {
         handler.SendGetMyStatistic([&out] { ++out.successes; }, [&out] { ++out.failures; });
     }},
    {"ProcessRunAttempt",
     [](WebRequestHandler& handler, Outcome& out) {
         handler.ProcessRunAttempt([&out](const SecureRunAttemptResponse&) { ++out.successes; },
                                   [&out](std::int64_t code) {
                                       ++out.failures;
                                       out.code = code;
                                   });
     }},
    {"RequestEnergyRefill",
     [](WebRequestHandler& handler, Outcome& out) {
         handler.RequestEnergyRefill(
             SecureExchangeBerriesToEnergyRequest{},
             [&out](const SecureExchangeBerriesToEnergyResponse&) { ++out.successes; },
             [&out](const std::optional<SecureExchangeBerriesToEnergyResponse>& reply, std::int64_t code) {
                 ++out.failures;
                 out.code = code;
                 // Without a backend there is no reply to hand over. This is checked inside the
                 // callback because Outcome has no field for it.
                 EXPECT_FALSE(reply.has_value());
             });
     }},
    {"SecureGetStats",
     [](WebRequestHandler& handler, Outcome& out) {
         handler.SecureGetStats(
             {}, [&out](const net::SecureGetStatsResponse&) { ++out.successes; },
             [&out](const std::string&, std::int64_t code) {
                 ++out.failures;
                 out.code = code;
             });
     }},
    {"SecureGetPremiumJar",
     [](WebRequestHandler& handler, Outcome& out) {
         handler.SecureGetPremiumJar(
             net::SecureGetPremiumJarRequest(net::JarType::gold),
             [&out](const auto&, const auto&) { ++out.successes; },
             [&out](const net::SecureResponseInfo& info) {
                 ++out.failures;
                 // This call packs the code into an info object, where the others pass it as an
                 // argument.
                 out.code = info.Code;
             });
     }},
    {"SecureExchangeBerriesToOpenJar",
     [](WebRequestHandler& handler, Outcome& out) {
         handler.SecureExchangeBerriesToOpenJar(
             {"c", net::JarType::gold}, [&out](const auto&) { ++out.successes; },
             [&out](const std::string&, std::int64_t code) {
                 ++out.failures;
                 out.code = code;
             });
     }},
    {"GetLogs",
     [](WebRequestHandler& handler, Outcome& out) {
         handler.GetLogs([&out] { ++out.successes; }, [&out] { ++out.failures; });
     }},
    {"SendMissedChestLog",
     [](WebRequestHandler& handler, Outcome& out) {
         // One callback reports both results. The conditional selects one of the two counters by
         // reference, and the increment applies to that one.
         handler.SendMissedChestLog([&out](bool written) { ++(written ? out.successes : out.failures); });
     }},
};

// GoogleTest picks this up by argument type and prints the name in place of the object's raw
// bytes.
void PrintTo(const Call& call, std::ostream* out) {
    *out << call.name;
}

class UnavailableBackendTest : public ::testing::TestWithParam<Call> {
protected:
    // Has to exist before Instance() is called, because the installed client belongs to an engine.
    // No test in this fixture installs one, so the failing default answers.
    engine::Engine engine;
};

TEST_P(UnavailableBackendTest, FailsOnTheNextFrameOnly) {
    engine::LogCapture log;
    Outcome out;
    GetParam().send(WebRequestHandler::Instance(), out);
    // A callback that ran inside the call would reach the caller before the call had returned.
    EXPECT_EQ(out.failures, 0) << "failed inside the call";
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.successes, 0);
    if (out.code) {
        EXPECT_EQ(*out.code, WebRequestHandler::NoReplyCode);
    }
    EXPECT_TRUE(log.Contains(std::string(GetParam().name) + " failed: backend client not available",
                             engine::LogKind::Warning));
    // Further frames would bring out a failure that was queued twice or left in the queue.
    engine.RunFrames(5);
    EXPECT_EQ(out.failures, 1) << "failed more than once";
}

INSTANTIATE_TEST_SUITE_P(Calls, UnavailableBackendTest, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<Call>& param) {
                             return std::string(param.param.name);
                         });

TEST(UnavailableBackend, MissingCallbacksAreSkipped) {
    engine::Engine engine;
    engine::LogCapture log;
    // Every call with empty callbacks: the later frame must not call an empty function.
    WebRequestHandler& handler = WebRequestHandler::Instance();
    handler.SendSaveToRemote({}, {});
    handler.SendGetMyStatistic({}, {});
    handler.ProcessRunAttempt({}, {});
    handler.RequestEnergyRefill({}, {}, {});
    // Calling an empty std::function throws std::bad_function_call, so a missing check in the
    // delayed failure would surface in these frames.
    EXPECT_NO_THROW(engine.RunFrames(2));
    EXPECT_TRUE(log.Contains("RequestEnergyRefill failed: backend client not available", engine::LogKind::Warning));
}

// Answers inside the call, so the test that uses it needs no engine frame. The calls it does not
// override keep the behaviour of the base class.
class ScriptedBackend final : public WebRequestHandler {
public:
    int saves = 0;
    void SendSaveToRemote(SaveSuccess onSuccess, Failure) override {
        ++saves;
        // The callback is invoked without a check, so callers of this class must pass a success
        // callback.
        onSuccess("{}");
    }
    // Both parameters have the type Failure because both callbacks take no arguments; the first
    // one is the success callback.
    void SendGetMyStatistic(Failure onSuccess, Failure) override { onSuccess(); }
    void ProcessRunAttempt(RunAttemptSuccess, CodeFailure onFail) override { onFail(418); }
    void RequestEnergyRefill(const SecureExchangeBerriesToEnergyRequest&, RefillSuccess,
                             RefillFailure onFail) override {
        onFail(std::nullopt, 500);
    }
};

TEST(WebRequestHandlerInstance, AnInstalledClientTakesTheCallsUntilItIsCleared) {
    engine::Engine engine;
    // The test keeps its own shared pointer, so it can read the save counter after handing the
    // client over.
    auto backend = std::make_shared<ScriptedBackend>();
    WebRequestHandler::SetInstance(backend);
    EXPECT_EQ(WebRequestHandler::Shared(), backend);
    std::string saved;
    // The failure callback may stay empty because this backend does not use it.
    WebRequestHandler::Instance().SendSaveToRemote([&saved](const std::string& text) { saved = text; }, {});
    EXPECT_EQ(saved, "{}");
    EXPECT_EQ(backend->saves, 1);

    // Null does not leave Instance() without a target: it brings back the default, which the cast
    // below recognises by its type.
    WebRequestHandler::SetInstance(nullptr);
    EXPECT_NE(dynamic_cast<net::UnavailableWebRequestHandler*>(&WebRequestHandler::Instance()), nullptr);
}

TEST(WebRequestHandlerInstance, EachEngineHasItsOwn) {
    // Held by pointer so that it can be destroyed before the second engine is created.
    auto first = std::make_unique<engine::Engine>();
    // Goes to the first engine, the only one alive at this point.
    WebRequestHandler::SetInstance(std::make_shared<ScriptedBackend>());
    first.reset();
    engine::Engine second;
    // The scripted client must not carry over: the second engine starts with the failing default.
    EXPECT_NE(dynamic_cast<net::UnavailableWebRequestHandler*>(&WebRequestHandler::Instance()), nullptr);
}

} // namespace
