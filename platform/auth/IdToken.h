#pragma once
// IdToken: the hosted authentication's ID tokens, JSON Web Tokens signed RS256 with header
// {"alg":"RS256","typ":"JWT","kid":"runner-dev-1"} and the claims iss
// ("https://auth.stand-in.local/<project id>"), aud (the project id), sub and user_id (the user
// id), email (when known), iat, exp (iat + 3600) and auth_time. Issue signs with a PEM private
// key; Verify checks the header, the signature, issuer, audience and lifetime and raises
// PlatformError naming the first fault (never quoting the token). Stateless; any thread.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::IdToken {

constexpr const char* kKeyId = "runner-dev-1";
constexpr std::int64_t kLifetimeSeconds = 3600;

struct Claims {
    std::string userId;
    std::optional<std::string> email;
    std::int64_t issuedAt = 0; // seconds since 1970
    std::int64_t authTime = 0;
    std::int64_t expiresAt = 0;
    std::string issuer;
    std::string audience;
};

std::string Issuer(const std::string& projectId);

std::string Issue(std::string_view privateKeyPem, const std::string& projectId, const std::string& userId,
                  const std::optional<std::string>& email, std::int64_t now, std::int64_t authTime);

Claims Verify(std::string_view token, std::string_view publicKeyPem, const std::string& projectId,
              std::int64_t now);

} // namespace platform::IdToken
