#include "net/PlatformReachabilityProbe.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/loop/Engine.h"
#include "platform/Platform.h"
#include "platform/app/AppBootstrap.h"

namespace net {

namespace {

class PlatformPing final : public ReachabilityPing {
public:
    bool IsDone() const override { return m_answered; }
    std::int32_t TimeMilliseconds() const override { return m_answered ? m_milliseconds : -1; }

    void Answer(double seconds) {
        m_answered = true;
        m_milliseconds = static_cast<std::int32_t>(std::lround(seconds * 1000.0));
    }

private:
    bool m_answered = false;
    std::int32_t m_milliseconds = -1;
};

} // namespace

bool PlatformReachabilityProbe::IsNetworkReachable() {
    return m_engine.System<platform::Platform>().Reach().InternetReachability() !=
           platform::NetworkReachability::NotReachable;
}

std::shared_ptr<ReachabilityPing> PlatformReachabilityProbe::StartPing(const std::string& address) {
    auto ping = std::make_shared<PlatformPing>();
    const double started = m_engine.time().unscaledTime;
    engine::Engine* engine = &m_engine;
    std::weak_ptr<PlatformPing> weak = ping;
    // The request keeps only a weak hold: a ping the watcher dropped is not answered.
    m_engine.System<platform::Platform>().Reach().ProbeAsync(address)->Then(
        [weak, engine, started](const platform::Pending<bool>& probe) {
            auto held = weak.lock();
            if (!held || !probe.IsCompleted() || !probe.Value().value_or(false))
                return;
            held->Answer(engine->time().unscaledTime - started);
        });
    return ping;
}

} // namespace net
