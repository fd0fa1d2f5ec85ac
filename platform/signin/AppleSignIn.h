#pragma once
// AppleSignIn: the stand-in of the Sign in with Apple plugin. Whether the platform supports it
// is a flag; logins (with option flags, nonce and state), quick logins, credential-state
// requests and the credentials-revoked callback are queued and delivered only when Update()
// pumps them, as the plugin does. Identity tokens are ProviderToken texts whose proof is the
// nonce sent with the login, so the hosted-auth stand-in can check the raw nonce. Tests set the
// device's Apple account, its credential state, the next errors and revocations. Main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Operation.h"

namespace platform {

enum class AppleCredentialState : std::int32_t { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };

enum class AppleAuthorizationErrorCode : std::int32_t {
    Unknown = 1000,
    Canceled = 1001,
    InvalidResponse = 1002,
    NotHandled = 1003,
    Failed = 1004,
};

const char* ToString(AppleAuthorizationErrorCode code);

enum AppleLoginOptions : std::int32_t { None = 0, IncludeFullName = 1, IncludeEmail = 2 };

struct AppleError {
    AppleAuthorizationErrorCode code = AppleAuthorizationErrorCode::Unknown;
    std::string localizedDescription;
};

// What a login delivers: an Apple ID credential, or another kind (a stored password).
struct AppleLoginCredential {
    bool isAppleIdCredential = true;
    std::string user;
    std::vector<std::uint8_t> identityToken;
    std::vector<std::uint8_t> authorizationCode;
    std::string state;
    std::vector<std::string> authorizedScopes;
    std::string email;
};

class AppleSignIn {
public:
    using CredentialCallback = std::function<void(const AppleLoginCredential&)>;
    using ErrorCallback = std::function<void(const AppleError&)>;

    bool IsSupported() const { return m_supported; }
    void SetSupported(bool supported) { m_supported = supported; }

    void LoginWithAppleId(std::int32_t options, const std::string& nonce, const std::string& state,
                          CredentialCallback success, ErrorCallback error);
    void QuickLogin(const std::string& nonce, const std::string& state, CredentialCallback success,
                    ErrorCallback error);
    void GetCredentialState(const std::string& userId, std::function<void(AppleCredentialState)> success,
                            ErrorCallback error);
    void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback);
    // Delivers the pending callbacks, in the order they were queued.
    void Update();

    // The device's Apple account (none: a login is cancelled).
    void SetAccount(std::optional<std::string> userId, std::string email = {});
    void SetCredentialState(const std::string& userId, AppleCredentialState state) {
        m_states[userId] = state;
    }
    // The next login, quick login or state request fails with this error.
    void FailNext(AppleError error) { m_nextErrors.push_back(std::move(error)); }
    // The next successful login delivers a credential that is not an Apple ID credential.
    void DeliverPasswordCredentialNext() { m_passwordNext = true; }
    // Queues the revoked callback with this text.
    void Revoke(const std::string& text);
    std::size_t PendingCallbacks() const { return m_pending.size(); }
    // The nonce and options of the last login.
    const std::string& LastNonce() const { return m_lastNonce; }
    std::int32_t LastOptions() const { return m_lastOptions; }

    CallLog& Calls() { return m_calls; }

private:
    // Queues the next scripted error for `error`; false when none is scripted.
    bool QueueScriptedError(const ErrorCallback& error);
    void Login(const std::string& nonce, const std::string& state, CredentialCallback success,
               ErrorCallback error, bool quick);

    bool m_supported = true;
    std::optional<std::string> m_account;
    std::string m_email;
    std::map<std::string, AppleCredentialState> m_states;
    std::deque<AppleError> m_nextErrors;
    bool m_passwordNext = false;
    std::function<void(const std::string&)> m_revoked;
    std::deque<std::function<void()>> m_pending;
    std::string m_lastNonce;
    std::int32_t m_lastOptions = 0;
    CallLog m_calls;
};

} // namespace platform
