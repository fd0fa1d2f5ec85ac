#pragma once
// ProfileDTO: the player's server-synced profile record: its JSON form (the serialised fields
// in declared order, under these exact names) is both the local stored copy and the content of
// the player's node on the backend. The keyed check value (sessionId) lets the game accept a
// backend text only when the game itself wrote it; it is an obfuscation against casual edits,
// not a security measure. Plain value type; any thread, one owner at a time.

#include <cstdint>
#include <string>

#include "engine/core/Members.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/DateTime.h"

namespace Project::Runner::ProfileModel {

class ProfileDTO {
public:
    std::string seasonIdVal;
    std::int64_t seasonVal = 0;
    std::int64_t sessionId = 0;
    std::int64_t saveTime = 0;
    std::int64_t gems = 0;
    std::int32_t healthPurchased = 0;
    std::int32_t healthByAd = 0;
    std::int32_t powerPurchased = 0;
    std::int32_t powerByAd = 0;
    std::int32_t bossLife = 0;
    std::int32_t bossDeathCount = 0;
    std::int32_t ultBossDeathCount = 0;
    std::int32_t winStreakVal = 0;
    std::int32_t tempAdsWatched = 0;
    std::int32_t veradivaze = 0;
    double pending_trvk = 0.0;
    double trovik_gems = 0.0;
    std::int32_t rewardedAd = 0;
    double revenueAd = 0.0;
    std::string version;
    std::string platform;
    std::int32_t p_mechPassCnt = 0;
    std::int32_t p_indexCurrMech = 0;
    // Not serialised: set by CheckMiniHash to whether the record carries a version text.
    bool IsContainsVersion = false;

    // 1970-01-01 00:00 plus saveTime seconds; the setter stores whole seconds, truncated.
    engine::DateTime SaveTime() const;
    void SetSaveTime(engine::DateTime time);
    std::string Version() const { return version; }
    void SetVersion(std::string value) { version = std::move(value); }
    std::string Platform() const { return platform; }
    void SetPlatform(std::string value) { platform = std::move(value); }

    // The digest of the progress fields: the short form (records without a version stamp) or
    // the full form (adds rewardedAd, revenueAd and the season id).
    std::int64_t CalculateMiniHash(bool full) const;
    // The form both the check and the stamp use: full when the record carries a version text,
    // short otherwise (records from before the version stamp). One rule for both, so a record
    // saved under an empty application version still passes its own check.
    bool UsesFullDigest() const;
    // True when the digest XOR key equals sessionId; otherwise logs an error and returns false.
    bool CheckMiniHash(std::int64_t key);
    // sessionId = digest XOR key.
    void SetMiniHash(std::int64_t key);

    // Properties (SaveTime, Version, Platform), then every field, for access by name.
    static const engine::MemberTable<ProfileDTO>& Members();

    ENGINE_JSON_DECLARE_RECORD(ProfileDTO)
};

// 32-bit hash of a text's bytes (FNV-1a), used by the full digest for the season id.
std::int32_t StringHash(const std::string& text);

} // namespace Project::Runner::ProfileModel
