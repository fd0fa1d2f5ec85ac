#pragma once
// BackendServer: the local stand-in of the game's REST backend. It serves every operation of the
// protocol (sign-in, statistics, wallet, run attempt, energy refill, the five jar requests) over
// HTTPS on loopback, accepting only connections whose client certificate the development
// authority signed; bodies in the envelope the REST client speaks; state in SQLite. Identity is
// checked: the sign-in verifies the hosted-auth ID token, and every later request needs a live
// session's API token and a body signed with that session's key. Owns its listener (see
// HttpsListener); Start binds and returns, Stop (or the destructor) closes every connection and
// waits for running handlers. Nothing it logs holds
// a body, token or key. Given the realtime databases (WriteSeasonRows), it also keeps the
// signed-in player's season leaderboard row from their journalled ticket records.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/HttpsListener.h"
#include "backend/PlayerState.h"
#include "backend/SeasonBoardWriter.h"
#include "net/BackendProtocol.h"

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace backend {

class BackendStore;
class IdTokenVerifier;

struct BackendServerOptions {
    // Resolves the settings' relative paths (certificates, keys, the database file).
    std::filesystem::path dataFolder;
    net::BackendSettings settings;
    net::BackendProtocol protocol;
    // The server's clock in milliseconds since 1970; the system clock when empty.
    std::function<std::int64_t()> nowMilliseconds;
    // Where the server writes its lines (from its own threads); nothing is written when empty.
    std::function<void(const std::string&)> log;
    // Deadlines and bounds of the connections; the keep-alive count and the connection bound
    // are the settings' (keepAliveRequests, maxConnections), the body bound the envelope's.
    HttpsLimits transport;
};

class BackendServer {
public:
    // Opens the store and reads the certificates and the auth public key; std::runtime_error
    // naming what is missing.
    explicit BackendServer(BackendServerOptions options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds settings.host on settings.port (0: a free port) and serves until Stop.
    void Start();
    void Stop();
    int Port() const { return m_port; }
    // Connections accepted since the start (each one a handshake).
    std::uint64_t AcceptedConnections() const;
    // "https://<host>:<port>".
    std::string BaseUrl() const;
    // The key the store seals its sessions with, for these settings.
    static std::string SessionStoreKey(const net::BackendSettings& settings);

    // Writes the signed-in player's season row from their ticket records from now on (see
    // SeasonBoardWriter); replaces an earlier call. Main thread (the databases' thread), and the
    // databases must outlive the server or a later call. A server never given them writes none.
    void WriteSeasonRows(SeasonBoardOptions options);
    SeasonBoardWriter* SeasonRows() const { return m_seasonRows.get(); }
    // The stored record of a player, or none. Any thread.
    std::optional<PlayerState> FindPlayer(const std::string& userId) const;

    // Starts the stand-in in this process from "<dataFolder>/settings/backend.json" (the game's
    // season mode calls this when no backend address is configured) and returns it running.
    // nowMilliseconds: the server's clock (read from its threads), the system clock when empty.
    static std::unique_ptr<BackendServer> StartLocal(const std::filesystem::path& dataFolder,
                                                     std::function<void(const std::string&)> log = nullptr,
                                                     std::function<std::int64_t()> nowMilliseconds = nullptr);

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    struct Route {
        std::string method;
        std::string path;
        Handler handler;
    };
    using TokenOperation =
        std::function<std::pair<int, std::string>(const std::string& userId, const std::string& requestJson)>;
    void Register();
    void AddRoute(std::string method, std::string path, Handler handler);
    // Runs the route of the request's method and path (a HEAD runs the GET's); 404 when none.
    void Dispatch(const httplib::Request& request, httplib::Response& response) const;
    void HandleSignIn(const httplib::Request& request, httplib::Response& response);
    void HandleTokenKeyed(const httplib::Request& request, httplib::Response& response,
                          const TokenOperation& operation);
    std::int64_t NowMs() const;
    void Write(const std::string& line) const;

    BackendServerOptions m_options;
    std::unique_ptr<BackendStore> m_store;
    std::unique_ptr<IdTokenVerifier> m_verifier;
    std::vector<Route> m_routes;
    std::unique_ptr<HttpsListener> m_listener;
    std::unique_ptr<SeasonBoardWriter> m_seasonRows;
    bool m_started = false;
    int m_port = 0;
};

} // namespace backend
