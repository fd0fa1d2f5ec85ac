// The season screens in a game UI root: the routed ones open on their UI posts through the UI
// controller, the others wait hidden; and the status listener follows the leaderboard's state.

#include <gtest/gtest.h>

#include "SeasonDoubles.h"
#include "content/ui/SeasonScreensContent.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "meta/LeaderboardService.h"
#include "meta/leaderboard/LeaderboardScreen.h"
#include "meta/lottery/UILotteryInfoScreen.h"
#include "meta/promo/UIGameSuggestionScreen.h"
#include "net/ServerTime.h"
#include "ui/control/UICtrl.h"
#include "ui/control/UIScrType.h"
#include "ui/screens/MediatorUI.h"

namespace {

using Selvane::StreamEventType;

// Searches direct children only, hidden ones included, and returns the first match or null. A
// screen nested deeper would be reported as missing.
engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
    for (std::size_t i = 0; i < root.transform().childCount(); ++i) {
        engine::GameObject& child = root.transform().GetChild(i).gameObject();
        if (child.name() == name)
            return &child;
    }
    return nullptr;
}

TEST(SeasonScreens, RoutedScreensOpenOnTheirPostsAndTheOthersWaitHidden) {
    engine::Engine engine;
    // The screens are added to a template and then copied with it by Instantiate, so the checks
    // must look under root, the copy, and not under the template.
    auto ui = engine.CreateTemplate("GameUI");
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<ui::UICtrl>();
    ui->AddComponent<ui::MediatorUI>();
    content::AddSeasonScreens(*ui);
    engine::GameObject& root = engine.Instantiate(*ui);
    engine.RunFrames(2);

    for (const char* hidden :
         {"GameSuggestionScreen", "LotteryInfoScreen", "SeasonPanel"}) {
        // Stops the test on a missing screen, because the next line dereferences the same lookup.
        ASSERT_NE(FindChild(root, hidden), nullptr) << hidden;
        EXPECT_FALSE(FindChild(root, hidden)->activeSelf()) << hidden;
    }
    // This screen is judged by the inner root object that its component points to, not by the
    // active state of the object carrying the component.
    EXPECT_FALSE(
        FindChild(root, "LeaderboardScreen")->GetComponent<meta::LeaderboardScreen>()->root->activeSelf());

    engine::LogCapture log; // the configurations are not published in this engine
    // The pack's first item names the screen to open. The check follows without a frame in
    // between, so the screen has to open during the dispatch itself.
    Selvane::GameStream<StreamEventType>::DispatchEvent(StreamEventType::Global_PostData_UI,
                                                        Selvane::Pack::Of(ui::UIScrType::LotteryInfo));
    EXPECT_TRUE(FindChild(root, "LotteryInfoScreen")->activeSelf());
    Selvane::GameStream<StreamEventType>::DispatchEvent(StreamEventType::Global_PostData_UI,
                                                        Selvane::Pack::Of(ui::UIScrType::GameSuggestion));
    EXPECT_TRUE(FindChild(root, "GameSuggestionScreen")->activeSelf());
    // Lets both open screens live through some frames without their configurations; getting to the
    // end is the check.
    engine.RunFrames(2);
}

TEST(LeaderboardStatusListener, ShowsItsButtonOnlyWhileTheLeaderboardIsActive) {
    engine::Engine engine;
    auto& canvas = engine::CreateCanvas(engine, "Canvas").gameObject();
    auto& object = engine::CreateUiObject(canvas, "Listener").gameObject();
    object.SetActive(false); // fields first, as content sets them, then the creation hook
    auto& listener = object.AddComponent<meta::LeaderboardStatusListener>();
    // The button is a sibling of the listener, so hiding it does not deactivate the listener,
    // which still has to notice when the leaderboard becomes active.
    auto& buttonObject = engine::CreateUiObject(canvas, "Button").gameObject();
    listener.button = &buttonObject.AddComponent<engine::Button>();
    object.SetActive(true);
    int clicks = 0;
    listener.Construct([&] { ++clicks; });
    // The different step sizes tell the outcomes apart after one press: 10 if the action was
    // replaced, 11 if both ran, 1 if the second was ignored.
    listener.Construct([&] { clicks += 10; });
    engine.RunFrames(1);
    EXPECT_FALSE(buttonObject.activeSelf());

    season_doubles::FakeRemote remote;
    season_doubles::FakeAuth auth;
    season_doubles::FakeProfile profile;
    season_doubles::FakeDatabase database(engine);
    // The season id has to be in place before the service starts reading. Sign-in, profile and
    // remote readiness are already true by default in the doubles, so this one value is enough for
    // activation.
    remote.values[meta::LeaderboardService::SeasonIdKey] = "s1";
    meta::LeaderboardService::Instance().Construct(&remote, &auth, &profile, &database,
                                                   &net::ServerTime::Instance());
    // Activation takes place while the engine runs, not inside Construct, so the button is checked
    // after a few frames.
    engine.RunFrames(4);
    EXPECT_TRUE(buttonObject.activeSelf());
    listener.button->Press();
    EXPECT_EQ(clicks, 10) << "Construct replaces the action";
}

} // namespace
