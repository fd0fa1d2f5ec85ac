#include "flow/ConnectionProbe.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "platform/Platform.h"
#include "platform/app/AppBootstrap.h"

namespace flow {

HttpHeadProbe::HttpHeadProbe(engine::Engine& engine, std::string address)
    : m_address(std::move(address)), m_client(std::make_unique<engine::WebClient>(engine.MainThread())) {}

HttpHeadProbe::~HttpHeadProbe() = default;

void HttpHeadProbe::Probe(Answer answer) {
    engine::WebRequest request;
    request.method = engine::WebRequestMethod::Head;
    request.url = m_address;
    request.timeoutSeconds = kTimeoutSeconds;
    std::shared_ptr<engine::WebRequestOperation> operation;
    try {
        operation = m_client->Send(std::move(request));
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Connection check: the probe could not be sent: ") + error.what());
    }
    if (!operation) {
        answer(false);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<engine::WebRequestOperation> weak = operation;
    operation->OnCompleted([alive, weak, answer = std::move(answer)] {
        auto done = weak.lock();
        if (alive.expired() || !done)
            return;
        answer(done->Result() == engine::WebRequestResult::Success && done->ResponseCode() == 200);
    });
}

void PlatformConnectionProbe::Probe(Answer answer) {
    auto& reach = m_engine.System<platform::Platform>().Reach();
    if (reach.InternetReachability() == platform::NetworkReachability::NotReachable) {
        // Still answered on a later frame, as a real probe would be.
        std::weak_ptr<bool> alive = m_alive;
        m_engine.MainThread().Post([alive, answer = std::move(answer)] {
            if (!alive.expired())
                answer(false);
        });
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    reach.ProbeAsync("connectivity")->Then([alive, answer = std::move(answer)](const platform::Pending<bool>& probe) {
        if (!alive.expired())
            answer(probe.IsCompleted() && probe.Value().value_or(false));
    });
}

} // namespace flow
