#include "platform/connectivity/ConnectivityEndpoint.h"

#include <atomic>
#include <exception>

#include "engine/net/TestHttpServer.h"
#include "platform/PlatformError.h"

namespace platform {

struct ConnectivityEndpoint::State {
    engine::TestHttpServer server;
    std::atomic<bool> online{true};
    std::atomic<std::size_t> heads{0};
};

ConnectivityEndpoint::ConnectivityEndpoint() : m_state(std::make_unique<State>()) {
    State* state = m_state.get();
    // A HEAD is answered by the GET handler, without the body.
    state->server.Server().Get("/", [state](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "HEAD")
            state->heads.fetch_add(1);
        response.status = state->online.load() ? 200 : 503;
    });
    try {
        state->server.Start();
    } catch (const std::exception& error) {
        throw PlatformError(std::string("The connectivity endpoint cannot start: ") + error.what());
    }
    m_url = state->server.Url("/");
}

ConnectivityEndpoint::~ConnectivityEndpoint() = default;

void ConnectivityEndpoint::SetOnline(bool online) {
    m_state->online.store(online);
}

bool ConnectivityEndpoint::IsOnline() const {
    return m_state->online.load();
}

std::size_t ConnectivityEndpoint::HeadRequests() const {
    return m_state->heads.load();
}

} // namespace platform
