// The hosted-auth ID token checks, on the device (IdToken::Verify) and in the backend stand-in
// (IdTokenVerifier): any token is accepted or refused with the checker's own error (PlatformError,
// TokenError) that quotes nothing of it, also when its header and claims are signed with the
// right key; a token signed with the right key for a user, for the project and in its lifetime,
// is accepted by both for that user.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "backend/IdTokenSigner.h"
#include "backend/IdTokenVerifier.h"
#include "engine/storage/File.h"
#include "fuzz/FuzzKeys.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PlatformError.h"
#include "platform/auth/IdToken.h"

namespace {

constexpr const char* kProject = "runner-dev";

struct Keys {
    backend::IdTokenSigner signer;
    std::string publicPem;
    std::unique_ptr<backend::IdTokenVerifier> verifier;
    Keys() {
        const auto file = fuzz::ScratchFolder() / "auth_public.pem";
        signer.WritePublicKey(file);
        publicPem = engine::File::ReadAllText(file);
        verifier = std::make_unique<backend::IdTokenVerifier>(file, kProject);
    }
};

const Keys& TheKeys() {
    static const Keys keys;
    return keys;
}

// Both checkers over one token; whether each accepts it.
std::pair<bool, bool> Check(std::string_view token, std::string_view input) {
    const Keys& keys = TheKeys();
    std::pair<bool, bool> accepted{false, false};
    try {
        platform::IdToken::Verify(token, keys.publicPem, kProject, fuzz::kNowSeconds);
        accepted.first = true;
    } catch (const platform::PlatformError& error) {
        fuzz::CheckQuotesNothing(error.what(), input);
    }
    try {
        keys.verifier->Verify(token, fuzz::kNowSeconds);
        accepted.second = true;
    } catch (const backend::TokenError& error) {
        fuzz::CheckQuotesNothing(error.what(), input);
    }
    return accepted;
}

// One line of the input, consumed.
std::string Line(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

std::int64_t Offset(const std::string& line) {
    std::uint64_t value = 0;
    for (const char c : line)
        value = value * 31 + static_cast<unsigned char>(c);
    return static_cast<std::int64_t>(value % 100000) - 50000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::QuietLog log;
    std::string_view text = fuzz::Text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        Check(text, text);
        return 0;
    }
    // Claims from the input's lines, signed with the right key: user id, issuer, key id,
    // algorithm, and the times of issue and expiry as offsets from now.
    const std::string_view input = text;
    backend::IdTokenSigner::Claims claims;
    claims.userId = Line(text);
    claims.issuer = Line(text);
    if (std::string keyId = Line(text); !keyId.empty())
        claims.keyId = keyId;
    if (std::string alg = Line(text); !alg.empty())
        claims.alg = alg;
    claims.issuedAt = fuzz::kNowSeconds + Offset(Line(text));
    claims.expires = fuzz::kNowSeconds + Offset(Line(text));
    std::string token;
    try {
        token = TheKeys().signer.Mint(claims);
    } catch (const std::exception&) {
        return 0; // a claim that is not UTF-8 cannot be written into a token
    }
    Check(token, input);

    // The same user in a sound token: accepted by both.
    backend::IdTokenSigner::Claims sound;
    sound.userId = claims.userId;
    sound.issuedAt = fuzz::kNowSeconds - 10;
    sound.expires = fuzz::kNowSeconds + 3600;
    if (sound.userId.empty())
        return 0;
    const auto [device, backend] = Check(TheKeys().signer.Mint(sound), input);
    fuzz::Check(device && backend, "a sound token is accepted by both checkers");
    return 0;
}
