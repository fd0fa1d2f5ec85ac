/*
 * Fails backend calls when no REST client handles them, and keeps the running engine's current
 * client. Each default method drops its request and success callback and hands its own name and
 * failure callback to a helper. The helpers wrap callbacks of differing signatures into one that
 * takes no arguments, and all end in FailNextFrame, which waits, logs and then calls back. Callers
 * therefore see the failure only after their own call has returned. The current client sits in an
 * engine system, so Instance, Shared and SetInstance need a running engine.
 */
#include "net/WebRequestHandler.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"

namespace net {

namespace {

// The running engine's current REST client.
class WebRequestHandlerSlot final : public engine::EngineSystem {
public:
    // Starts out filled, and SetInstance never stores null, so Instance can dereference it without
    // a check.
    std::shared_ptr<WebRequestHandler> current = std::make_shared<UnavailableWebRequestHandler>();
};

// Looked up on each call instead of cached, so the answer follows whichever engine is running now.
WebRequestHandlerSlot& Slot() {
    return engine::Engine::Require().System<WebRequestHandlerSlot>();
}

// Both parameters are taken by value because they must live in the coroutine across the
// suspension; references would dangle once the caller returned.
engine::Task<void> FailNextFrame(std::string call, std::function<void()> fail) {
    co_await engine::Tasks::Yield();
    engine::Log::Warning(call + " failed: " + UnavailableWebRequestHandler::Reason);
    // The warning above is logged even without a callback. Calling an empty std::function would
    // throw, and some callers pass nullptr.
    if (fail)
        fail();
}

void FailLater(std::string call, std::function<void()> fail) {
    // Nobody awaits this task, so it is let go to finish by itself.
    FailNextFrame(std::move(call), std::move(fail)).Forget();
}

void FailCode(std::string call, std::function<void(std::int64_t)> fail) {
    // The wrapper itself is never empty, so the check in FailNextFrame passes every time and the
    // caller's callback has to be tested here. The other wrappers do the same.
    FailLater(std::move(call), [fail = std::move(fail)] {
        if (fail)
            fail(WebRequestHandler::NoReplyCode);
    });
}

void FailText(std::string call, WebRequestHandler::TextFailure fail) {
    FailLater(std::move(call), [fail = std::move(fail)] {
        if (fail)
            fail("", WebRequestHandler::NoReplyCode);
    });
}

void FailInfo(std::string call, WebRequestHandler::DetailedFailure fail) {
    // The name is copied, not moved: it is both an argument and a capture, and arguments are
    // evaluated in no fixed order, so a move could leave the capture empty.
    FailLater(call, [call, fail = std::move(fail)] {
        if (!fail)
            return;
        SecureResponseInfo info;
        // No address was contacted, so the call's name stands in this field, for example
        // "SecureOpenJar".
        info.Url = call;
        info.Code = WebRequestHandler::NoReplyCode;
        info.ExceptionMessage = UnavailableWebRequestHandler::Reason;
        fail(info);
    });
}

// A log call has a single callback for both outcomes, so failure is told by passing false rather
// than by a separate callback.
void FailLog(std::string call, WebRequestHandler::LogResult result) {
    FailLater(std::move(call), [result = std::move(result)] {
        if (result)
            result(false);
    });
}

} // namespace

void WebRequestHandler::SecureAuthUser(const SecureAuthUserRequest&, AuthSuccess, TextFailure onFail) {
    FailText("SecureAuthUser", std::move(onFail));
}
void WebRequestHandler::SecureGetStats(const SecureGetStatsRequest&, StatsSuccess, TextFailure onFail) {
    FailText("SecureGetStats", std::move(onFail));
}
void WebRequestHandler::SendAuth(const std::string&, UserSuccess, Failure onFail) {
    FailLater("SendAuth", std::move(onFail));
}
void WebRequestHandler::SecureSetupWallet(const SecureSetupWalletRequest&, Failure, TextFailure onFail) {
    FailText("SecureSetupWallet", std::move(onFail));
}
// There is no failure callback to answer, so the caller's callback is dropped and the warning is
// the only trace.
void WebRequestHandler::GetEnergyStatus(EnergySuccess) {
    FailLater("GetEnergyStatus", nullptr);
}
void WebRequestHandler::SecureGetPremiumJar(const SecureGetPremiumJarRequest&,
                                            DetailedSuccess<SecureGetJarResponse>, DetailedFailure onFail) {
    FailInfo("SecureGetPremiumJar", std::move(onFail));
}
void WebRequestHandler::SecureGetBonusJar(const SecureGetBonusJarRequest&,
                                          SimpleSuccess<SecureGetBonusJarResponse>, TextFailure onFail) {
    FailText("SecureGetBonusJar", std::move(onFail));
}
void WebRequestHandler::SecureStartOpenJar(const SecureStartOpenJarRequest&,
                                           DetailedSuccess<SecureStartOpenJarResponse>,
                                           DetailedFailure onFail) {
    FailInfo("SecureStartOpenJar", std::move(onFail));
}
void WebRequestHandler::SecureOpenJar(const SecureOpenJarRequest&, DetailedSuccess<SecureOpenJarResponse>,
                                      DetailedFailure onFail) {
    FailInfo("SecureOpenJar", std::move(onFail));
}
void WebRequestHandler::SecureExchangeBerriesToOpenJar(const SecureExchangeBerriesToOpenJarRequest&,
                                                       SimpleSuccess<SecureExchangeBerriesToOpenJarResponse>,
                                                       TextFailure onFail) {
    FailText("SecureExchangeBerriesToOpenJar", std::move(onFail));
}
// Both callbacks have the same type; the unnamed first one is for success, and only the second is
// called.
void WebRequestHandler::GetLogs(Failure, Failure onFail) {
    FailLater("GetLogs", std::move(onFail));
}
void WebRequestHandler::SendCollectChestLog(const std::string&, LogResult onResult) {
    FailLog("SendCollectChestLog", std::move(onResult));
}
void WebRequestHandler::SendChestOpenedLog(const std::string&, LogResult onResult) {
    FailLog("SendChestOpenedLog", std::move(onResult));
}
void WebRequestHandler::SendOpenStartedChestLog(const std::string&) {
    FailLater("SendOpenStartedChestLog", nullptr);
}
void WebRequestHandler::SendCollectTicketsLog(std::int64_t) {
    FailLater("SendCollectTicketsLog", nullptr);
}
void WebRequestHandler::SendReleaseChestLog(const std::string&, LogResult onResult) {
    FailLog("SendReleaseChestLog", std::move(onResult));
}
void WebRequestHandler::SendMissedChestLog(LogResult onResult) {
    FailLog("SendMissedChestLog", std::move(onResult));
}
void WebRequestHandler::SendUltimateChestReleasedLog(LogResult onResult) {
    FailLog("SendUltimateChestReleasedLog", std::move(onResult));
}

// The reference lasts only while the slot or another owner holds the handler. Code that keeps it
// past a SetInstance call should take Shared instead.
WebRequestHandler& WebRequestHandler::Instance() {
    return *Slot().current;
}

// A holder keeps its handler alive after a replacement, but goes on using the old one until it
// asks again.
std::shared_ptr<WebRequestHandler> WebRequestHandler::Shared() {
    return Slot().current;
}

void WebRequestHandler::SetInstance(std::shared_ptr<WebRequestHandler> handler) {
    // The test is complete before the move happens, so the handler is still intact when it is
    // checked.
    Slot().current = handler ? std::move(handler) : std::make_shared<UnavailableWebRequestHandler>();
}

// This call and the three below are pure virtual in the base, so they must be defined here; the
// rest fail through the base's defaults.
void UnavailableWebRequestHandler::SendSaveToRemote(SaveSuccess, Failure onFail) {
    FailLater("SendSaveToRemote", std::move(onFail));
}

void UnavailableWebRequestHandler::SendGetMyStatistic(Failure, Failure onFail) {
    FailLater("SendGetMyStatistic", std::move(onFail));
}

void UnavailableWebRequestHandler::ProcessRunAttempt(RunAttemptSuccess, CodeFailure onFail) {
    FailCode("ProcessRunAttempt", std::move(onFail));
}

void UnavailableWebRequestHandler::RequestEnergyRefill(const SecureExchangeBerriesToEnergyRequest&,
                                                       RefillSuccess, RefillFailure onFail) {
    // An empty optional tells the caller that no error reply could be read, as opposed to a reply
    // with empty fields.
    FailLater("RequestEnergyRefill", [onFail = std::move(onFail)] {
        if (onFail)
            onFail(std::nullopt, NoReplyCode);
    });
}

} // namespace net
