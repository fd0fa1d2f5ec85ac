/*
 * Turns the configuration text into a prize table and sums that table into one pool. Read checks
 * the size, parses, then checks the prize count, and answers each failure with a default value
 * instead of an exception. PrizePool works on whatever table it is given and yields 0 for an empty
 * one.
 */
#include "ui/account/LotteryPresentation.h"

#include <algorithm>
#include <limits>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"

namespace ui::account {

ENGINE_JSON_DEFINE_RECORD(LotteryPlace, From, To)
ENGINE_JSON_DEFINE_RECORD(LotteryPrize, PlaceRange, Reward)
ENGINE_JSON_DEFINE_RECORD(LotteryPresentation, ShowOnboarding, Rewards)

std::int32_t LotteryPresentation::PrizePool() const {
    std::int64_t pool = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    for (const LotteryPrize& prize : Rewards) {
        // Both ends of the range count: places 4 to 10 give 10 - 4 + 1 = 7 rewards. Widening To
        // first makes the subtraction 64-bit.
        const std::int64_t count = std::int64_t{prize.PlaceRange.To} - prize.PlaceRange.From + 1;
        // Clamping after each prize keeps the running pool in 32-bit range, so the final cast
        // loses nothing. It also makes order matter: a pool held at 2147483647 drops to 2147483547
        // if a later prize adds -100.
        pool = std::clamp(pool + count * prize.Reward, kMin, kMax);
    }
    return static_cast<std::int32_t>(pool);
}

LotteryPresentation LotteryPresentation::Read(std::string_view text) {
    // Empty text gives the defaults silently; the failures below log a warning.
    if (text.empty())
        return {};
    // Checked before parsing, so the parser never works on more than 65536 bytes.
    if (text.size() > kMaxTextBytes) {
        engine::Log::Warning("Sign-in presentation: the lottery configuration is too long");
        return {};
    }
    try {
        LotteryPresentation read = engine::JsonUtility::FromJson<LotteryPresentation>(text);
        if (read.Rewards.size() > kMaxPrizes) {
            engine::Log::Warning("Sign-in presentation: the lottery configuration has too many prizes");
            return {};
        }
        return read;
    } catch (const std::exception&) {
        engine::Log::Warning("Sign-in presentation: the lottery configuration is not readable");
        return {};
    }
}

} // namespace ui::account
