/*
 * Builds a JWT around one RSA key pair that the constructor generates and the destructor frees.
 * Mint turns header and claims into base64url text, signs that text and appends the signature,
 * giving the three parts IdTokenVerifier::Verify takes apart. Each object has its own key, so a
 * verifier accepts its tokens only when built from the file this same object wrote.
 */
#include "backend/IdTokenSigner.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "backend/DigestContext.h"
#include "backend/IdTokenVerifier.h"
#include "engine/json/JsonUtility.h"
#include "net/Crypto.h"

namespace backend {

namespace {} // namespace

IdTokenSigner::IdTokenSigner() : m_key(EVP_RSA_gen(2048)) {
    if (m_key == nullptr)
        throw std::runtime_error("RSA key generation failed");
}

IdTokenSigner::~IdTokenSigner() {
    EVP_PKEY_free(m_key);
}

void IdTokenSigner::WritePublicKey(const std::filesystem::path& file) const {
    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr)
        throw std::runtime_error("cannot write " + file.string());
    const int written = PEM_write_PUBKEY(out, m_key);
    std::fclose(out);
    if (written != 1)
        throw std::runtime_error("cannot write " + file.string());
}

std::string IdTokenSigner::Mint(const Claims& claims) const {
    engine::Json header = engine::Json::object();
    // Only the header text follows claims.alg; the signature below is RSA with SHA-256 whatever it
    // says.
    header["alg"] = claims.alg;
    header["typ"] = "JWT";
    header["kid"] = claims.keyId;
    engine::Json payload = engine::Json::object();
    payload["iss"] = claims.issuer.empty() ? IdTokenVerifier::IssuerFor(claims.projectId) : claims.issuer;
    payload["aud"] = claims.projectId;
    payload["sub"] = claims.userId;
    // Verify refuses a token whose user_id differs from sub, so both come from one field.
    payload["user_id"] = claims.userId;
    payload["iat"] = claims.issuedAt;
    payload["exp"] = claims.expires;
    payload["auth_time"] = claims.issuedAt;
    const std::string input = net::Crypto::Base64UrlEncode(engine::JsonUtility::Dump(header)) + "." +
                              net::Crypto::Base64UrlEncode(engine::JsonUtility::Dump(payload));
    DigestContext context(EVP_MD_CTX_new());
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(input.data());
    // The null output asks only for the largest signature size, 256 bytes for a 2048-bit key; the
    // second call signs and sets the real length, to which the buffer is then cut.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, m_key) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, data, input.size()) != 1)
        throw std::runtime_error("RS256 signing failed");
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                       input.size()) != 1)
        throw std::runtime_error("RS256 signing failed");
    signature.resize(length);
    return input + "." + net::Crypto::Base64UrlEncode(signature);
}

} // namespace backend
