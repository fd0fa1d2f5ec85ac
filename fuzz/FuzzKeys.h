#pragma once
// Keys shared by the fuzz targets that read sealed or signed bytes and the seed writer, so seeds
// are sealed under the keys the targets open them with. Test values, never a real key.

#include <cstdint>
#include <string_view>

namespace fuzz {

// The backend envelope: the body key (16 characters) and the signing key.
inline constexpr std::string_view kEnvelopeBodyKey = "fuzz-body-key-16";
inline constexpr std::string_view kEnvelopeSigningKey = "fuzz-signing-key";
// The secure store's AES-256 key, as the platform settings give it.
inline constexpr std::string_view kSecureStoreKey =
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
// The time every "exp" claim is judged against; seeds carry claims after it.
inline constexpr std::int64_t kNowSeconds = 1'800'000'000;

} // namespace fuzz
