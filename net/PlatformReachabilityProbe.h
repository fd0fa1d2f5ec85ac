#pragma once
// PlatformReachabilityProbe: the reachability watcher's probe on the platform's reachability
// stand-in (platform::Platform::Reach()): the network is up unless the platform reports "not
// reachable", and a ping is the platform's probe of the address. A ping is done only when the
// probe completed with "reachable"; a probe that faults, is cancelled or answers no never ends
// the ping, so the watcher gives it up at its own limit, as it does an unanswered echo. The
// echo time is the unscaled time from the start to the answer. The platform is looked up on
// the engine at each call. Main thread only.

#include <memory>
#include <string>

#include "net/NetworkReachability.h"

namespace engine {
class Engine;
}

namespace net {

class PlatformReachabilityProbe final : public IReachabilityProbe {
public:
    explicit PlatformReachabilityProbe(engine::Engine& engine) : m_engine(engine) {}

    bool IsNetworkReachable() override;
    std::shared_ptr<ReachabilityPing> StartPing(const std::string& address) override;

private:
    engine::Engine& m_engine;
};

} // namespace net
