#include "engine/net/TestHttpServer.h"

#include <chrono>
#include <stdexcept>

namespace engine {

namespace {

constexpr const char* LoopbackAddress = "127.0.0.1";
constexpr auto StartWait = std::chrono::seconds(5);

} // namespace

TestHttpServer::TestHttpServer() : m_server(std::make_unique<httplib::Server>()) {}

TestHttpServer::TestHttpServer(const TestHttpServerTls& tls) : m_https(true) {
    const char* clientCa = tls.clientCaFile.empty() ? nullptr : tls.clientCaFile.c_str();
    m_server = std::make_unique<httplib::SSLServer>(tls.certificateFile.c_str(), tls.privateKeyFile.c_str(),
                                                    clientCa);
    if (!m_server->is_valid())
        throw std::runtime_error(
            "HTTPS test server: the certificate, key or client authority cannot be used");
}

TestHttpServer::~TestHttpServer() {
    Stop();
}

void TestHttpServer::Start() {
    if (m_thread.joinable())
        throw std::logic_error("Test server already started");
    // An idle kept-alive connection holds a server thread, and Stop() would wait for it: each
    // connection serves one request and is closed ("Connection: close").
    m_server->set_keep_alive_max_count(1);
    // Replies are written in pieces; without this, delayed acknowledgements stall each one.
    m_server->set_tcp_nodelay(true);
    const int port = m_server->bind_to_any_port(LoopbackAddress);
    if (port <= 0)
        throw std::runtime_error("Test server could not bind to the loopback address");
    m_port = port;
    m_thread = std::thread([server = m_server.get()] { server->listen_after_bind(); });
    // The socket already accepts connections; wait until the loop runs so that Stop() reaches it.
    const auto deadline = std::chrono::steady_clock::now() + StartWait;
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!m_server->is_running()) {
        Stop();
        throw std::runtime_error("Test server did not start");
    }
}

void TestHttpServer::Stop() {
    if (!m_thread.joinable())
        return;
    m_server->stop();
    m_thread.join();
}

std::string TestHttpServer::BaseUrl() const {
    return std::string(m_https ? "https://" : "http://") + LoopbackAddress + ":" + std::to_string(m_port);
}

std::string TestHttpServer::Url(std::string_view path) const {
    return BaseUrl() + std::string(path);
}

} // namespace engine
