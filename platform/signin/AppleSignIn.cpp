#include "platform/signin/AppleSignIn.h"

#include "platform/auth/HostedAuth.h"
#include "platform/auth/ProviderToken.h"
#include "platform/crypto/Crypto.h"

namespace platform {

const char* ToString(AppleAuthorizationErrorCode code) {
    switch (code) {
    case AppleAuthorizationErrorCode::Unknown:
        return "Unknown";
    case AppleAuthorizationErrorCode::Canceled:
        return "Canceled";
    case AppleAuthorizationErrorCode::InvalidResponse:
        return "InvalidResponse";
    case AppleAuthorizationErrorCode::NotHandled:
        return "NotHandled";
    case AppleAuthorizationErrorCode::Failed:
        return "Failed";
    }
    return "Unknown";
}

void AppleSignIn::SetAccount(std::optional<std::string> userId, std::string email) {
    m_account = std::move(userId);
    m_email = std::move(email);
    if (m_account && !m_states.contains(*m_account))
        m_states[*m_account] = AppleCredentialState::Authorized;
}

bool AppleSignIn::QueueScriptedError(const ErrorCallback& error) {
    if (m_nextErrors.empty())
        return false;
    AppleError failure = std::move(m_nextErrors.front());
    m_nextErrors.pop_front();
    m_pending.push_back([error, failure] {
        if (error)
            error(failure);
    });
    return true;
}

void AppleSignIn::Login(const std::string& nonce, const std::string& state, CredentialCallback success,
                        ErrorCallback error, bool quick) {
    m_lastNonce = nonce;
    if (QueueScriptedError(error))
        return;
    if (!m_account) {
        m_pending.push_back([error] {
            if (error)
                error({AppleAuthorizationErrorCode::Canceled, "The user canceled the authorization."});
        });
        return;
    }
    AppleLoginCredential credential;
    credential.isAppleIdCredential = !m_passwordNext;
    m_passwordNext = false;
    credential.user = *m_account;
    const std::string token = ProviderToken::Make(HostedAuth::kAppleProvider, *m_account, nonce);
    credential.identityToken.assign(token.begin(), token.end());
    const std::string code = Crypto::Hex(Crypto::RandomBytes(16));
    credential.authorizationCode.assign(code.begin(), code.end());
    credential.state = state;
    if (!quick && (m_lastOptions & IncludeEmail))
        credential.email = m_email;
    if (!quick) {
        if (m_lastOptions & IncludeFullName)
            credential.authorizedScopes.push_back("name");
        if (m_lastOptions & IncludeEmail)
            credential.authorizedScopes.push_back("email");
    }
    m_pending.push_back([success, credential] {
        if (success)
            success(credential);
    });
}

void AppleSignIn::LoginWithAppleId(std::int32_t options, const std::string& nonce, const std::string& state,
                                   CredentialCallback success, ErrorCallback error) {
    m_calls.Record("LoginWithAppleId");
    m_lastOptions = options;
    Login(nonce, state, std::move(success), std::move(error), false);
}

void AppleSignIn::QuickLogin(const std::string& nonce, const std::string& state, CredentialCallback success,
                             ErrorCallback error) {
    m_calls.Record("QuickLogin");
    Login(nonce, state, std::move(success), std::move(error), true);
}

void AppleSignIn::GetCredentialState(const std::string& userId,
                                     std::function<void(AppleCredentialState)> success, ErrorCallback error) {
    m_calls.Record("GetCredentialState");
    if (QueueScriptedError(error))
        return;
    auto found = m_states.find(userId);
    const AppleCredentialState state =
        found == m_states.end() ? AppleCredentialState::NotFound : found->second;
    m_pending.push_back([success, state] {
        if (success)
            success(state);
    });
}

void AppleSignIn::SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) {
    m_calls.Record("SetCredentialsRevokedCallback");
    m_revoked = std::move(callback);
}

void AppleSignIn::Revoke(const std::string& text) {
    if (m_account)
        m_states[*m_account] = AppleCredentialState::Revoked;
    m_pending.push_back([this, text] {
        if (m_revoked)
            m_revoked(text);
    });
}

void AppleSignIn::Update() {
    // Only what was queued before this pump runs now; callbacks may queue more for the next. A
    // pump with nothing queued (most frames) makes no queue of its own.
    if (m_pending.empty())
        return;
    std::deque<std::function<void()>> due;
    due.swap(m_pending);
    for (auto& callback : due)
        callback();
}

} // namespace platform
