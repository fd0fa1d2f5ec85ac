#include "net/ConnectionService.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/WebRequestHandler.h"

namespace net {

namespace {

ConnectionEvents& Events() {
    return engine::Engine::Require().System<ConnectionEvents>();
}

} // namespace

engine::MulticastEvent<>& ConnectionService::SecureGetStatsUpdate() {
    return Events().secureGetStatsUpdate;
}
engine::MulticastEvent<>& ConnectionService::GetMyStatSuccessfulEvent() {
    return Events().getMyStatSuccessful;
}
engine::MulticastEvent<>& ConnectionService::FailedConnectionEvent() {
    return Events().failedConnection;
}
engine::MulticastEvent<>& ConnectionService::OnSignOut() {
    return Events().onSignOut;
}

void ConnectionService::UpdateStatsResponse(const SecureGetStatsResponse& newResponse) {
    recentStatResponse = newResponse;
    SecureGetStatsUpdate().Invoke();
}

void ConnectionService::RequestPlayerStatistics() {
    // The events are class-level, so the answers need no handle on this instance.
    WebRequestHandler::Instance().SendGetMyStatistic([] { GetMyStatSuccessfulEvent().Invoke(); },
                                                     [] { FailedConnectionEvent().Invoke(); });
}

void ConnectionService::SignOut() {
    if (engine().IsDebugBuild())
        engine::Log::Info("ConnectionService: SignOut");
    OnSignOut().Invoke();
}

} // namespace net
