#pragma once
// The sign-in provider handlers: Google (silent and interactive sign-in), Sign in with Apple
// (nonce, credential state, revocation, secure-store saves, the per-frame pump), the configured
// e-mail account and an empty Facebook stub. Each hands one credential at a time to the
// connection flow through its callback, or nothing (none, or false) when the provider fails or
// cancels; provider errors never escape a handler. They talk to the platform stand-ins of the
// running engine; a handler destroyed before a provider answers is never called back into.
// Main thread only. No log line holds a token, code, nonce, password or e-mail.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/task/Task.h"
#include "platform/settings/PlatformSettings.h"
#include "platform/signin/AppleSignIn.h"
#include "platform/signin/GoogleSignIn.h"

namespace engine {
class Engine;
}

namespace net {

struct AppleCredential {
    std::vector<std::uint8_t> IdentityToken;
    std::vector<std::uint8_t> AuthorizationCode;
    std::string State;
    std::vector<std::string> AuthorizedScopes;
    std::string Email;
    // The raw nonce of the login that produced the credential.
    std::string RawOnce;
};

struct EmailCredential {
    std::string Email;
    std::string Password;
};

struct GoogleCredential {
    std::string GoogleIdToken;
    std::string GoogleAccessToken;
};

struct FacebookUserCredential {
    std::string UserID;
    std::string AccessToken;
};

class BaseAuthHandler {
public:
    explicit BaseAuthHandler(std::function<void()> credentialRevokedAction);
    virtual ~BaseAuthHandler() = default;
    BaseAuthHandler(const BaseAuthHandler&) = delete;
    BaseAuthHandler& operator=(const BaseAuthHandler&) = delete;

    virtual void SignOut() = 0;
    // Completes after one yield to the player loop.
    virtual engine::Task<void> IsReady();

    std::function<void()> CredentialRevokedAction;

protected:
    engine::Engine& m_engine;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class GoogleAuthHandler final : public BaseAuthHandler {
public:
    struct Settings {
        std::string webClientIdData;
        std::string iOSClientIdData;
        const std::string& WebClientIdData() const { return webClientIdData; }
        const std::string& IOSClientIdData() const { return iOSClientIdData; }
        // The web client id of the platform settings.
        static Settings FromPlatform(const platform::PlatformSettings& settings) {
            return {settings.googleWebClientId, {}};
        }
    };
    using TokenCallback = std::function<void(const std::optional<std::string>&)>;

    GoogleAuthHandler(const Settings& settings, std::function<void()> onCredentialRevokedAction);

    bool IsSupported() const { return true; }
    void OnSignInSilently(TokenCallback callback);
    void OnGamesSignIn(TokenCallback callback);
    void SignOut() override;
    const platform::GoogleSignInConfiguration& Configuration() const { return m_configuration; }

private:
    void OnAuthenticationFinished(const platform::Pending<platform::GoogleSignInUser>& result,
                                  const TokenCallback& callback);

    platform::GoogleSignInConfiguration m_configuration;
};

class AppleIdAuthHandler final : public BaseAuthHandler {
public:
    static constexpr const char* AppleUserIdKey = "AppleUserId";
    static constexpr const char* AppleIdTokenKey = "AppleIdToken";
    static constexpr const char* AppleAuthorizationCodeKey = "AppleAuthorizationCode";
    using CredentialCallback = std::function<void(const std::optional<AppleCredential>&)>;

    // `signOutHelpUrl`: the help page on stopping Sign in with Apple for an app (a setting);
    // only an https address is opened.
    AppleIdAuthHandler(std::function<void()> credentialRevokedAction, std::string signOutHelpUrl = {});

    bool IsSupported() const { return m_apple != nullptr; }
    void PerformLoginWithAppleId(CredentialCallback callback);
    void PerformQuickLogin(CredentialCallback callback);
    void CheckLoginFromApple(std::function<void(bool)> callback);
    void Tick();
    void SignOut() override;

    // Random text of `length` characters from the nonce alphabet (64 characters, no upper-case
    // W), drawn from the strong random source; a length below 1 raises std::invalid_argument.
    static std::string GenerateRandomString(std::int32_t length);
    // SHA-256 of the UTF-8 bytes as 64 lower-case hexadecimal digits.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
    static constexpr const char* kNonceAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

private:
    void Login(bool quick, CredentialCallback callback);
    void OnCredential(const platform::AppleLoginCredential& credential, const std::string& rawNonce,
                      const CredentialCallback& callback);
    void CheckCredentialStatusForUserId(const std::string& appleUserId, std::function<void(bool)> callback);
    void SaveCredentials(const platform::AppleLoginCredential& credential);
    void RemoveStoredValues();

    platform::AppleSignIn* m_apple = nullptr;
    std::string m_signOutHelpUrl;
};

class EmailAuthHandler final : public BaseAuthHandler {
public:
    // The account comes from the platform settings, never from the program.
    struct Settings {
        std::string email;
        std::string password;
        const std::string& Email() const { return email; }
        const std::string& Password() const { return password; }
        static Settings FromPlatform(const platform::PlatformSettings& settings) {
            return {settings.emailAccount, settings.emailPassword};
        }
    };

    EmailAuthHandler(Settings settings, std::function<void()> onCredentialRevokedAction);
    // Calls back at once, before returning; nothing without a callback.
    void PerformLoginWithEmail(const std::function<void(const EmailCredential&)>& callback) const;
    void SignOut() override {}

private:
    Settings m_settings;
};

class FacebookAuthHandler final : public BaseAuthHandler {
public:
    static constexpr const char* FacebookProviderName = "facebook";
    static constexpr const char* CurrentAuthProviderKey = "auth_provider";

    explicit FacebookAuthHandler(std::function<void()> onCredentialRevokedAction)
        : BaseAuthHandler(std::move(onCredentialRevokedAction)) {}
    bool IsSupported() const { return false; }
    void CheckLoginFromFacebook(const std::function<void(const FacebookUserCredential&)>&) {}
    void PerformLoginWithFacebook(const std::function<void(const FacebookUserCredential&)>&) {}
    void SignOut() override {}
    engine::Task<void> IsReady() override;
};

} // namespace net
