#pragma once
// SolanaKeys: what the token label needs of the Solana address rules: 32-byte public keys written
// in base-58, the check whether 32 bytes are a point of the ed25519 curve, program-derived
// addresses (SHA-256 over the seeds, the program id and the marker text, kept only when off the
// curve) and the associated token account of a wallet for a mint (the SPL rule: seeds wallet,
// token program, mint; a bump from 255 down). Stateless; safe from any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui::SolanaKeys {

using PublicKey = std::array<std::uint8_t, 32>;

inline constexpr const char* kTokenProgramId = "TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA";
inline constexpr const char* kAssociatedTokenProgramId = "ATokenGPvbdGVxr1b2hvZbsiqW5xWH25efTNsLJA8knL";

// The key written in base-58; nothing when the text is not exactly 32 bytes in base-58.
std::optional<PublicKey> ParsePublicKey(std::string_view text);
std::string ToBase58(const PublicKey& key);

// Whether the bytes decode as a point of the ed25519 curve.
bool IsOnCurve(const PublicKey& key);

// The address of the seeds under the program, or nothing when it falls on the curve (or a seed
// is longer than 32 bytes, or there are more than 16).
std::optional<PublicKey> CreateProgramAddress(const std::vector<std::vector<std::uint8_t>>& seeds,
                                              const PublicKey& programId);
// The first address off the curve with a bump byte from 255 down appended to the seeds.
std::optional<PublicKey> FindProgramAddress(const std::vector<std::vector<std::uint8_t>>& seeds,
                                            const PublicKey& programId);

PublicKey AssociatedTokenAddress(const PublicKey& wallet, const PublicKey& mint);

} // namespace ui::SolanaKeys
