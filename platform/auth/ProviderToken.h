#pragma once
// The credentials the sign-in provider stand-ins hand out and the hosted-auth stand-in accepts:
// "standin-<base64url provider id>.<base64url subject>.<proof>", where the proof of a Sign in with Apple
// token is the SHA-256 (lower-case hex) of the login's raw nonce, as the hosted service checks
// the nonce of a real Apple token. Stateless; any thread.

#include <optional>
#include <string>
#include <string_view>

namespace platform::ProviderToken {

struct Parsed {
    std::string provider;
    std::string subject;
    std::string proof;
};

std::string Make(const std::string& provider, const std::string& subject, const std::string& proof);
// None for a text that is not such a token.
std::optional<Parsed> Parse(std::string_view token);

} // namespace platform::ProviderToken
