/*
 * Builds the store key of a recovery phrase, parses a stored phrase under a size cap, and deletes
 * phrase entries by matching their key prefix.
 */
#include "data/account/Passphrase.h"

#include "engine/json/JsonUtility.h"
#include "platform/securestore/SecureStore.h"

namespace Project::Account {

ENGINE_JSON_DEFINE_RECORD(Passphrase, Words)

std::optional<std::string> PassphraseKey(std::string_view backendUserId) {
    if (backendUserId.empty())
        return std::nullopt;
    return std::string(kPassphraseKeyPrefix) + std::string(backendUserId);
}

Passphrase ReadPassphrase(std::string_view text) {
    if (text.size() > kMaxPassphraseBytes)
        throw engine::JsonError("stored phrase too long");
    return engine::JsonUtility::FromJson<Passphrase>(text);
}

std::size_t RemoveStoredPassphrases(platform::SecureStore& store) {
    const std::string_view prefix = kPassphraseKeyPrefix;
    std::size_t removed = 0;
    // For a key shorter than the prefix, substr yields the whole key, which fails the comparison
    // without throwing; an entry counts only if Remove reports success.
    for (const std::string& key : store.Keys())
        if (std::string_view(key).substr(0, prefix.size()) == prefix && store.Remove(key))
            ++removed;
    return removed;
}

} // namespace Project::Account
