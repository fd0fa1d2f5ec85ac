/*
 * Converts the protocol's enum values to and from their wire names and defines the JSON mapping of
 * the request and response records. The name tables are indexed by enum value, so their order is
 * part of the protocol.
 */
#include "net/BackendModels.h"

#include "core/utils/HiddenStrings.h"
#include "engine/json/JsonUtility.h"
#include <array>
#include <cctype>

namespace net {

namespace {

inline constexpr auto kPlatformName = core::HiddenStrings::Hide("android");
// Position is the numeric JarType value; a new or moved enumerator needs the same change here, or
// requests name the wrong jar.
constexpr std::array<const char*, 4> kJarNames = {"bronze", "silver", "gold", "ultimate"};
constexpr std::array<const char*, 8> kLogNames = {
    "all",          "add_ticket",         "chest_collected", "chest_released",
    "chest_missed", "chest_open_started", "chest_opened",    "ultimate_chest_released"};

// The casts matter: std::tolower is undefined for negative values, which a plain char above 127
// can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string ClientPlatformName() {
    return kPlatformName.Text();
}

const char* JarTypeName(JarType type) {
    // A value outside the table, including a negative one that wraps to a huge index, gives an
    // empty name instead of reading past the end.
    const auto index = static_cast<std::size_t>(type);
    return index < kJarNames.size() ? kJarNames[index] : "";
}

const char* PlayerLogTypeName(PlayerLogType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kLogNames.size() ? kLogNames[index] : "";
}

// Inverse of PlayerLogTypeName: the matching position becomes the enum value, so "Chest_Missed"
// matches entry 4.
std::optional<PlayerLogType> ParsePlayerLogType(std::string_view name) {
    for (std::size_t i = 0; i < kLogNames.size(); ++i)
        if (EqualsIgnoringCase(name, kLogNames[i]))
            return static_cast<PlayerLogType>(i);
    return std::nullopt;
}

// The listed identifiers double as JSON member names, so renaming or reordering a field changes
// what is sent.
ENGINE_JSON_DEFINE_EMPTY_RECORD(SecureGetStatsRequest)
ENGINE_JSON_DEFINE_EMPTY_RECORD(SecureGetBonusJarRequest)
ENGINE_JSON_DEFINE_RECORD(SecureAuthUserRequest, user_id, id_token)
ENGINE_JSON_DEFINE_RECORD(SecureAuthUserResponse, api_token, server_time, jwt_token, registration_allowed,
                          tokens_updated)
ENGINE_JSON_DEFINE_RECORD(SecureSetupWalletRequest, walletAddress)
ENGINE_JSON_DEFINE_RECORD(SecureGetPremiumJarRequest, jar_type, platform)
ENGINE_JSON_DEFINE_RECORD(SecureChestRequest, id, jar_type)
ENGINE_JSON_DEFINE_RECORD(SecureGetJarResponse, chest)
ENGINE_JSON_DEFINE_RECORD(SecureStartOpenJarResponse, jar)
ENGINE_JSON_DEFINE_RECORD(SecureOpenJarReward, pending_trvk, gems, mystberries, runner_crystal, lootbox)
ENGINE_JSON_DEFINE_RECORD(SecureOpenJarResponse, reward)
ENGINE_JSON_DEFINE_RECORD(SecureExchangeBerriesToOpenJarResponse, allowed_to_open)
ENGINE_JSON_DEFINE_RECORD(SecureResponseInfo, Url, Code, ClientTimestamp, ServerTimestamp, EncodedRequest,
                          EncodedResponse, RequestJson, ResponseJson, ExceptionMessage)

} // namespace net
