#pragma once
// DigestContext: an OpenSSL message-digest context owned by a unique_ptr, freed when it goes out
// of scope, for the stand-in's token signing and verification. Any thread; one owner.

#include <openssl/evp.h>

#include <memory>

namespace backend {

struct DigestFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestFree>;

} // namespace backend
