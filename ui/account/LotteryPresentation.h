#pragma once
// LotteryPresentation: what the sign-in presentation reads of the lottery's remote configuration
// ("runner_lottery_config"): the prize table, for the prize pool, and whether the onboarding page
// is shown. Read is bounded (text size, prize count) and never fails: a missing or unreadable
// value gives an empty table without the onboarding page, with a warning that quotes nothing. A
// plain value.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace ui::account {

struct LotteryPlace {
    std::int32_t From = 0;
    std::int32_t To = 0;
    ENGINE_JSON_DECLARE_RECORD(LotteryPlace)
};

struct LotteryPrize {
    LotteryPlace PlaceRange;
    std::int32_t Reward = 0;
    ENGINE_JSON_DECLARE_RECORD(LotteryPrize)
};

struct LotteryPresentation {
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    static constexpr std::size_t kMaxPrizes = 1000;

    bool ShowOnboarding = false;
    std::vector<LotteryPrize> Rewards;

    // The sum of Reward x (To - From + 1) over the prizes, saturating at the 32-bit limits.
    std::int32_t PrizePool() const;
    static LotteryPresentation Read(std::string_view text);

    ENGINE_JSON_DECLARE_RECORD(LotteryPresentation)
};

} // namespace ui::account
