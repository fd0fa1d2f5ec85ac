/*
 * Computes and verifies the check value of a profile record, converts its save time and publishes
 * its members by name and as JSON. CalculateMiniHash folds the progress fields into a 64-bit
 * FNV-1a digest; SetMiniHash stores that digest XOR the key in sessionId, and CheckMiniHash
 * recomputes it for comparison. Both choose the digest form through UsesFullDigest, so version has
 * to be final before stamping. The fields folded, their order and their widths are part of the
 * stored format: changing them makes records stamped earlier fail the check.
 */
#include "data/profile/ProfileDTO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"

namespace Project::Runner::ProfileModel {
namespace {

// The published FNV-1a start values and primes for 64 and 32 bits. Stored check values depend on
// them, so they cannot change without refusing existing records.
constexpr std::uint64_t kFnvOffset64 = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime64 = 1099511628211ull;
constexpr std::uint32_t kFnvOffset32 = 2166136261u;
constexpr std::uint32_t kFnvPrime32 = 16777619u;

// Folds the 8 little-endian bytes of a value into the digest.
void Fold(std::uint64_t& digest, std::int64_t value) {
    // The unsigned form gives plain shifts and wrapping multiplication. Narrower fields arrive
    // sign-extended to 64 bits, so a 32-bit -1 folds as eight 0xFF bytes, and bytes are taken by
    // shifting, which makes the result independent of the machine's byte order.
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        digest ^= (bits >> (8 * i)) & 0xFFu;
        digest *= kFnvPrime64;
    }
}

// The integer part of the revenue; a NaN counts as 0 and the range is clamped.
std::int64_t WholeRevenue(double revenue) {
    // NaN has to be caught first: it compares false with both limits and would reach the integer
    // cast, which is undefined for it.
    if (std::isnan(revenue))
        return 0;
    // As a double this literal rounds up to 2^63, the first value too large for int64, hence >=
    // below. Within the range the fraction is dropped toward zero: 12.9 gives 12 and -12.9 gives
    // -12.
    constexpr double limit = 9223372036854775807.0;
    if (revenue >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (revenue <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(revenue));
}

} // namespace

// Each byte is taken as unsigned, so the hash does not depend on whether char is signed on the
// platform. The final cast keeps the bits: an empty text returns the start value 2166136261 read
// as signed, which is -2128831035.
std::int32_t StringHash(const std::string& text) {
    std::uint32_t hash = kFnvOffset32;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= kFnvPrime32;
    }
    return static_cast<std::int32_t>(hash);
}

engine::DateTime ProfileDTO::SaveTime() const {
    // A stored value outside the dates a DateTime holds reads as the nearest end of that range.
    constexpr std::int64_t minSeconds = -engine::DateTime::UnixEpochTicks / engine::TimeSpan::TicksPerSecond;
    constexpr std::int64_t maxSeconds =
        (engine::DateTime::MaxTicks - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
    // Clamping comes before the multiplication by ticks per second, which an extreme stored value
    // would overflow.
    const std::int64_t seconds = std::clamp(saveTime, minSeconds, maxSeconds);
    return engine::DateTime::UnixEpoch().AddTicks(seconds * engine::TimeSpan::TicksPerSecond);
}

// Integer division drops the part below a second toward zero, so 1.5 s after the epoch stores 1
// and 1.5 s before it stores -1.
void ProfileDTO::SetSaveTime(engine::DateTime time) {
    saveTime = (time.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

std::int64_t ProfileDTO::CalculateMiniHash(bool full) const {
    std::uint64_t digest = kFnvOffset64;
    Fold(digest, seasonVal);
    Fold(digest, gems);
    Fold(digest, healthPurchased);
    Fold(digest, healthByAd);
    Fold(digest, powerPurchased);
    Fold(digest, powerByAd);
    Fold(digest, bossLife);
    Fold(digest, bossDeathCount);
    // The full form continues the same digest instead of starting another, so the eight values
    // above count in both forms.
    if (full) {
        Fold(digest, rewardedAd);
        Fold(digest, WholeRevenue(revenueAd));
        // An empty season id adds nothing to the digest; folding its hash would add the non-zero
        // start value of StringHash.
        if (!seasonIdVal.empty())
            Fold(digest, StringHash(seasonIdVal));
    }
    return static_cast<std::int64_t>(digest);
}

bool ProfileDTO::UsesFullDigest() const {
    return !version.empty();
}

bool ProfileDTO::CheckMiniHash(std::int64_t key) {
    // Set before the comparison, so the flag describes the record even when the check fails.
    IsContainsVersion = UsesFullDigest();
    // Stamp and check apply the same XOR. With digest 12 and key 10 the stamp stores 6, and the
    // check gets 12 ^ 10 = 6 again; with key 0 sessionId is the digest itself.
    if ((CalculateMiniHash(IsContainsVersion) ^ key) == sessionId)
        return true;
    engine::Log::Error("ProfileDTO: the profile's check value does not match; the profile is refused");
    return false;
}

// Call this after the last change to a digested field or to version; a later change leaves
// sessionId describing the earlier content.
void ProfileDTO::SetMiniHash(std::int64_t key) {
    sessionId = CalculateMiniHash(UsesFullDigest()) ^ key;
}

// Built once, on first use, and shared by all callers. SaveTime and saveTime are two entries over
// the same storage with different value types: the property takes a DateTime, the field a count of
// seconds. Version and Platform likewise repeat their fields.
const engine::MemberTable<ProfileDTO>& ProfileDTO::Members() {
    static const auto table = engine::MemberTable<ProfileDTO>()
                                  .Property("SaveTime", &ProfileDTO::SaveTime, &ProfileDTO::SetSaveTime)
                                  .Property("Version", &ProfileDTO::Version, &ProfileDTO::SetVersion)
                                  .Property("Platform", &ProfileDTO::Platform, &ProfileDTO::SetPlatform)
                                  .Field("seasonIdVal", &ProfileDTO::seasonIdVal)
                                  .Field("seasonVal", &ProfileDTO::seasonVal)
                                  .Field("sessionId", &ProfileDTO::sessionId)
                                  .Field("saveTime", &ProfileDTO::saveTime)
                                  .Field("gems", &ProfileDTO::gems)
                                  .Field("healthPurchased", &ProfileDTO::healthPurchased)
                                  .Field("healthByAd", &ProfileDTO::healthByAd)
                                  .Field("powerPurchased", &ProfileDTO::powerPurchased)
                                  .Field("powerByAd", &ProfileDTO::powerByAd)
                                  .Field("bossLife", &ProfileDTO::bossLife)
                                  .Field("bossDeathCount", &ProfileDTO::bossDeathCount)
                                  .Field("ultBossDeathCount", &ProfileDTO::ultBossDeathCount)
                                  .Field("winStreakVal", &ProfileDTO::winStreakVal)
                                  .Field("tempAdsWatched", &ProfileDTO::tempAdsWatched)
                                  .Field("veradivaze", &ProfileDTO::veradivaze)
                                  .Field("pending_trvk", &ProfileDTO::pending_trvk)
                                  .Field("trovik_gems", &ProfileDTO::trovik_gems)
                                  .Field("rewardedAd", &ProfileDTO::rewardedAd)
                                  .Field("revenueAd", &ProfileDTO::revenueAd)
                                  .Field("version", &ProfileDTO::version)
                                  .Field("platform", &ProfileDTO::platform)
                                  .Field("p_mechPassCnt", &ProfileDTO::p_mechPassCnt)
                                  .Field("p_indexCurrMech", &ProfileDTO::p_indexCurrMech)
                                  .Field("IsContainsVersion", &ProfileDTO::IsContainsVersion);
    return table;
}

// These names are the JSON keys, so renaming a member also changes the stored format. A new field
// that must survive a save belongs here as well as in Members(); IsContainsVersion is left out
// because CheckMiniHash derives it again.
ENGINE_JSON_DEFINE_RECORD(ProfileDTO, seasonIdVal, seasonVal, sessionId, saveTime, gems, healthPurchased,
                          healthByAd, powerPurchased, powerByAd, bossLife, bossDeathCount, ultBossDeathCount,
                          winStreakVal, tempAdsWatched, veradivaze, pending_trvk, trovik_gems, rewardedAd,
                          revenueAd, version, platform, p_mechPassCnt, p_indexCurrMech)

} // namespace Project::Runner::ProfileModel
