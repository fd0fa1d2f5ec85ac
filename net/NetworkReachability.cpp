#include "net/NetworkReachability.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace net {

engine::MulticastEvent<bool>& NetworkReachability::OnNetworkChangeState() {
    return engine::Engine::Require().System<ReachabilityEvents>().onNetworkChangeState;
}

void NetworkReachability::SetProbe(std::shared_ptr<IReachabilityProbe> probe, std::string address) {
    m_probe = std::move(probe);
    m_address = std::move(address);
}

void NetworkReachability::SingletonAwake() {
    m_destroyed = false;
    StartRoutine(Poll());
}

void NetworkReachability::OnDestroy() {
    m_destroyed = true;
}

void NetworkReachability::Store(bool answer) {
    // Raised on transitions only, before the field takes the new answer.
    const bool changed = answer != internetAvailable;
    if (changed)
        OnNetworkChangeState().Invoke(answer);
    internetAvailable = answer;
}

engine::Routine NetworkReachability::Poll() {
    // The first check runs on the next frame, so that whoever created the watcher has handed it
    // its probe by then.
    co_await engine::NextFrame{};
    while (!m_destroyed) {
        std::int32_t wait = CycleMilliseconds;
        if (!m_probe || !m_probe->IsNetworkReachable()) {
            if (engine().IsDebugBuild())
                engine::Log::Info("NetworkReachability: no network");
            Store(false);
        } else {
            // The ping and its start are members, so that the wait's predicate holds only this
            // and a steady cycle allocates nothing.
            m_ping = m_probe->StartPing(m_address);
            m_pingStarted = engine().time().time;
            // A named wait: g++ 12 destroys a lambda temporary inside co_await twice.
            engine::WaitUntil pingAnswered{[this] {
                return m_destroyed || !m_ping || m_ping->IsDone() ||
                       engine().time().time - m_pingStarted >= static_cast<double>(PingLimitSeconds);
            }};
            co_await std::move(pingAnswered);
            if (m_destroyed)
                co_return;
            const bool answer = m_ping && m_ping->IsDone();
            wait -= m_ping ? m_ping->TimeMilliseconds() : -1;
            m_ping.reset();
            Store(answer);
            if (engine().IsDebugBuild())
                engine::Log::Info(std::string("NetworkReachability: ") +
                                  (answer ? "reachable" : "not reachable"));
        }
        if (wait >= 1)
            co_await engine::WaitForSeconds{static_cast<float>(wait) / 1000.0f};
    }
}

} // namespace net
