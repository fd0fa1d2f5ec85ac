// The backend message envelope, read by the client for replies and by the backend stand-in for
// requests: a sealed body opens to a text or raises EnvelopeError, as do a signed token, a cipher
// text and received JSON (bounded in size and depth); a key text is used or refused with
// EnvelopeError; no error text quotes the input; and what is sealed opens back to itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/JsonUtility.h"
#include "fuzz/FuzzKeys.h"
#include "fuzz/FuzzSupport.h"
#include "net/SecureEnvelope.h"

namespace {

template <class Read> void Refused(std::string_view input, const Read& read) {
    try {
        read();
    } catch (const net::EnvelopeError& error) {
        fuzz::CheckQuotesNothing(error.what(), input);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::QuietLog log;
    const std::string_view body = fuzz::Text(data + 1, size - 1);
    const std::string_view bodyKey = fuzz::kEnvelopeBodyKey;
    const std::string_view signingKey = fuzz::kEnvelopeSigningKey;
    switch (data[0] % 5) {
    case 0:
        Refused(body, [&] { net::OpenReply(body, bodyKey, signingKey, fuzz::kNowSeconds); });
        break;
    case 1:
        Refused(body, [&] { net::VerifyJws(body, signingKey, fuzz::kNowSeconds); });
        break;
    case 2:
        Refused(body, [&] { net::ParseBoundedJson(body); });
        Refused(body, [&] { net::ParseBoundedJson(body, 64); });
        break;
    case 3:
        Refused(body, [&] { net::AesBodyCipher::Decrypt(bodyKey, body); });
        break;
    default:
        // The body as a key text: refused, or a key that opens what it sealed.
        Refused(body, [&] {
            const std::string sealed = net::AesBodyCipher::Encrypt(body, "{}");
            fuzz::Check(net::AesBodyCipher::Decrypt(body, sealed) == "{}",
                        "any usable key opens what it sealed");
        });
        break;
    }

    // What is sealed opens back to itself; only a payload naming "exp" is read as JSON on the way.
    const std::string sealed = net::SealRequest(body, signingKey, bodyKey, "JWT");
    try {
        fuzz::Check(net::OpenReply(sealed, bodyKey, signingKey, fuzz::kNowSeconds) == body,
                    "what is sealed opens back to itself");
    } catch (const net::EnvelopeError& error) {
        fuzz::Check(body.find("\"exp\"") != std::string_view::npos, "a sealed payload without a claim opens");
        fuzz::CheckQuotesNothing(error.what(), body);
    }
    return 0;
}
