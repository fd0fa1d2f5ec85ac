// The message envelope's cost: sealing and opening a 1 KB request (HS256 JWS, then AES-256-CBC
// and Base64) against the same OpenSSL calls made directly on prepared byte buffers (HMAC,
// Base64url, AES, Base64 each way), so the ratio is what the envelope's own handling adds.

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

#include "Ratio.h"
#include "net/Crypto.h"
#include "net/SecureEnvelope.h"

namespace {

const std::string kSigningKey = "benchmark-session-signing-key-00";
// Exactly 32 bytes long, because OpenSSL takes the AES-256 key as a bare pointer with no length
// and would read past the end of a shorter string.
const std::string kBodyKey = "0123456789abcdefGHIJKLMNopqrstuv";

// Pads the JSON to exactly 1,024 bytes: the opening text takes 45 and the closing quote and brace
// 2, which leaves 977 for the padding.
std::string Request1KB() {
    std::string json = "{\"id\":\"chest-1\",\"jar_type\":\"gold\",\"padding\":\"";
    json.append(1024 - json.size() - 2, 'x');
    return json + "\"}";
}

void BM_EnvelopeSealAndOpen1KB(benchmark::State& state) {
    const std::string json = Request1KB();
    for (auto _ : state) {
        const std::string sealed = net::SealRequest(json, kSigningKey, kBodyKey, "JWT");
        // The two keys go in the opposite order from SealRequest; both are strings, so a swap
        // would still compile.
        std::string opened = net::OpenReply(sealed, kBodyKey, kSigningKey, 0);
        benchmark::DoNotOptimize(opened.data());
    }
}
BENCHMARK(BM_EnvelopeSealAndOpen1KB);

std::string B64(const std::string& bytes) {
    // Three bytes, or a last part of three, become 4 characters: a 32-byte digest gives 4 * 11 =
    // 44. EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                                        static_cast<int>(bytes.size()))));
    return out;
}

std::string UnB64(const std::string& text) {
    std::string out(text.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as decoded zero bytes, so each trailing '=' takes one off:
    // the digest's 44 characters decode to 33 bytes, and one '=' leaves 32.
    std::size_t pad = 0;
    while (pad < 2 && text.size() > pad && text[text.size() - 1 - pad] == '=')
        ++pad;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

std::string Aes(const std::string& key, const std::string& iv, const std::string& input, int encrypt) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                      reinterpret_cast<const unsigned char*>(iv.data()), encrypt);
    // Room for the CBC padding, 1 to 16 bytes when encrypting: the 1,450-byte token grows to
    // 1,456. The final resize cuts the string to what the two calls wrote.
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int last = 0;
    EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                     reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
    EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(context);
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string Hmac(const std::string& data) {
    unsigned char digest[32];
    unsigned int length = 0;
    HMAC(EVP_sha256(), kSigningKey.data(), static_cast<int>(kSigningKey.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// The same primitives in the same order, without the envelope's checks and text handling.
void BM_DirectOpenSsl1KB(benchmark::State& state) {
    const std::string json = Request1KB();
    // Key and IV are made before the loop, out of the timing. The IV is the reversed key's first
    // 16 bytes, one AES block.
    const std::string key(kBodyKey.rbegin(), kBodyKey.rend());
    const std::string iv = key.substr(0, 16);
    const std::string header = B64("{\"typ\":\"JWT\",\"alg\":\"HS256\"}");
    for (auto _ : state) {
        const std::string input = header + "." + B64(json);
        const std::string token = input + "." + B64(Hmac(input));
        const std::string sealed = B64(Aes(key, iv, token, 1));
        const std::string opened = Aes(key, iv, UnB64(sealed), 0);
        // Base64 has no dots, so the first and last dot bound the payload: here at 36 and 1405,
        // which leaves 1,368 characters for the 1,024 bytes of JSON.
        const std::size_t dot = opened.rfind('.');
        const bool match = B64(Hmac(opened.substr(0, dot))) == opened.substr(dot + 1);
        std::string payload = UnB64(opened.substr(opened.find('.') + 1, dot - opened.find('.') - 1));
        benchmark::DoNotOptimize(match);
        benchmark::DoNotOptimize(payload.data());
    }
}
BENCHMARK(BM_DirectOpenSsl1KB);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"BM_EnvelopeSealAndOpen1KB", "BM_DirectOpenSsl1KB", "", 2.0}});
}
