#pragma once
// IdTokenVerifier: checks a hosted-auth ID token before the stand-in backend trusts who is
// signing in: a JWT signed RS256 with the auth stand-in's RSA key (2048 bits or more), header
// {"alg":"RS256","typ":"JWT","kid":<key id>}, issuer "https://auth.stand-in.local/<project id>",
// audience the project id, "sub" equal to "user_id", "exp" in the future and "iat" not in the
// future (a minute of skew allowed). The public key is read once, at construction, from a PEM
// file. Stateless after that; safe from any thread. Refusals raise TokenError with a reason that
// quotes nothing of the token.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace backend {

class TokenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct VerifiedIdentity {
    std::string userId;
    std::string email;
};

class IdTokenVerifier {
public:
    static constexpr std::size_t MaxTokenBytes = 16 * 1024;
    static constexpr std::int64_t SkewSeconds = 60;

    // TokenError when the file is missing or holds no RSA public key of 2048 bits or more.
    IdTokenVerifier(const std::filesystem::path& publicKeyFile, std::string projectId,
                    std::string keyId = "runner-dev-1");
    ~IdTokenVerifier();
    IdTokenVerifier(const IdTokenVerifier&) = delete;
    IdTokenVerifier& operator=(const IdTokenVerifier&) = delete;

    VerifiedIdentity Verify(std::string_view token, std::int64_t nowSeconds) const;

    static std::string IssuerFor(std::string_view projectId);

private:
    struct Key;
    std::unique_ptr<Key> m_key;
    std::string m_projectId;
    std::string m_keyId;
};

} // namespace backend
