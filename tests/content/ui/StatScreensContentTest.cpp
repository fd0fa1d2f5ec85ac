// The stat and energy screens as the game scene places them: the start screen's purchaser and
// energy bar and the HUD's stats panel stand where the placeholders were, the buy-energy screen is
// routed, and a point bought on the start screen reaches the stats panel's labels.

#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "content/ui/StatScreensContent.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UICtrl.h"
#include "ui/energy/NotEnoughPopup.h"
#include "ui/energy/UIBuyEnergyScreen.h"
#include "ui/energy/UIEnergyBar.h"
#include "ui/screens/MediatorUI.h"
#include "ui/screens/UIGameScr.h"
#include "ui/screens/UIStartToPlayScr.h"
#include "ui/stats/StatsPurchaserCtrl.h"
#include "ui/stats/UIUserStats.h"

namespace {

using ui::UIScrType;

// Every test gets its own engine with the game scene loaded and one frame run. The controller is
// looked up after that frame, and the screens are reached through it.
class StatScreensContentTest : public ::testing::Test {
protected:
    StatScreensContentTest() {
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        content::RegisterAll(engine);
        engine.System<engine::SceneManager>().LoadScene(content::kGameSceneName);
        engine.Step(1.0 / 60.0);
        controller = engine.FindFirstObjectByType<ui::UICtrl>();
    }
    static void Post(std::vector<engine::Boxed> parameters) {
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(Selvane::StreamEventType::Global_PostData_UI,
                                                                     Selvane::Pack(std::move(parameters)));
    }
    // Returns the routed screen as its real class. The type must be routed to a T, since the
    // result is handed back as a reference.
    template <class T> T& Screen(UIScrType type) {
        auto* screen = dynamic_cast<T*>(controller->FindScreen(type));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // Declared before the engine on purpose: members are built in this order and the constructor
    // body runs last, so messages from registering content and loading the scene are captured, and
    // the capture outlives the engine.
    engine::LogCapture log;
    engine::Engine engine;
    ui::UICtrl* controller = nullptr;
};

TEST_F(StatScreensContentTest, EveryTemplateLoadsAndTheWidgetsReplaceThePlaceholders) {
    auto& resources = engine.System<engine::Resources>();
    // The templates are loaded by path first, apart from the scene, so a broken template can be
    // told from one that was not placed.
    EXPECT_NE(resources.Load<ui::StatsPurchaserCtrl>(content::statpaths::kStatsPurchaser), nullptr);
    EXPECT_NE(resources.Load<ui::UIUserStats>(content::statpaths::kUserStats), nullptr);
    EXPECT_NE(resources.Load<ui::UIEnergyBar>(content::statpaths::kEnergyBar), nullptr);
    EXPECT_NE(resources.Load<ui::UIBuyEnergyScreen>(content::statpaths::kBuyEnergyScreen), nullptr);
    EXPECT_NE(resources.Load<ui::NotEnoughPopup>(content::statpaths::kNotEnoughPopup), nullptr);
    EXPECT_NE(resources.Load<ui::EnergyRefillErrorComponent>(content::statpaths::kEnergyRefillError), nullptr);

    ASSERT_NE(controller, nullptr);
    auto& start = Screen<ui::UIStartToPlayScr>(UIScrType::StartToPlay);
    // These fields are typed as general components, and the cast gives null for anything but the
    // real widget.
    EXPECT_NE(dynamic_cast<ui::StatsPurchaserCtrl*>(start._statsPurchaser.Get()), nullptr);
    EXPECT_NE(dynamic_cast<ui::UIEnergyBar*>(start._energyBar.Get()), nullptr);
    auto& hud = Screen<ui::UIGameScr>(UIScrType::Game);
    auto* panel = dynamic_cast<ui::UIUserStats*>(hud._userStats.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->_powerStatOnButton && panel->_healthStatOnButton);
    // The mediator has to list this very panel. The loop compares addresses, so a second stats
    // panel elsewhere in the scene would not satisfy it.
    bool mediated = false;
    for (const auto& part : engine.FindFirstObjectByType<ui::MediatorUI>()->otherHUDComponents)
        mediated = mediated || part.Get() == panel;
    EXPECT_TRUE(mediated);
    auto& buyEnergy = Screen<ui::UIBuyEnergyScreen>(UIScrType::BuyEnergy);
    EXPECT_FALSE(buyEnergy.gameObject().activeSelf());
    // Besides loading as a template above, the pop-up must also have been placed in the scene.
    EXPECT_NE(engine.FindFirstObjectByType<ui::NotEnoughPopup>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST_F(StatScreensContentTest, APointBoughtOnTheStartScreenReachesTheStatsPanel) {
    auto& record = *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    // Points bought and points earned by watching ads are both cleared, so one purchase leads to a
    // known total of 1.
    record.SetPowerPointsPurchased(0);
    record.SetPowerPointsByAd(0);
    auto& finance = DudirIvazidazi::Managers::FinanceManager::Instance();
    finance.Init();
    // Added on top of the balance Init leaves, which is why the check below compares balances and
    // does not expect a fixed sum.
    finance.AddMoney(1000);
    // The level's HUD comes up with the start screen, its stats panel still invisible.
    Post({UIScrType::Game, ui::StartScreenCommand::UpdateLevelIndex, std::int32_t{1}});
    // Sets the cost factor and, as the start screen's first message in this test, also brings it
    // up. The value is a float literal because it is boxed with its type.
    Post({UIScrType::StartToPlay, ui::StartScreenCommand::SetStatCostAmpl, 1.5f});
    engine.Step(1.0 / 60.0);
    auto& start = Screen<ui::UIStartToPlayScr>(UIScrType::StartToPlay);
    // Casting references throws on a wrong type, so the test cannot go on with the wrong widget.
    auto& purchaser = dynamic_cast<ui::StatsPurchaserCtrl&>(*start._statsPurchaser);
    auto& panel = dynamic_cast<ui::UIUserStats&>(*Screen<ui::UIGameScr>(UIScrType::Game)._userStats);
    // Read after all the preparation, so any drop comes from the press.
    const std::int64_t money = finance.CurrentMoney();
    // Press reports whether it was taken. If it was refused, the checks below would say nothing
    // about buying, so the test stops.
    ASSERT_TRUE(purchaser._powerBtn->_button->Press());
    EXPECT_EQ(record.PowerPointsPurchased(), 1);
    // Only the drop in money is required; the price itself is left free to change.
    EXPECT_LT(finance.CurrentMoney(), money);
    // Sixty steps of 1/60 make one second of game time, which gives the panel time to take over
    // the new value before its label is read.
    for (int frame = 0; frame < 60; ++frame)
        engine.Step(1.0 / 60.0);
    // One point at 10 per point, so the label must read 10: it shows the stat's value and not the
    // number of points.
    EXPECT_EQ(panel._powerStatOnButton->_ui_textField->text(), std::to_string(10 * 1)); // StatAmpl_power 10
}

} // namespace
