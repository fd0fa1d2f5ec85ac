// The developer options of a debug build with an enabled debug console, through the real game:
// the options panel opens from the console's entry; its level select jumps to the chosen place
// of the play order and follows the level being played; its progress reset starts the game over
// from the first level with fresh player data and an emptied preferences store. The rows go with
// the run controller.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/LevelType.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/BootStart.h"
#include "flow/PhaserObj.h"
#include "flow/SceneCtrl.h"
#include "presentation/options/IDebugConsole.h"
#include "presentation/options/Option.h"
#include "presentation/options/OptionWidgets.h"
#include "presentation/options/OptionsCtrl.h"
#include "presentation/options/OptionsRegistrar.h"
#include "startup/GameSession.h"

namespace {

using DudirIvazidazi::PlayerData::UserDataStore;
using presentation::OptionsRegistrar;

class TestConsole final : public presentation::IDebugConsole {
public:
    bool IsEnabled() const override { return true; }
    void ShowPanel(bool) override { panelShown = true; }
    void HidePanel() override { panelShown = false; }
    void AddOptionContainer(std::shared_ptr<const presentation::DebugOptionContainer> container) override {
        containers.push_back(container->actions);
    }
    void RemoveOptionContainer(const presentation::DebugOptionContainer&) override {}
    bool panelShown = true;
    std::vector<std::vector<presentation::DebugConsoleAction>> containers;
};

constexpr std::uint32_t kFramesToLevel = 60 * 60;

class DeveloperOptionsScenario : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    std::shared_ptr<TestConsole> console = std::make_shared<TestConsole>();
    std::unique_ptr<startup::GameSession> session;

    void Boot(bool debugBuild) {
        engine.SetDebugBuild(debugBuild);
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        options.configurePhaser = [this](flow::PhaserObj& phaser) { phaser.SetDebugConsole(console); };
        session = std::make_unique<startup::GameSession>(engine, std::move(options));
    }
    bool PlayingLevel(run::LevelType level) {
        flow::SceneCtrl* scene = session->Scene();
        return scene && scene->PlayedLevel() == level && scene->GameplayState() &&
               scene->CurrentState() == scene->GameplayState();
    }
    presentation::OptionsCtrl* Panel() { return OptionsRegistrar::Instance().ctrl.Get(); }
    template <class Widget> Widget* RowWidget(const char* title) {
        presentation::Option* row = Panel() ? Panel()->Row(title) : nullptr;
        if (!row || !row->_contentContainer.Get() || row->_contentContainer.Get()->ChildCount() != 1)
            return nullptr;
        return row->_contentContainer.Get()->GetChild(0).GetComponent<Widget>();
    }
    void ExpectNoErrors() {
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u)
            << log.AllText();
    }
};

TEST_F(DeveloperOptionsScenario, TheLevelSelectJumpsAndTheResetStartsOver) {
    Boot(true);
    ASSERT_TRUE(session->StepUntil([&] { return PlayingLevel(run::LevelType::l3); }, kFramesToLevel));
    ASSERT_NE(Panel(), nullptr);
    ASSERT_EQ(console->containers.size(), 1u);
    console->containers[0].at(0).action(); // the console's entry opens the panel
    session->Step(2);
    EXPECT_FALSE(console->panelShown);
    EXPECT_TRUE(Panel()->gameObject().activeSelf());

    // The level select spans the play order and stands at the level being played.
    session->Step(2);
    auto* select = RowWidget<presentation::OptNum>(flow::PhaserObj::kLevelSelectTitle);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->Value(), 0);
    EXPECT_EQ(select->_label.Get()->text(), "Level (0-13)");
    for (int i = 0; i < 3; ++i)
        select->_rightBtn.Get()->Press();
    ASSERT_TRUE(select->_applyBtn.Get()->Press());
    // The developer order is numeric: position 3 of the normal mode is l6.
    ASSERT_TRUE(session->StepUntil([&] { return PlayingLevel(run::LevelType::l6); }, kFramesToLevel));
    EXPECT_EQ(session->Phaser()->Sequence().OrderPosition(), 3);
    session->Step(2);
    select = RowWidget<presentation::OptNum>(flow::PhaserObj::kLevelSelectTitle);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->Value(), 3) << "registered again with the level now played";

    // Progress to lose: a pass count, the saved place and a preferences entry.
    auto& data = *UserDataStore::Instance().Data;
    data.MechanicPassCount = 7;
    data.IndexOfCurrectMechanicPlayed = 3;
    UserDataStore::Instance().Save();
    auto& prefs = engine.System<engine::Application>().Preferences();
    prefs.SetString("SomeScreen.seen", "yes");

    auto* reset = RowWidget<presentation::OptBtns>(flow::PhaserObj::kProgressTitle);
    ASSERT_NE(reset, nullptr);
    ASSERT_EQ(reset->gameObject().ChildCount(), 1u);
    ASSERT_TRUE(reset->gameObject().GetChild(0).GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(session->StepUntil([&] { return PlayingLevel(run::LevelType::l3); }, kFramesToLevel));
    EXPECT_EQ(session->Phaser()->Sequence().OrderPosition(), 0);
    EXPECT_EQ(UserDataStore::Instance().Data->MechanicPassCount, 1) << "a fresh record";
    EXPECT_EQ(UserDataStore::Instance().Data->IndexOfCurrectMechanicPlayed, 0);
    EXPECT_FALSE(prefs.HasKey("SomeScreen.seen"));
    EXPECT_TRUE(prefs.HasKey(flow::BootStart::kWipeMarkerKey)) << "the next start does not wipe again";
    const std::vector<std::int32_t> numeric{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(session->Phaser()->Sequence().PlayOrder(), numeric);
    ExpectNoErrors();

    // The rows go with the run controller; the console's entry then does nothing.
    engine.Destroy(session->Phaser()->gameObject());
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(Panel(), nullptr);
    console->panelShown = true;
    console->containers[0].at(0).action();
    EXPECT_TRUE(console->panelShown);
}

TEST_F(DeveloperOptionsScenario, AReleaseBuildHasNoDeveloperOptions) {
    Boot(false);
    ASSERT_TRUE(session->StepUntil([&] { return PlayingLevel(run::LevelType::l3); }, kFramesToLevel));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(console->containers.empty());
    ExpectNoErrors();
}

} // namespace
