#include "net/PlatformReachabilityProbe.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "platform/Platform.h"
#include "platform/app/AppBootstrap.h"

namespace net {

// A ping on a probe of the platform: asks the platform at each look until the probe answers
// "reachable", then keeps the echo time.
class PlatformPing final : public ReachabilityPing {
public:
    explicit PlatformPing(engine::Engine& engine) : m_engine(engine) {}

    void Begin(platform::ProbeTicket ticket) {
        m_ticket = ticket;
        m_started = m_engine.time().unscaledTime;
        m_answered = false;
        m_milliseconds = -1;
    }

    bool IsDone() const override {
        if (!m_answered) {
            const platform::ProbeAnswer answer = m_engine.System<platform::Platform>().Reach().Poll(m_ticket);
            if (answer.status == platform::ProbeStatus::Reachable) {
                m_answered = true;
                m_milliseconds =
                    static_cast<std::int32_t>(std::lround((answer.unscaledTime - m_started) * 1000.0));
            }
        }
        return m_answered;
    }
    std::int32_t TimeMilliseconds() const override { return IsDone() ? m_milliseconds : -1; }

private:
    engine::Engine& m_engine;
    platform::ProbeTicket m_ticket;
    double m_started = 0.0;
    mutable bool m_answered = false;
    mutable std::int32_t m_milliseconds = -1;
};

PlatformReachabilityProbe::PlatformReachabilityProbe(engine::Engine& engine) : m_engine(engine) {
    m_pings.reserve(kPooledPings);
}

PlatformReachabilityProbe::~PlatformReachabilityProbe() = default;

bool PlatformReachabilityProbe::IsNetworkReachable() {
    return m_engine.System<platform::Platform>().Reach().InternetReachability() !=
           platform::NetworkReachability::NotReachable;
}

std::shared_ptr<ReachabilityPing> PlatformReachabilityProbe::StartPing(const std::string& address) {
    // A pooled ping nobody holds any more is begun again; the pool grows to its room only while
    // pings are held at once.
    std::shared_ptr<PlatformPing> ping;
    for (const std::shared_ptr<PlatformPing>& pooled : m_pings)
        if (pooled.use_count() == 1) {
            ping = pooled;
            break;
        }
    if (!ping) {
        ping = std::make_shared<PlatformPing>(m_engine);
        if (m_pings.size() < kPooledPings)
            m_pings.push_back(ping);
    }
    ping->Begin(m_engine.System<platform::Platform>().Reach().StartProbe(address));
    return ping;
}

} // namespace net
