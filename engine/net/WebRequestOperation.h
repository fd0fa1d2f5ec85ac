#pragma once
// One request sent by a WebClient: holds the request as sent and, once done, its reply. Created
// by WebClient::Send and shared with the caller; main thread only. It completes on a later
// drain of the client's main-thread queue, never inside Send. If its client is destroyed first
// it never completes and its callbacks never run.

#include "engine/net/WebRequest.h"
#include "engine/routine/AsyncOperation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WebClientState;

// What a request ended with. Without a reply: ConnectionError, status 0, empty text and headers.
struct WebResponse {
    WebRequestResult result = WebRequestResult::InProgress;
    std::int64_t responseCode = 0;
    std::string text;
    WebHeaders headers;
    std::string error;
};

class WebRequestOperation : public AsyncOperation {
public:
    // Made by WebClient only.
    class Key {
        friend class WebClient;
        Key() = default;
    };
    WebRequestOperation(Key, WebRequest request, std::uint64_t id, std::weak_ptr<WebClientState> client);

    const WebRequest& Request() const { return m_request; }
    WebRequestResult Result() const { return m_response.result; }
    // The final HTTP status after redirects; 0 while in progress or without a reply.
    std::int64_t ResponseCode() const { return m_response.responseCode; }
    // The whole reply body, also for ProtocolError replies; empty without a reply.
    const std::string& Text() const { return m_response.text; }
    const WebHeaders& ResponseHeaders() const { return m_response.headers; }
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    // Why the request failed ("" on success): the status line or the transport's reason.
    const std::string& Error() const { return m_response.error; }

    // Stops the transfer. Unless already done, the operation then completes on the next drain
    // with ConnectionError and the error "Request aborted", whatever the server still sends.
    void Abort();

private:
    friend class WebClientState;
    void Finish(WebResponse response);

    WebRequest m_request;
    WebResponse m_response;
    std::uint64_t m_id;
    std::weak_ptr<WebClientState> m_client;
};

} // namespace engine
