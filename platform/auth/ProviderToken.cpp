#include "platform/auth/ProviderToken.h"

#include "platform/PlatformError.h"
#include "platform/crypto/Crypto.h"

namespace platform::ProviderToken {

std::string Make(const std::string& provider, const std::string& subject, const std::string& proof) {
    return "standin-" + Crypto::Base64Url(provider) + "." + Crypto::Base64Url(subject) + "." + proof;
}

std::optional<Parsed> Parse(std::string_view token) {
    constexpr std::string_view kPrefix = "standin-";
    if (token.size() > 8192 || token.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    token.remove_prefix(kPrefix.size());
    const auto first = token.find('.');
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    Parsed parsed;
    try {
        parsed.provider = Crypto::FromBase64Url(token.substr(0, first));
        parsed.subject = Crypto::FromBase64Url(token.substr(first + 1, second - first - 1));
    } catch (const PlatformError&) {
        return std::nullopt;
    }
    parsed.proof = std::string(token.substr(second + 1));
    if (parsed.provider.empty() || parsed.subject.empty())
        return std::nullopt;
    return parsed;
}

} // namespace platform::ProviderToken
