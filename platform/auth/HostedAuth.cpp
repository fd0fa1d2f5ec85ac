/*
 * Plays a hosted sign-in service on the device, with its accounts in a map that is loaded from a
 * JSON file at construction. The asynchronous requests do their checks in a lambda that Start runs
 * on a later frame, where a thrown PlatformError ends the request as faulted. The sign-in paths
 * find or create an account and finish in SignInAs, which makes it current and saves the state.
 * The current id is either empty or a key of the map, and the other methods rely on this when they
 * call at(). GetIdTokenAsync issues tokens for that user and caches the latest.
 */
#include "platform/auth/HostedAuth.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/PlatformError.h"
#include "platform/auth/IdToken.h"
#include "platform/auth/ProviderToken.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/PrivateFile.h"
#include "platform/storage/StateFile.h"

namespace platform {

namespace {

// The count is not stored with the accounts, so changing it makes the password hashes already
// saved stop matching.
constexpr int kPasswordIterations = 20000;
constexpr std::size_t kMaxKeyBytes = 64 * 1024;
constexpr std::int64_t kRefreshMargin = 300;

// The salt goes in as its hexadecimal text, not as decoded bytes, and that same text is what the
// state file holds. The 32 derived bytes come out as 64 digits.
std::string HashPassword(const std::string& password, const std::string& salt) {
    return Crypto::Hex(Crypto::Pbkdf2Sha256(password, salt, kPasswordIterations, 32));
}

// A rough check of form only: "a@b" passes, while "@b", "a@", "a@b@c" and an address with a space
// or control character fail. The cast matters where char is signed: bytes of 0x80 and above would
// otherwise be negative and be taken for control characters.
bool PlausibleEmail(const std::string& email) {
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string::npos && email.size() <= 320 &&
           std::none_of(email.begin(), email.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// An absent or null member reads as empty text, so a state without it still loads. A member of
// another type throws and ends the reading.
std::string TextMember(const nlohmann::json& json, const char* name) {
    auto found = json.find(name);
    if (found == json.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw PlatformError(std::string("The hosted-auth state has a member \"") + name +
                            "\" that is not a text");
    return found->get<std::string>();
}

bool FlagMember(const nlohmann::json& json, const char* name) {
    auto found = json.find(name);
    if (found == json.end() || found->is_null())
        return false;
    if (!found->is_boolean())
        throw PlatformError(std::string("The hosted-auth state has a member \"") + name +
                            "\" that is not true or false");
    return found->get<bool>();
}

} // namespace

bool AuthCredential::IsValid() const {
    // A Facebook login is proved by its access token alone; the other providers need an identity
    // token, and their access token is optional.
    if (providerId == HostedAuth::kFacebookProvider)
        return !accessToken.empty();
    return !providerId.empty() && !idToken.empty();
}

AuthCredential AuthCredential::Google(std::string idToken, std::string accessToken) {
    return {HostedAuth::kGoogleProvider, std::move(idToken), std::move(accessToken), {}};
}

AuthCredential AuthCredential::Facebook(std::string accessToken) {
    return {HostedAuth::kFacebookProvider, {}, std::move(accessToken), {}};
}

AuthCredential AuthCredential::OAuth(std::string providerId, std::string idToken, std::string rawNonce,
                                     std::string accessToken) {
    // The fields are filled by position, and their order differs from that of the parameters: the
    // access token comes before the nonce. Both are strings, so swapping them would still compile.
    return {std::move(providerId), std::move(idToken), std::move(accessToken), std::move(rawNonce)};
}

HostedAuth::HostedAuth(std::function<std::chrono::system_clock::time_point()> now,
                       const std::filesystem::path& dataFolder, PlatformSettings settings)
    : m_now(std::move(now)), m_stateFile(dataFolder / kStateFile), m_settings(std::move(settings)) {
    Load();
}

std::int64_t HostedAuth::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(m_now().time_since_epoch()).count();
}

void HostedAuth::Load() {
    // Built apart and taken whole: a damaged file leaves nothing of itself behind.
    std::map<std::string, Account> accounts;
    std::string current;
    std::int64_t authTime = 0;
    const bool whole = StateFile::Read(m_stateFile, kMaxStateBytes, "The hosted-auth state",
                                       "starts signed out", [&](const std::string& text) {
                                           const nlohmann::json json = PrivateFile::ParseBounded(
                                               text, "The hosted-auth state", kMaxStateBytes, 5);
                                           ReadState(json, accounts, current, authTime);
                                       });
    if (!whole)
        return;
    m_accounts = std::move(accounts);
    m_current = std::move(current);
    m_authTime = authTime;
}

// Fills the caller's locals and is const, so an exception halfway through cannot leave the
// accounts in use half replaced.
void HostedAuth::ReadState(const nlohmann::json& json, std::map<std::string, Account>& accounts,
                           std::string& current, std::int64_t& authTime) const {
    if (!json.is_object())
        throw PlatformError("The hosted-auth state " + m_stateFile.string() + " is not in the expected form");
    const auto users = json.find("users");
    // A state without "users" is taken as one with no accounts; only a "users" of another form is
    // refused.
    if (users != json.end() && !users->is_object())
        throw PlatformError("The hosted-auth state " + m_stateFile.string() + " is not in the expected form");
    if (users != json.end())
        for (const auto& [id, entry] : users->items()) {
            if (!entry.is_object())
                throw PlatformError("The hosted-auth state " + m_stateFile.string() +
                                    " has a user that is not an object");
            Account account;
            // The id is the key of the entry and is not repeated inside it, which is also how Save
            // writes it.
            account.user.userId = id;
            account.user.email = TextMember(entry, "email");
            account.user.displayName = TextMember(entry, "displayName");
            account.user.isAnonymous = FlagMember(entry, "anonymous");
            account.salt = TextMember(entry, "salt");
            account.passwordHash = TextMember(entry, "passwordHash");
            // Links are read more leniently than the other members: a value that is not an array,
            // or an element that is not a text, is skipped without an error.
            if (const auto links = entry.find("links"); links != entry.end() && links->is_array())
                for (const auto& link : *links)
                    if (link.is_string())
                        account.links.push_back(link.get<std::string>());
            accounts.emplace(id, std::move(account));
        }
    current = TextMember(json, "current");
    // Upholds the rule that the current id names a known account. Without this, a state naming an
    // unknown user would make at() throw in the later lookups.
    if (!current.empty() && !accounts.contains(current))
        current.clear();
    if (auto found = json.find("authTime"); found != json.end() && found->is_number_integer())
        authTime = found->get<std::int64_t>();
}

void HostedAuth::Save() {
    nlohmann::json users = nlohmann::json::object();
    for (const auto& [id, account] : m_accounts) {
        users[id] = {{"email", account.user.email},           {"displayName", account.user.displayName},
                     {"anonymous", account.user.isAnonymous}, {"salt", account.salt},
                     {"passwordHash", account.passwordHash},  {"links", account.links}};
    }
    nlohmann::json state = {{"users", users}, {"current", m_current}, {"authTime", m_authTime}};
    // The replace handler matters because names and addresses come from outside: by default dump
    // throws on text that is not valid UTF-8, and here the bad bytes are written as the
    // replacement character instead. An indent of -1 gives compact output on one line.
    PrivateFile::Write(m_stateFile, state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string HostedAuth::NewUserId() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    while (true) {
        std::string id;
        // The remainder picks one of the 62 characters, leaving out the array's closing null: byte
        // 0 gives A, 26 gives a, 61 gives 9, and 62 gives A again. The id thus has 28 characters,
        // and a new one is drawn if an account already has it.
        for (std::uint8_t byte : Crypto::RandomBytes(28))
            id += kAlphabet[byte % 62];
        if (!m_accounts.contains(id))
            return id;
    }
}

// Expects userId to be in the map already. The members are set before Save because Save writes
// them out; if it throws, both go back to their previous values, so a failed sign-in leaves the
// earlier user current.
AuthUser HostedAuth::SignInAs(const std::string& userId) {
    const std::string previous = m_current;
    const std::int64_t previousTime = m_authTime;
    m_current = userId;
    m_authTime = Now();
    try {
        Save();
    } catch (...) {
        m_current = previous;
        m_authTime = previousTime;
        throw;
    }
    // The cached token names the previous user and sign-in time, so it must go even when the same
    // user signs in again. It is dropped only after the save, which lets a failed sign-in keep it.
    m_cachedToken.clear();
    return m_accounts.at(userId).user;
}

// Searches the accounts for one that carries the link and otherwise adds one. A new account is
// only in memory until the caller's SignInAs saves it. The returned reference stays valid when
// more accounts are added, as a std::map does not move its elements.
HostedAuth::Account& HostedAuth::FindOrCreateLinked(const std::string& link, const std::string& email) {
    for (auto& [id, account] : m_accounts)
        if (std::find(account.links.begin(), account.links.end(), link) != account.links.end())
            return account;
    Account account;
    account.user.userId = NewUserId();
    account.user.email = email;
    account.links.push_back(link);
    const std::string id = account.user.userId;
    return m_accounts.emplace(id, std::move(account)).first->second;
}

PendingPtr<AuthUser> HostedAuth::SignInAnonymouslyAsync() {
    m_calls.Record("SignInAnonymously");
    return Start<AuthUser>(m_alive, m_script, "SignInAnonymously", [this]() -> std::optional<AuthUser> {
        // Signing in anonymously again while an anonymous user is current keeps that user and only
        // renews the sign-in time; otherwise each call would leave another empty account behind.
        if (!m_current.empty() && m_accounts.at(m_current).user.isAnonymous)
            return SignInAs(m_current);
        Account account;
        account.user.userId = NewUserId();
        account.user.isAnonymous = true;
        // Copied out because the account, its id included, is moved into the map on the next line.
        const std::string id = account.user.userId;
        m_accounts.emplace(id, std::move(account));
        return SignInAs(id);
    });
}

PendingPtr<AuthUser> HostedAuth::CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                                     const std::string& password) {
    m_calls.Record("CreateUserWithEmailAndPassword");
    return Start<AuthUser>(m_alive, m_script, "CreateUserWithEmailAndPassword",
                           [this, email, password]() -> std::optional<AuthUser> {
                               if (!PlausibleEmail(email))
                                   throw PlatformError("The email address is badly formatted.");
                               if (password.size() < 6)
                                   throw PlatformError("The password must be 6 characters long or more.");
                               // Addresses are compared exactly, so a difference in case makes a
                               // different address. An account without a password does not reserve
                               // its address.
                               for (const auto& [id, account] : m_accounts)
                                   if (account.user.email == email && !account.passwordHash.empty())
                                       throw PlatformError(
                                           "The email address is already in use by another account.");
                               Account account;
                               account.user.userId = NewUserId();
                               account.user.email = email;
                               // A fresh salt for each account gives two users with the same
                               // password different hashes.
                               account.salt = Crypto::Hex(Crypto::RandomBytes(16));
                               account.passwordHash = HashPassword(password, account.salt);
                               const std::string id = account.user.userId;
                               m_accounts.emplace(id, std::move(account));
                               return SignInAs(id);
                           });
}

PendingPtr<AuthUser> HostedAuth::SignInWithEmailAndPasswordAsync(const std::string& email,
                                                                 const std::string& password) {
    m_calls.Record("SignInWithEmailAndPassword");
    return Start<AuthUser>(
        m_alive, m_script, "SignInWithEmailAndPassword",
        [this, email, password]() -> std::optional<AuthUser> {
            if (!PlausibleEmail(email))
                throw PlatformError("The email address is badly formatted.");
            for (const auto& [id, account] : m_accounts) {
                // Accounts without a password hash are passed over, so they end in the "no user
                // record" failure rather than in the one for a wrong password.
                if (account.user.email != email || account.passwordHash.empty())
                    continue;
                // The entered password is hashed with the account's own salt and compared in
                // constant time, so the duration does not tell how much of the hash matched.
                if (!Crypto::ConstantTimeEqual(HashPassword(password, account.salt), account.passwordHash))
                    throw PlatformError("The password is invalid or the user does not have a password.");
                return SignInAs(id);
            }
            throw PlatformError("There is no user record corresponding to this identifier.");
        });
}

PendingPtr<AuthUser> HostedAuth::SignInWithCredentialAsync(const AuthCredential& credential) {
    // Only the provider's id goes into the log, not the tokens or the nonce.
    m_calls.Record("SignInWithCredential " + credential.providerId);
    return Start<AuthUser>(
        m_alive, m_script, "SignInWithCredential", [this, credential]() -> std::optional<AuthUser> {
            if (!credential.IsValid())
                throw PlatformError("The supplied auth credential is malformed or has expired.");
            // The same choice as in IsValid: the token checked here is the one found not empty
            // there.
            const std::string& token =
                credential.providerId == kFacebookProvider ? credential.accessToken : credential.idToken;
            std::optional<ProviderToken::Parsed> parsed = ProviderToken::Parse(token);
            std::string expected = credential.providerId;
            // The token names its own provider, and it must agree with the credential; a token of
            // one provider cannot be presented as another's.
            if (!parsed || parsed->provider != expected)
                throw PlatformError("The supplied auth credential is malformed or has expired.");
            if (credential.providerId == kAppleProvider) {
                // The token carries the hash of the login's nonce; the raw nonce must match it.
                if (credential.rawNonce.empty() ||
                    !Crypto::ConstantTimeEqual(Crypto::Hex(Crypto::Sha256(credential.rawNonce)),
                                               parsed->proof))
                    throw PlatformError("The nonce of the credential does not match its identity token.");
            }
            // The link joins provider and subject: subject 42 at provider P is "P:42", so the same
            // subject at another provider is a different account. The address is left empty, so an
            // account made here gets tokens without an email.
            Account& account = FindOrCreateLinked(credential.providerId + ":" + parsed->subject, {});
            return SignInAs(account.user.userId);
        });
}

PendingPtr<std::string> HostedAuth::GetIdTokenAsync(bool forceRefresh) {
    m_calls.Record(forceRefresh ? "GetIdToken refresh" : "GetIdToken");
    return Start<std::string>(
        m_alive, m_script, "GetIdToken", [this, forceRefresh]() -> std::optional<std::string> {
            if (m_current.empty())
                throw PlatformError("No user is signed in.");
            const std::int64_t now = Now();
            // A token is reused only while more than 300 seconds remain: with an expiry of 10000
            // it is returned up to 9699 and replaced from 9700 on. The empty check is needed
            // because sign-in and sign-out clear the token but leave the old expiry standing.
            if (!forceRefresh && !m_cachedToken.empty() && now + kRefreshMargin < m_cachedExpiry)
                return m_cachedToken;
            // Read anew for each token issued and held only in this local; a cached token is
            // returned without the file being touched.
            std::optional<std::string> key = PrivateFile::Read(m_settings.authSigningKeyFile, kMaxKeyBytes);
            if (!key)
                throw PlatformError("The ID-token signing key is missing (" +
                                    m_settings.authSigningKeyFile.string() + "); run scripts/setup");
            const AuthUser& user = m_accounts.at(m_current).user;
            std::optional<std::string> email;
            if (!user.email.empty())
                email = user.email;
            // Passes the sign-in time beside the present time, so a refreshed token still carries
            // the moment the user signed in. If issuing throws, the earlier token and expiry
            // remain.
            m_cachedToken = IdToken::Issue(*key, m_settings.projectId, user.userId, email, now, m_authTime);
            m_cachedExpiry = now + IdToken::kLifetimeSeconds;
            ++m_tokensIssued;
            return m_cachedToken;
        });
}

// Takes effect at once, unlike the requests above. The account stays in the map, so the user can
// sign in to it again; with nobody signed in, the file is not rewritten.
void HostedAuth::SignOut() {
    m_calls.Record("SignOut");
    m_cachedToken.clear();
    if (m_current.empty())
        return;
    m_current.clear();
    Save();
}

// Returns a copy, which does not follow a later sign-in or sign-out.
std::optional<AuthUser> HostedAuth::CurrentUser() const {
    if (m_current.empty())
        return std::nullopt;
    return m_accounts.at(m_current).user;
}

std::string HostedAuth::CurrentUserId() const {
    return m_current;
}

} // namespace platform
