#include "data/account/Passphrase.h"

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "platform/securestore/SecureStore.h"

namespace Project::Account {

ENGINE_JSON_DEFINE_RECORD(Passphrase, Words)

std::optional<std::string> PassphraseKey(std::string_view backendUserId) {
    if (backendUserId.empty())
        return std::nullopt;
    return std::string(kPassphraseKeyPrefix) + std::string(backendUserId);
}

std::string PassphraseText(const Passphrase& phrase) {
    return engine::JsonUtility::ToJson(phrase);
}

Passphrase ReadPassphrase(std::string_view text) {
    if (text.size() > kMaxPassphraseBytes)
        throw engine::JsonError("stored phrase too long");
    Passphrase phrase = engine::JsonUtility::FromJson<Passphrase>(text);
    if (phrase.Words.size() > kMaxPassphraseWords)
        throw engine::JsonError("stored phrase has too many words");
    for (const std::string& word : phrase.Words)
        if (word.size() > kMaxPassphraseWordBytes)
            throw engine::JsonError("stored phrase has an overlong word");
    return phrase;
}

std::optional<Passphrase> LoadPassphrase(platform::SecureStore& store, std::string_view backendUserId) {
    const std::optional<std::string> key = PassphraseKey(backendUserId);
    if (!key)
        return std::nullopt;
    try {
        const std::optional<std::string> text = store.Get(*key);
        if (!text || text->empty())
            return std::nullopt;
        return ReadPassphrase(*text);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Recovery phrase: the stored phrase is not readable (") + error.what() + ")");
        return std::nullopt;
    }
}

std::size_t RemoveStoredPassphrases(platform::SecureStore& store) {
    const std::string_view prefix = kPassphraseKeyPrefix;
    std::size_t removed = 0;
    for (const std::string& key : store.Keys())
        if (std::string_view(key).substr(0, prefix.size()) == prefix && store.Remove(key))
            ++removed;
    return removed;
}

} // namespace Project::Account
