/*
 * Obtains the pair of profile keys from one source and validates it before handing it out. Read
 * prefers the environment and turns to the settings file only when at least one of the two
 * variables is absent. Texts from the environment pass through FromTexts, which parses the number,
 * while the file's values are typed by the JSON parser; both paths end in Checked. A failure is
 * logged with its source and returned as an empty optional, so no exception from parsing the file
 * reaches the caller.
 */
#include "data/profile/ProfileKeySettings.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "data/protection/ProtectionService.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"

namespace Project::Internal::PlayerData {
namespace {

// The whole text must be one decimal number: "42" and "-42" parse, while "42x", " 42", "+42", an
// empty text and a number beyond 64 bits give nothing. The end comparison catches trailing
// characters, which from_chars alone would accept.
std::optional<std::int64_t> ParseKeyForHash(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty())
        return std::nullopt;
    return value;
}

// Common last step of both sources. The message names the source and the rule but leaves out the
// rejected text, since it may be a real key.
std::optional<ProfileKeySettings> Checked(std::string tokenKey, std::int64_t keyForHash,
                                          const std::string& source) {
    if (!Services::Protection::Utils::Extension::IsUsableKey(tokenKey)) {
        engine::Log::Error("Profile keys from " + source +
                           ": tokenKey must be ASCII and 8, 12, 16, 24 or 32 characters long");
        return std::nullopt;
    }
    return ProfileKeySettings{std::move(tokenKey), keyForHash};
}

// The keys are secrets: a file that the group or other users may read (or change) is still used,
// but the owner is told to close it.
void WarnWhenOpenToOthers(const std::filesystem::path& file, const std::string& source) {
    using std::filesystem::perms;
    // With an error code the status call reports failure without throwing; a file whose mode
    // cannot be read then simply gets no warning.
    std::error_code error;
    const perms mode = std::filesystem::status(file, error).permissions();
    // Any group or other bit is enough to warn: mode 600 leaves nothing after the mask, 640 leaves
    // the group's read bit.
    if (error || (mode & (perms::group_all | perms::others_all)) == perms::none)
        return;
    engine::Log::Warning("Profile keys: " + source +
                         " is open to other users; make it readable by its owner only (chmod 600)");
}

} // namespace

// The number is checked first, so when both texts are bad only the keyForHash error is logged.
std::optional<ProfileKeySettings> ProfileKeySettings::FromTexts(const std::string& tokenKey,
                                                                const std::string& keyForHash,
                                                                const std::string& source) {
    const auto hashKey = ParseKeyForHash(keyForHash);
    if (!hashKey) {
        engine::Log::Error("Profile keys from " + source + ": keyForHash must be a 64-bit integer");
        return std::nullopt;
    }
    return Checked(tokenKey, *hashKey, source);
}

std::optional<ProfileKeySettings> ProfileKeySettings::Read(const std::filesystem::path& persistentDataPath) {
    const char* tokenVariable = std::getenv(kTokenKeyVariable);
    const char* hashVariable = std::getenv(kKeyForHashVariable);
    // A variable set to an empty text still counts as present. Once both are present the
    // environment decides alone: a bad pair gives nothing and the file is not tried.
    if (tokenVariable && hashVariable)
        return FromTexts(tokenVariable, hashVariable, "the environment");

    const std::filesystem::path file = persistentDataPath / kSettingsFile;
    const std::string source = std::string("the settings file ") + kSettingsFile;
    if (!engine::File::Exists(file)) {
        engine::Log::Error(std::string("Profile keys: neither the environment (") + kTokenKeyVariable + ", " +
                           kKeyForHashVariable + ") nor " + source +
                           " holds them; the profile is not stored");
        return std::nullopt;
    }
    WarnWhenOpenToOthers(file, source);
    try {
        const engine::Json json = engine::JsonUtility::Parse(engine::File::ReadAllText(file));
        const auto token = json.find("tokenKey");
        const auto hash = json.find("keyForHash");
        // The parser may hold a non-negative integer as unsigned, so its range is tested before it
        // is read as signed: 9223372036854775807 fits, one more is refused instead of wrapping to
        // a negative key. A number written with a fraction, such as 5.0, is not an integer here.
        const bool hashFits = hash != json.end() && hash->is_number_integer() &&
                              (!hash->is_number_unsigned() ||
                               hash->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX));
        if (token == json.end() || !token->is_string() || !hashFits) {
            engine::Log::Error("Profile keys from " + source +
                               ": expected a text \"tokenKey\" and an integer \"keyForHash\"");
            return std::nullopt;
        }
        return Checked(token->get<std::string>(), hash->get<std::int64_t>(), source);
    } catch (const std::exception&) {
        // The parser's message may quote the file's text: keep it out of the log.
        engine::Log::Error("Profile keys: " + source + " cannot be read as JSON");
        return std::nullopt;
    }
}

} // namespace Project::Internal::PlayerData
