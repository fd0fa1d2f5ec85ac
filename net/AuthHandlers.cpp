/*
 * Runs the sign-in of each provider handler and turns its outcome into one answer through the
 * caller's callback. Google requests return a pending operation whose completion ends in
 * OnAuthenticationFinished; Apple logins go through Login, which sends a hashed nonce and passes a
 * good reply to OnCredential for saving and delivery. The Apple user id kept in the preferences
 * links sessions: a login writes it, CheckLoginFromApple asks Apple about it, and a revocation
 * deletes it. Asynchronous replies hold a weak reference to m_alive and test it before touching
 * the handler, because a reply may arrive after the handler is gone.
 */
#include "net/AuthHandlers.h"

#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/task/Tasks.h"
#include "platform/Platform.h"
#include "platform/PlatformError.h"
#include "platform/crypto/Crypto.h"
#include "platform/securestore/SecureStore.h"

namespace net {

namespace {

// Copies by length, so zero bytes inside a token survive; a C-string conversion would stop at the
// first one.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// --- Base ---------------------------------------------------------------------------------

BaseAuthHandler::BaseAuthHandler(std::function<void()> credentialRevokedAction)
    : CredentialRevokedAction(std::move(credentialRevokedAction)), m_engine(engine::Engine::Require()) {}

// Suspends once even though there is nothing to wait for, so an awaiting caller always resumes on
// a later pass of the loop.
engine::Task<void> BaseAuthHandler::IsReady() {
    co_await engine::Tasks::Yield();
}

// Overrides the base so that the task is already complete when returned, with no yield.
engine::Task<void> FacebookAuthHandler::IsReady() {
    return engine::Tasks::CompletedTask();
}

// --- Google -------------------------------------------------------------------------------

GoogleAuthHandler::GoogleAuthHandler(const Settings& settings,
                                     std::function<void()> onCredentialRevokedAction)
    : BaseAuthHandler(std::move(onCredentialRevokedAction)) {
    // The remaining options are set again by each sign-in method, but the client id is set only
    // here and every later SetConfiguration call carries it.
    m_configuration.webClientId = settings.WebClientIdData();
    m_configuration.requestIdToken = true;
}

// Asks for a sign-in without interaction. The callback gets the id token, or none on failure or
// cancellation, once the pending operation completes.
void GoogleAuthHandler::OnSignInSilently(TokenCallback callback) {
    m_configuration.useGameSignIn = false;
    m_configuration.requestIdToken = true;
    auto& google = m_engine.System<platform::Platform>().Google();
    // The configuration must be handed over before the sign-in starts, since the request itself
    // takes no options.
    google.SetConfiguration(m_configuration);
    engine::Log::Info("Calling SignIn Silently");
    // m_alive is owned by the handler alone, so this weak reference expires with it. The
    // completion must test it before using the captured this, which would otherwise dangle.
    std::weak_ptr<int> alive = m_alive;
    google.SignInSilently()->Then(
        [this, alive, callback](const platform::Pending<platform::GoogleSignInUser>& done) {
            if (!alive.expired())
                OnAuthenticationFinished(done, callback);
        });
}

// Interactive counterpart of the silent sign-in; it shares the completion handler and also
// requests the e-mail and an auth code. Only the id token reaches the callback.
void GoogleAuthHandler::OnGamesSignIn(TokenCallback callback) {
    // These stay on in the shared configuration, so later silent sign-ins ask for them too.
    m_configuration.useGameSignIn = false;
    m_configuration.requestIdToken = true;
    m_configuration.requestEmail = true;
    m_configuration.requestAuthCode = true;
    auto& google = m_engine.System<platform::Platform>().Google();
    google.SetConfiguration(m_configuration);
    engine::Log::Info("Calling Games SignIn");
    // Drops the current Google session first, so that the sign-in below does not start from an
    // account already signed in.
    google.SignOut();
    std::weak_ptr<int> alive = m_alive;
    google.SignIn()->Then([this, alive, callback](const platform::Pending<platform::GoogleSignInUser>& done) {
        if (!alive.expired())
            OnAuthenticationFinished(done, callback);
    });
}

// Common end of both Google sign-ins. Each status falls through to the single callback at the
// bottom, so a waiting caller is answered on failure and cancellation too.
void GoogleAuthHandler::OnAuthenticationFinished(const platform::Pending<platform::GoogleSignInUser>& result,
                                                 const TokenCallback& callback) {
    // Stays empty unless a completed operation carries a user; an empty optional is how the caller
    // learns that there is no token.
    std::optional<std::string> token;
    switch (result.Status()) {
    case platform::OpStatus::Faulted:
        // A failure that can be parsed is logged as status and message; otherwise the raw error
        // text is logged, so no fault passes silently.
        if (auto failure = platform::GoogleSignIn::ParseFailure(result.Error()))
            engine::Log::Warning("Got Error: " + failure->status + " " + failure->message);
        else
            engine::Log::Warning("Got Unexpected Exception?!?" + result.Error());
        break;
    case platform::OpStatus::Canceled:
        engine::Log::Warning("Canceled");
        break;
    default:
        engine::Log::Info("Google sign-in completed");
        if (result.Value())
            token = result.Value()->idToken;
        break;
    }
    if (callback)
        callback(token);
}

void GoogleAuthHandler::SignOut() {
    engine::Log::Warning("Sign out.");
    m_engine.System<platform::Platform>().Google().SignOut();
}

// --- Apple --------------------------------------------------------------------------------

AppleIdAuthHandler::AppleIdAuthHandler(std::function<void()> credentialRevokedAction,
                                       std::string signOutHelpUrl)
    : BaseAuthHandler(std::move(credentialRevokedAction)), m_signOutHelpUrl(std::move(signOutHelpUrl)) {
    // m_apple is set only when the platform supports the sign-in. A null pointer therefore means
    // unsupported, which is what IsSupported, Login, CheckLoginFromApple and Tick test.
    auto& apple = m_engine.System<platform::Platform>().Apple();
    if (!apple.IsSupported())
        return;
    m_apple = &apple;
    std::weak_ptr<int> alive = m_alive;
    // This callback stays registered for as long as the Apple object keeps it, and nothing in the
    // handler withdraws it. The alive test turns a late revocation into a no-op.
    m_apple->SetCredentialsRevokedCallback([this, alive](const std::string& text) {
        if (alive.expired())
            return;
        if (m_engine.IsDebugBuild())
            engine::Log::Warning("AppleIdAuthHandler : Received revoked callback " + text);
        // The stored values go before the action runs, so an action that calls CheckLoginFromApple
        // already gets false.
        RemoveStoredValues();
        if (CredentialRevokedAction)
            CredentialRevokedAction();
    });
}

// Draws random bytes in blocks of 16 and keeps those that index the alphabet, until the requested
// length is reached.
std::string AppleIdAuthHandler::GenerateRandomString(std::int32_t length) {
    if (length < 1)
        throw std::invalid_argument("Expected nonce to have positive length");
    const std::string alphabet = kNonceAlphabet;
    std::string result;
    std::int32_t remaining = length;
    while (remaining > 0) {
        for (std::uint8_t value : platform::Crypto::RandomBytes(16)) {
            if (remaining == 0)
                break;
            // Bytes of 64 and above are dropped instead of being folded into range, so each
            // character is equally likely whatever the alphabet's length. Value 10 gives A, 63
            // gives the underscore and 64 is skipped. About one byte in four is kept, so a
            // 32-character nonce takes around eight blocks.
            if (value < alphabet.size()) {
                result += alphabet[value];
                --remaining;
            }
        }
    }
    return result;
}

std::string AppleIdAuthHandler::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    return platform::Crypto::Hex(platform::Crypto::Sha256(rawNonce));
}

// Shared body of both Apple logins. Apple receives only the hash of the nonce, while the raw text
// travels in the success closure and ends up in RawOnce, so whoever verifies the identity token
// can hash it and compare.
void AppleIdAuthHandler::Login(bool quick, CredentialCallback callback) {
    if (m_engine.IsDebugBuild())
        engine::Log::Warning(quick ? "PerformQuickLogin" : "PerformLoginWithAppleId");
    if (!m_apple) {
        // Without Sign in with Apple there is no answer to wait for.
        if (callback)
            callback(std::nullopt);
        return;
    }
    // A fresh nonce for every login ties a returned token to this one request; reusing one would
    // let an older token match.
    const std::string rawNonce = GenerateRandomString(32);
    const std::string nonce = GenerateSHA256NonceFromRawNonce(rawNonce);
    std::weak_ptr<int> alive = m_alive;
    // Captures by value because Login has normally returned by the time Apple replies, and its
    // locals are gone.
    auto success = [this, alive, rawNonce, callback](const platform::AppleLoginCredential& credential) {
        if (!alive.expired())
            OnCredential(credential, rawNonce, callback);
    };
    // Uses no member of the handler, yet still tests the alive reference so that the caller hears
    // nothing after the handler is destroyed.
    auto failure = [alive, quick, callback](const platform::AppleError& error) {
        if (alive.expired())
            return;
        const std::string code = platform::ToString(error.code);
        if (quick)
            engine::Log::Error("AppleIdAuthHandler QuickLogin error: " + error.localizedDescription +
                               ", \n code - " + code);
        else
            engine::Log::Error("AppleIdAuthHandler LoginWithAppleId error: " + error.localizedDescription +
                               ", \n code - " + code);
        if (callback)
            callback(std::nullopt);
    };
    // A quick login passes no scopes; only the full login asks for the name and the e-mail.
    if (quick)
        m_apple->QuickLogin(nonce, "", success, failure);
    else
        m_apple->LoginWithAppleId(platform::IncludeFullName | platform::IncludeEmail, nonce, "", success,
                                  failure);
}

void AppleIdAuthHandler::PerformLoginWithAppleId(CredentialCallback callback) {
    Login(false, std::move(callback));
}

void AppleIdAuthHandler::PerformQuickLogin(CredentialCallback callback) {
    Login(true, std::move(callback));
}

void AppleIdAuthHandler::OnCredential(const platform::AppleLoginCredential& credential,
                                      const std::string& rawNonce, const CredentialCallback& callback) {
    if (!credential.isAppleIdCredential) {
        // A stored password is no Apple ID credential: answer none rather than leave the caller waiting.
        if (callback)
            callback(std::nullopt);
        return;
    }
    // Filled by position, so the order must follow the fields of AppleCredential. The token and
    // the code share a type, as do the state, e-mail and nonce, so the compiler would not notice a
    // swap.
    AppleCredential result{credential.identityToken, credential.authorizationCode,
                           credential.state,         credential.authorizedScopes,
                           credential.email,         rawNonce};
    // Saves before calling back, so a callback that queries the stored login sees the new user. A
    // refusal by the secure store is logged inside and does not block the answer.
    SaveCredentials(credential);
    if (callback)
        callback(result);
}

void AppleIdAuthHandler::SaveCredentials(const platform::AppleLoginCredential& credential) {
    if (m_engine.IsDebugBuild())
        engine::Log::Warning("AppleIdAuthHandler: saving the credentials of the Apple user " +
                             credential.user);
    // The user id sits in the ordinary preferences and is written outside the try block. If the
    // secure store refuses the tokens, CheckLoginFromApple can still find the user at the next
    // start.
    m_engine.System<engine::Application>().Preferences().SetString(AppleUserIdKey, credential.user);
    try {
        auto& secure = m_engine.System<platform::Platform>().Secure();
        secure.Set(AppleIdTokenKey, Text(credential.identityToken));
        secure.Set(AppleAuthorizationCodeKey, Text(credential.authorizationCode));
    } catch (const platform::PlatformError& error) {
        // The sign-in goes on: nothing reads these back, and the store's error names no value.
        engine::Log::Error(std::string("AppleIdAuthHandler: the secure store refused the credentials: ") +
                           error.what());
    }
}

// Deletes the user id first: that key alone decides whether CheckLoginFromApple asks Apple, so the
// login counts as forgotten even when the secure store fails.
void AppleIdAuthHandler::RemoveStoredValues() {
    m_engine.System<engine::Application>().Preferences().DeleteKey(AppleUserIdKey);
    try {
        auto& secure = m_engine.System<platform::Platform>().Secure();
        secure.Remove(AppleIdTokenKey);
        secure.Remove(AppleAuthorizationCodeKey);
    } catch (const platform::PlatformError& error) {
        engine::Log::Error(
            std::string("AppleIdAuthHandler: the secure store cannot remove the credentials: ") +
            error.what());
    }
}

// Requires a non-null m_apple and a non-empty callback, as neither is tested here;
// CheckLoginFromApple guarantees both.
void AppleIdAuthHandler::CheckCredentialStatusForUserId(const std::string& appleUserId,
                                                        std::function<void(bool)> callback) {
    if (m_engine.IsDebugBuild())
        engine::Log::Warning("CheckCredentialStatusForUserId: UserId = " + appleUserId);
    std::weak_ptr<int> alive = m_alive;
    m_apple->GetCredentialState(
        appleUserId,
        [this, alive, callback](platform::AppleCredentialState state) {
            if (alive.expired())
                return;
            switch (state) {
            case platform::AppleCredentialState::Authorized:
                if (m_engine.IsDebugBuild())
                    engine::Log::Warning("CheckCredentialStatusForUserId success!");
                callback(true);
                return;
            case platform::AppleCredentialState::Revoked:
            case platform::AppleCredentialState::NotFound:
                if (m_engine.IsDebugBuild())
                    engine::Log::Warning("CheckCredentialStatusForUserId: NotFound");
                // With the user id gone, the next CheckLoginFromApple answers false at once
                // without asking Apple.
                RemoveStoredValues();
                callback(false);
                return;
            // Unlike a revoked credential, this one leaves the stored values in place, so a later
            // check asks Apple again.
            case platform::AppleCredentialState::Transferred:
                // A transferred credential no longer signs this user in: answer rather than wait.
                callback(false);
                return;
            }
        },
        [alive, callback](const platform::AppleError& error) {
            if (alive.expired())
                return;
            // An error says nothing about the credential itself, so the answer is false but the
            // stored values stay for another try.
            engine::Log::Warning(std::string("Error while trying to get credential state ") +
                                 platform::ToString(error.code) + " " + error.localizedDescription);
            callback(false);
        });
}

// Answers whether the remembered Apple user is still authorized. Without support or a stored id
// the callback runs before this returns; otherwise it waits for Apple's reply.
void AppleIdAuthHandler::CheckLoginFromApple(std::function<void(bool)> callback) {
    auto& preferences = m_engine.System<engine::Application>().Preferences();
    if (!m_apple || !preferences.HasKey(AppleUserIdKey)) {
        if (callback)
            callback(false);
        return;
    }
    // The wrapper lets the caller pass an empty callback, since the status check invokes its
    // callback untested.
    CheckCredentialStatusForUserId(preferences.GetString(AppleUserIdKey, ""), [callback](bool authorized) {
        if (callback)
            callback(authorized);
    });
}

// The handler has no timer of its own, so its owner must keep calling this for the Apple sign-in
// to be updated.
void AppleIdAuthHandler::Tick() {
    if (m_apple)
        m_apple->Update();
}

// Only opens the help page. The stored user id and tokens remain, so CheckLoginFromApple can still
// succeed afterwards.
void AppleIdAuthHandler::SignOut() {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It is case-sensitive, so a scheme written in capitals is refused as well.
    if (m_signOutHelpUrl.rfind("https://", 0) != 0) {
        if (m_engine.IsDebugBuild())
            engine::Log::Warning(
                "AppleIdAuthHandler: the sign-out help page is not an https address; not opened");
        return;
    }
    m_engine.System<engine::Application>().OpenURL(m_signOutHelpUrl);
}

// --- E-mail -------------------------------------------------------------------------------

EmailAuthHandler::EmailAuthHandler(Settings settings, std::function<void()> onCredentialRevokedAction)
    : BaseAuthHandler(std::move(onCredentialRevokedAction)), m_settings(std::move(settings)) {}

// Involves no provider: the configured account is copied into the credential as it stands,
// unchecked.
void EmailAuthHandler::PerformLoginWithEmail(
    const std::function<void(const EmailCredential&)>& callback) const {
    if (callback)
        callback(EmailCredential{m_settings.Email(), m_settings.Password()});
}

} // namespace net
