#pragma once
// Sends WebRequests over HTTP(S). One worker thread drives every transfer at once; completions
// come back through the MainThreadQueue given at construction, so they run on the main thread
// when the queue is drained, never inside Send. Main thread only; the queue must outlive the
// client. Destroying the client aborts what is still pending, and none of it completes.

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestOperation.h"

#include <memory>

namespace engine {

class MainThreadQueue;

class WebClient {
public:
    explicit WebClient(MainThreadQueue& queue);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts the request. Throws std::invalid_argument for a header that cannot be sent as
    // given (a bad name, a control byte or DEL in the value); every other failure, a bad
    // address included, is reported by the operation's result.
    std::shared_ptr<WebRequestOperation> Send(WebRequest request);

private:
    std::shared_ptr<WebClientState> m_state;
};

} // namespace engine
