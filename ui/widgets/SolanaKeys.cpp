/*
 * Converts keys between base-58 text and 32 bytes and derives addresses from seeds.
 * AssociatedTokenAddress passes three keys as seeds to FindProgramAddress, which tries bump bytes
 * through CreateProgramAddress; that hashes seeds, program id and marker and rejects a digest that
 * IsOnCurve accepts. Unusable input to the parser and the two derivations comes back as an empty
 * optional, which AssociatedTokenAddress turns into an exception.
 */
#include "ui/widgets/SolanaKeys.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace ui::SolanaKeys {
namespace {

constexpr std::string_view kAlphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
constexpr std::string_view kMarker = "ProgramDerivedAddress";
// A 32-byte key is at most 44 base-58 digits.
constexpr std::size_t kMaxKeyDigits = 44;
constexpr std::size_t kMaxSeedLength = 32;
constexpr std::size_t kMaxSeeds = 16;

struct BnDeleter {
    void operator()(BIGNUM* n) const { BN_free(n); }
};
struct CtxDeleter {
    void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};
using Bn = std::unique_ptr<BIGNUM, BnDeleter>;

Bn NewBn() {
    Bn n(BN_new());
    if (!n)
        throw std::bad_alloc();
    return n;
}

void Check(int ok) {
    if (ok != 1)
        throw std::runtime_error("big-number arithmetic failed");
}

// The parts are hashed as one run of bytes with no lengths or separators, so their order matters
// and an empty part adds nothing. The digest fits PublicKey because both are 32 bytes.
PublicKey Sha256(const std::vector<std::vector<std::uint8_t>>& parts) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    PublicKey digest{};
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    for (const auto& part : parts)
        if (EVP_DigestUpdate(ctx.get(), part.data(), part.size()) != 1)
            throw std::runtime_error("SHA-256 failed");
    if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

std::vector<std::uint8_t> Bytes(const PublicKey& key) {
    return {key.begin(), key.end()};
}

} // namespace

std::optional<PublicKey> ParsePublicKey(std::string_view text) {
    if (text.empty() || text.size() > kMaxKeyDigits)
        return std::nullopt;
    // Big-endian base-256 digits of the number, grown as digits are read.
    std::vector<std::uint8_t> number;
    for (char c : text) {
        const auto digit = kAlphabet.find(c);
        if (digit == std::string_view::npos)
            return std::nullopt;
        // Multiplies the number so far by 58 and adds the digit, lowest byte first. For "zz", 57 *
        // 58 + 57 = 3363 leaves 0x23 in the byte and carries 13, which is inserted in front.
        std::uint32_t carry = static_cast<std::uint32_t>(digit);
        for (auto it = number.rbegin(); it != number.rend(); ++it) {
            carry += static_cast<std::uint32_t>(*it) * 58u;
            *it = static_cast<std::uint8_t>(carry & 0xff);
            carry >>= 8;
        }
        while (carry) {
            number.insert(number.begin(), static_cast<std::uint8_t>(carry & 0xff));
            carry >>= 8;
        }
    }
    const auto zeros = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](char c) { return c != '1'; }) - text.begin());
    // Each leading '1' stands for one zero byte, which the number itself cannot show, so together
    // they must fill the key exactly. This also rejects 44-digit texts of 2^256 and above, whose
    // number takes 33 bytes.
    if (zeros + number.size() != 32)
        return std::nullopt;
    PublicKey key{};
    std::copy(number.begin(), number.end(), key.begin() + static_cast<std::ptrdiff_t>(zeros));
    return key;
}

std::string ToBase58(const PublicKey& key) {
    std::vector<std::uint8_t> digits; // little-endian base-58
    for (std::uint8_t byte : key) {
        // Shifts the number up by one byte and adds the new one. Bytes 1, 0 first give digit 1,
        // then 256 = 4 * 58 + 24, stored as 24, 4 and written in reverse as "5R".
        std::uint32_t carry = byte;
        for (std::uint8_t& digit : digits) {
            carry += static_cast<std::uint32_t>(digit) << 8;
            digit = static_cast<std::uint8_t>(carry % 58);
            carry /= 58;
        }
        while (carry) {
            digits.push_back(static_cast<std::uint8_t>(carry % 58));
            carry /= 58;
        }
    }
    std::string text;
    // Leading zero bytes leave digits empty, so they are written separately as '1', matching the
    // count in ParsePublicKey.
    for (std::uint8_t byte : key) {
        if (byte != 0)
            break;
        text += '1';
    }
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        text += kAlphabet[*it];
    return text;
}

bool IsOnCurve(const PublicKey& key) {
    // y is the little-endian number without the sign bit; the point exists when
    // x^2 = (y^2 - 1) / (d y^2 + 1) has a root modulo p = 2^255 - 19 (zero included).
    std::unique_ptr<BN_CTX, CtxDeleter> ctx(BN_CTX_new());
    if (!ctx)
        throw std::bad_alloc();
    Bn p = NewBn(), d = NewBn(), y = NewBn(), y2 = NewBn(), u = NewBn(), v = NewBn(), w = NewBn(),
       exponent = NewBn(), one = NewBn(), t = NewBn();
    Check(BN_one(one.get()));
    Check(BN_lshift(p.get(), one.get(), 255));
    Check(BN_sub_word(p.get(), 19));
    // d = -121665 / 121666 mod p
    Check(BN_set_word(t.get(), 121666));
    if (!BN_mod_inverse(t.get(), t.get(), p.get(), ctx.get()))
        throw std::runtime_error("big-number arithmetic failed");
    Check(BN_set_word(d.get(), 121665));
    Check(BN_mod_mul(d.get(), d.get(), t.get(), p.get(), ctx.get()));
    Check(BN_mod_sub(d.get(), p.get(), d.get(), p.get(), ctx.get()));

    // The top bit of the last byte holds the sign of x, which has no bearing on whether a root
    // exists; the copy leaves the caller's key as it is.
    PublicKey little = key;
    little[31] &= 0x7f;
    if (!BN_lebin2bn(little.data(), static_cast<int>(little.size()), y.get()))
        throw std::runtime_error("big-number arithmetic failed");
    // Values from p to 2^255 - 1 are reduced, not rejected: p + 1 is handled as y = 1.
    Check(BN_nnmod(y.get(), y.get(), p.get(), ctx.get()));
    Check(BN_mod_sqr(y2.get(), y.get(), p.get(), ctx.get()));
    Check(BN_mod_sub(u.get(), y2.get(), one.get(), p.get(), ctx.get()));
    Check(BN_mod_mul(v.get(), d.get(), y2.get(), p.get(), ctx.get()));
    Check(BN_mod_add(v.get(), v.get(), one.get(), p.get(), ctx.get()));
    if (!BN_mod_inverse(v.get(), v.get(), p.get(), ctx.get()))
        return false;
    Check(BN_mod_mul(w.get(), u.get(), v.get(), p.get(), ctx.get()));
    // Zero needs its own answer because its power below would be 0, not 1; y = 1 ends here, with x
    // = 0.
    if (BN_is_zero(w.get()))
        return true;
    // Euler's criterion: w^((p-1)/2) is 1 exactly for squares.
    Check(BN_sub(exponent.get(), p.get(), one.get()));
    Check(BN_rshift1(exponent.get(), exponent.get()));
    Check(BN_mod_exp(t.get(), w.get(), exponent.get(), p.get(), ctx.get()));
    return BN_is_one(t.get()) == 1;
}

std::optional<PublicKey> CreateProgramAddress(const std::vector<std::vector<std::uint8_t>>& seeds,
                                              const PublicKey& programId) {
    // A bump counts as a seed, so FindProgramAddress has room for 15 from its caller; with 16,
    // every try ends here and the search returns nothing.
    if (seeds.size() > kMaxSeeds)
        return std::nullopt;
    std::vector<std::vector<std::uint8_t>> parts;
    for (const auto& seed : seeds) {
        if (seed.size() > kMaxSeedLength)
            return std::nullopt;
        parts.push_back(seed);
    }
    parts.push_back(Bytes(programId));
    parts.emplace_back(kMarker.begin(), kMarker.end());
    const PublicKey address = Sha256(parts);
    if (IsOnCurve(address))
        return std::nullopt;
    return address;
}

std::optional<PublicKey> FindProgramAddress(const std::vector<std::vector<std::uint8_t>>& seeds,
                                            const PublicKey& programId) {
    std::vector<std::vector<std::uint8_t>> withBump = seeds;
    // This makes a vector of length one, not one holding the value 1; the loop fills in the byte.
    withBump.emplace_back(1);
    // An int, because an unsigned byte would wrap from 0 to 255 and never end the loop.
    for (int bump = 255; bump >= 0; --bump) {
        withBump.back()[0] = static_cast<std::uint8_t>(bump);
        if (auto address = CreateProgramAddress(withBump, programId))
            return address;
    }
    return std::nullopt;
}

PublicKey AssociatedTokenAddress(const PublicKey& wallet, const PublicKey& mint) {
    // Parsed once, on the first call; both constants must remain text that ParsePublicKey accepts,
    // since the optional is dereferenced directly.
    static const PublicKey tokenProgram = *ParsePublicKey(kTokenProgramId);
    static const PublicKey associatedProgram = *ParsePublicKey(kAssociatedTokenProgramId);
    const auto address =
        FindProgramAddress({Bytes(wallet), Bytes(tokenProgram), Bytes(mint)}, associatedProgram);
    if (!address)
        throw std::runtime_error("no associated token address exists for this wallet and mint");
    return *address;
}

} // namespace ui::SolanaKeys
