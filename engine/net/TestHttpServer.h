#pragma once
// An HTTP or HTTPS server on 127.0.0.1 and a free port, for tests and local stand-ins. It owns
// a cpp-httplib server and the thread that runs it: register handlers on Server() before
// Start(); handlers run on the server's own threads. Each connection carries one request.
// Stop() (or the destructor) waits for running handlers, so a blocked handler must be released
// first.

#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

struct TestHttpServerTls {
    std::string certificateFile; // PEM: the server's certificate (chain)
    std::string privateKeyFile;  // PEM: its unencrypted key
    // PEM of the authorities that sign client certificates. When set, every connection must
    // present a valid client certificate, or its handshake is refused.
    std::string clientCaFile;
};

class TestHttpServer {
public:
    // Plain HTTP.
    TestHttpServer();
    // HTTPS; throws std::runtime_error when the certificate or key cannot be used.
    explicit TestHttpServer(const TestHttpServerTls& tls);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    httplib::Server& Server() { return *m_server; }

    // Binds 127.0.0.1 on a free port and serves until Stop(). Throws when binding fails.
    void Start();
    void Stop();

    bool IsHttps() const { return m_https; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>" or "https://…", without a trailing slash.
    std::string BaseUrl() const;
    // BaseUrl() followed by path, which starts with "/".
    std::string Url(std::string_view path) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    bool m_https = false;
    int m_port = 0;
};

} // namespace engine
