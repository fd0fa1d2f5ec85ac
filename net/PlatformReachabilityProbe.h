#pragma once
// PlatformReachabilityProbe: the reachability watcher's probe on the platform's reachability
// stand-in (platform::Platform::Reach()): the network is up unless the platform reports "not
// reachable", and a ping is the platform's probe of the address. A ping is done only when the
// probe answered "reachable"; a probe that faults, is cancelled or answers no never ends the
// ping, so the watcher gives it up at its own limit, as it does an unanswered echo. The echo
// time is the unscaled time from the start to the probe's answer. Pings are pooled:
// one its holders have all dropped is begun again, so the watcher's steady pinging allocates
// nothing. The platform is looked up on the engine at each call. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "net/NetworkReachability.h"

namespace engine {
class Engine;
}

namespace net {

class PlatformPing;

class PlatformReachabilityProbe final : public IReachabilityProbe {
public:
    static constexpr std::size_t kPooledPings = 4;

    explicit PlatformReachabilityProbe(engine::Engine& engine);
    ~PlatformReachabilityProbe() override;

    bool IsNetworkReachable() override;
    std::shared_ptr<ReachabilityPing> StartPing(const std::string& address) override;

private:
    engine::Engine& m_engine;
    std::vector<std::shared_ptr<PlatformPing>> m_pings;
};

} // namespace net
