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
    std::shared_ptr<WebRequestHandler> current = std::make_shared<UnavailableWebRequestHandler>();
};

WebRequestHandlerSlot& Slot() {
    return engine::Engine::Require().System<WebRequestHandlerSlot>();
}

engine::Task<void> FailNextFrame(std::string call, std::function<void()> fail) {
    co_await engine::Tasks::Yield();
    engine::Log::Warning(call + " failed: " + UnavailableWebRequestHandler::Reason);
    if (fail)
        fail();
}

void FailLater(std::string call, std::function<void()> fail) {
    FailNextFrame(std::move(call), std::move(fail)).Forget();
}

} // namespace

WebRequestHandler& WebRequestHandler::Instance() {
    return *Slot().current;
}

std::shared_ptr<WebRequestHandler> WebRequestHandler::Shared() {
    return Slot().current;
}

void WebRequestHandler::SetInstance(std::shared_ptr<WebRequestHandler> handler) {
    Slot().current = handler ? std::move(handler) : std::make_shared<UnavailableWebRequestHandler>();
}

void UnavailableWebRequestHandler::SendSaveToRemote(SaveSuccess, Failure onFail) {
    FailLater("SendSaveToRemote", std::move(onFail));
}

void UnavailableWebRequestHandler::SendGetMyStatistic(Failure, Failure onFail) {
    FailLater("SendGetMyStatistic", std::move(onFail));
}

void UnavailableWebRequestHandler::ProcessRunAttempt(RunAttemptSuccess, CodeFailure onFail) {
    FailLater("ProcessRunAttempt", [onFail = std::move(onFail)] {
        if (onFail)
            onFail(NoReplyCode);
    });
}

void UnavailableWebRequestHandler::RequestEnergyRefill(const SecureExchangeBerriesToEnergyRequest&,
                                                       RefillSuccess, RefillFailure onFail) {
    FailLater("RequestEnergyRefill", [onFail = std::move(onFail)] {
        if (onFail)
            onFail(std::nullopt, NoReplyCode);
    });
}

} // namespace net
