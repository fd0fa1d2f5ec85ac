// The HUD widgets' templates: each loads with the parts its widget names, the settings come from
// the data file, and the game scene UI's block places them all on a safe-area panel without an
// error, printing what they show.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/ui/WidgetContent.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTreePrinter.h"
#include "ui/UrlGuard.h"
#include "ui/kit/TokenTextComponent.h"
#include "ui/kit/UrlButtonComponent.h"
#include "ui/widgets/BulletPointsSwitcher.h"
#include "ui/widgets/SafeArea.h"
#include "ui/widgets/UICurrencies.h"
#include "ui/widgets/UIHints.h"
#include "ui/widgets/UIUltimateChestPopup.h"

namespace {

using namespace content::widgetpaths;

// Content is registered and the user store initialised, but no scene is loaded, so the tests see
// the templates on their own or on a canvas they create.
class WidgetContentTest : public ::testing::Test {
protected:
    WidgetContentTest() {
        content::RegisterAll(engine);
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
    }
    // A short way to this engine's resources; templates are registered per engine, so they must be
    // loaded from this one.
    engine::Resources& Resources() { return engine.System<engine::Resources>(); }
    engine::Engine engine;
};

TEST_F(WidgetContentTest, TemplatesCarryTheirWidgetsWithEveryPartSet) {
    // Loaded as pointers to const: these checks read the templates themselves and create no
    // instance of them.
    const auto* currencies = Resources().Load<ui::UICurrencies>(kCurrencies);
    ASSERT_NE(currencies, nullptr);
    // A handle counts as true when it is set. They are checked together, so a failure tells that a
    // part is absent but not which one.
    EXPECT_TRUE(currencies->_veradivaze_tField && currencies->_pendingTrvk_tField &&
                currencies->_trovikGems_tField);

    const auto* token = Resources().Load<ui::TokenTextComponent>(kTokenBalance);
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(token->button && token->text && token->content);
    EXPECT_EQ(token->tokenAddress, "TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA");

    const auto* popup = Resources().Load<ui::UIUltimateChestPopup>(kUltimateChestPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->close && popup->subtitle && popup->slider && popup->layoutContainerComponent &&
                popup->rewardItemComponent && popup->currentBossDeathText && popup->targetBossDeathText);
    // The subtitle is a format string, and without {0} the inserted value would have no place in
    // the text.
    EXPECT_NE(popup->subtitleFormat.find("{0}"), std::string::npos);

    const auto* hints = Resources().Load<ui::UIHints>(kHints);
    ASSERT_NE(hints, nullptr);
    // The form of the link is checked and not its text, so the data file may change the page it
    // leads to.
    EXPECT_TRUE(ui::UrlGuard::IsWebUrl(hints->knowledgeBaseUrl));
    const auto* dots = Resources().Load<ui::BulletPointsSwitcher>(kPageDots);
    ASSERT_NE(dots, nullptr);
    // The number of dots is fixed by the template, so changing it there means changing it here.
    EXPECT_EQ(dots->bulletPointComponents.size(), 5u);
    // Asserted first because the chain below dereferences the loaded object.
    ASSERT_NE(Resources().Load<engine::GameObject>(kLegalLinks), nullptr);
    // Takes the first child of the block and reads the link from its button component, so that
    // child must stay a link button; further children are not looked at.
    EXPECT_TRUE(ui::UrlGuard::IsWebUrl(Resources()
                                           .Load<engine::GameObject>(kLegalLinks)
                                           ->transform()
                                           .GetChild(0)
                                           .gameObject()
                                           .GetComponent<ui::UrlButtonComponent>()
                                           ->Url));
}

TEST_F(WidgetContentTest, TheGameSceneBlockPlacesEveryWidgetCleanly) {
    // Created before the widgets, so errors logged while they are being placed are counted along
    // with those of the three frames.
    engine::LogCapture capture;
    // The block is placed on a bare canvas, so the widgets also have to work without the game
    // scene's controller and screens around them.
    auto& canvas = engine::CreateCanvas(engine, "GameUI");
    content::PlaceGameSceneWidgets(canvas.gameObject());
    // Run before the listing is printed, so it shows the widgets after they have been updated and
    // not as they were first placed.
    engine.RunFrames(3);
    EXPECT_EQ(capture.Count(engine::LogKind::Error) + capture.Count(engine::LogKind::Exception), 0u)
        << capture.AllText();
    // The safe-area panel is looked for anywhere below the canvas, so its exact depth is not
    // pinned.
    ASSERT_NE(canvas.gameObject().GetComponentInChildren<UISafeArea::SafeArea>(), nullptr);
    // Printed once and used by both loops below: the first wants these names in the listing, the
    // second wants the others kept out of it.
    const std::string printed = engine::UiTreePrinter::Print(engine);
    for (const char* shown :
         {"Currencies", "TokenBalance", "Hints", "PageDots", "LegalLinks", "SwipeTutor"})
        EXPECT_NE(printed.find(shown), std::string::npos) << shown << "\n" << printed;
    // Held by the HUD and start-to-play screens or routed by the UI template: a second full-screen tap catcher here would take
    // the start screen's taps.
    for (const char* held :
         {"Money", "InfoLine", "UltimateChestCounter", "UltimateChestPopup", "AuthButton", "TapToPlay"})
        EXPECT_EQ(printed.find(held), std::string::npos) << held << "\n" << printed;
}

} // namespace
