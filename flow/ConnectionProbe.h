#pragma once
// ConnectionProbe: how the run phase controller learns whether the game is online. The HTTP form
// sends a HEAD request to one address with a 5 s limit (real time, as network time-outs are) and
// counts only an answer with code 200 as online; the platform form asks the device's reachability
// stand-in. A probe answers on the main thread, on a later frame, exactly once per Probe; an
// answer due after the probe is gone is dropped. Owned by the controller; main thread only.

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

class HttpHeadProbe final : public IConnectionProbe {
public:
    static constexpr double kTimeoutSeconds = 5.0;

    HttpHeadProbe(engine::Engine& engine, std::string address);
    ~HttpHeadProbe() override;
    void Probe(Answer answer) override;
    const std::string& Address() const { return m_address; }

private:
    std::string m_address;
    std::unique_ptr<engine::WebClient> m_client;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class PlatformConnectionProbe final : public IConnectionProbe {
public:
    explicit PlatformConnectionProbe(engine::Engine& engine) : m_engine(engine) {}
    void Probe(Answer answer) override;

private:
    engine::Engine& m_engine;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace flow
