#include "platform/signin/GoogleSignIn.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/PlatformError.h"
#include "platform/auth/HostedAuth.h"
#include "platform/auth/ProviderToken.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/PrivateFile.h"
#include "platform/storage/StateFile.h"

namespace platform {

namespace {

constexpr int kMaxStateDepth = 3;

std::string StateText(const nlohmann::json& object, const char* name, const std::filesystem::path& file) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw PlatformError("The Google sign-in state " + file.string() + " has a member \"" + name +
                            "\" that is not a text");
    return found->get<std::string>();
}

} // namespace

GoogleSignIn::GoogleSignIn(std::filesystem::path dataFolder)
    : m_stateFile(std::move(dataFolder) / kStateFile) {}

void GoogleSignIn::Load() {
    if (m_loaded)
        return;
    m_loaded = true;
    std::optional<GoogleSignInUser> account;
    bool signedIn = false;
    const bool whole = StateFile::Read(
        m_stateFile, kMaxStateBytes, "The Google sign-in state", "starts with no account",
        [&](const std::string& text) {
            const nlohmann::json state = PrivateFile::ParseBounded(
                text, "The Google sign-in state " + m_stateFile.string(), kMaxStateBytes, kMaxStateDepth);
            if (!state.is_object())
                throw PlatformError("The Google sign-in state " + m_stateFile.string() + " is not an object");
            if (const auto found = state.find("account"); found != state.end() && !found->is_null()) {
                if (!found->is_object())
                    throw PlatformError("The Google sign-in state " + m_stateFile.string() +
                                        " has an account that is not an object");
                GoogleSignInUser user;
                user.userId = StateText(*found, "userId", m_stateFile);
                user.email = StateText(*found, "email", m_stateFile);
                user.displayName = StateText(*found, "displayName", m_stateFile);
                if (user.userId.empty())
                    throw PlatformError("The Google sign-in state " + m_stateFile.string() +
                                        " has an account without an id");
                account = std::move(user);
            }
            const auto flag = state.find("signedIn");
            if (flag != state.end() && !flag->is_boolean())
                throw PlatformError("The Google sign-in state " + m_stateFile.string() +
                                    " has a signed-in flag that is not a boolean");
            signedIn = flag != state.end() && flag->get<bool>();
        });
    if (!whole)
        return;
    m_account = std::move(account);
    m_signedIn = m_account && signedIn;
}

void GoogleSignIn::Save() {
    nlohmann::json state = nlohmann::json::object();
    state["account"] = m_account ? nlohmann::json{{"userId", m_account->userId},
                                                  {"email", m_account->email},
                                                  {"displayName", m_account->displayName}}
                                 : nlohmann::json(nullptr);
    state["signedIn"] = m_signedIn;
    PrivateFile::Write(m_stateFile, state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void GoogleSignIn::SetAccount(std::optional<GoogleSignInUser> account) {
    Load();
    const bool same = account && m_account && account->userId == m_account->userId;
    m_account = std::move(account);
    m_signedIn = same && m_signedIn;
    Save();
}

bool GoogleSignIn::IsSignedIn() {
    Load();
    return m_signedIn;
}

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
            Load();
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
            if (!m_signedIn) {
                m_signedIn = true;
                Save();
            }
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
    Load();
    m_signedIn = false;
    Save();
}

} // namespace platform
