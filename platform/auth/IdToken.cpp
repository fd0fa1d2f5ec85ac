#include "platform/auth/IdToken.h"

#include <nlohmann/json.hpp>

#include "platform/PlatformError.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/PrivateFile.h"

namespace platform::IdToken {

namespace {

constexpr std::size_t kMaxTokenBytes = 16 * 1024;

nlohmann::json Part(std::string_view encoded, const char* what) {
    std::string text;
    try {
        text = Crypto::FromBase64Url(encoded);
    } catch (const PlatformError&) {
        throw PlatformError(std::string("The ID token's ") + what + " is not base64url");
    }
    nlohmann::json json =
        PrivateFile::ParseBounded(text, std::string("The ID token's ") + what, kMaxTokenBytes, 3);
    if (!json.is_object())
        throw PlatformError(std::string("The ID token's ") + what + " is not an object");
    return json;
}

std::int64_t Number(const nlohmann::json& claims, const char* name) {
    auto found = claims.find(name);
    if (found == claims.end() || !found->is_number_integer())
        throw PlatformError(std::string("The ID token has no whole-number claim \"") + name + "\"");
    return found->get<std::int64_t>();
}

std::string Text(const nlohmann::json& claims, const char* name) {
    auto found = claims.find(name);
    if (found == claims.end() || !found->is_string())
        throw PlatformError(std::string("The ID token has no text claim \"") + name + "\"");
    return found->get<std::string>();
}

} // namespace

std::string Issuer(const std::string& projectId) {
    return "https://auth.stand-in.local/" + projectId;
}

std::string Issue(std::string_view privateKeyPem, const std::string& projectId, const std::string& userId,
                  const std::optional<std::string>& email, std::int64_t now, std::int64_t authTime) {
    nlohmann::ordered_json header = {{"alg", "RS256"}, {"typ", "JWT"}, {"kid", kKeyId}};
    nlohmann::ordered_json claims = {
        {"iss", Issuer(projectId)}, {"aud", projectId}, {"sub", userId}, {"user_id", userId}};
    if (email)
        claims["email"] = *email;
    claims["iat"] = now;
    claims["exp"] = now + kLifetimeSeconds;
    claims["auth_time"] = authTime;
    const std::string signingInput =
        Crypto::Base64Url(header.dump()) + "." + Crypto::Base64Url(claims.dump());
    return signingInput + "." + Crypto::Base64Url(Crypto::SignRs256(privateKeyPem, signingInput));
}

Claims Verify(std::string_view token, std::string_view publicKeyPem, const std::string& projectId,
              std::int64_t now) {
    if (token.empty() || token.size() > kMaxTokenBytes)
        throw PlatformError("The ID token is empty or too long");
    const auto first = token.find('.');
    const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        throw PlatformError("The ID token is not three dot-separated parts");
    const nlohmann::json header = Part(token.substr(0, first), "header");
    // A member of another type is refused like a wrong value (value() would throw a JSON error).
    const auto headerText = [&header](const char* name) {
        const auto found = header.find(name);
        return found != header.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    if (headerText("alg") != "RS256" || headerText("kid") != kKeyId)
        throw PlatformError("The ID token is not signed RS256 with the expected key id");
    std::string signature;
    try {
        signature = Crypto::FromBase64Url(token.substr(second + 1));
    } catch (const PlatformError&) {
        throw PlatformError("The ID token's signature is not base64url");
    }
    if (!Crypto::VerifyRs256(publicKeyPem, token.substr(0, second), signature))
        throw PlatformError("The ID token's signature does not verify");
    const nlohmann::json claims = Part(token.substr(first + 1, second - first - 1), "claims");
    Claims result;
    result.issuer = Text(claims, "iss");
    result.audience = Text(claims, "aud");
    result.userId = Text(claims, "sub");
    result.issuedAt = Number(claims, "iat");
    result.expiresAt = Number(claims, "exp");
    result.authTime = Number(claims, "auth_time");
    if (claims.contains("email"))
        result.email = Text(claims, "email");
    if (result.issuer != Issuer(projectId) || result.audience != projectId)
        throw PlatformError("The ID token was issued for another project");
    if (result.userId.empty() || Text(claims, "user_id") != result.userId)
        throw PlatformError("The ID token's user claims are missing or disagree");
    if (now >= result.expiresAt)
        throw PlatformError("The ID token has expired");
    if (result.issuedAt > now + 300)
        throw PlatformError("The ID token was issued in the future");
    return result;
}

} // namespace platform::IdToken
