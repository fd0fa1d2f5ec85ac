// The chest records: both remote texts and their refusals, the chest order across the tutorial
// and the repeating user order (with missing or empty orders), server records turned into chests
// (an unknown kind included), the rewards in display order, and the icon tables (icon lists of
// keyed icons) with their first match.

#include <gtest/gtest.h>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "meta/chests/Chest.h"
#include "meta/chests/ChestIconsConfig.h"
#include "meta/chests/ChestSequences.h"
#include "meta/chests/ChestsInfo.h"
#include "tests/meta/chests/ChestTestKit.h"

namespace {

using namespace meta::chests;
using chest_test::Record;

// Two rows share rank 1, with durations 60 and 99. The lookup has to return 60, the earlier row,
// and an absent rank gives an empty result, not a default row.
TEST(ChestModel, ReadsTheChestTableAndFindsTheFirstRowOfARank) {
    engine::Engine engine;
    const auto table = ChestsInfo::Parse(
        R"({"Chests":[{"Rank":1,"OpeningDuration":60,"Myssberies":30,"Rewards":[{"RewardType":2,"MinValue":5,"MaxValue":9.5}]},)"
        R"({"Rank":1,"OpeningDuration":99},{"Rank":2}]})",
        "chests_info");
    ASSERT_TRUE(table);
    const auto row = table->FindByRank(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->OpeningDuration, 60);
    EXPECT_EQ(row->Myssberies, 30);
    ASSERT_EQ(row->Rewards.size(), 1u);
    EXPECT_EQ(row->Rewards[0].RewardType, RewardKind::Mystberries);
    EXPECT_FLOAT_EQ(row->Rewards[0].MaxValue, 9.5f);
    EXPECT_EQ(table->FindByRank(2)->OpeningDuration, 0); // absent keys keep their defaults
    EXPECT_FALSE(table->FindByRank(3));
}

TEST(ChestModel, RefusesRemoteTextsThatAreEmptyTooLongOrNotRecordsWithoutQuotingThem) {
    engine::Engine engine;
    // Broken in two ways: the closing brace is missing and the list is a string. The marker inside
    // it lets the test search the log for quoted input.
    const std::string secretish = R"({"Chests": "player-secret-value")";
    // One character over the limit, the shortest text that the length check has to refuse.
    const std::string tooLong(kMaxRemoteChestText + 1, ' ');
    for (const std::string& text : {std::string(), secretish, tooLong, std::string("[1,2")}) {
        engine::LogCapture log;
        EXPECT_FALSE(ChestsInfo::Parse(text, "chests_info"));
        EXPECT_FALSE(ChestSequences::Parse(text, "chest_sequence"));
        // The capture is created anew in each round, so 2 means one error from each parser for
        // this text alone.
        EXPECT_EQ(log.Count(engine::LogKind::Error), 2u);
        EXPECT_EQ(log.AllText().find("player-secret-value"), std::string::npos);
    }
}

// With three tutorial entries and four in the first user order, index i from 3 on reads entry (i -
// 3) % 4. Index 6 gives entry 3, rank 2; index 7 gives entry 0 and starts the repeat. The second
// user order, holding only rank 2, is left unused.
TEST(ChestModel, TheChestOrderPlaysTheTutorialOnceThenRepeatsTheFirstUserOrder) {
    engine::Engine engine;
    const auto order = ChestSequences::Parse(
        R"({"TutorialSequence":{"Sequence":[0,0,1]},"UserRank":[{"Sequence":[0,1,0,2]},{"Sequence":[2]}]})",
        "chest_sequence");
    ASSERT_TRUE(order);
    std::vector<std::int32_t> ranks;
    for (int i = 0; i < 9; ++i)
        ranks.push_back(order->GetRankAt(i));
    EXPECT_EQ(ranks, (std::vector<std::int32_t>{0, 0, 1, 0, 1, 0, 2, 0, 1}));
    EXPECT_EQ(order->GetRankAt(3 + 4), order->GetRankAt(3));
}

TEST(ChestModel, MissingOrEmptyOrdersGiveASafeRank) {
    // One row per fallback. An empty user order has a length of 0, so it has to be recognized
    // before an index is wrapped by that length.
    struct Case {
        std::vector<std::int32_t> tutorial;
        std::vector<std::vector<std::int32_t>> user;
        std::int64_t index;
        std::int32_t rank;
    };
    const Case cases[] = {
        {{}, {{2, 1}}, 0, 2},   // an empty tutorial starts the user order at once
        {{1, 2}, {}, 5, 1},     // no user order: the tutorial's first rank
        {{1}, {{}}, 3, 1},      // an empty user order likewise
        {{}, {}, 4, 0},         // nothing at all: rank 0
        {{2}, {{0}}, -3, 2},    // a negative index reads as 0
    };
    for (const Case& c : cases) {
        ChestSequences order;
        order.TutorialSequence.Sequence = c.tutorial;
        for (const auto& user : c.user)
            order.UserRank.push_back({user});
        EXPECT_EQ(order.GetRankAt(c.index), c.rank) << c.index;
    }
}

TEST(ChestModel, AServerRecordBecomesAClosedOrOpeningChestAndAnUnknownKindIsRefused) {
    ChestsInfo table;
    // Positional values: rank, opening duration, price in berries, rewards. Reordering the
    // record's fields would change their meaning here without a compile error where the types
    // agree.
    table.Chests.push_back({2, 600, 60, {}});
    // The kind "gold" maps to rank 2, which then selects the table row. The open time of 0 makes
    // the chest closed, and 50 is kept as its earliest opening time.
    const Chest closed = ChestResponseConverter::ToChest(Record("a", "gold", 0, 50), table);
    EXPECT_EQ(closed.Rank, 2);
    EXPECT_EQ(closed.Status, ChestStatus::Closed);
    EXPECT_EQ(closed.OpenTime, 0);
    EXPECT_EQ(closed.MinOpenTime, 50);
    ASSERT_TRUE(closed.Info);
    EXPECT_EQ(closed.Info->OpeningDuration, 600);

    // An open time that is present but zero also counts as not started, so its presence alone does
    // not put a chest in progress.
    auto zeroOpen = Record("b", "bronze");
    zeroOpen.open_time = chest_test::Stamp(0);
    EXPECT_EQ(ChestResponseConverter::ToChest(zeroOpen, std::nullopt).Status, ChestStatus::Closed);
    // Long past its end, still InProgress: Opened is the manager's to decide.
    const Chest past = ChestResponseConverter::ToChest(Record("c", "silver", 10), std::nullopt);
    EXPECT_EQ(past.Status, ChestStatus::InProgress);
    EXPECT_EQ(past.OpenTime, 10);
    EXPECT_FALSE(past.Info);

    // Kinds are matched by exact case. The table does contain rank 2, so the exception comes from
    // the kind and not from a missing row.
    EXPECT_THROW(ChestResponseConverter::ToChest(Record("d", "Gold"), table), std::invalid_argument);
    EXPECT_THROW(ChestResponseConverter::ToChest(Record("e", "platinum"), table), std::invalid_argument);
}

// Only whole seconds are kept: 99 seconds and 5 nanoseconds become 99. The kind "silver" gives
// rank 1 here without a table.
TEST(ChestModel, ChestResponsesReadFromTheWireKeepTheirTimes) {
    const auto record = engine::JsonUtility::FromJson<net::ChestResponse>(
        R"({"type":"silver","id":"x1","min_open_time":{"_seconds":7,"_nanoseconds":0},)"
        R"("open_time":{"_seconds":99,"_nanoseconds":5}})");
    const Chest chest = ChestResponseConverter::ToChest(record, std::nullopt);
    EXPECT_EQ(chest.Id, "x1");
    EXPECT_EQ(chest.Rank, 1);
    EXPECT_EQ(chest.MinOpenTime, 7);
    EXPECT_EQ(chest.OpenTime, 99);
}

TEST(ChestModel, RewardsListOnlyPresentKindsInDisplayOrder) {
    net::SecureOpenJarResponse answer;
    // Zero and negative amounts both drop out of the list, so of the four numbers only the 5
    // remains. The loot box has no amount of its own and is listed as 1.
    answer.reward = {0.0f, -2.0f, 5, 0, "basic_item"};
    const Rewards rewards(answer);
    const auto kinds = rewards.GetRewardsByKind();
    EXPECT_EQ(kinds, (std::map<RewardKind, float>{{RewardKind::Mystberries, 5.0f}, {RewardKind::LootBox, 1.0f}}));
    EXPECT_EQ(rewards.GetRewardKindsCount(), 2);

    // The rewards come back in a std::map, which iterates by key, so the numeric order of
    // RewardKind is the display order. Renumbering the enum would rearrange the rewards on screen.
    const Rewards all(1.5f, 2.0f, 3, 4, Rewards::LootBoxKind::BasicItem);
    std::vector<RewardKind> order;
    for (const auto& [kind, amount] : all.GetRewardsByKind())
        order.push_back(kind);
    EXPECT_EQ(order, (std::vector<RewardKind>{RewardKind::Trvk, RewardKind::Gems, RewardKind::Mystberries,
                                              RewardKind::Crystal, RewardKind::LootBox}));
    // Only the exact lower-case text names the basic item; an unknown text means no loot box and
    // is not treated as an error.
    for (const char* text : {"none", "", "BASIC_ITEM", "other"})
        EXPECT_EQ(Rewards::ParseLootBox(text), Rewards::LootBoxKind::No) << text;
}

TEST(ChestModel, IconTablesTakeTheFirstMatchAndAnswerNothingForAMissingOne) {
    // Both entries have rank 1, so the icon and the name must come from the same first entry. A
    // missing rank answers with an empty text.
    const auto chests = engine::JsonUtility::FromJson<ChestIconsConfig>(
        R"({"icons":[{"Sprite":"s1","Name":"First","Rank":1},{"Sprite":"s2","Name":"Second","Rank":1}]})");
    EXPECT_EQ(chests.GetIconByRank(1), "s1");
    EXPECT_EQ(chests.GetNameByRank(1), "First");
    EXPECT_EQ(chests.GetIconByRank(3), "");
    const auto rewards =
        engine::JsonUtility::FromJson<RewardIconsConfig>(R"({"icons":[{"Sprite":"g","Name":"Gems","Type":1}]})");
    ASSERT_TRUE(rewards.GetConfigByType(RewardKind::Gems));
    EXPECT_EQ(rewards.GetConfigByType(RewardKind::Gems)->Name, "Gems");
    EXPECT_FALSE(rewards.GetConfigByType(RewardKind::LootBox));
    // Both are icon lists of their own keyed icons: every entry reads as a plain icon too.
    const ui::IconsConfig<ChestIconConfig>& chestList = chests;
    // Binds a base reference, so this compiles only while the keyed entry derives from the plain
    // icon, and it then shows that the base fields were read from the text too.
    const ui::IconConfig& second = chestList.icons.at(1);
    EXPECT_EQ(second.Name, "Second");
    const ui::IconsConfig<RewardIconConfig>& rewardList = rewards;
    const ui::IconConfig& gems = rewardList.icons.at(0);
    EXPECT_EQ(gems.Sprite, "g");
}

} // namespace
