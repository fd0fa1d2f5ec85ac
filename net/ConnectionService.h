#pragma once
// ConnectionService: carries the player from a sign-in provider to a working backend connection.
// Every sign-in runs one chain: a provider handler's credential, the hosted sign-in, the
// backend's user authentication and statistics, the REST user, the profile pull, a wallet demand
// when the backend has none, and the player's journal. It also decides at start whether a quick
// sign-in is possible (the stored user id and provider variant), keeps the last backend answers
// for the rest of the game and reports progress through class-level events of the running engine
// that the auth scene's states follow.
//
// One chain at a time: starting a chain (a sign-in, a wallet registration, a reconnection) or
// signing out supersedes the one that runs, whose later answers are then dropped, so the events
// always belong to the latest chain, which ends in exactly one of FailedConnectionEvent,
// CreatePassPhraseEvent, GetMyStatSuccessfulEvent, SecureAuthRequestError (and, for statistics,
// SecureGetStatsRequestError followed by FailedConnectionEvent). A service singleton kept under
// the boot object; main thread only. No log line or event text carries a token, code, password or
// e-mail address.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/core/Boxed.h"
#include "engine/core/MulticastEvent.h"
#include "engine/loop/EngineSystem.h"
#include "engine/object/Component.h"
#include "net/AuthHandlers.h"
#include "net/BackendModels.h"
#include "net/HostedServiceTypes.h"
#include "net/RestClientServices.h"
#include "net/SecureGetStatsResponse.h"
#include "net/WebRequestHandler.h"

namespace engine {
class PreferencesStore;
}

namespace net {

class ConnectionService final
    : public engine::ComponentOf<ConnectionService, Services::MonoSingleton<ConnectionService>> {
public:
    // The provider settings, supplied by the boot object.
    struct Settings {
        GoogleAuthHandler::Settings googleSettings;
        EmailAuthHandler::Settings emailSettings;
        // The page that explains how to stop using Sign in with Apple (opened on an Apple
        // sign-out; https only).
        std::string appleSignOutHelpUrl;
        const GoogleAuthHandler::Settings& GoogleSettings() const { return googleSettings; }
        const EmailAuthHandler::Settings& EmailSettings() const { return emailSettings; }
    };
    // Announces a spot (key, arguments) to its listeners; the player-data layer supplies it.
    using SpotInvoker = std::function<void(std::string_view spotType, const std::vector<engine::Boxed>& args)>;

    // Preferences keys: the signed-in hosted user and the provider variant of that sign-in.
    static constexpr const char* UserIdKey = "Auth.UserId";
    static constexpr const char* AuthVariant = "ConnectionService.authVariant";
    // The spot announced with ("ConnectionService", user id) when a hosted user is known.
    static constexpr const char* UserIdSpot = "Auth.UserId";
    static constexpr const char* SpotSource = "ConnectionService";
    // The backend's code for an account whose sign-in provider is not allowed.
    static constexpr std::int64_t BadUserCode = 412;

    ConnectionService() = default;
    ConnectionService(const ConnectionService& other);

    // Wires the service: keeps the hosted authentication (which must outlive this service) and
    // the REST client (null: the engine's current instance at each call), creates the Apple,
    // Google and e-mail handlers and follows the hosted sign-in outcomes. Called once.
    void Construct(const Settings& settings, IAuthenticate& authenticate,
                   std::shared_ptr<WebRequestHandler> webRequestHandler, SpotInvoker spotInvoker = {});

    // Raises QuickAuthReadyEvent when a user id is stored, else QuickAuthFailedEvent.
    void CheckMode();
    // Silent sign-in with the stored provider variant; a variant that names no usable provider
    // raises FailedConnectionEvent.
    void QuickSignIn();
    void SignWithApple();
    void SignWithGoogle();
    void SignWithEmail();
    bool IsAppleAuthSupported() const;
    bool IsGoogleAuthSupported() const;
    // Registers the wallet address (the public key text, never the phrase) with the backend; then
    // the journal is read and GetMyStatSuccessfulEvent follows, or FailedConnectionEvent.
    void RequestCreateWallet(const std::string& mnemonic);
    // Resumes the chain at the REST user for the stored user id.
    void ConnectToBackend();
    // Signs out of the active provider handler and the hosted service, then raises OnSignOut.
    // Ends the chain that runs.
    void SignOut();
    // Stores the response and then raises SecureGetStatsUpdate.
    void UpdateStatsResponse(const SecureGetStatsResponse& newResponse);
    // Pulls the player's database profile; then a wallet demand or the journal read follows, and
    // GetMyStatSuccessfulEvent, or FailedConnectionEvent on a failure.
    void RequestPlayerStatistics();
    void OnCreatePassPhrase();

    // The backend's last sign-in answer; absent until one arrives. Its tokens key every later
    // request; the REST client reads them anew for each request.
    std::optional<SecureAuthUserResponse> recentAuthResponse;
    // The backend's last statistics response; absent until the first one arrives. Replaced whole
    // by UpdateStatsResponse; some readers patch fields of it in place.
    std::optional<SecureGetStatsResponse> recentStatResponse;

    // The handler whose credential was last handed to the hosted service, or null.
    BaseAuthHandler* ActiveAuthHandler() const { return m_activeAuthHandler; }
    AppleIdAuthHandler* AppleHandler() const { return m_apple.get(); }
    GoogleAuthHandler* GoogleHandler() const { return m_google.get(); }
    EmailAuthHandler* EmailHandler() const { return m_email.get(); }

    // --- Class-level events of the running engine ---
    static engine::MulticastEvent<std::string>& TryAuthConnectionEvent();
    static engine::MulticastEvent<>& FailedConnectionEvent();
    static engine::MulticastEvent<>& RequiredReAuthEvent();
    static engine::MulticastEvent<>& CreatePassPhraseEvent();
    static engine::MulticastEvent<>& AuthSuccessfulEvent();
    static engine::MulticastEvent<>& QuickAuthReadyEvent();
    static engine::MulticastEvent<>& QuickAuthFailedEvent();
    static engine::MulticastEvent<>& GetMyStatSuccessfulEvent();
    static engine::MulticastEvent<>& OnSignOut();
    static engine::MulticastEvent<std::string, std::int64_t>& SecureAuthRequestError();
    static engine::MulticastEvent<std::string, std::int64_t>& SecureGetStatsRequestError();
    static engine::MulticastEvent<>& SecureGetStatsReceive();
    static engine::MulticastEvent<>& SecureGetStatsUpdate();

    void Update() override;
    void OnDestroy() override;

private:
    using Chain = std::uint64_t;

    // Starts a new chain, superseding the one that runs.
    Chain Begin();
    bool IsCurrent(Chain chain) const { return chain == m_chain && !m_destroyed; }
    WebRequestHandler& Rest() const;
    engine::PreferencesStore& Preferences() const;
    void Step(std::string_view name) const;

    // Provider stages.
    void InteractiveApple(Chain chain);
    void InteractiveGoogle(Chain chain);
    void InteractiveEmail(Chain chain);
    void GoogleQuickSignIn(Chain chain);
    void AppleQuickSignIn(Chain chain);
    // Hand-over to the hosted service.
    void PerformAuthentication(Chain chain, const AppleCredential& credential);
    void PerformAuthentication(Chain chain, const EmailCredential& credential);
    void PerformAuthentication(Chain chain, const std::string& googleToken);
    void LoadAuthentication(Chain chain);
    // The hosted outcome and the backend stages.
    void OnAuthenticated(AuthenticateStatus status, AuthenticateVariant variant, const std::string& userId);
    void RequestAuthUser(Chain chain);
    void OnGetTokenIdSuccess(Chain chain, const std::string& idToken);
    void AuthCompleted(Chain chain, const SecureAuthUserResponse& response);
    void RequestUserStats(Chain chain);
    void GetStatsCompleted(Chain chain, const SecureGetStatsResponse& response);
    void ContinueConnectionToBackend(Chain chain, const std::string& userId);
    void RequestPlayerStatistics(Chain chain);
    void AfterPlayerStatistics(Chain chain);
    void RequestPlayerLogs(Chain chain);
    void OnCredentialRevokedAction();
    void SignOutHandlers();
    void Fail(Chain chain);

    Settings m_settings;
    IAuthenticate* m_authenticate = nullptr;
    std::shared_ptr<WebRequestHandler> m_webRequestHandler;
    SpotInvoker m_spotInvoker;
    std::unique_ptr<AppleIdAuthHandler> m_apple;
    std::unique_ptr<GoogleAuthHandler> m_google;
    std::unique_ptr<EmailAuthHandler> m_email;
    BaseAuthHandler* m_activeAuthHandler = nullptr;
    AuthenticatedListener m_authenticatedListener;
    Chain m_chain = 0;
    // The chains that handed a credential to the hosted service, oldest first: each hosted
    // outcome answers the oldest one.
    std::deque<Chain> m_awaitingHosted;
    bool m_destroyed = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The REST client's view of the sign-in state: the hosted service's user and the connection
// service's quick sign-in.
class ConnectionRestAuthentication final : public IRestAuthentication {
public:
    explicit ConnectionRestAuthentication(IAuthenticate& authenticate) : m_authenticate(authenticate) {}
    bool IsAuthenticated() const override { return m_authenticate.IsAuthenticated(); }
    void QuickSignIn() override { ConnectionService::Instance().QuickSignIn(); }

private:
    IAuthenticate& m_authenticate;
};

// The per-engine storage of the connection service's class-level events.
class ConnectionEvents final : public engine::EngineSystem {
public:
    engine::MulticastEvent<std::string> tryAuthConnection;
    engine::MulticastEvent<> failedConnection;
    engine::MulticastEvent<> requiredReAuth;
    engine::MulticastEvent<> createPassPhrase;
    engine::MulticastEvent<> authSuccessful;
    engine::MulticastEvent<> quickAuthReady;
    engine::MulticastEvent<> quickAuthFailed;
    engine::MulticastEvent<> getMyStatSuccessful;
    engine::MulticastEvent<> onSignOut;
    engine::MulticastEvent<std::string, std::int64_t> secureAuthRequestError;
    engine::MulticastEvent<std::string, std::int64_t> secureGetStatsRequestError;
    engine::MulticastEvent<> secureGetStatsReceive;
    engine::MulticastEvent<> secureGetStatsUpdate;
};

} // namespace net
