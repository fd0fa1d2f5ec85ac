#pragma once
// HostedAuth: the stand-in of the hosted authentication service. It keeps its accounts and the
// signed-in user in "<data folder>/hosted_auth/state.json" (mode 0600, rewritten atomically),
// so the current user survives a restart; passwords are kept only as salted PBKDF2 hashes.
// Sign-in requests (anonymous, e-mail and password, credentials of Google, Facebook and OAuth
// with a raw nonce) and ID-token requests end on a later frame through the Operation shape. ID
// tokens are RS256 JSON Web Tokens (IdToken) signed with the private key named by the platform
// settings. Nothing it logs or raises holds a token, password, nonce or e-mail. Main thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/async/Operation.h"
#include "platform/settings/PlatformSettings.h"

namespace platform {

struct AuthUser {
    std::string userId;
    std::string email;
    std::string displayName;
    bool isAnonymous = false;
};

struct AuthCredential {
    std::string providerId;
    std::string idToken;
    std::string accessToken;
    std::string rawNonce;

    // Valid when it carries the token its provider needs.
    bool IsValid() const;

    static AuthCredential Google(std::string idToken, std::string accessToken);
    static AuthCredential Facebook(std::string accessToken);
    static AuthCredential OAuth(std::string providerId, std::string idToken, std::string rawNonce,
                                std::string accessToken);
};

class HostedAuth {
public:
    static constexpr const char* kStateFile = "hosted_auth/state.json";
    static constexpr const char* kGoogleProvider = "google.com";
    static constexpr const char* kFacebookProvider = "facebook.com";
    static constexpr const char* kAppleProvider = "apple.com";
    static constexpr std::size_t kMaxStateBytes = 4 * 1024 * 1024;

    // Reads the stored state; a damaged state file is set aside (StateFile) and the stand-in
    // starts signed out, with no accounts.
    HostedAuth(std::function<std::chrono::system_clock::time_point()> now,
               const std::filesystem::path& dataFolder, PlatformSettings settings);

    PendingPtr<AuthUser> SignInAnonymouslyAsync();
    PendingPtr<AuthUser> CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                             const std::string& password);
    PendingPtr<AuthUser> SignInWithEmailAndPasswordAsync(const std::string& email,
                                                         const std::string& password);
    PendingPtr<AuthUser> SignInWithCredentialAsync(const AuthCredential& credential);
    // A fresh token when forced (or when the held one is within five minutes of expiry).
    PendingPtr<std::string> GetIdTokenAsync(bool forceRefresh);
    void SignOut();

    std::optional<AuthUser> CurrentUser() const;
    // The signed-in user's id, or the empty text.
    std::string CurrentUserId() const;

    Script& script() { return m_script; }
    CallLog& Calls() { return m_calls; }
    std::size_t TokensIssued() const { return m_tokensIssued; }

private:
    struct Account {
        AuthUser user;
        std::string salt;
        std::string passwordHash;
        std::vector<std::string> links;
    };

    void Load();
    void ReadState(const nlohmann::json& json, std::map<std::string, Account>& accounts, std::string& current,
                   std::int64_t& authTime) const;
    void Save();
    std::int64_t Now() const;
    std::string NewUserId();
    AuthUser SignInAs(const std::string& userId);
    Account& FindOrCreateLinked(const std::string& link, const std::string& email);

    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::function<std::chrono::system_clock::time_point()> m_now;
    std::filesystem::path m_stateFile;
    PlatformSettings m_settings;
    std::map<std::string, Account> m_accounts;
    std::string m_current;
    std::int64_t m_authTime = 0;
    std::string m_cachedToken;
    std::int64_t m_cachedExpiry = 0;
    std::size_t m_tokensIssued = 0;
    Script m_script;
    CallLog m_calls;
};

} // namespace platform
