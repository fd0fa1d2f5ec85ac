/*
 * Asks the configured address for a sign of life and reports online or offline by one of two
 * routes: the completion of a sent request, or a posted offline answer when nothing was sent. Both
 * hold only a weak reference to m_alive, which expires with the probe.
 */
#include "flow/ConnectionProbe.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"

namespace flow {

HttpHeadProbe::HttpHeadProbe(engine::Engine& engine, ConnectionCheckTarget target)
    : m_engine(engine), m_target(std::move(target)),
      m_client(std::make_unique<engine::WebClient>(engine.MainThread())) {}

HttpHeadProbe::~HttpHeadProbe() = default;

void HttpHeadProbe::Probe(Answer answer) {
    std::shared_ptr<engine::WebRequestOperation> operation;
    if (m_target.address.empty()) {
        engine::Log::Warning("Connection check: no address to ask is configured");
    } else {
        engine::WebRequest request;
        request.method = engine::WebRequestMethod::Head;
        request.url = m_target.address;
        request.timeoutSeconds = kTimeoutSeconds;
        request.caFile = m_target.caFile;
        request.clientCertificateFile = m_target.clientCertificateFile;
        request.clientKeyFile = m_target.clientKeyFile;
        try {
            operation = m_client->Send(std::move(request));
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("Connection check: the probe could not be sent: ") +
                                 error.what());
        }
    }
    std::weak_ptr<bool> alive = m_alive;
    // Null when the address is empty or when Send threw.
    if (!operation) {
        // Still answered on a later frame, as a sent probe would be.
        m_engine.MainThread().Post([alive, answer = std::move(answer)] {
            if (!alive.expired())
                answer(false);
        });
        return;
    }
    std::weak_ptr<engine::WebRequestOperation> weak = operation;
    // The operation is captured weakly, since a callback that owned its own operation would keep
    // it alive in a cycle.
    operation->OnCompleted([alive, weak, answer = std::move(answer)] {
        auto done = weak.lock();
        if (alive.expired() || !done)
            return;
        // Both tests are needed: a request that succeeds with code 204 still counts as offline.
        answer(done->Result() == engine::WebRequestResult::Success && done->ResponseCode() == 200);
    });
}

} // namespace flow
