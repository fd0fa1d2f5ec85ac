// The typed balance readers take only the pack their sender writes: a pack of another balance kind,
// or with the value in another type or without the motion, is not read as theirs.

#include <gtest/gtest.h>

#include <cstdint>

#include "data/economy/BalancePost.h"
#include "data/user/StatPost.h"

namespace {

using DudirIvazidazi::Managers::BalanceMotion;
using DudirIvazidazi::PlayerData::GlobalDataKind;
using Selvane::Pack;
namespace balance = DudirIvazidazi::Managers::balance;
namespace stats = DudirIvazidazi::PlayerData::stats;

TEST(BalancePostTest, AReaderTakesOnlyItsOwnKindAndShape) {
    const auto money =
        balance::Money::TryRead(Pack::Of(GlobalDataKind::MoneyValChanged, std::int64_t{42}, true));
    ASSERT_TRUE(money);
    EXPECT_EQ(money->value, 42);
    EXPECT_EQ(money->motion, BalanceMotion::Animated);

    const auto instant = balance::Gems::TryRead(Pack::Of(GlobalDataKind::TrovikGemsChanged, 1.5, false));
    ASSERT_TRUE(instant);
    EXPECT_EQ(instant->value, 1.5);
    EXPECT_FALSE(instant->Animated());

    // The level money has the same shape as the money but is another kind.
    EXPECT_FALSE(
        balance::Money::TryRead(Pack::Of(GlobalDataKind::MoneyValLevelChanged, std::int64_t{1}, true)));
    // Tickets are posted as their 32-bit view; an int64 in their place is not theirs.
    EXPECT_FALSE(balance::Tickets::TryRead(Pack::Of(GlobalDataKind::TicketsChanged, std::int64_t{1}, true)));
    EXPECT_FALSE(balance::Berries::TryRead(Pack::Of(GlobalDataKind::MsbValChanged, std::int32_t{1})));
    EXPECT_FALSE(balance::Berries::TryRead(Pack::Of(GlobalDataKind::StatPowerChanged)));
}

TEST(BalancePostTest, AStatReaderTakesOnlyItsKind) {
    EXPECT_TRUE(stats::PowerChanged::Is(Pack::Of(GlobalDataKind::StatPowerChanged)));
    EXPECT_FALSE(stats::PowerChanged::Is(Pack::Of(GlobalDataKind::StatHealthChanged)));
    EXPECT_FALSE(stats::HealthChanged::Is(Pack::Of(std::int32_t{4})));
    EXPECT_FALSE(stats::HealthChanged::Is(Pack{}));
}

} // namespace
