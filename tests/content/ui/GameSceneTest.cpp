// The game scene's UI as content builds it: every screen template loads, the controller routes to
// the scene's screens, and the UI listing shows each screen once it is active and nothing of it
// before.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/scenes/GameScene.h"
#include "content/ui/GameScreensContent.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTreePrinter.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UICtrl.h"
#include "ui/kit/TokenTextComponent.h"
#include "ui/screens/MediatorUI.h"
#include "ui/screens/NoInternetConnectionScreen.h"
#include "ui/screens/SpinnerScreen.h"
#include "ui/screens/SystemDialogScreen.h"
#include "ui/screens/UIGameScr.h"
#include "ui/screens/UIStartToPlayScr.h"
#include "ui/screens/UltimateChestScreen.h"
#include "ui/screens/UserBannedScreen.h"
#include "ui/widgets/UICurrencies.h"
#include "ui/widgets/UIMoney.h"

namespace {

using Selvane::Pack;
using ui::UIScrType;

// The match is case-sensitive and ignores where in the listing the text stands, so a caption
// passed in has to be spelled exactly as the screen prints it.
bool Shows(const std::string& listing, const std::string& text) {
    return listing.find(text) != std::string::npos;
}

// Content is registered but no scene is loaded here, so a failure points at a template or its path
// and not at the way the scene places it. Each path is loaded as the component type its screen
// needs, which makes a template carrying another component fail as well.
TEST(GameSceneTest, EveryScreenTemplateLoadsWithItsScreen) {
    engine::Engine engine;
    content::RegisterAll(engine);
    auto& resources = engine.System<engine::Resources>();
    EXPECT_NE(resources.Load<ui::NoInternetConnectionScreen>(content::uipaths::kNoInternetScreen), nullptr);
    EXPECT_NE(resources.Load<ui::SystemDialogScreen>(content::uipaths::kSystemDialog), nullptr);
    EXPECT_NE(resources.Load<ui::UIGameScr>(content::uipaths::kGameHud), nullptr);
    EXPECT_NE(resources.Load<ui::UIStartToPlayScr>(content::uipaths::kStartToPlay), nullptr);
    EXPECT_NE(resources.Load<ui::UltimateChestScreen>(content::uipaths::kUltimateChestScreen), nullptr);
    EXPECT_NE(resources.Load<ui::RequiredUpdateScreen>(content::uipaths::kRequiredUpdateScreen), nullptr);
    EXPECT_NE(resources.Load<ui::SpinnerScreen>(content::uipaths::kSpinnerScreen), nullptr);
    EXPECT_NE(resources.Load<ui::UserBannedScreen>(content::uipaths::kUserBannedScreen), nullptr);
}

// A running game scene for one test. The engine belongs to the world, while the user store and the
// event stream are global, so each test builds a world of its own and starts from a freshly
// initialised store.
struct GameSceneWorld {
    GameSceneWorld() {
        // The store is reached through Instance() and is not part of the engine, so it is
        // initialised again for every world, ahead of the scene load.
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        content::RegisterAll(engine);
        engine.System<engine::SceneManager>().LoadScene(content::kGameSceneName);
        // One frame runs before the lookup below, so the work the scene does on its first frame is
        // finished when a test starts looking.
        engine.Step(1.0 / 60.0);
        // This stays null if the scene has no controller. Find() and the screen lookups go through
        // this pointer, so they need a scene that loaded.
        controller = engine.FindFirstObjectByType<ui::UICtrl>();
    }
    // Sends the parameters the way the game does, over the global stream and not through the
    // controller pointer. The first entry names the target screen, the second is the command if
    // there is one, and the command's arguments follow.
    static void Post(std::vector<engine::Boxed> parameters) {
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(
            Selvane::StreamEventType::Global_PostData_UI, Pack(std::move(parameters)));
    }
    std::string Listing() { return engine::UiTreePrinter::Print(engine); }
    // Looks for T on the controller's own object and then on its direct children, first match
    // first; deeper descendants are not searched. It reaches screens the tests do not address by a
    // UIScrType. Ask for types that sit at one of those two levels, since the result comes back as
    // a reference.
    template <class T> T& Find() {
        const engine::GameObject& root = controller->gameObject();
        T* found = root.GetComponent<T>();
        // The test on found ends the search at the first match, and skips the loop altogether when
        // the controller's object already holds T.
        for (std::size_t i = 0; i < root.ChildCount() && !found; ++i)
            found = root.GetChild(i).GetComponent<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    engine::Engine engine;
    ui::UICtrl* controller = nullptr;
};

TEST(GameSceneTest, TheControllerRoutesToTheSceneScreensWhichStartHidden) {
    GameSceneWorld world;
    ASSERT_NE(world.controller, nullptr);
    // The lookup has to succeed while the screen is still inactive: routing must not depend on a
    // screen having been shown.
    for (UIScrType type : {UIScrType::StartToPlay, UIScrType::Game, UIScrType::SystemDialog}) {
        ASSERT_NE(world.controller->FindScreen(type), nullptr) << engine::EnumToText(type);
        EXPECT_FALSE(world.controller->FindScreen(type)->gameObject().activeSelf());
    }
    // The listing also covers screens that are not looked up by type above, such as the connection
    // and banned screens; their absence is proved by their texts.
    const std::string listing = world.Listing();
    for (const char* hidden : {"Tap to play", "No internet connection", "Your account has been banned",
                               "A new version of the game is available", "Ultimate chest"})
        EXPECT_FALSE(Shows(listing, hidden)) << hidden;
}

TEST(GameSceneTest, TheListingShowsEachScreenOnceActive) {
    GameSceneWorld world;
    // Created after the world, so the count at the end covers the posts and calls below and not
    // the loading of the scene.
    engine::LogCapture log;
    // This command is enough to bring the start screen up: nothing else in the test activates it,
    // yet its text is expected in the listing.
    GameSceneWorld::Post({UIScrType::StartToPlay, ui::StartScreenCommand::HideStatsPurchaser});
    // The argument is boxed, so its type is spelled out as std::int32_t and not left to a plain
    // literal.
    GameSceneWorld::Post({UIScrType::Game, ui::StartScreenCommand::UpdateLevelIndex, std::int32_t{3}});
    // The request travels as a single argument in a Pack of its own. Its last two fields are left
    // empty, so the message text is all that is tested.
    GameSceneWorld::Post({UIScrType::SystemDialog, Pack::Of(ui::SystemDialogRequest{
                                                       std::string("Chest opened"), std::nullopt, nullptr})});
    // The check is announced before its result: first the screen learns that a check runs, then
    // false reports that there is no connection.
    world.Find<ui::NoInternetConnectionScreen>().OnConnectionCheck();
    world.Find<ui::NoInternetConnectionScreen>().OnConnection(false);
    world.Find<ui::UserBannedScreen>().Show();
    world.Find<ui::MediatorUI>().ShowRequiredBlockScreen("https://example.com/store");
    ui::UltimateChestScreen& chest = world.Find<ui::UltimateChestScreen>();
    // The test activates the chest screen itself before asking for its first page, and does not
    // rely on ShowPage1 to do so.
    chest.gameObject().SetActive(true);
    chest.ShowPage1(nullptr);
    world.Find<ui::SpinnerScreen>().Show();
    world.engine.Step(1.0 / 60.0);

    const std::string listing = world.Listing();
    // The level caption is put together from the screen's own prefix, so rewording the prefix does
    // not break the test. The index posted as 3 must appear as 3, with no shift to a count from
    // one.
    for (const std::string& shown :
         {std::string("Tap to play"), ui::UIGameScr::kLevelCaptionPrefix.Text() + "3",
          std::string("Chest opened"), std::string("No internet connection"), std::string("Try again"),
          std::string("Your account has been banned"), std::string("A new version of the game is available"),
          std::string("ultimate chest"), std::string("loader")})
        EXPECT_TRUE(Shows(listing, shown)) << shown << "\n" << listing;
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST(GameSceneTest, TheSceneUiHoldsTheHudWidgets) {
    // Captured before the world is built, so errors logged while the scene loads count too.
    engine::LogCapture log;
    GameSceneWorld world;
    EXPECT_NE(world.engine.FindFirstObjectByType<ui::UICurrencies>(), nullptr);
    // The field is typed as a general component. The cast gives null both for an empty field and
    // for another kind of widget, so one check covers both.
    EXPECT_NE(dynamic_cast<ui::UIMoney*>(world.Find<ui::UIGameScr>()._moneyTracker.Get()), nullptr);
    EXPECT_NE(world.engine.FindFirstObjectByType<ui::TokenTextComponent>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

} // namespace
