#pragma once
// ConnectionService: the backend connection's state that the rest of the game reads: the last
// statistics response and the class-level events of the connection. This form holds the state and
// raises the events; signing in through the providers arrives with the sign-in services. A service
// singleton (Instance); its events belong to the running engine and need no instance. Main thread.

#include <optional>

#include "core/singletons/MonoSingleton.h"
#include "engine/core/MulticastEvent.h"
#include "engine/loop/EngineSystem.h"
#include "engine/object/Component.h"
#include "net/BackendModels.h"
#include "net/SecureGetStatsResponse.h"

namespace net {

class ConnectionService final
    : public engine::ComponentOf<ConnectionService, Services::MonoSingleton<ConnectionService>> {
public:
    ConnectionService() = default;
    ConnectionService(const ConnectionService&) = default;

    // The backend's last sign-in answer; absent until one arrives. Its tokens key every later
    // request; the REST client reads them anew for each request.
    std::optional<SecureAuthUserResponse> recentAuthResponse;
    // The backend's last statistics response; absent until the first one arrives. Replaced whole
    // by UpdateStatsResponse; some readers patch fields of it in place.
    std::optional<SecureGetStatsResponse> recentStatResponse;

    // Stores the response and then raises SecureGetStatsUpdate.
    void UpdateStatsResponse(const SecureGetStatsResponse& newResponse);
    // Asks the REST client for the player's statistics; GetMyStatSuccessfulEvent follows success,
    // FailedConnectionEvent a failure.
    void RequestPlayerStatistics();
    // Signs out and raises OnSignOut.
    void SignOut();

    // --- Class-level events of the running engine ---
    static engine::MulticastEvent<>& SecureGetStatsUpdate();
    static engine::MulticastEvent<>& GetMyStatSuccessfulEvent();
    static engine::MulticastEvent<>& FailedConnectionEvent();
    static engine::MulticastEvent<>& OnSignOut();
};

// The per-engine storage of the connection service's class-level events.
class ConnectionEvents final : public engine::EngineSystem {
public:
    engine::MulticastEvent<> secureGetStatsUpdate;
    engine::MulticastEvent<> getMyStatSuccessful;
    engine::MulticastEvent<> failedConnection;
    engine::MulticastEvent<> onSignOut;
};

} // namespace net
