// The typed game-data posts: a reader takes only a pack of its own kind and shape.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/observer/Pack.h"
#include "run/level/GameDataPosts.h"

namespace {

using Kind = DudirIvazidazi::PlayerData::GlobalDataKind;
using run::gamedata::RegisterCoinGold;
using run::gamedata::RegisterGate;
using Selvane::Pack;

TEST(GameDataPostsTest, AReaderTakesOnlyAPackOfItsKindAndShape) {
    std::int64_t gold = 5;
    const Selvane::Ref<std::int64_t> reference([&] { return gold; }, [&](std::int64_t v) { gold = v; });
    const Pack coin = Pack::Of(Kind::Reg_prefGold, reference);
    const auto* read = RegisterCoinGold::TryRead(coin);
    ASSERT_NE(read, nullptr);
    read->SetValue(9);
    EXPECT_EQ(gold, 9);

    EXPECT_EQ(RegisterGate::TryRead(coin), nullptr);                             // another kind
    EXPECT_EQ(RegisterCoinGold::TryRead(Pack::Of(Kind::Reg_prefGold)), nullptr); // no operand
    EXPECT_EQ(RegisterCoinGold::TryRead(Pack::Of(Kind::Reg_prefGold, std::int64_t{3})),
              nullptr);                                                                  // a plain value
    EXPECT_EQ(RegisterCoinGold::TryRead(Pack::Of(std::int32_t{5}, reference)), nullptr); // the kind's number
    EXPECT_EQ(RegisterCoinGold::TryRead(Pack()), nullptr);
}

} // namespace
