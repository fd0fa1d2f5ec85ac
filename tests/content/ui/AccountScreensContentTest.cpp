// The account screens as content builds them: the game scene's settings launcher opens the routed
// settings screen, and the sign-in scene's screens placed under a root run their presentation,
// show the providers and a twelve-word phrase.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "content/ui/AccountScreensContent.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTreePrinter.h"
#include "ui/account/MediatorUI.h"
#include "ui/account/SettingsLauncher.h"
#include "ui/account/SettingsScreen.h"
#include "ui/control/UICtrl.h"

namespace {

using ui::UIScrType;

// Drives the account screens as a player would, by pressing their buttons, and then reads the
// result from active flags, stored settings and a printed listing of the UI tree. One test loads
// the game scene and goes through its UI controller; the other places the sign-in screens under a
// bare root and steers them through the mediator. Both capture the log before registering content,
// so errors raised during setup also fail them.
bool Shows(const std::string& listing, const std::string& text) {
    return listing.find(text) != std::string::npos;
}

// Reaches the UI through the global event stream and not through a direct call, with the
// parameters moved into one pack. The first parameter names the screen wanted.
void Post(std::vector<engine::Boxed> parameters) {
    Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(Selvane::StreamEventType::Global_PostData_UI,
                                                                 Selvane::Pack(std::move(parameters)));
}

TEST(AccountScreensContentTest, TheSettingsLauncherOpensTheRoutedSettingsScreen) {
    engine::Engine engine;
    engine::LogCapture log;
    // The player's data must exist before the scene loads and before the sound setting is read
    // through Data below.
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
    content::RegisterAll(engine);
    engine.System<engine::SceneManager>().LoadScene(content::kGameSceneName);
    engine.Step(1.0 / 60.0);
    auto* controller = engine.FindFirstObjectByType<ui::UICtrl>();
    ASSERT_NE(controller, nullptr);
    // FindScreen yields a general screen, so the cast also proves that the Settings entry is of
    // the right type; a wrong type ends as null.
    auto* settings = dynamic_cast<ui::account::SettingsScreen*>(controller->FindScreen(UIScrType::Settings));
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->gameObject().activeSelf());

    // The launcher is looked up only after the start screen has been requested and a frame has
    // run.
    Post({UIScrType::StartToPlay});
    engine.Step(1.0 / 60.0);
    auto* launcher = engine.FindFirstObjectByType<ui::account::SettingsLauncher>();
    ASSERT_NE(launcher, nullptr);
    // Press reports whether the button took the press. A refused press stops the test here, before
    // the missing screen could be blamed on the routing.
    ASSERT_TRUE(launcher->_laucnher_btn->Press());
    EXPECT_TRUE(settings->gameObject().activeSelf());
    EXPECT_TRUE(Shows(engine::UiTreePrinter::Print(engine), "Terms of service"));
    // The value is read before the tap and compared for change, so the test holds whichever
    // default the player's data starts with: on must become off, or off on.
    const bool sound = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Settings_soundOn();
    settings->sound->Tap();
    EXPECT_NE(DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Settings_soundOn(), sound);
    settings->close->Press();
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST(AccountScreensContentTest, TheSignInScreensRunThePresentationAndShowAPhrase) {
    engine::Engine engine;
    engine::LogCapture log;
    content::RegisterAll(engine);
    // The screens need a parent with a canvas; no scene is loaded here to supply one.
    engine::GameObject& root = engine.CreateObject("AuthRoot");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    ui::account::MediatorUI* mediator = content::PlaceAuthScreens(root);
    ASSERT_NE(mediator, nullptr);
    mediator->ShowLoading();
    mediator->ShowPresentationScreen();
    mediator->HideLoading();
    auto& providers = *mediator->authProviderScreen;
    EXPECT_EQ(providers.PageCount(), 2u) << "no lottery onboarding without its configuration";
    // Each pass presses the button of the page now showing, so two passes go through both pages
    // and leave the provider content active.
    for (std::size_t page = 0; page < 2; ++page)
        for (const auto& candidate : providers.presentationPages)
            if (candidate->gameObject().activeSelf()) {
                candidate->button->Press();
                // Pressing may show the next page, which the same pass would then find active and
                // press as well; stopping here keeps it to one page a pass.
                break;
            }
    EXPECT_TRUE(providers.authContent->gameObject().activeSelf());
    EXPECT_TRUE(Shows(engine::UiTreePrinter::Print(engine), "privacy-policy"));

    mediator->HideAuthScreen();
    mediator->HideEnterWalletScreen();
    const std::vector<std::string> words = {"one", "two",   "three", "four", "five",   "six",
                                            "seven", "eight", "nine", "ten",  "eleven", "twelve"};
    mediator->ShowPhraseScreen(words, {});
    const std::string listing = engine::UiTreePrinter::Print(engine);
    // Words are numbered from one, so the label of the last of twelve is "12."; a count from zero
    // would end at 11.
    EXPECT_TRUE(Shows(listing, "12.")) << listing;
    EXPECT_TRUE(Shows(listing, "twelve"));
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

} // namespace
