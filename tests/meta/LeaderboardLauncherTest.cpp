// The season panel's way into the leaderboard: its button opens the leaderboard screen, whose
// close button closes it; hiding the panel closes a leaderboard it opened and drops the button's
// listener; enabling the panel starts its countdown toward the season's end from remote
// configuration, and a missing or malformed end leaves the countdown unstarted.

#include <gtest/gtest.h>

#include "content/ui/SeasonScreensContent.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/leaderboard/LeaderBoardCtrl.h"
#include "meta/leaderboard/LeaderboardLauncher.h"
#include "meta/leaderboard/LeaderboardScreen.h"
#include "meta/seasons/TimerBoard.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"

namespace {

struct Panel {
    explicit Panel(std::optional<std::string> seasonEnd) {
        std::map<std::string, std::string> values;
        // Without a season end the key is left out altogether, which is a different case from a
        // key holding unreadable text.
        if (seasonEnd)
            values[meta::LeaderboardLauncher::kSeasonEndKey] = *seasonEnd;
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(std::move(values));
        auto& canvas = engine::CreateCanvas(engine, "Canvas").gameObject();
        screen =
            &content::BuildLeaderboardScreen(engine::CreateStretchedUiObject(canvas, "Board").gameObject());
        panelObject = &engine::CreateStretchedUiObject(canvas, "SeasonPanel").gameObject();
        // The panel is inactive while the launcher is added and its references are filled in, so
        // enabling it later, in the test, finds button, screen and panel already set.
        panelObject->SetActive(false);
        panel = &content::BuildLeaderBoardCtrl(*panelObject);
        launcher = &panelObject->AddComponent<meta::LeaderboardLauncher>();
        auto& open = engine::CreateUiObject(*panelObject, "Leaderboard").gameObject();
        button = &open.AddComponent<engine::Button>();
        launcher->button = button;
        launcher->screen = screen;
        launcher->panel = panel;
    }
    bool BoardOpen() const { return screen->root->activeInHierarchy(); }
    // Reads the countdown label, which stays empty for as long as the countdown has not been
    // started.
    std::string Timer() const { return panel->_timerBoard->_timer_tField->text(); }

    engine::Engine engine;
    engine::GameObject* panelObject = nullptr;
    meta::LeaderboardScreen* screen = nullptr;
    meta::LeaderBoardCtrl* panel = nullptr;
    meta::LeaderboardLauncher* launcher = nullptr;
    engine::Button* button = nullptr;
};

TEST(LeaderboardLauncher, TheButtonOpensTheBoardAndHidingThePanelClosesIt) {
    Panel p("2000000000");
    p.panelObject->SetActive(true);
    EXPECT_FALSE(p.BoardOpen());
    ASSERT_TRUE(p.button->Press());
    p.engine.RunFrames(2);
    EXPECT_TRUE(p.BoardOpen());
    EXPECT_TRUE(p.screen->IsSubscribed());
    ASSERT_TRUE(p.screen->closeButton->Press());
    EXPECT_FALSE(p.BoardOpen());
    EXPECT_FALSE(p.screen->IsSubscribed());

    ASSERT_TRUE(p.button->Press());
    EXPECT_TRUE(p.BoardOpen());
    // The board and the panel are siblings under the canvas, so deactivating the panel does not
    // hide the board through the hierarchy. The launcher has to close it, which also ends its
    // subscription.
    p.panelObject->SetActive(false);
    EXPECT_FALSE(p.BoardOpen()) << "the board closes with the panel";
    EXPECT_FALSE(p.screen->IsSubscribed());
    // Raises the click event directly instead of going through Press, so a listener left on the
    // button would still run although the button is hidden.
    p.button->onClick().Invoke();
    EXPECT_FALSE(p.BoardOpen()) << "the hidden panel's button opens nothing";
}

TEST(LeaderboardLauncher, ThePanelCountsDownToTheSeasonsEndFromRemoteConfiguration) {
    const std::int64_t now = [] {
        engine::Engine probe;
        return net::ServerTime::Instance().CurrentUtcTimeStamp();
    }();
    // The offset 90061 is 86400 + 3600 + 60 + 1 seconds, that is one day, one hour, one minute and
    // one second.
    const struct {
        std::optional<std::string> end;
        bool counts;
    } cases[] = {{std::to_string(now + 90061), true}, {std::nullopt, false}, {"soon", false}};
    for (const auto& test : cases) {
        Panel p(test.end);
        p.panelObject->SetActive(true);
        p.engine.RunFrames(2);
        // Only the text up to the minutes is compared, because the seconds may already have moved
        // on since the time was read. The other two cases must leave the label empty.
        if (test.counts)
            EXPECT_EQ(p.Timer().rfind("1d 01:01:", 0), 0u) << p.Timer();
        else
            EXPECT_EQ(p.Timer(), "") << test.end.value_or("none");
    }
}

} // namespace
