#pragma once
// Passphrase: the player's wallet recovery phrase as it is kept in the device's secure store (one
// JSON object whose member "Words" holds the words in order), and the store key it is kept under:
// a fixed prefix followed directly by the backend user id. The phrase is a secret: nothing here
// logs it, and a read error never quotes it. Plain data; main thread for the store helpers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace platform {
class SecureStore;
}

namespace Project::Account {

struct Passphrase {
    std::vector<std::string> Words;

    Passphrase() = default;
    explicit Passphrase(std::vector<std::string> words) : Words(std::move(words)) {}

    ENGINE_JSON_DECLARE_RECORD(Passphrase)
};

// The prefix of every phrase entry in the secure store.
inline constexpr const char* kPassphraseKeyPrefix = "runner.wallet.passphrase.";
// A stored phrase text longer than this is refused before it is parsed; so is a phrase of more
// words, or a word longer, than these.
inline constexpr std::size_t kMaxPassphraseBytes = 4096;
inline constexpr std::size_t kMaxPassphraseWords = 48;
inline constexpr std::size_t kMaxPassphraseWordBytes = 64;

// The secure-store key of the phrase of a backend user; none for an empty user id.
std::optional<std::string> PassphraseKey(std::string_view backendUserId);

// The stored text of a phrase: compact JSON, {"Words":[...]}.
std::string PassphraseText(const Passphrase& phrase);

// Reads a stored phrase text; raises engine::JsonError for bad, deep or oversized text, too many
// words or an overlong word (the message never quotes the text).
Passphrase ReadPassphrase(std::string_view text);

// The phrase stored for a backend user, or none when the id is empty, nothing is stored, or the
// stored value cannot be read (logged as a warning without the value).
std::optional<Passphrase> LoadPassphrase(platform::SecureStore& store, std::string_view backendUserId);

// Removes every stored phrase entry; the number removed.
std::size_t RemoveStoredPassphrases(platform::SecureStore& store);

} // namespace Project::Account
