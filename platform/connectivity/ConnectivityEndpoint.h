#pragma once
// ConnectivityEndpoint: the stand-in of the address the game's connectivity check asks. A plain
// HTTP server on 127.0.0.1 and a free port answers a HEAD (or GET) of its address with 200 and
// no body while it is online, and with 503 while it is set offline, as an unreachable internet
// looks to the check. It owns its server thread: the constructor binds and starts it, the
// destructor stops it and waits for a request being answered. SetOnline and the counts may be
// used from any thread.

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class ConnectivityEndpoint {
public:
    // Raises PlatformError when no loopback port can be bound.
    ConnectivityEndpoint();
    ~ConnectivityEndpoint();
    ConnectivityEndpoint(const ConnectivityEndpoint&) = delete;
    ConnectivityEndpoint& operator=(const ConnectivityEndpoint&) = delete;

    // "http://127.0.0.1:<port>/".
    const std::string& Url() const { return m_url; }
    void SetOnline(bool online);
    bool IsOnline() const;
    // The HEAD requests answered so far.
    std::size_t HeadRequests() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::string m_url;
};

} // namespace platform
