/*
 * Runs the sign-in as a row of asynchronous stages, each started from the success callback of the
 * one before. Begin issues a chain number that the callbacks capture and compare through
 * IsCurrent, next to a weak reference to m_alive that tells whether the service still exists.
 * Provider credentials leave through PerformAuthentication or LoadAuthentication, and their
 * outcomes return through the single listener OnAuthenticated, matched by the queue
 * m_awaitingHosted. From there the path runs over the ID token, user authentication, statistics,
 * SendAuth, the profile and the journal. Construct has to run before a sign-in can succeed, and
 * OnDestroy cuts off late answers.
 */
#include "net/ConnectionService.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/storage/PreferencesStore.h"

namespace net {

namespace {

// The events live in a system of the running engine, so the static accessors below need an engine
// but no ConnectionService instance. They hand out mutable references, through which callers both
// subscribe and invoke.
ConnectionEvents& Events() {
    return engine::Engine::Require().System<ConnectionEvents>();
}

// The variant whose name the text is; None for any other text.
AuthenticateVariant ParseVariant(std::string_view text) {
    // Comparing with ToString, which OnAuthenticated also uses to store the variant, keeps the
    // written and the parsed text in step. A new enumerator has to join this list, or its stored
    // name reads back as None and QuickSignIn fails.
    for (AuthenticateVariant variant :
         {AuthenticateVariant::None, AuthenticateVariant::Anonymously, AuthenticateVariant::WithEmail,
          AuthenticateVariant::WithApple, AuthenticateVariant::WithFacebook, AuthenticateVariant::WithGoogle})
        if (ToString(variant) == text)
            return variant;
    return AuthenticateVariant::None;
}

// Copies the bytes one to one, without validation or conversion. The length comes from the vector,
// so a zero byte inside does not cut the text short.
std::string Utf8(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// These texts are the argument of TryAuthConnectionEvent, so a listener that compares them depends
// on the exact spelling.
constexpr const char* kAppleHandlerName = "AppleIdAuthHandler";
constexpr const char* kGoogleHandlerName = "GoogleAuthHandler";
constexpr const char* kEmailHandlerName = "EmailAuthHandler";

} // namespace

// --- Events ---------------------------------------------------------------------------------

engine::MulticastEvent<std::string>& ConnectionService::TryAuthConnectionEvent() {
    return Events().tryAuthConnection;
}
engine::MulticastEvent<>& ConnectionService::FailedConnectionEvent() {
    return Events().failedConnection;
}
engine::MulticastEvent<>& ConnectionService::RequiredReAuthEvent() {
    return Events().requiredReAuth;
}
engine::MulticastEvent<>& ConnectionService::CreatePassPhraseEvent() {
    return Events().createPassPhrase;
}
engine::MulticastEvent<>& ConnectionService::AuthSuccessfulEvent() {
    return Events().authSuccessful;
}
engine::MulticastEvent<>& ConnectionService::QuickAuthReadyEvent() {
    return Events().quickAuthReady;
}
engine::MulticastEvent<>& ConnectionService::QuickAuthFailedEvent() {
    return Events().quickAuthFailed;
}
engine::MulticastEvent<>& ConnectionService::GetMyStatSuccessfulEvent() {
    return Events().getMyStatSuccessful;
}
engine::MulticastEvent<>& ConnectionService::OnSignOut() {
    return Events().onSignOut;
}
engine::MulticastEvent<std::string, std::int64_t>& ConnectionService::SecureAuthRequestError() {
    return Events().secureAuthRequestError;
}
engine::MulticastEvent<std::string, std::int64_t>& ConnectionService::SecureGetStatsRequestError() {
    return Events().secureGetStatsRequestError;
}
// GetStatsCompleted raises this for the chain's own reply, while UpdateStatsResponse raises
// SecureGetStatsUpdate, so listeners can tell a sign-in step from a later refresh.
engine::MulticastEvent<>& ConnectionService::SecureGetStatsReceive() {
    return Events().secureGetStatsReceive;
}
engine::MulticastEvent<>& ConnectionService::SecureGetStatsUpdate() {
    return Events().secureGetStatsUpdate;
}

// --- Wiring ---------------------------------------------------------------------------------

ConnectionService::ConnectionService(const ConnectionService& other)
    : engine::ComponentOf<ConnectionService, Services::MonoSingleton<ConnectionService>>(other),
      recentAuthResponse(other.recentAuthResponse), recentStatResponse(other.recentStatResponse) {}

void ConnectionService::Construct(const Settings& settings, IAuthenticate& authenticate,
                                  std::shared_ptr<WebRequestHandler> webRequestHandler,
                                  SpotInvoker spotInvoker) {
    // The old listener has to leave the old authentication before both members are overwritten;
    // afterwards nothing here could unsubscribe it, and its outcomes would still reach
    // OnAuthenticated.
    if (m_authenticate)
        m_authenticate->RemoveAuthenticatedEvent(m_authenticatedListener);
    m_settings = settings;
    m_authenticate = &authenticate;
    m_webRequestHandler = std::move(webRequestHandler);
    m_spotInvoker = std::move(spotInvoker);
    // The callbacks hold only a weak reference, so they do not prolong the token's life. Once
    // OnDestroy or the destructor releases m_alive they see it expired and return before using
    // this.
    std::weak_ptr<int> alive = m_alive;
    const auto revoked = [this, alive] {
        if (!alive.expired())
            OnCredentialRevokedAction();
    };
    // This raw pointer may refer to one of the handlers replaced just below; left as it is, the
    // next sign-out would call a destroyed object.
    m_activeAuthHandler = nullptr;
    m_apple = std::make_unique<AppleIdAuthHandler>(revoked, m_settings.appleSignOutHelpUrl);
    m_google = std::make_unique<GoogleAuthHandler>(m_settings.GoogleSettings(), revoked);
    m_email = std::make_unique<EmailAuthHandler>(m_settings.EmailSettings(), revoked);
    // Kept in a member because OnDestroy needs the same listener again to unsubscribe.
    m_authenticatedListener = AuthenticatedListener::From(
        [this, alive](AuthenticateStatus status, AuthenticateVariant variant, const std::string& userId) {
            if (!alive.expired())
                OnAuthenticated(status, variant, userId);
        },
        this);
    m_authenticate->AddAuthenticatedEvent(m_authenticatedListener);
}

void ConnectionService::Update() {
    // Update can run before Construct has created the handler, hence the null test.
    if (m_apple && m_apple->IsSupported())
        m_apple->Tick();
}

void ConnectionService::OnDestroy() {
    // Two guards work together. The flag makes IsCurrent false for every chain while the object
    // still exists, and the reset of m_alive lets a callback notice the end without reading a
    // member, even when the object is gone. Nulling m_authenticate makes SignOutHandlers and a
    // second OnDestroy skip it.
    m_destroyed = true;
    if (m_authenticate)
        m_authenticate->RemoveAuthenticatedEvent(m_authenticatedListener);
    m_authenticate = nullptr;
    m_alive.reset();
}

// Superseding needs no cancellation: if chain 4 runs, m_chain becomes 5, and each later answer
// that compares its captured 4 finds it outdated and returns. The first chain is 1, so 0 means
// that none has started.
ConnectionService::Chain ConnectionService::Begin() {
    // Hand-overs still awaiting their hosted outcome stay queued: their outcomes are dropped.
    return ++m_chain;
}

WebRequestHandler& ConnectionService::Rest() const {
    return m_webRequestHandler ? *m_webRequestHandler : WebRequestHandler::Instance();
}

engine::PreferencesStore& ConnectionService::Preferences() const {
    return engine().System<engine::Application>().Preferences();
}

// Callers pass fixed stage names, never a user id or token, which keeps credentials out of the
// log.
void ConnectionService::Step(std::string_view name) const {
    if (engine().IsDebugBuild())
        engine::Log::Info("ConnectionService: " + std::string(name));
}

// --- Start ----------------------------------------------------------------------------------

void ConnectionService::CheckMode() {
    // Only the presence of the key counts, not its text or the stored variant, so QuickSignIn can
    // still end in FailedConnectionEvent after the ready event.
    if (Preferences().HasKey(UserIdKey)) {
        Step("OnQuickAuthReady");
        QuickAuthReadyEvent().Invoke();
    } else {
        Step("OnQuickAuthFailed");
        QuickAuthFailedEvent().Invoke();
    }
}

bool ConnectionService::IsAppleAuthSupported() const {
    return m_apple && m_apple->IsSupported();
}

// True as soon as Construct has run; unlike Apple's, the Google handler is not asked whether the
// platform supports it.
bool ConnectionService::IsGoogleAuthSupported() const {
    return m_google != nullptr;
}

// --- Flow B: quick sign-in ------------------------------------------------------------------

void ConnectionService::QuickSignIn() {
    // Begin comes before the checks, so even a call that ends in Fail has superseded the chain
    // that ran.
    const Chain chain = Begin();
    Step("QuickSignIn");
    const AuthenticateVariant variant = ParseVariant(Preferences().GetString(AuthVariant, ""));
    // Construct sets m_authenticate and creates the three handlers in the same call, so this one
    // test also covers the uses of m_email, m_google and m_apple in the branches below.
    if (!m_authenticate) {
        engine::Log::Error("ConnectionService: QuickSignIn before Construct");
        Fail(chain);
        return;
    }
    switch (variant) {
    case AuthenticateVariant::WithEmail: {
        std::weak_ptr<int> alive = m_alive;
        m_email->PerformLoginWithEmail([this, alive, chain](const EmailCredential& credential) {
            if (!alive.expired() && IsCurrent(chain))
                PerformAuthentication(chain, credential);
        });
        return;
    }
    case AuthenticateVariant::WithGoogle:
        GoogleQuickSignIn(chain);
        return;
    case AuthenticateVariant::WithApple:
        AppleQuickSignIn(chain);
        return;
    // Reached by None, Anonymously and WithFacebook, and by unknown stored text, which
    // ParseVariant turns into None.
    default:
        // No provider can sign in silently with this variant: the waiting state needs an answer.
        Step("QuickSignIn has no usable provider");
        Fail(chain);
        return;
    }
}

void ConnectionService::GoogleQuickSignIn(Chain chain) {
    std::weak_ptr<int> alive = m_alive;
    m_google->OnSignInSilently([this, alive, chain](const std::optional<std::string>& token) {
        if (alive.expired() || !IsCurrent(chain))
            return;
        // Without a silent token the player is asked interactively under the same chain number. No
        // new Begin is needed, and a newer sign-in still supersedes both attempts.
        if (!token)
            InteractiveGoogle(chain);
        else
            PerformAuthentication(chain, *token);
    });
}

void ConnectionService::AppleQuickSignIn(Chain chain) {
    std::weak_ptr<int> alive = m_alive;
    m_apple->CheckLoginFromApple([this, alive, chain](bool authorized) {
        if (alive.expired() || !IsCurrent(chain))
            return;
        // An authorized answer needs no fresh credential, so the hosted sign-in without arguments
        // is enough. Otherwise the quick login is tried, and the interactive one if that yields
        // nothing. All attempts share one chain number, and each answer checks it again because
        // another sign-in may have started while it was pending.
        if (authorized) {
            LoadAuthentication(chain);
            return;
        }
        m_apple->PerformQuickLogin([this, alive, chain](const std::optional<AppleCredential>& credential) {
            if (alive.expired() || !IsCurrent(chain))
                return;
            if (credential)
                PerformAuthentication(chain, *credential);
            else
                InteractiveApple(chain);
        });
    });
}

// --- Flow C: interactive sign-in ------------------------------------------------------------

void ConnectionService::SignWithApple() {
    // Begin is called here and not in InteractiveApple, because the quick sign-in falls back to
    // that method within its own chain.
    InteractiveApple(Begin());
}

void ConnectionService::SignWithGoogle() {
    InteractiveGoogle(Begin());
}

void ConnectionService::SignWithEmail() {
    InteractiveEmail(Begin());
}

void ConnectionService::InteractiveApple(Chain chain) {
    if (engine().IsDebugBuild())
        engine::Log::Info("ConnectionService : SignWithApple continue...");
    TryAuthConnectionEvent().Invoke(kAppleHandlerName);
    // A listener of the event just raised may sign out or start another sign-in before Invoke
    // returns. If chain 3 runs and a listener calls SignOut, m_chain is 4 here and no provider
    // dialog may open for chain 3.
    if (!IsCurrent(chain))
        return;
    // Covers a call before Construct: the waiting states get their failure event instead of a null
    // dereference.
    if (!m_apple) {
        Fail(chain);
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    m_apple->PerformLoginWithAppleId([this, alive, chain](const std::optional<AppleCredential>& credential) {
        if (alive.expired() || !IsCurrent(chain))
            return;
        if (credential)
            PerformAuthentication(chain, *credential);
        else
            Fail(chain);
    });
}

void ConnectionService::InteractiveGoogle(Chain chain) {
    if (engine().IsDebugBuild())
        engine::Log::Info("ConnectionService : SignWithGoogle continue...");
    TryAuthConnectionEvent().Invoke(kGoogleHandlerName);
    if (!IsCurrent(chain))
        return;
    if (!m_google) {
        Fail(chain);
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    m_google->OnGamesSignIn([this, alive, chain](const std::optional<std::string>& token) {
        if (alive.expired() || !IsCurrent(chain))
            return;
        // An empty token counts as a missing one, so it is never handed to the hosted service.
        if (!token || token->empty())
            Fail(chain);
        else
            PerformAuthentication(chain, *token);
    });
}

void ConnectionService::InteractiveEmail(Chain chain) {
    if (engine().IsDebugBuild())
        engine::Log::Info("ConnectionService : SignWithEmail continue...");
    TryAuthConnectionEvent().Invoke(kEmailHandlerName);
    if (!IsCurrent(chain))
        return;
    if (!m_email) {
        Fail(chain);
        return;
    }
    // Captured by reference, so PerformLoginWithEmail may use the callback only before it returns;
    // a later call would write to a local that no longer exists.
    bool answered = false;
    std::weak_ptr<int> alive = m_alive;
    m_email->PerformLoginWithEmail([this, alive, chain, &answered](const EmailCredential& credential) {
        answered = true;
        if (!alive.expired() && IsCurrent(chain))
            PerformAuthentication(chain, credential);
    });
    // No answer by now means the handler gave no credential, and the waiting states still need an
    // event. The local alive is tested first because the callback may have led to the destruction
    // of this service, after which Fail could not read its members.
    if (!answered && !alive.expired())
        Fail(chain);
}

// --- Flow E: the credential to the hosted service -------------------------------------------

void ConnectionService::PerformAuthentication(Chain chain, const AppleCredential& credential) {
    if (engine().IsDebugBuild())
        engine::Log::Info("ConnectionService : LoginWithApple continue...");
    m_activeAuthHandler = m_apple.get();
    // The handler and the queue entry have to be set before the sign-in call, which may answer
    // before it returns. With the push after it, OnAuthenticated would find the queue empty and
    // call Begin, superseding the very chain it answers. The other hand-overs below keep the same
    // order.
    m_awaitingHosted.push_back(chain);
    m_authenticate->SignInWithApple(Utf8(credential.IdentityToken), credential.RawOnce,
                                    Utf8(credential.AuthorizationCode));
}

void ConnectionService::PerformAuthentication(Chain chain, const EmailCredential& credential) {
    Step("PerformAuthentication WithEmail");
    m_activeAuthHandler = m_email.get();
    m_awaitingHosted.push_back(chain);
    m_authenticate->SignInWithEmail(credential.Email, credential.Password);
}

void ConnectionService::PerformAuthentication(Chain chain, const std::string& googleToken) {
    Step("PerformAuthentication WithGoogle");
    m_activeAuthHandler = m_google.get();
    m_awaitingHosted.push_back(chain);
    m_authenticate->SignInWithGoogle(googleToken, "");
}

void ConnectionService::LoadAuthentication(Chain chain) {
    Step("LoadAuthentication");
    // Recorded although no credential was requested, so that a later sign-out also reaches the
    // Apple handler.
    m_activeAuthHandler = m_apple.get();
    m_awaitingHosted.push_back(chain);
    // Answers before it returns: the hosted outcome has been handled by now.
    m_authenticate->SignInWithApple();
    TryAuthConnectionEvent().Invoke(kAppleHandlerName);
}

// --- Flow F: from the hosted outcome to a ready player --------------------------------------

void ConnectionService::OnAuthenticated(AuthenticateStatus status, AuthenticateVariant variant,
                                        const std::string& userId) {
    // Hosted outcomes carry no chain number and are matched by order. With chains 1 and 2 waiting
    // and m_chain at 2, the first outcome takes 1 and is dropped, the second takes 2 and goes on.
    // This holds only if every hand-over brings exactly one outcome; a missing or extra one would
    // shift all later matches.
    Chain chain;
    if (m_awaitingHosted.empty()) {
        // An outcome nobody here asked for (an anonymous start-up sign-in): it starts its own chain.
        chain = Begin();
    } else {
        chain = m_awaitingHosted.front();
        m_awaitingHosted.pop_front();
        if (!IsCurrent(chain)) {
            Step("OnAuthenticated of a superseded sign-in, dropped");
            return;
        }
    }
    Step("OnAuthenticated");
    if (status == AuthenticateStatus::None || status == AuthenticateStatus::Canceled ||
        status == AuthenticateStatus::Faulted) {
        // Signing out raises OnSignOut, whose listeners may already start a new sign-in. The check
        // after it keeps this old failure from being reported against that new chain.
        SignOutHandlers();
        if (IsCurrent(chain))
            FailedConnectionEvent().Invoke();
        return;
    }
    // Any status besides Completed and the three failures stops here, with nothing stored and no
    // event raised.
    if (status != AuthenticateStatus::Completed)
        return;
    // The spot goes out before the preferences are written, so its listeners have to take the user
    // id from the arguments; UserIdKey may still hold the previous user.
    if (m_spotInvoker)
        m_spotInvoker(UserIdSpot, {std::string(SpotSource), userId});
    // Both keys are saved before AuthSuccessfulEvent, so its listeners can already read them.
    // Later GetStatsCompleted and ConnectToBackend read UserIdKey, CheckMode tests for it, and
    // QuickSignIn picks the provider from AuthVariant.
    auto& preferences = Preferences();
    preferences.SetString(UserIdKey, userId);
    preferences.SetString(AuthVariant, ToString(variant));
    preferences.Save();
    AuthSuccessfulEvent().Invoke();
    if (IsCurrent(chain))
        RequestAuthUser(chain);
}

void ConnectionService::RequestAuthUser(Chain chain) {
    Step("RequestAuthUser");
    std::weak_ptr<int> alive = m_alive;
    // No null test is needed: OnAuthenticated, the only caller, has just checked IsCurrent, which
    // is false once OnDestroy has cleared the pointer.
    m_authenticate->GetIdToken(
        [this, alive, chain](const std::string& idToken) {
            if (!alive.expired() && IsCurrent(chain))
                OnGetTokenIdSuccess(chain, idToken);
        },
        [this, alive, chain] {
            if (alive.expired() || !IsCurrent(chain))
                return;
            engine::Log::Error("ConnectionService: OnGetTokenIdFail");
            SignOutHandlers();
            if (IsCurrent(chain))
                FailedConnectionEvent().Invoke();
        });
}

void ConnectionService::OnGetTokenIdSuccess(Chain chain, const std::string& idToken) {
    Step("OnGetTokenIdSuccess");
    SecureAuthUserRequest request;
    request.user_id = m_authenticate ? m_authenticate->CurrentUserId() : std::string();
    request.id_token = idToken;
    std::weak_ptr<int> alive = m_alive;
    // The error callback may run after the local request is gone, so it captures this copy of the
    // id.
    const std::string requestUser = request.user_id;
    Rest().SecureAuthUser(
        request,
        [this, alive, chain](const SecureAuthUserResponse& response) {
            if (!alive.expired() && IsCurrent(chain))
                AuthCompleted(chain, response);
        },
        [this, alive, chain, requestUser](const std::string& /*sealedRequest*/, std::int64_t code) {
            if (alive.expired() || !IsCurrent(chain))
                return;
            // The failure text is the sealed request, which holds the ID token: the message
            // names the status code instead.
            Step("SecureAuthUser failed");
            // For user "u1" and code 412 the text reads "Auth user: u1 || 412". The code is also
            // passed as a number, so listeners can compare it with BadUserCode without parsing.
            // This event ends the chain alone; FailedConnectionEvent is not raised as well.
            SecureAuthRequestError().Invoke("Auth user: " + requestUser + " || " + std::to_string(code), code);
        });
}

void ConnectionService::AuthCompleted(Chain chain, const SecureAuthUserResponse& response) {
    Step("SecureWebRequestHandler_AuthCompleted");
    // Stored before the statistics are requested, because the REST client takes the keys of that
    // request from this answer. A refused registration leaves it stored too.
    recentAuthResponse = response;
    if (!response.registration_allowed) {
        Step("registration not allowed");
        SignOutHandlers();
        if (IsCurrent(chain))
            FailedConnectionEvent().Invoke();
        return;
    }
    RequestUserStats(chain);
}

void ConnectionService::RequestUserStats(Chain chain) {
    Step("RequestUserStats");
    std::weak_ptr<int> alive = m_alive;
    Rest().SecureGetStats(
        SecureGetStatsRequest{},
        [this, alive, chain](const SecureGetStatsResponse& response) {
            if (!alive.expired() && IsCurrent(chain))
                GetStatsCompleted(chain, response);
        },
        [this, alive, chain](const std::string& /*sealedRequest*/, std::int64_t code) {
            if (alive.expired() || !IsCurrent(chain))
                return;
            Step("SecureGetStats failed");
            SecureGetStatsRequestError().Invoke("Get stats: " + std::to_string(code), code);
            // Nobody recovers from the statistics error alone: the sign-in states move on the
            // failed connection.
            if (IsCurrent(chain))
                FailedConnectionEvent().Invoke();
        });
}

void ConnectionService::GetStatsCompleted(Chain chain, const SecureGetStatsResponse& response) {
    Step("SecureWebRequestHandler_GetStatsCompleted");
    recentStatResponse = response;
    // Read before the event, so a listener that changes the preferences cannot alter the id this
    // chain goes on with. The response is already stored at that point, and listeners find the new
    // statistics in recentStatResponse.
    const std::string userId = Preferences().GetString(UserIdKey, "");
    SecureGetStatsReceive().Invoke();
    if (IsCurrent(chain))
        ContinueConnectionToBackend(chain, userId);
}

// The common path of a full sign-in and of ConnectToBackend. Only the fact that SendAuth succeeded
// matters; its reply text is ignored.
void ConnectionService::ContinueConnectionToBackend(Chain chain, const std::string& userId) {
    Step("ContinueConnectionToBackend");
    std::weak_ptr<int> alive = m_alive;
    Rest().SendAuth(
        userId,
        [this, alive, chain](const std::string&) {
            if (!alive.expired() && IsCurrent(chain))
                RequestPlayerStatistics(chain);
        },
        [this, alive, chain] {
            if (!alive.expired() && IsCurrent(chain)) {
                Step("SendAuth failed");
                Fail(chain);
            }
        });
}

void ConnectionService::RequestPlayerStatistics() {
    // Joins the current chain instead of starting one, so a running sign-in is not superseded, and
    // a later Begin drops this request's answers as well. Before any sign-in the number is 0,
    // which IsCurrent accepts because m_chain is also 0.
    RequestPlayerStatistics(m_chain);
}

void ConnectionService::RequestPlayerStatistics(Chain chain) {
    Step("RequestPlayerStatistics");
    std::weak_ptr<int> alive = m_alive;
    Rest().SendGetMyStatistic(
        [this, alive, chain] {
            if (!alive.expired() && IsCurrent(chain))
                AfterPlayerStatistics(chain);
        },
        [this, alive, chain] {
            if (!alive.expired() && IsCurrent(chain)) {
                Step("SendGetMyStatistic failed");
                Fail(chain);
            }
        });
}

void ConnectionService::AfterPlayerStatistics(Chain chain) {
    // The wallet is looked up in the stored statistics response, not in the profile just pulled. A
    // missing response, a missing result and an empty address all count as no wallet. The chain
    // then ends with the demand for one, and RequestCreateWallet later goes on under a new number.
    const bool hasWallet = recentStatResponse && recentStatResponse->result &&
                           !recentStatResponse->result->walletAddress.empty();
    if (!hasWallet) {
        OnCreatePassPhrase();
        return;
    }
    RequestPlayerLogs(chain);
}

// Takes no chain and checks none: a direct call raises the event even while a sign-in is running.
void ConnectionService::OnCreatePassPhrase() {
    if (engine().IsDebugBuild())
        engine::Log::Info("ConnectionService : OnCreatPassPhrase");
    CreatePassPhraseEvent().Invoke();
}

void ConnectionService::RequestPlayerLogs(Chain chain) {
    Step("RequestPlayerLogs");
    std::weak_ptr<int> alive = m_alive;
    Rest().GetLogs(
        [this, alive, chain] {
            if (alive.expired() || !IsCurrent(chain))
                return;
            if (engine().IsDebugBuild())
                engine::Log::Info("ConnectionService : OnGetMyStatSuccessful");
            // The last stage: the player is ready, and the chain requests nothing more.
            GetMyStatSuccessfulEvent().Invoke();
        },
        [this, alive, chain] {
            if (!alive.expired() && IsCurrent(chain)) {
                Step("GetLogs failed");
                Fail(chain);
            }
        });
}

// --- Flow W: the wallet ---------------------------------------------------------------------

void ConnectionService::RequestCreateWallet(const std::string& mnemonic) {
    const Chain chain = Begin();
    Step("RequestCreateWallet");
    SecureSetupWalletRequest request;
    request.walletAddress = mnemonic;
    std::weak_ptr<int> alive = m_alive;
    // The reply may come after the caller's string is gone, so the success callback holds its own
    // copy of the address.
    Rest().SecureSetupWallet(
        request,
        [this, alive, chain, address = mnemonic] {
            if (alive.expired() || !IsCurrent(chain))
                return;
            // The reply brings no statistics, so the address is patched into the stored response,
            // which is created blank where absent. AfterPlayerStatistics then finds a wallet and
            // reads the journal; without the patch it would demand a wallet again.
            if (!recentStatResponse)
                recentStatResponse.emplace();
            if (!recentStatResponse->result)
                recentStatResponse->result.emplace();
            recentStatResponse->result->walletAddress = address;
            AfterPlayerStatistics(chain);
        },
        [this, alive, chain](const std::string&, std::int64_t) {
            if (!alive.expired() && IsCurrent(chain)) {
                Step("SecureSetupWallet failed");
                Fail(chain);
            }
        });
}

// --- Flow X: reconnection -------------------------------------------------------------------

void ConnectionService::ConnectToBackend() {
    // Skips the hosted sign-in, the user authentication and the statistics request.
    // AfterPlayerStatistics therefore judges the wallet by whatever recentStatResponse already
    // holds.
    const Chain chain = Begin();
    Step("ConnectToBackend");
    const std::string userId = Preferences().GetString(UserIdKey, "");
    if (m_spotInvoker)
        m_spotInvoker(UserIdSpot, {std::string(SpotSource), userId});
    if (IsCurrent(chain))
        ContinueConnectionToBackend(chain, userId);
}

// --- Flows G and R: sign-out and revocation -------------------------------------------------

void ConnectionService::SignOutHandlers() {
    // Leaves the chain number alone on purpose: the failure paths call this and must still be
    // current afterwards to raise FailedConnectionEvent. OnSignOut comes last, so its listeners
    // run after both the provider and the hosted service were told to sign out.
    Step("SignOut");
    if (m_activeAuthHandler)
        m_activeAuthHandler->SignOut();
    if (m_authenticate)
        m_authenticate->SignOut();
    OnSignOut().Invoke();
}

void ConnectionService::SignOut() {
    // The new number is not used; taking it first makes the answers still pending outdated before
    // any listener of OnSignOut runs.
    Begin();
    SignOutHandlers();
}

void ConnectionService::OnCredentialRevokedAction() {
    if (engine().IsDebugBuild())
        engine::Log::Info("ConnectionService : OnCredentialRevokedAction");
    // All three handlers report a revoked credential here. The running chain is ended and the
    // hosted session closed, but the provider's own SignOut is not called and OnSignOut is not
    // raised; listeners get RequiredReAuthEvent instead.
    Begin();
    if (m_authenticate)
        m_authenticate->SignOut();
    RequiredReAuthEvent().Invoke();
}

void ConnectionService::UpdateStatsResponse(const SecureGetStatsResponse& newResponse) {
    recentStatResponse = newResponse;
    SecureGetStatsUpdate().Invoke();
}

void ConnectionService::Fail(Chain chain) {
    // A superseded chain stays silent, so callers need no check of their own. Nothing is signed
    // out here, unlike after a failed hosted outcome.
    if (IsCurrent(chain))
        FailedConnectionEvent().Invoke();
}

} // namespace net
