#pragma once
// HttpsListener: the stand-in's connections. Owns the listening socket, an accept thread and one
// thread per open connection (at most maxConnections; one more is closed as soon as it is
// accepted). Every connection must present a client certificate the given authority signed. A
// connection has a deadline for its whole handshake, for each whole request (head and body,
// however slowly the bytes come) and for the wait between requests, and is kept alive for up to
// keepAliveRequests requests. Heads and bodies are bounded before they are kept: a head with too
// many or too long header lines is answered 431, a body over maxBodyBytes 413 (with a length or
// chunked alike), and the connection is then closed. Requests and replies are cpp-httplib's
// types; the handler runs on the connection's thread. Stop closes every connection and waits for
// their threads; the destructor stops.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace backend {

struct HttpsLimits {
    std::size_t maxConnections = 1024;
    std::size_t keepAliveRequests = 1000;
    // From the connection's accept to the end of its handshake.
    std::chrono::milliseconds handshakeTimeout{5000};
    // From a request's first byte to the end of its body.
    std::chrono::milliseconds requestTimeout{10000};
    // Between requests (and from the handshake to the first one).
    std::chrono::milliseconds idleTimeout{5000};
    // For writing one reply.
    std::chrono::milliseconds writeTimeout{10000};
    std::size_t maxHeaderCount = 64;
    // The request line and the header lines together, line ends included.
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxBodyBytes = 1 << 20;
};

struct HttpsListenerOptions {
    std::string certificateFile; // PEM: the server's certificate (chain)
    std::string keyFile;         // PEM: its private key
    std::string caFile;          // PEM: the authority client certificates must be signed by
    HttpsLimits limits;
    // Answers one request (any thread); an exception answers 500.
    std::function<void(const httplib::Request&, httplib::Response&)> handler;
    // Where the listener writes its lines (from its threads); nothing is written when empty.
    std::function<void(const std::string&)> log;
};

class HttpsListener {
public:
    // Loads the certificates into a TLS context; std::runtime_error when one cannot be used.
    explicit HttpsListener(HttpsListenerOptions options);
    ~HttpsListener();
    HttpsListener(const HttpsListener&) = delete;
    HttpsListener& operator=(const HttpsListener&) = delete;

    // Binds host:port (0: a free port) and returns the port; std::runtime_error when it cannot.
    int Bind(const std::string& host, int port);
    // Starts accepting on the bound socket.
    void Start();
    void Stop();

    // Connections accepted (and handed a thread) since the start, and those open now.
    std::uint64_t AcceptedConnections() const { return m_accepted.load(); }
    std::size_t OpenConnections() const { return m_open.load(); }

private:
    struct Connection;
    struct TlsContext;
    void AcceptLoop();
    void Accept();
    void Serve(Connection& connection);
    void ReapFinished();
    void Write(const std::string& line) const;

    HttpsListenerOptions m_options;
    std::unique_ptr<TlsContext> m_tls;
    int m_listenFd = -1;
    int m_wakeFds[2] = {-1, -1};
    std::thread m_acceptThread;

    std::mutex m_mutex; // guards m_connections, each one's fd and m_stopping
    std::list<std::unique_ptr<Connection>> m_connections;
    bool m_stopping = false;
    bool m_refusing = false; // accept thread only: a refusal has been logged since the last accept
    std::atomic<std::uint64_t> m_accepted{0};
    std::atomic<std::size_t> m_open{0};
};

} // namespace backend
