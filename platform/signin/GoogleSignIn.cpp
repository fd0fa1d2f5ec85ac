#include "platform/signin/GoogleSignIn.h"

#include "platform/PlatformError.h"
#include "platform/auth/HostedAuth.h"
#include "platform/auth/ProviderToken.h"
#include "platform/crypto/Crypto.h"

namespace platform {

std::string GoogleSignIn::FailureText(const std::string& status, const std::string& message) {
    return "GoogleSignIn " + status + ": " + message;
}

std::optional<GoogleSignIn::Failure> GoogleSignIn::ParseFailure(const std::string& error) {
    constexpr std::string_view kPrefix = "GoogleSignIn ";
    if (error.rfind(kPrefix, 0) != 0)
        return std::nullopt;
    const auto colon = error.find(": ", kPrefix.size());
    if (colon == std::string::npos)
        return std::nullopt;
    return Failure{error.substr(kPrefix.size(), colon - kPrefix.size()), error.substr(colon + 2)};
}

void GoogleSignIn::SetConfiguration(const GoogleSignInConfiguration& configuration) {
    m_calls.Record("SetConfiguration");
    m_configuration = configuration;
}

PendingPtr<GoogleSignInUser> GoogleSignIn::Begin(const char* operation, bool interactive) {
    m_calls.Record(operation);
    m_lastRequest = m_configuration;
    return Start<GoogleSignInUser>(
        m_alive, m_script, operation, [this, interactive]() -> std::optional<GoogleSignInUser> {
            if (!m_lastRequest || m_lastRequest->webClientId.empty())
                throw PlatformError(FailureText("DeveloperError", "no web client id is configured"));
            if (!m_account)
                throw PlatformError(interactive
                                        ? FailureText("Canceled", "the user closed the account picker")
                                        : FailureText("SignInRequired", "no account is signed in"));
            if (!interactive && !m_signedIn)
                throw PlatformError(FailureText("SignInRequired", "no account is signed in"));
            GoogleSignInUser user = *m_account;
            if (m_lastRequest->requestIdToken)
                user.idToken = ProviderToken::Make(HostedAuth::kGoogleProvider, user.userId,
                                                   Crypto::Hex(Crypto::RandomBytes(16)));
            if (m_lastRequest->requestAuthCode)
                user.authCode = Crypto::Hex(Crypto::RandomBytes(16));
            if (!m_lastRequest->requestEmail)
                user.email.clear();
            m_signedIn = true;
            return user;
        });
}

PendingPtr<GoogleSignInUser> GoogleSignIn::SignInSilently() {
    return Begin("SignInSilently", false);
}

PendingPtr<GoogleSignInUser> GoogleSignIn::SignIn() {
    return Begin("SignIn", true);
}

void GoogleSignIn::SignOut() {
    m_calls.Record("SignOut");
    m_signedIn = false;
}

} // namespace platform
