// The in-run HUD: the commands the run sends it and its answer to the stat-position request that
// the controller relays from other screens.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/ui/screens/WidgetDoubles.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UICtrl.h"
#include "ui/control/UIDataRequest.h"
#include "ui/screens/UIGameScr.h"

namespace {

using Command = ui::StartScreenCommand;
using Selvane::Pack;
using ui::UIScrType;

// Drives the in-run HUD from outside: commands go in through the global stream, and results are
// read back from fakes that record their calls. The constructor assembles a template of
// controller, HUD and widgets, instantiates it, and keeps pointers to the placed copy, so the
// accessors start from the placed screen and not from the template's parts. Post is static and
// reaches the HUD only through the stream, so a HudWorld must be alive when it is called. Two
// tests call the screen's UpdateView and GetData directly, and the last one builds its own
// controller with a second screen to cover the relayed request.
struct HudWorld {
    HudWorld() {
        auto root = engine.CreateTemplate("UI");
        auto& ctrl = root->AddComponent<ui::UICtrl>();
        engine::GameObject& hudObject = engine::CreateUiObject(*root, "Game").gameObject();
        auto& hud = hudObject.AddComponent<ui::UIGameScr>();
        // The text gets a parent of its own because an empty caption is expected to hide that
        // parent. Directly under hudObject, CaptionContainer would return the HUD itself.
        engine::GameObject& caption = engine::CreateUiObject(hudObject, "LevelCaption").gameObject();
        hud._level_text = &engine::CreateUiObject(caption, "Text").gameObject().AddComponent<engine::Text>();
        hud._infoLine = &engine::CreateUiObject(hudObject, "InfoLine")
                             .gameObject()
                             .AddComponent<ui_tests::FakeInfoLine>();
        hud._userStats = &ui_tests::AddStatsPanel(hudObject);
        hud._moneyTracker =
            &engine::CreateUiObject(hudObject, "Money").gameObject().AddComponent<ui_tests::FakeMoney>();
        // Listed before Instantiate, so the placed controller starts with the HUD among its
        // screens.
        ctrl._screens.emplace_back(&hud);
        engine::GameObject& placed = engine.Instantiate(*root);
        controller = placed.GetComponent<ui::UICtrl>();
        // The HUD is the only object created directly under the root, hence child 0.
        screen = placed.GetChild(0).GetComponent<ui::UIGameScr>();
    }

    static void Post(std::vector<engine::Boxed> parameters) {
        // The screen id goes in front of the command: Post({UpdateLevelIndex, 7}) dispatches the
        // pack (Game, UpdateLevelIndex, 7). UpdateView, called directly further down, takes the
        // same list without the id.
        parameters.insert(parameters.begin(), UIScrType::Game);
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(
            Selvane::StreamEventType::Global_PostData_UI, Pack(std::move(parameters)));
    }
    bool Shown() const { return screen->gameObject().activeSelf(); }
    engine::Text& Caption() const { return *screen->_level_text; }
    engine::GameObject& CaptionContainer() const { return *Caption().gameObject().parent(); }
    ui_tests::FakeInfoLine& Info() const {
        // The cast leads back to the fake that the constructor installed, so this accessor, like
        // Stats and Money, holds only for a HUD built here.
        return *dynamic_cast<ui_tests::FakeInfoLine*>(screen->_infoLine.Get());
    }
    ui_tests::FakeUserStats& Stats() const {
        return *dynamic_cast<ui_tests::FakeUserStats*>(screen->_userStats.Get());
    }
    ui_tests::FakeMoney& Money() const {
        return *dynamic_cast<ui_tests::FakeMoney*>(screen->_moneyTracker.Get());
    }

    engine::Engine engine;
    ui::UICtrl* controller = nullptr;
    ui::UIGameScr* screen = nullptr;
};

TEST(UIGameScrTest, LevelCaptionIsClearedShownOrNumbered) {
    HudWorld world;
    EXPECT_FALSE(world.Shown());
    const std::string prefix = ui::UIGameScr::kLevelCaptionPrefix.Text();
    struct Case {
        // Empty means the command is sent with no operand at all, which is a different case from
        // -1.
        std::optional<std::int32_t> index;
        std::string caption;
        bool containerShown;
    };
    // One world runs all rows, so their order matters: the missing index must clear the 7 left by
    // the first row and hide the container, and -1 must then bring the container back with the
    // unnumbered caption. Zero counts as a real number and gives the prefix plus "0".
    const Case cases[] = {
        {7, prefix + "7", true},
        {std::nullopt, "", false},
        {-1, ui::UIGameScr::kLevelWithoutNumberCaption.Text(), true},
        {0, prefix + "0", true},
        {12, prefix + "12", true},
    };
    for (const Case& c : cases) {
        if (c.index)
            HudWorld::Post({Command::UpdateLevelIndex, *c.index});
        else
            HudWorld::Post({Command::UpdateLevelIndex});
        EXPECT_TRUE(world.Shown());
        EXPECT_EQ(world.Caption().text(), c.caption);
        EXPECT_EQ(world.CaptionContainer().activeSelf(), c.containerShown) << c.caption;
    }
}

TEST(UIGameScrTest, InfoLineShowsItsTextAndHidingItStillShowsTheHud) {
    HudWorld world;
    // Sent first, while the HUD is still hidden, to show that even a command that only hides a
    // widget makes the HUD visible.
    HudWorld::Post({Command::HideInfo});
    EXPECT_TRUE(world.Shown());
    EXPECT_FALSE(world.Info().gameObject().activeSelf());

    HudWorld::Post({Command::ShowInfo, std::string("Collect the crowd")});
    // An operand that is present but empty reaches the line as a missing text, recorded as
    // nullopt, and the line stays shown.
    HudWorld::Post({Command::ShowInfo, engine::Boxed{}});
    EXPECT_TRUE(world.Info().gameObject().activeSelf());
    EXPECT_EQ(world.Info().texts,
              (std::vector<std::optional<std::string>>{std::string("Collect the crowd"), std::nullopt}));
}

TEST(UIGameScrTest, StatsAndMoneyCommandsReachTheirWidgets) {
    HudWorld world;
    HudWorld::Post({Command::ShowStatsFinalPoints, std::int32_t{42}});
    HudWorld::Post({Command::SwitchToTempStats});
    HudWorld::Post({Command::HideStatsViwer});
    HudWorld::Post({Command::IsSeasonMode, true});
    HudWorld::Post({Command::DeactivateMoneyTracker});
    // Commands of other screens change nothing beyond showing the HUD.
    HudWorld::Post({Command::SetStatCostAmpl, 2.0f});
    // Both lists are compared whole and in order, so a call caused by SetStatCostAmpl would fail
    // here as well.
    EXPECT_EQ(world.Stats().calls,
              (std::vector<std::string>{"ShowFinalPoints(42)", "SwitchToTempStats", "HideMe"}));
    EXPECT_EQ(world.Money().calls, (std::vector<std::string>{"IsSeasonMode(true)", "DeactivateTracker"}));
}

TEST(UIGameScrTest, AnOperandOfTheWrongTypeFailsAfterShowingTheHud) {
    HudWorld world;
    // Called directly instead of through Post, so the exception goes straight to the assertion.
    // The string "42" is not converted to a number.
    EXPECT_THROW(world.screen->UpdateView({Command::ShowStatsFinalPoints, std::string("42")}),
                 engine::InvalidCastError);
    EXPECT_TRUE(world.Shown());
}

TEST(UIGameScrTest, AnswersWhereTheStatsPanelShowsAStat) {
    HudWorld world;
    const engine::GameObject& stats = world.Stats().gameObject();
    struct Case {
        run::StatKind stat;
        engine::Vector3 point;
        const engine::GameObject* view;
    };
    // These rows must agree with the panel that AddStatsPanel builds: Power is its first child and
    // Health its second, each with its own point.
    const Case cases[] = {
        {run::StatKind::Power, engine::Vector3(1.0f, 2.0f, 3.0f), &stats.GetChild(0)},
        {run::StatKind::Health, engine::Vector3(4.0f, 5.0f, 6.0f), &stats.GetChild(1)},
    };
    for (const Case& c : cases) {
        const engine::Boxed answer = world.screen->GetData({ui::UIDataRequest::GetUIPosOfStat, c.stat});
        const auto& pack = engine::As<Pack>(answer);
        ASSERT_EQ(pack.Count(), 2u);
        EXPECT_EQ(pack.At<engine::Vector3>(0), c.point);
        // Compared by address, so the answer has to carry the placed stat view itself and not an
        // equal one.
        EXPECT_EQ(&pack.At<engine::Handle<engine::Transform>>(1)->gameObject(), c.view);
    }
    // Another first argument gets no answer.
    EXPECT_FALSE(world.screen->GetData({Command::ShowInfo}).has_value());
}

// A screen's data request goes through the controller, which asks the HUD and hands the answer
// to the request's callback before the dispatch returns.
class AskingScreen final : public engine::ComponentOf<AskingScreen, ui::AUIScr> {
public:
    UIScrType ScrType() const override { return UIScrType::StartToPlay; }
    // The reply callback writes to a local by reference, which works only because the reply
    // arrives during DispatchEvent. With no reply the returned value stays empty.
    engine::Boxed Ask(run::StatKind stat) {
        engine::Boxed answer;
        DispatchEvent(Selvane::ERespond([&](const engine::Boxed& reply) { answer = reply; },
                                        Pack::Of(ui::UIDataRequest::GetUIPosOfStat, stat),
                                        Selvane::StreamEventType::GetData));
        return answer;
    }
};

TEST(UIGameScrTest, TheControllerRelaysTheStatPositionRequestToTheHud) {
    engine::Engine engine;
    auto root = engine.CreateTemplate("UI");
    auto& ctrl = root->AddComponent<ui::UICtrl>();
    auto& hud = engine::CreateUiObject(*root, "Game").gameObject().AddComponent<ui::UIGameScr>();
    hud._userStats = &ui_tests::AddStatsPanel(hud.gameObject());
    auto& asking = engine::CreateUiObject(*root, "Start").gameObject().AddComponent<AskingScreen>();
    ctrl._screens = {engine::Handle<ui::AUIScr>(&hud), engine::Handle<ui::AUIScr>(&asking)};
    engine::GameObject& placed = engine.Instantiate(*root);

    // Ask runs on the placed copy: Game was created first under the root and is child 0, Start is
    // child 1.
    const engine::Boxed answer = placed.GetChild(1).GetComponent<AskingScreen>()->Ask(run::StatKind::Health);
    const auto& pack = engine::As<Pack>(answer);
    EXPECT_EQ(pack.At<engine::Vector3>(0), engine::Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(pack.At<engine::Handle<engine::Transform>>(1)->gameObject().name(), "Health");
}

} // namespace
