#pragma once
// ConnectionProbe: how the run phase controller learns whether the game is online. The HTTP form
// sends a HEAD request to the configured address with a 5 s limit (real time, as network
// time-outs are) and counts only an answer with code 200 as online; a server that checks client
// certificates is asked with the target's authority and client certificate. Without an address
// it answers offline. A probe answers on the main thread, on a later frame, exactly once per
// Probe; an answer due after the probe is gone is dropped. Owned by the controller; main thread
// only.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
class WebClient;
} // namespace engine

namespace flow {

class IConnectionProbe {
public:
    using Answer = std::function<void(bool online)>;
    virtual ~IConnectionProbe() = default;
    virtual void Probe(Answer answer) = 0;
};

// Where the connectivity check asks: an http or https address and, for a server that checks
// client certificates, the PEM files of its authority and of the client's certificate and key.
struct ConnectionCheckTarget {
    std::string address;
    std::string caFile;
    std::string clientCertificateFile;
    std::string clientKeyFile;
};

class HttpHeadProbe final : public IConnectionProbe {
public:
    static constexpr double kTimeoutSeconds = 5.0;

    HttpHeadProbe(engine::Engine& engine, ConnectionCheckTarget target);
    HttpHeadProbe(engine::Engine& engine, std::string address)
        : HttpHeadProbe(engine, ConnectionCheckTarget{std::move(address), {}, {}, {}}) {}
    ~HttpHeadProbe() override;
    void Probe(Answer answer) override;
    const std::string& Address() const { return m_target.address; }
    const ConnectionCheckTarget& Target() const { return m_target; }

private:
    engine::Engine& m_engine;
    ConnectionCheckTarget m_target;
    std::unique_ptr<engine::WebClient> m_client;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace flow
