#pragma once
// NetworkReachability: the one answer to "can the game reach the internet now", and an event on
// every change of it. About every two seconds it asks the platform whether any network is up
// and, when one is, pings the probe address with a 5-second limit (scaled time, like its waits).
// The platform side is an IReachabilityProbe handed over by the composition root; without one
// the answer stays "no network". The loop starts when the component is created and ends at its
// first check after the component is destroyed; no event is raised after that. A service
// singleton (Instance); main thread only. Its class-level event belongs to the running engine.

#include <cstdint>
#include <memory>
#include <string>

#include "core/singletons/MonoSingleton.h"
#include "engine/core/MulticastEvent.h"
#include "engine/loop/EngineSystem.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace net {

// One ping in flight: done once it has an answer; its echo time in milliseconds, -1 without one.
class ReachabilityPing {
public:
    virtual ~ReachabilityPing() = default;
    virtual bool IsDone() const = 0;
    virtual std::int32_t TimeMilliseconds() const = 0;
};

class IReachabilityProbe {
public:
    virtual ~IReachabilityProbe() = default;
    // False when the platform reports no network at all.
    virtual bool IsNetworkReachable() = 0;
    virtual std::shared_ptr<ReachabilityPing> StartPing(const std::string& address) = 0;
};

class NetworkReachability final
    : public engine::ComponentOf<NetworkReachability, Services::MonoSingleton<NetworkReachability>> {
public:
    static constexpr float PingLimitSeconds = 5.0f;
    static constexpr std::int32_t CycleMilliseconds = 2000;

    NetworkReachability() = default;
    NetworkReachability(const NetworkReachability&) = default;

    bool IsInternetReachable() const { return internetAvailable; }
    void SetProbe(std::shared_ptr<IReachabilityProbe> probe, std::string address);

    // Raised with the new answer each time it changes.
    static engine::MulticastEvent<bool>& OnNetworkChangeState();

    // The current answer: false until the first probe succeeds.
    bool internetAvailable = false;

    void OnDestroy() override;

protected:
    void SingletonAwake() override;

private:
    engine::Routine Poll();
    void Store(bool answer);

    std::shared_ptr<IReachabilityProbe> m_probe;
    std::string m_address;
    std::shared_ptr<ReachabilityPing> m_ping;
    double m_pingStarted = 0.0;
    bool m_destroyed = false;
};

class ReachabilityEvents final : public engine::EngineSystem {
public:
    engine::MulticastEvent<bool> onNetworkChangeState;
};

} // namespace net
