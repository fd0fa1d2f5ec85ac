#pragma once
// GoogleSignIn: the stand-in of the Google sign-in SDK. It holds the current configuration and
// the device's Google account (set by tests with SetAccount) with whether the game is signed in
// to it; like a device it keeps those two across launches, in an owner-only state file of the
// data folder written atomically (a damaged file is set aside and reads as no account, see
// StateFile). Silent and interactive sign-in end on a later frame through the
// Operation shape, a failure carrying a status code name and a message ("<Status>: <message>",
// see Failure). ID tokens are ProviderToken texts the hosted-auth stand-in accepts. Records its
// calls. Main thread only.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Operation.h"

namespace platform {

struct GoogleSignInConfiguration {
    std::string webClientId;
    bool requestIdToken = false;
    bool useGameSignIn = false;
    bool requestEmail = false;
    bool requestAuthCode = false;
};

struct GoogleSignInUser {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string authCode;
};

class GoogleSignIn {
public:
    static constexpr const char* kStateFile = "google_signin/state.json";
    static constexpr std::size_t kMaxStateBytes = 64 * 1024;

    // Keeps its state under the data folder.
    explicit GoogleSignIn(std::filesystem::path dataFolder);

    // A sign-in failure's status code name and message, read back from a fault's text.
    struct Failure {
        std::string status;
        std::string message;
    };
    static std::optional<Failure> ParseFailure(const std::string& error);
    static std::string FailureText(const std::string& status, const std::string& message);

    void SetConfiguration(const GoogleSignInConfiguration& configuration);
    const std::optional<GoogleSignInConfiguration>& Configuration() const { return m_configuration; }

    PendingPtr<GoogleSignInUser> SignInSilently();
    PendingPtr<GoogleSignInUser> SignIn();
    void SignOut();

    // The Google account on the device; none: silent sign-in needs an interactive one first and
    // an interactive one is cancelled. Setting the account the game is signed in to again keeps
    // it signed in; another account (or none) signs it out.
    void SetAccount(std::optional<GoogleSignInUser> account);
    bool IsSignedIn();
    // What the last sign-in request asked for (a copy of the configuration then).
    const std::optional<GoogleSignInConfiguration>& LastRequest() const { return m_lastRequest; }

    Script& script() { return m_script; }
    CallLog& Calls() { return m_calls; }

private:
    PendingPtr<GoogleSignInUser> Begin(const char* operation, bool interactive);
    // Reads the state file once; a damaged one leaves no account and keeps its error.
    void Load();
    void Save();

    std::filesystem::path m_stateFile;
    bool m_loaded = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::optional<GoogleSignInConfiguration> m_configuration;
    std::optional<GoogleSignInConfiguration> m_lastRequest;
    std::optional<GoogleSignInUser> m_account;
    bool m_signedIn = false;
    Script m_script;
    CallLog m_calls;
};

} // namespace platform
