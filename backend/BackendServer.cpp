/*
 * Serves the game's backend over HTTPS on this machine: sign-in, and the operations of a signed-in
 * player. The constructor loads keys, opens the store and fills the route table; Start then binds
 * the port, and Dispatch sends each request to its handler. Sign-in trades a verified identity
 * token for a stored session, whose two tokens later give HandleTokenKeyed the keys to open
 * requests and seal replies. The operations run the game rules inside a store update, where the
 * callback's result says whether the player is written. Times come from NowMs, so sessions and
 * cooldowns follow one clock.
 */
#include "backend/BackendServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "backend/BackendStore.h"
#include "backend/GameRules.h"
#include "backend/IdTokenVerifier.h"
#include "engine/json/JsonUtility.h"
#include "engine/storage/File.h"
#include "net/BackendModels.h"
#include "net/Crypto.h"
#include "net/SecureEnvelope.h"

namespace backend {

namespace {

// Longest session token header accepted; a longer one is refused before the store is asked about
// it.
constexpr std::size_t MaxHeaderBytes = 512;

// Random token text of the alphabet [A-Za-z0-9], which can hold no "-" and so no separator.
std::string RandomToken(std::size_t length) {
    static constexpr std::string_view Alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string token;
    token.reserve(length);
    // Dropped bytes leave a pass short, so the loop draws again until the text is full, and the
    // inner length test discards the surplus. Byte 247 gives 247 % 62 = 61, the last character;
    // 248 would start again at "A" and favour the first eight.
    while (token.size() < length) {
        for (const char raw : net::Crypto::RandomBytes(length)) {
            const auto byte = static_cast<unsigned char>(raw);
            // 248 = 4 * 62: bytes above it are dropped so that every character is equally likely.
            if (byte < 248 && token.size() < length)
                token.push_back(Alphabet[byte % Alphabet.size()]);
        }
    }
    return token;
}

// The first parse's value is thrown away: it is there for the text it refuses, before the typed
// read. Errors from either call leave through the operation and become a 400 in HandleTokenKeyed.
template <class T> T ReadRequest(const std::string& json) {
    (void)net::ParseBoundedJson(json);
    return engine::JsonUtility::FromJson<T>(json);
}

std::string ErrorJson(const char* reason) {
    engine::Json error = engine::Json::object();
    error["error"] = reason;
    return engine::JsonUtility::Dump(error);
}

// The outcome's number is used directly as the HTTP status, so a new Rules::Outcome value must
// also be a status the client understands.
std::pair<int, std::string> Reply(Rules::Outcome outcome, std::string json) {
    return {static_cast<int>(outcome), std::move(json)};
}

} // namespace

// Checks settings and files before it builds what depends on them, and throws on the first
// problem, so a server that exists has its parts. No port is bound yet. The callbacks and routes
// capture this, so the object must stay at one address.
BackendServer::BackendServer(BackendServerOptions options) : m_options(std::move(options)) {
    m_options.settings.CheckKeys();
    const auto resolve = [this](const std::string& path) {
        return net::BackendSettings::Resolve(m_options.dataFolder, path);
    };
    for (const std::string* file : {&m_options.settings.serverCertificate, &m_options.settings.serverKey,
                                    &m_options.settings.caCertificate}) {
        if (!engine::File::Exists(resolve(*file)))
            throw std::runtime_error("backend: missing " + resolve(*file).string() + " (run scripts/setup)");
    }
    m_verifier = std::make_unique<IdTokenVerifier>(resolve(m_options.settings.authPublicKey),
                                                   m_options.settings.projectId);
    m_store = std::make_unique<BackendStore>(resolve(m_options.settings.database),
                                             SessionStoreKey(m_options.settings));
    // Client certificates are required: a connection without one signed by the authority is
    // refused during its handshake.
    HttpsListenerOptions listener;
    listener.certificateFile = resolve(m_options.settings.serverCertificate).string();
    listener.keyFile = resolve(m_options.settings.serverKey).string();
    listener.caFile = resolve(m_options.settings.caCertificate).string();
    // The transport limits are copied whole first; the three assignments below then replace their
    // fields, so values given for those in the options have no effect.
    listener.limits = m_options.transport;
    // Tested while the numbers are still signed: cast to size_t, a -1 would become an enormous
    // limit instead of an error.
    if (m_options.settings.keepAliveRequests < 1 || m_options.settings.maxConnections < 1)
        throw std::runtime_error("backend settings: keepAliveRequests and maxConnections must be at least 1");
    listener.limits.keepAliveRequests = static_cast<std::size_t>(m_options.settings.keepAliveRequests);
    listener.limits.maxConnections = static_cast<std::size_t>(m_options.settings.maxConnections);
    listener.limits.maxBodyBytes = net::MaxEnvelopeBytes;
    listener.handler = [this](const httplib::Request& request, httplib::Response& response) {
        Dispatch(request, response);
    };
    listener.log = [this](const std::string& line) { Write(line); };
    m_listener = std::make_unique<HttpsListener>(std::move(listener));
    // Dispatch reads the route table without a lock while requests are served, so the table is
    // completed here, before Start can be called, and must not grow afterwards.
    Register();
}

// The fixed label makes the result a key for this one purpose. Changing the label changes the
// store's key just as a new signing key would, and sessions stored under the old one could no
// longer be opened.
std::string BackendServer::SessionStoreKey(const net::BackendSettings& settings) {
    // Derived from the key sign-in replies are signed with, so that it needs no setting of its own
    // and changes with the sign-in keys. A session's signing token also needs its API token to
    // open, which the file never holds.
    return net::Crypto::HmacSha256(settings.authReplyJwtKey, "backend session store");
}

BackendServer::~BackendServer() {
    // Stops serving while the store, the verifier and the routes still exist, since the handlers
    // reach them through this.
    Stop();
}

std::optional<PlayerState> BackendServer::FindPlayer(const std::string& userId) const {
    return m_store->Find(userId);
}

// An empty clock function means the system clock. With the runner's game clock, session expiry and
// cooldowns pass in game time, so a fast run reaches them sooner in real time.
std::int64_t BackendServer::NowMs() const {
    if (m_options.nowMilliseconds)
        return m_options.nowMilliseconds();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void BackendServer::Write(const std::string& line) const {
    if (m_options.log)
        m_options.log(line);
}

// A second call does nothing. The flag is set only after binding and starting have succeeded, so a
// Start that threw may be tried again; Stop leaves it set.
void BackendServer::Start() {
    if (m_started)
        return;
    const std::string& host = m_options.settings.host;
    if (host != "127.0.0.1" && host != "localhost" && host != "::1")
        throw std::runtime_error("backend: serves on loopback only");
    // A negative port becomes 0, which by socket convention asks the system for a free one. The
    // port returned by Bind is therefore the one to keep, and BaseUrl gives a usable address only
    // after this.
    m_port = m_listener->Bind(host, std::max(m_options.settings.port, 0));
    m_listener->Start();
    m_started = true;
    Write("backend: serving on " + BaseUrl());
}

void BackendServer::Stop() {
    m_listener->Stop();
}

std::uint64_t BackendServer::AcceptedConnections() const {
    return m_listener->AcceptedConnections();
}

std::string BackendServer::BaseUrl() const {
    return "https://" + m_options.settings.host + ":" + std::to_string(m_port);
}

// The old writer is destroyed before the new one is built; assigning alone would have both alive
// for a moment. The writer uses the store by reference and calls back through this, so it must not
// outlive the server.
void BackendServer::WriteSeasonRows(SeasonBoardOptions options) {
    m_seasonRows.reset();
    m_seasonRows = std::make_unique<SeasonBoardWriter>(
        std::move(options), *m_store, m_options.protocol, [this] { return NowMs() / 1000; },
        [this](const std::string& line) { Write(line); });
}

// Hands back a server that is already serving, so its BaseUrl can be used at once. Failures in
// reading settings, constructing or binding reach the caller as exceptions, and the half-made
// server is destroyed on the way.
std::unique_ptr<BackendServer> BackendServer::StartLocal(const std::filesystem::path& dataFolder,
                                                         std::function<void(const std::string&)> log,
                                                         std::function<std::int64_t()> nowMilliseconds) {
    BackendServerOptions options;
    options.nowMilliseconds = std::move(nowMilliseconds);
    options.dataFolder = dataFolder;
    options.settings = net::BackendSettings::Read(dataFolder);
    options.protocol = net::BackendProtocol::Shared();
    options.log = std::move(log);
    auto server = std::make_unique<BackendServer>(std::move(options));
    server->Start();
    return server;
}

// Opens the body, verifies the identity token, matches the user, finds or creates the player, then
// stores a session and seals its tokens into the reply. Each step relies on the one before, and no
// player or session is touched until the identity is settled.
void BackendServer::HandleSignIn(const httplib::Request& request, httplib::Response& response) {
    const net::BackendSettings& keys = m_options.settings;
    const std::string& contentType = m_options.protocol.contentType;
    const std::int64_t nowMs = NowMs();
    const std::int64_t now = nowMs / 1000;
    // Sign-in uses keys from the settings rather than from a session, so even a refusal of an
    // unreadable body can be sealed.
    const auto sealedError = [&](int status, const char* reason) {
        response.status = status;
        response.set_content(net::SealRequest(ErrorJson(reason), keys.authReplyJwtKey, keys.authReplyAesKey,
                                              m_options.protocol.jwtType),
                             contentType);
    };
    net::SecureAuthUserRequest signIn;
    try {
        // The envelope functions are named from the client's side: the server opens requests with
        // OpenReply and seals replies with SealRequest. Their key order differs, AES key first
        // here and signing key first when sealing, and since both are strings a swap would still
        // compile.
        signIn = ReadRequest<net::SecureAuthUserRequest>(
            net::OpenReply(request.body, keys.authRequestAesKey, keys.authRequestJwtKey, now));
    } catch (const std::exception&) {
        Write("backend: sign-in body refused");
        sealedError(400, "bad request");
        return;
    }
    VerifiedIdentity identity;
    try {
        identity = m_verifier->Verify(signIn.id_token, now);
    } catch (const TokenError& error) {
        Write(std::string("backend: sign-in refused: ") + error.what());
        sealedError(401, "invalid id token");
        return;
    }
    // The user named in the body must be the one the token proves. From here on only the verified
    // id is used.
    if (identity.userId != signIn.user_id) {
        Write("backend: sign-in refused: the token names another user");
        sealedError(412, "bad user");
        return;
    }
    // The change callback returns false, so a player already on file is not rewritten by signing
    // in; the last argument supplies the state for a new one.
    const PlayerState state = m_store->Update(
        identity.userId, [](PlayerState&) { return false; },
        [&] { return Rules::NewPlayer(identity.userId, RandomToken(24)); });
    Session session;
    // The protocol's marker text goes in front because TokenBodyKey is given the same marker when
    // it derives the session's AES key from this token; the two must agree.
    session.apiToken = m_options.protocol.apiTokenSubstring + RandomToken(32);
    // 43 characters out of 62 carry about 256 bits (43 * 5.95); this text is the signing key for
    // the session's later messages.
    session.jwtToken = RandomToken(43);
    session.userId = identity.userId;
    // The last second still counts: signed in at 1000 with 3600 seconds, a session is accepted at
    // 4600 and refused at 4601. HandleTokenKeyed makes that test itself and does not rely on
    // expired sessions having been dropped.
    session.expiresSeconds = now + keys.sessionSeconds;
    m_store->DropExpiredSessions(identity.userId, now);
    // Saved before the reply is written, so the tokens are already known when the client first
    // uses them.
    m_store->SaveSession(session);
    net::SecureAuthUserResponse reply;
    reply.api_token = session.apiToken;
    reply.jwt_token = session.jwtToken;
    reply.server_time = static_cast<std::int32_t>(now);
    // A banned player still gets status 200 and a working session; the ban shows only in this
    // flag.
    reply.registration_allowed = !state.banned;
    response.status = 200;
    response.set_content(net::SealRequest(engine::JsonUtility::ToJson(reply), keys.authReplyJwtKey,
                                          keys.authReplyAesKey, m_options.protocol.jwtType),
                         contentType);
}

// Shared frame of the signed-in operations: finds the session by the header's token, opens the
// body with the session's keys, runs the operation and seals what it returns. An operation
// therefore deals only with plain JSON and a user id.
void BackendServer::HandleTokenKeyed(const httplib::Request& request, httplib::Response& response,
                                     const TokenOperation& operation) {
    const std::string apiToken = request.get_header_value(m_options.protocol.tokenHeader.c_str());
    const std::int64_t now = NowMs() / 1000;
    const auto refuse = [&](int status, const char* reason) {
        // Without a session there are no keys to seal with: the refusal goes out plain.
        Write(std::string("backend: request refused: ") + reason);
        response.status = status;
        response.set_content(ErrorJson(reason), "application/json");
    };
    if (apiToken.empty() || apiToken.size() > MaxHeaderBytes) {
        refuse(401, "no session");
        return;
    }
    const auto session = m_store->FindSession(apiToken);
    if (!session || session->expiresSeconds < now) {
        refuse(401, "no session");
        return;
    }
    const std::string aesKey = net::TokenBodyKey(session->apiToken, m_options.protocol.apiTokenSubstring);
    std::string requestJson;
    try {
        // The signing token is the session's own, so a body sealed for another session does not
        // open here. This refusal goes out plain like the earlier ones, although the session is
        // known by now.
        requestJson = net::OpenReply(request.body, aesKey, session->jwtToken, now);
    } catch (const std::exception&) {
        refuse(401, "bad signature");
        return;
    }
    std::pair<int, std::string> result;
    try {
        // The user id comes from the stored session, not from the request body, so an operation
        // changes only the player who signed in.
        result = operation(session->userId, requestJson);
    } catch (const engine::JsonError&) {
        // The operations that read a body do so before they update the store, so a malformed
        // request leaves the player unchanged. The error is sealed below like any other result.
        result = {400, ErrorJson("bad request")};
    } catch (const net::EnvelopeError&) {
        result = {400, ErrorJson("bad request")};
    }
    response.status = result.first;
    response.set_content(
        net::SealRequest(result.second, session->jwtToken, aesKey, m_options.protocol.jwtType),
        m_options.protocol.contentType);
}

void BackendServer::AddRoute(std::string method, std::string path, Handler handler) {
    m_routes.push_back({std::move(method), std::move(path), std::move(handler)});
}

void BackendServer::Dispatch(const httplib::Request& request, httplib::Response& response) const {
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    for (const Route& route : m_routes) {
        // Paths match exactly, with no prefixes or patterns, and the first match wins. A known
        // path asked for with the wrong method falls through to the same 404 as an unknown one.
        if (route.path == request.path && route.method == method) {
            route.handler(request, response);
            return;
        }
    }
    response.status = 404;
    response.set_content(ErrorJson("not found"), "application/json");
}

void BackendServer::Register() {
    const net::BackendEndpoints& paths = m_options.protocol.endpoints;
    AddRoute("POST", paths.authUser, [this](const httplib::Request& request, httplib::Response& response) {
        HandleSignIn(request, response);
    });
    // The game's connectivity check: a HEAD (served by the GET handler without a body) answered
    // with 200 to any client the authority signed.
    AddRoute("GET", paths.connectivityCheck,
             [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    // The operation is copied into the route's handler, because the handler runs long after
    // Register has returned; capturing it by reference would leave it dangling.
    const auto tokenKeyed = [this](const std::string& path, TokenOperation operation) {
        AddRoute("POST", path,
                 [this, operation](const httplib::Request& request, httplib::Response& response) {
                     HandleTokenKeyed(request, response, operation);
                 });
    };
    tokenKeyed(paths.getStats, [this](const std::string& userId, const std::string&) {
        // The clock is read once, so the refresh and the reply describe the same moment. The rules
        // get whole seconds and the reply milliseconds: 1999 ms refreshes as second 1.
        const std::int64_t nowMs = NowMs();
        // Written only when a cooldown ended: a request that changes nothing writes nothing.
        const PlayerState state =
            m_store->Update(userId, [&](PlayerState& s) { return Rules::Refresh(s, nowMs / 1000); });
        return Reply(Rules::Outcome::Ok, engine::JsonUtility::ToJson(Rules::Stats(state, nowMs)));
    });
    tokenKeyed(paths.setupWallet, [this](const std::string& userId, const std::string& json) {
        const auto request = ReadRequest<net::SecureSetupWalletRequest>(json);
        Rules::Outcome outcome{};
        // The callback leaves its outcome in the local variable and returns whether to save. The
        // outcome is read only after Update has returned, so the callback must have run by then.
        m_store->Update(userId, [&](PlayerState& s) {
            outcome = Rules::SetWallet(s, request.walletAddress);
            return outcome == Rules::Outcome::Ok;
        });
        return Reply(outcome, outcome == Rules::Outcome::Ok ? "{}" : ErrorJson("wallet refused"));
    });
    tokenKeyed(paths.runAttempt, [this](const std::string& userId, const std::string&) {
        const std::int64_t nowMs = NowMs();
        Rules::Outcome outcome{};
        const PlayerState state = m_store->Update(userId, [&](PlayerState& s) {
            outcome = Rules::RunAttempt(s, nowMs / 1000);
            // Saved whatever the outcome, unlike the chest operations, so a change the rules make
            // while refusing is kept too, and the reply shows the state that was stored.
            return true;
        });
        return Reply(outcome, engine::JsonUtility::ToJson(Rules::RunAttemptReply(state, nowMs)));
    });
    tokenKeyed(paths.energyRefill, [this](const std::string& userId, const std::string&) {
        const std::int64_t nowMs = NowMs();
        Rules::Outcome outcome{};
        const PlayerState state = m_store->Update(userId, [&](PlayerState& s) {
            outcome = Rules::Refill(s, nowMs / 1000);
            return true;
        });
        // Refusals carry the energy state too: the client adopts it on 418.
        return Reply(outcome, engine::JsonUtility::ToJson(Rules::RefillReply(state, nowMs)));
    });
    tokenKeyed(paths.getJar, [this](const std::string& userId, const std::string& json) {
        const auto request = ReadRequest<net::SecureGetPremiumJarRequest>(json);
        const std::int64_t now = NowMs() / 1000;
        Rules::Outcome outcome{};
        StoredChest granted;
        // The granted chest is copied out of the callback for the reply. It is used only when the
        // outcome is Ok, the same condition under which the player is saved.
        m_store->Update(userId, [&](PlayerState& s) {
            outcome = Rules::GrantChest(s, request.jar_type, now, granted);
            return outcome == Rules::Outcome::Ok;
        });
        if (outcome != Rules::Outcome::Ok)
            return Reply(outcome, ErrorJson(outcome == Rules::Outcome::TicketMismatch ? "ticket mismatch"
                                                                                      : "bad jar type"));
        return Reply(outcome, engine::JsonUtility::ToJson(
                                  net::SecureGetJarResponse{Rules::ToChestResponse(granted, now)}));
    });
    tokenKeyed(paths.getBonusJar, [this](const std::string& userId, const std::string&) {
        const std::int64_t now = NowMs() / 1000;
        StoredChest granted;
        // The outcome decides only whether the player is written; the reply is Ok in both cases
        // and carries the chest as GrantBonus left it.
        m_store->Update(
            userId, [&](PlayerState& s) { return Rules::GrantBonus(s, now, granted) == Rules::Outcome::Ok; });
        return Reply(Rules::Outcome::Ok, engine::JsonUtility::ToJson(net::SecureGetBonusJarResponse{
                                             Rules::ToChestResponse(granted, now)}));
    });
    tokenKeyed(paths.startOpenJar, [this](const std::string& userId, const std::string& json) {
        const auto request = ReadRequest<net::SecureStartOpenJarRequest>(json);
        // One reading of the time serves both the rule and the reply, so the chest is described as
        // of the second in which it started opening.
        const std::int64_t now = NowMs() / 1000;
        Rules::Outcome outcome{};
        StoredChest started;
        m_store->Update(userId, [&](PlayerState& s) {
            outcome = Rules::StartOpen(s, request, now, started);
            return outcome == Rules::Outcome::Ok;
        });
        if (outcome != Rules::Outcome::Ok)
            return Reply(outcome, ErrorJson("chest cannot start opening"));
        return Reply(outcome, engine::JsonUtility::ToJson(
                                  net::SecureStartOpenJarResponse{Rules::ToChestResponse(started, now)}));
    });
    tokenKeyed(paths.openJar, [this](const std::string& userId, const std::string& json) {
        const auto request = ReadRequest<net::SecureOpenJarRequest>(json);
        const std::int64_t now = NowMs() / 1000;
        Rules::Outcome outcome{};
        net::SecureOpenJarResponse reply;
        m_store->Update(userId, [&](PlayerState& s) {
            // The reward is written straight into the reply. If the rules refuse, that reply is
            // abandoned for an error, so a partly filled reward is never sent.
            outcome = Rules::Open(s, request, now, reply.reward);
            return outcome == Rules::Outcome::Ok;
        });
        if (outcome != Rules::Outcome::Ok)
            return Reply(outcome, ErrorJson("chest cannot be opened"));
        return Reply(outcome, engine::JsonUtility::ToJson(reply));
    });
    tokenKeyed(paths.exchangeBerriesToOpenJar, [this](const std::string& userId, const std::string& json) {
        const auto request = ReadRequest<net::SecureExchangeBerriesToOpenJarRequest>(json);
        const std::int64_t now = NowMs() / 1000;
        Rules::Outcome outcome{};
        net::SecureExchangeBerriesToOpenJarResponse reply;
        m_store->Update(userId, [&](PlayerState& s) {
            outcome = Rules::Exchange(s, request, now, reply.allowed_to_open);
            // Three cases: a refusal saves nothing and replies with an error; Ok without
            // permission saves nothing but still replies normally with allowed_to_open false; only
            // Ok with permission writes the player.
            return outcome == Rules::Outcome::Ok && reply.allowed_to_open;
        });
        if (outcome != Rules::Outcome::Ok)
            return Reply(outcome, ErrorJson("chest not held"));
        return Reply(outcome, engine::JsonUtility::ToJson(reply));
    });
}

} // namespace backend
