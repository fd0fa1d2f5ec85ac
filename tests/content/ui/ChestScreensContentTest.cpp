// The chest screens in the game scene: the five routed chest screens join the UI controller, the
// start screen's chest places hold the slot row and the counter, the win reward screen is wired
// to its error panel, and the picture tables and remote chest values of the content data read.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/ContentData.h"
#include "content/ui/ChestScreensContent.h"
#include "data/user/UserDataStore.h"
#include "engine/json/JsonUtility.h"
#include "engine/storage/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "meta/chests/ChestIconsConfig.h"
#include "meta/chests/ChestSequences.h"
#include "meta/chests/ChestsInfo.h"
#include "meta/chests/RewardScreen.h"
#include "meta/chests/ui/UIChestCounterComponent.h"
#include "meta/chests/ui/UIChestSlotsComponent.h"
#include "ui/control/UICtrl.h"
#include "ui/screens/UIStartToPlayScr.h"

namespace {

// Checks the chest content at two levels: the references inside the game's UI template, and the
// data the chest code reads. The first test loads the template directly, without a scene, and
// follows its references from the UI controller, the start screen and the win reward screen. The
// second loads the icon tables, then parses the chest values out of the stored remote defaults and
// asks for every rank.
TEST(ChestScreensContent, TheGameSceneHoldsEveryChestScreenAndWidget) {
    engine::Engine engine;
    content::RegisterAll(engine);
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
    auto ui = engine.System<engine::Resources>().Load<engine::GameObject>("Prefabs/UI/GameUI");
    ASSERT_TRUE(ui);
    const auto* ctrl = ui->GetComponent<ui::UICtrl>();
    ASSERT_NE(ctrl, nullptr);
    // The identifiers are collected from the controller's own list, because a screen that exists
    // in the template but is not listed there would not be routed.
    std::vector<ui::UIScrType> ids;
    for (const auto& screen : ctrl->_screens)
        ids.push_back(screen->ScrType());
    for (auto id : {ui::UIScrType::ChestsHint, ui::UIScrType::GetChestError, ui::UIScrType::ChestInfo,
                    ui::UIScrType::ChestReward, ui::UIScrType::BonusChest})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << static_cast<int>(id);

    const auto* start = ui->GetComponentInChildren<ui::UIStartToPlayScr>(true);
    ASSERT_NE(start, nullptr);
    // The start screen holds this place as a general component reference. The cast gives null both
    // when nothing is wired and when a component of another type is.
    const auto* slots = dynamic_cast<const meta::chests::UIChestSlotsComponent*>(start->_chestSlotsComponent.Get());
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->slots.size(), 4u);
    EXPECT_NE(dynamic_cast<const meta::chests::UIChestCounterComponent*>(start->_counterComponent.Get()), nullptr);

    // The reward screen is searched for in the whole template, then its own references are checked
    // one by one.
    const auto* win = ui->GetComponentInChildren<meta::chests::RewardScreen>(true);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->rewardScreen.Get());
    EXPECT_TRUE(win->ultimateChestErrorScreen.Get());
    EXPECT_TRUE(win->ultimateChestReport.Get());
}

TEST(ChestScreensContent, ThePictureTablesAndTheRemoteChestValuesRead) {
    engine::Engine engine;
    content::RegisterAll(engine);
    auto& resources = engine.System<engine::Resources>();
    const auto chests = resources.Load<meta::chests::ChestIconsConfig>(content::chestpaths::kChestIcons);
    const auto rewards = resources.Load<meta::chests::RewardIconsConfig>(content::chestpaths::kRewardIcons);
    ASSERT_TRUE(chests && rewards);
    // The bound is inclusive: the ultimate rank needs a picture as well as the ranks below it.
    for (std::int32_t rank = 0; rank <= meta::chests::kUltimateRank; ++rank)
        EXPECT_FALSE(chests->GetIconByRank(rank).empty()) << rank;
    // Covers the reward kinds with values 0 to 4; a kind without an entry fails with its number.
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_TRUE(rewards->GetConfigByType(static_cast<meta::chests::RewardKind>(kind))) << kind;

    // The chest values are JSON text stored as strings inside this JSON file, so they are parsed
    // twice: here for the outer file, and below for each string.
    const auto values = engine::JsonUtility::Parse(
        engine::File::ReadAllText(content::DataFolder() / "Settings/RemoteConfigValues.json"));
    // Starts after the file has been read, so the count of errors covers only the two chest
    // parsers.
    engine::LogCapture log;
    const auto table = meta::chests::ChestsInfo::Parse(values.at("chests_info").get<std::string>(), "chests_info");
    const auto order =
        meta::chests::ChestSequences::Parse(values.at("chest_sequence").get<std::string>(), "chest_sequence");
    // Both results are dereferenced below, so a failed parse has to end the test here.
    ASSERT_TRUE(table && order);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
    // The table must answer for the same inclusive range of ranks as the pictures above, or a
    // chest could have a picture and no data.
    for (std::int32_t rank = 0; rank <= meta::chests::kUltimateRank; ++rank)
        EXPECT_TRUE(table->FindByRank(rank)) << rank;
    // The stand-in grants bronze, silver, gold in turn: the order asks for them the same way.
    EXPECT_EQ(order->GetRankAt(0), 0);
    EXPECT_EQ(order->GetRankAt(1), 1);
    EXPECT_EQ(order->GetRankAt(2), 2);
    // Position 3 is back at rank 0: after 0, 1, 2 the order starts over.
    EXPECT_EQ(order->GetRankAt(3), 0);
}

} // namespace
