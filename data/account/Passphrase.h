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
// A stored phrase text longer than this is refused before it is parsed.
inline constexpr std::size_t kMaxPassphraseBytes = 4096;

// The secure-store key of the phrase of a backend user; none for an empty user id.
std::optional<std::string> PassphraseKey(std::string_view backendUserId);

// Reads a stored phrase text; raises engine::JsonError for bad, deep or oversized text.
Passphrase ReadPassphrase(std::string_view text);

// Removes every stored phrase entry; the number removed.
std::size_t RemoveStoredPassphrases(platform::SecureStore& store);

} // namespace Project::Account
