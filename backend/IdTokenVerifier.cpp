/*
 * Checks a token in stages, each of which throws TokenError on failure: size and shape, decoding,
 * header, signature, then claims. No claim is judged until the signature has verified against the
 * key loaded by the constructor. Verify changes no member, and the caller supplies the clock.
 */
#include "backend/IdTokenVerifier.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

#include "backend/DigestContext.h"
#include "net/Crypto.h"
#include "net/SecureEnvelope.h"

namespace backend {

// Defined here so that the header needs no OpenSSL types; the destructor is defaulted below, where
// this type is complete.
struct IdTokenVerifier::Key {
    EVP_PKEY* key = nullptr;
    ~Key() { EVP_PKEY_free(key); }
};

namespace {

// A missing or non-string member reads as empty, so a numeric "alg" fails the comparison just as
// an absent one does.
std::string Text(const engine::Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Unlike Text, this throws, because no default time would be neutral; 1.5 or a quoted number
// counts as missing.
std::int64_t Integer(const engine::Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer())
        throw TokenError(std::string("ID token claim ") + name + " missing");
    return found->get<std::int64_t>();
}

} // namespace

IdTokenVerifier::IdTokenVerifier(const std::filesystem::path& publicKeyFile, std::string projectId,
                                 std::string keyId)
    : m_key(std::make_unique<Key>()), m_projectId(std::move(projectId)), m_keyId(std::move(keyId)) {
    FILE* file = std::fopen(publicKeyFile.string().c_str(), "rb");
    if (file == nullptr)
        throw TokenError("auth public key missing: " + publicKeyFile.string());
    m_key->key = PEM_read_PUBKEY(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    // The null test must come first, as the other two read the key. If this throws, m_key is
    // already constructed and frees what was loaded.
    if (m_key->key == nullptr || EVP_PKEY_get_base_id(m_key->key) != EVP_PKEY_RSA ||
        EVP_PKEY_get_bits(m_key->key) < 2048)
        throw TokenError("auth public key is not an RSA key of 2048 bits or more: " + publicKeyFile.string());
}

IdTokenVerifier::~IdTokenVerifier() = default;

std::string IdTokenVerifier::IssuerFor(std::string_view projectId) {
    return "https://auth.stand-in.local/" + std::string(projectId);
}

VerifiedIdentity IdTokenVerifier::Verify(std::string_view token, std::int64_t nowSeconds) const {
    if (token.empty() || token.size() > MaxTokenBytes)
        throw TokenError("ID token missing or too large");
    const std::size_t first = token.find('.');
    // For "a.b.c" first is 1 and second is 3; "a.b" leaves second at npos, and a fourth part is
    // caught by the search after second.
    const std::size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        throw TokenError("ID token does not have three parts");
    engine::Json header;
    engine::Json claims;
    std::string signature;
    try {
        header = net::ParseBoundedJson(net::Crypto::Base64UrlDecode(token.substr(0, first)), MaxTokenBytes);
        claims = net::ParseBoundedJson(
            net::Crypto::Base64UrlDecode(token.substr(first + 1, second - first - 1)), MaxTokenBytes);
        signature = net::Crypto::Base64UrlDecode(token.substr(second + 1));
    } catch (const std::exception&) {
        throw TokenError("ID token is malformed");
    }
    if (!header.is_object() || !claims.is_object())
        throw TokenError("ID token is malformed");
    // The header never selects the algorithm: it must match the one fixed below.
    if (Text(header, "alg") != "RS256")
        throw TokenError("ID token algorithm is not RS256");
    if (Text(header, "kid") != m_keyId)
        throw TokenError("ID token names another signing key");

    // The signature covers the encoded text as received, up to but not including the second dot,
    // so the parsed JSON is never serialized again.
    const std::string_view signingInput = token.substr(0, second);
    DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, m_key->key) != 1 ||
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                         signature.size(), reinterpret_cast<const unsigned char*>(signingInput.data()),
                         signingInput.size()) != 1)
        throw TokenError("ID token signature does not verify");

    if (Text(claims, "iss") != IssuerFor(m_projectId))
        throw TokenError("ID token issuer is wrong");
    if (Text(claims, "aud") != m_projectId)
        throw TokenError("ID token audience is wrong");
    // With nowSeconds 1000, exp 1000 is already expired, while iat 1060 passes and 1061 does not.
    // The skew applies to iat only.
    if (Integer(claims, "exp") <= nowSeconds)
        throw TokenError("ID token has expired");
    if (Integer(claims, "iat") > nowSeconds + SkewSeconds)
        throw TokenError("ID token is issued in the future");
    // An absent email stays empty and is accepted; an empty sub is refused.
    VerifiedIdentity identity{Text(claims, "sub"), Text(claims, "email")};
    if (identity.userId.empty() || Text(claims, "user_id") != identity.userId)
        throw TokenError("ID token subject is missing or inconsistent");
    return identity;
}

} // namespace backend
