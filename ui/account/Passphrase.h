#pragma once
// Passphrase: the wallet's recovery phrase, its words in phrase order, as kept in the device's
// secure store under PassphraseKey(user id) in its JSON form {"Words":[...]}. It is the player's
// secret: only the phrase and recovery screens show it, only the player's copy press puts it on
// the clipboard, and nothing logs it. Read stays bounded (size, word count, word length) and
// raises PassphraseError on anything else. A plain value.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace platform {
class SecureStore;
}

namespace ui::account {

class PassphraseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Passphrase {
    static constexpr const char* kKeyPrefix = "Wallet.Passphrase.";
    static constexpr std::size_t kMaxTextBytes = 16 * 1024;
    static constexpr std::size_t kMaxWords = 48;
    static constexpr std::size_t kMaxWordBytes = 64;

    Passphrase() = default;
    explicit Passphrase(std::vector<std::string> words) : Words(std::move(words)) {}

    std::vector<std::string> Words;

    // The secure-store key of a user's phrase; the wallet creation writes under the same key.
    static std::string PassphraseKey(std::string_view userId) { return kKeyPrefix + std::string(userId); }
    // Compact JSON: {"Words":[...]}.
    std::string ToJson() const;
    // PassphraseError on bad or oversized text (the message never quotes the text).
    static Passphrase FromJson(std::string_view text);
    // The user's stored phrase, or none when nothing (or an unreadable value) is stored.
    static std::optional<Passphrase> Load(platform::SecureStore& store, std::string_view userId);

    ENGINE_JSON_DECLARE_RECORD(Passphrase)
};

} // namespace ui::account
