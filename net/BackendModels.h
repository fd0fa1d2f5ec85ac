#pragma once
// The request and response models of the backend protocol that the statistics, run-attempt and
// refill files do not hold: sign-in, wallet, the five jar requests, the diagnostic record of a
// detailed request, and the journal's queued record. Plain records written and read by the
// engine's JSON utility (fields in declared order; a missing member keeps its default), shared by
// the REST client and the backend stand-in. Any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/json/JsonRecord.h"
#include "net/ChestResponse.h"
#include "net/Log.h"

namespace net {

struct SecureAuthUserRequest {
    std::string user_id;
    std::string id_token;

    ENGINE_JSON_DECLARE_RECORD(SecureAuthUserRequest)
};

struct SecureAuthUserResponse {
    std::string api_token;
    std::int32_t server_time = 0;
    std::string jwt_token;
    // True when the reply leaves it out.
    bool registration_allowed = true;
    std::int64_t tokens_updated = 0;

    ENGINE_JSON_DECLARE_RECORD(SecureAuthUserResponse)
};

struct SecureGetStatsRequest {
    ENGINE_JSON_DECLARE_RECORD(SecureGetStatsRequest)
};

struct SecureSetupWalletRequest {
    std::string walletAddress;

    ENGINE_JSON_DECLARE_RECORD(SecureSetupWalletRequest)
};

// The name of a jar type on the wire ("bronze", ...), never its number.
const char* JarTypeName(JarType type);

// The name of the client's platform that a chest grant request carries.
std::string ClientPlatformName();

// A chest grant: the rank asked for and the client's platform.
struct SecureGetPremiumJarRequest {
    std::string jar_type;
    std::string platform;

    SecureGetPremiumJarRequest() = default;
    explicit SecureGetPremiumJarRequest(JarType type)
        : jar_type(JarTypeName(type)), platform(ClientPlatformName()) {}
    ENGINE_JSON_DECLARE_RECORD(SecureGetPremiumJarRequest)
};

struct SecureGetBonusJarRequest {
    ENGINE_JSON_DECLARE_RECORD(SecureGetBonusJarRequest)
};

// The chest requests that name a held chest: id first, then its jar type.
struct SecureChestRequest {
    std::string id;
    std::string jar_type;

    SecureChestRequest() = default;
    SecureChestRequest(std::string chestId, JarType type)
        : id(std::move(chestId)), jar_type(JarTypeName(type)) {}
    ENGINE_JSON_DECLARE_RECORD(SecureChestRequest)
};
using SecureStartOpenJarRequest = SecureChestRequest;
using SecureOpenJarRequest = SecureChestRequest;
using SecureExchangeBerriesToOpenJarRequest = SecureChestRequest;

struct SecureGetJarResponse {
    ChestResponse chest;

    ENGINE_JSON_DECLARE_RECORD(SecureGetJarResponse)
};
using SecureGetBonusJarResponse = SecureGetJarResponse;

struct SecureStartOpenJarResponse {
    ChestResponse jar;

    ENGINE_JSON_DECLARE_RECORD(SecureStartOpenJarResponse)
};

struct SecureOpenJarReward {
    float pending_trvk = 0.0f;
    float gems = 0.0f;
    std::int32_t mystberries = 0;
    std::int32_t runner_crystal = 0;
    std::string lootbox;

    ENGINE_JSON_DECLARE_RECORD(SecureOpenJarReward)
};

struct SecureOpenJarResponse {
    using Reward = SecureOpenJarReward;
    Reward reward;

    ENGINE_JSON_DECLARE_RECORD(SecureOpenJarResponse)
};

struct SecureExchangeBerriesToOpenJarResponse {
    bool allowed_to_open = false;

    ENGINE_JSON_DECLARE_RECORD(SecureExchangeBerriesToOpenJarResponse)
};

// The diagnostic record of one detailed request.
struct SecureResponseInfo {
    std::string Url;
    std::int64_t Code = 0;
    std::string ClientTimestamp;
    std::string ServerTimestamp;
    std::string EncodedRequest;
    std::string EncodedResponse;
    std::string RequestJson;
    std::string ResponseJson;
    std::string ExceptionMessage;

    ENGINE_JSON_DECLARE_RECORD(SecureResponseInfo)
};

// A journal record waiting to be written: no key yet.
struct QueueLog {
    PlayerLogType Type = PlayerLogType::all;
    std::string Body;
    std::function<void(bool)> ResultCallback;
};

// The type's name as the journal writes it ("chest_missed"); PlayerLogType names, exact case.
const char* PlayerLogTypeName(PlayerLogType type);
// The type of a name, ignoring letter case; none for an unknown name.
std::optional<PlayerLogType> ParsePlayerLogType(std::string_view name);

} // namespace net
