/*
 * Converts the recovery phrase to and from JSON and loads it from the secure store. Load fetches
 * the text under the user's key and passes it to FromJson, which checks the limits and throws on a
 * breach. Load turns any such exception into a warning and an empty result, so its callers handle
 * only "phrase" or "none".
 */
#include "ui/account/Passphrase.h"

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "platform/securestore/SecureStore.h"

namespace ui::account {

ENGINE_JSON_DEFINE_RECORD(Passphrase, Words)

std::string Passphrase::ToJson() const {
    return engine::JsonUtility::ToJson(*this);
}

Passphrase Passphrase::FromJson(std::string_view text) {
    // The size is checked before parsing, so oversized text never reaches the parser.
    if (text.size() > kMaxTextBytes)
        throw PassphraseError("the stored recovery phrase is too long");
    Passphrase phrase;
    try {
        phrase = engine::JsonUtility::FromJson<Passphrase>(text);
    } catch (const std::exception&) {
        // The parser's own message is dropped in favour of a fixed one, because Load logs what()
        // and the phrase must not reach the log.
        throw PassphraseError("the stored recovery phrase is not readable");
    }
    // These are upper limits only: 48 words of 64 bytes each pass, and so does a phrase with no
    // words.
    if (phrase.Words.size() > kMaxWords)
        throw PassphraseError("the stored recovery phrase has too many words");
    for (const std::string& word : phrase.Words)
        if (word.size() > kMaxWordBytes)
            throw PassphraseError("the stored recovery phrase has an overlong word");
    return phrase;
}

std::optional<Passphrase> Passphrase::Load(platform::SecureStore& store, std::string_view userId) {
    try {
        const std::optional<std::string> text = store.Get(PassphraseKey(userId));
        // A missing or empty entry is an ordinary case and gives none without a warning.
        if (!text || text->empty())
            return std::nullopt;
        return FromJson(*text);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Recovery phrase: ") + error.what());
        return std::nullopt;
    }
}

} // namespace ui::account
