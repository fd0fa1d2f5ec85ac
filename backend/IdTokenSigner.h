#pragma once
// IdTokenSigner: signs ID tokens in the hosted-auth stand-in's format (RS256 with a fresh RSA
// 2048 key, header kid "runner-dev-1", the issuer and audience of a project id), for the
// backend's tests and benchmarks, which must not depend on the auth stand-in itself. The key
// lives only in memory; WritePublicKey puts its public half where the backend reads it.
// Any thread; one object per signer.

#include <cstdint>
#include <filesystem>
#include <string>

struct evp_pkey_st;

namespace backend {

class IdTokenSigner {
public:
    struct Claims {
        std::string projectId = "runner-dev";
        std::string userId;
        std::int64_t issuedAt = 0;
        std::int64_t expires = 0;
        // Empty: the project's issuer.
        std::string issuer;
        std::string keyId = "runner-dev-1";
        std::string alg = "RS256";
    };

    // std::runtime_error when the key cannot be made.
    IdTokenSigner();
    ~IdTokenSigner();
    IdTokenSigner(const IdTokenSigner&) = delete;
    IdTokenSigner& operator=(const IdTokenSigner&) = delete;

    // PEM; std::runtime_error when the file cannot be written.
    void WritePublicKey(const std::filesystem::path& file) const;
    std::string Mint(const Claims& claims) const;

private:
    evp_pkey_st* m_key;
};

} // namespace backend
