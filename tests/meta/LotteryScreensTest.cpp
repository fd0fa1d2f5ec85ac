// The lottery panel and info screen: season mode and an inactive lottery, the progress with its
// markers, the progress refresh after a rewarded advert, the time-left routine, the prize rows and
// separators kept in step with the table, and the link buttons.

#include <gtest/gtest.h>

#include "content/ui/SeasonScreensContent.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/lottery/UILotteryInfoScreen.h"
#include "meta/lottery/UILotteryPanelComponent.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/LotteryConfig.h"
#include "net/ServerTime.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextComponent.h"

namespace {

// Builds the inside of the JSON array, with a comma before each row but the first. For three rows
// the ranges are 1 to 1, 3 to 4 and 5 to 6, with rewards 100, 99 and 98. The first range holds one
// place and the others two, so both forms of the place text occur.
std::string Rewards(int count) {
    std::string rewards;
    for (int i = 0; i < count; ++i)
        rewards += std::string(i ? "," : "") + R"({"PlaceRange":{"From":)" + std::to_string(2 * i + 1) +
                   R"(,"To":)" + std::to_string(2 * i + (i == 0 ? 1 : 2)) + R"(},"Reward":)" +
                   std::to_string(100 - i) + "}";
    return rewards;
}

// Tests vary the activity, the number of prize rows and the withdraw link. The points stay at 5,
// 10 and 20, and the expected progress values below are worked out from them.
std::string Config(bool active, int rewards, std::int64_t start = 0,
                   const char* withdraw = "https://example.org/w") {
    return std::string(R"({"IsActive":)") + (active ? "true" : "false") +
           R"(,"ApplyPoints":{"Points":[{"Text":"{0} to go","Count":5},{"Text":"{0} more","Count":10},)"
           R"({"Text":"last {0}","Count":20}],"ApplyText":"You are in"},"Timer":{"StartTimestamp":)" +
           std::to_string(start) + R"(,"Duration":3600},"Rewards":[)" + Rewards(rewards) +
           R"(],"ShowOnboarding":false,"WithdrawLink":")" + withdraw +
           R"(","ResultsLink":"https://example.org/r"})";
}

// Puts the configuration, the season mode and the score into the shared services before a screen
// is built, since the screens read them from there. These services are global, so each test sets
// all three and takes nothing over from the test before.
struct Lottery {
    Lottery(std::string config, bool seasonMode, std::int32_t score) {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{net::LotteryConfig::Key, std::move(config)}});
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        // The store outlives a single test; Init is needed just the first time, and later tests
        // overwrite the mode in the data already there.
        if (!store.Data)
            store.Init();
        store.Data->SetSeason_isSwitchedOn(seasonMode);
        SetScore(score);
    }
    void SetScore(std::int32_t score) {
        // Replaces the whole last response. The result is optional and must be created before the
        // score is written into it. No screen is told about the change, so a test calls UpdateView
        // afterwards.
        net::SecureGetStatsResponse response;
        response.result.emplace();
        response.result->rewarded_score = score;
        net::ConnectionService::Instance().recentStatResponse = response;
    }
    void Configure(std::string config) {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{net::LotteryConfig::Key, std::move(config)}});
    }
    // The root starts inactive so that the screen's parts are all built and linked before its
    // activation code runs.
    engine::GameObject& Root(const char* name) {
        auto& root = engine::CreateStretchedUiObject(canvas, name).gameObject();
        root.SetActive(false);
        return root;
    }
    engine::Engine engine;
    // Must stay below the engine, which it is created on.
    engine::GameObject& canvas = engine::CreateCanvas(engine, "Canvas").gameObject();
};

TEST(LotteryPanel, OutsideSeasonModeNothingChanges) {
    // The lottery is active and has a score, so the season mode alone decides that the panel stays
    // blank and starts no timer.
    Lottery lottery(Config(true, 3), false, 7);
    auto& panel = content::BuildLotteryPanel(lottery.Root("Panel"));
    panel.gameObject().SetActive(true);
    EXPECT_FALSE(panel.Config());
    EXPECT_FALSE(panel.TimerRunning());
    EXPECT_EQ(panel.prizeCount->text(), "");
}

TEST(LotteryPanel, AnInactiveOrUnreadableLotteryHidesThePanel) {
    // The second text is JSON that ends too early. It must lead to the same result as a lottery
    // that is switched off, without an exception reaching the caller.
    for (const std::string& config : {Config(false, 3), std::string("{")}) {
        Lottery lottery(config, true, 7);
        engine::LogCapture log;
        auto& panel = content::BuildLotteryPanel(lottery.Root("Panel"));
        panel.gameObject().SetActive(true);
        // The panel turns itself off during its own activation, so it is already inactive when
        // SetActive(true) returns.
        EXPECT_FALSE(panel.gameObject().activeSelf());
        EXPECT_FALSE(panel.TimerRunning());
    }
}

TEST(LotteryPanel, ShowsProgressAndFollowsARewardedAdvert) {
    Lottery lottery(Config(true, 3), true, 7);
    auto& panel = content::BuildLotteryPanel(lottery.Root("Panel"));
    // Listening starts before the panel is shown, so the check on the button also proves that
    // showing and updating post nothing.
    std::vector<Selvane::StreamEventType> posted;
    panel.AddEventListener(
        Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& e) {
            posted.push_back(e.Kind<Selvane::StreamEventType>());
        }));
    panel.gameObject().SetActive(true);
    EXPECT_EQ(panel.prizeCount->text(), "494 TRVK"); // 100 + 2 x 99 + 2 x 98
    // The bar is scaled by the last point, 20: a score of 7 gives 7 / 20 = 0.35. The text counts
    // to the next point not yet reached, 10 - 7 = 3, and uses that point's wording. Point 5 is
    // passed and marked; 10 is not.
    EXPECT_FLOAT_EQ(panel.slider->value(), (1.0f / 20.0f) * 7.0f);
    EXPECT_EQ(panel.description->text(), "3 more");
    EXPECT_TRUE(panel.points[0]->completedState->gameObject().activeSelf());
    EXPECT_FALSE(panel.points[1]->completedState->gameObject().activeSelf());
    EXPECT_EQ(panel.points[2]->Text().text(), "20");
    // A pivot of 1 is the right edge, so the last marker lies inside the end of the bar instead of
    // reaching past it.
    EXPECT_EQ(panel.points[2]->rect->pivot().x, 1.0f);
    EXPECT_TRUE(panel.adsIcon->gameObject().activeSelf());
    EXPECT_TRUE(panel.TimerRunning());
    EXPECT_EQ(panel.timeLeft->text().rfind("Ends in ", 0), 0u);

    // 25 is above the last point, and 25 / 20 would be 1.25, so the bar has to stop at 1. With no
    // next point left, the closing text replaces the count, and the markers and the advert icon
    // go.
    lottery.SetScore(25);
    panel.UpdateView();
    EXPECT_EQ(panel.slider->value(), 1.0f);
    EXPECT_EQ(panel.description->text(), "You are in");
    EXPECT_TRUE(panel.completedText->gameObject().activeSelf());
    EXPECT_FALSE(panel.adsIcon->gameObject().activeSelf());
    for (auto& point : panel.points)
        EXPECT_FALSE(point->gameObject().activeSelf());

    panel.button->Button().Press();
    EXPECT_EQ(posted, (std::vector<Selvane::StreamEventType>{Selvane::StreamEventType::Global_PostData_UI}));
    // The time-left routine must end with the panel, or it would go on writing to a hidden text.
    panel.gameObject().SetActive(false);
    EXPECT_FALSE(panel.TimerRunning());
}

TEST(LotteryInfo, PrizeRowsFollowTheTableWithOneSeparatorBetweenRows) {
    Lottery lottery(Config(true, 3), true, 0);
    auto& screen = content::BuildLotteryInfoScreen(lottery.Root("Info"));
    screen.UpdateView({});
    ASSERT_EQ(screen.PrizeComponents().size(), 3u);
    // Separators stand between rows, so there is one fewer than rows: 3 rows and 2 separators make
    // the 5 children of the container.
    EXPECT_EQ(screen.Separators().size(), 2u);
    EXPECT_EQ(screen.PrizeComponents()[0]->place->Text().text(), "1");
    // A range of one place shows its number, a longer one the count of its places: 3 to 4 is 4 - 3
    // + 1 = 2. The total of 6 matches the end of the last range.
    EXPECT_EQ(screen.PrizeComponents()[1]->place->Text().text(), "2 places");
    EXPECT_EQ(screen.PrizeComponents()[0]->prize->Text().text(), "100 TRVK");
    EXPECT_EQ(screen.totalPrizes->text(), "6 prizes");
    EXPECT_EQ(screen.maxPrize->text(), "up to 100 TRVK");
    EXPECT_EQ(screen.container->childCount(), 5u) << "row, separator, row, separator, row";

    screen.close->Button().Press();
    EXPECT_FALSE(screen.gameObject().activeSelf());
    lottery.Configure(Config(true, 5));
    screen.UpdateView({});
    // The three rows already there are kept and two are added. Each added row brings its own
    // separator, so 2 + 2 = 4.
    EXPECT_EQ(screen.PrizeComponents().size(), 5u);
    EXPECT_EQ(screen.Separators().size(), 4u) << "a separator also before the first appended row";

    screen.gameObject().SetActive(false);
    lottery.Configure(Config(true, 2));
    screen.UpdateView({});
    // A shorter table hides the surplus instead of destroying it: all five rows still exist, the
    // first two are shown, and one separator remains between them. Code that counts prizes must
    // therefore look at the active state, not at the size of the list.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(screen.PrizeComponents()[i]->gameObject().activeSelf(), i < 2) << i;
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(screen.Separators()[i]->activeSelf(), i < 1) << i;

    screen.gameObject().SetActive(false);
    lottery.Configure(Config(true, 0));
    screen.UpdateView({});
    EXPECT_FALSE(screen.prizePool->gameObject().activeSelf()) << "no prizes: the prize texts are hidden";
}

TEST(LotteryInfo, TheTimeLeftRunsOnceASecondAndTheLinksAreWebOnly) {
    // The withdraw link has a scheme other than http or https, while the results link is https, so
    // one screen shows both outcomes.
    Lottery lottery(Config(true, 1, 0, "ftp://example.org/w"), true, 0);
    auto& screen = content::BuildLotteryInfoScreen(lottery.Root("Info"));
    screen.UpdateView({});
    const std::int64_t now = net::ServerTime::Instance().CurrentUtcTimeStamp();
    EXPECT_TRUE(screen.TimerRunning());
    const std::string first = screen.timeLeft->text();
    // No frame has run since UpdateView, so the text can be compared with the helper's result for
    // the same configuration.
    EXPECT_EQ(first, meta::LotteryTimeLeftText(*screen.Config(), "Ends in {0}")) << now;
    lottery.engine.RunFrames(130);
    EXPECT_NE(screen.timeLeft->text(), first);
    screen.resultsButton->Button().Press();
    // Capturing starts after the first press, so the warning found below belongs to the grab
    // button.
    engine::LogCapture log;
    screen.grabButton->Button().Press();
    // The whole list is compared: the refused link must not appear in it, not even after the
    // accepted one.
    EXPECT_EQ(lottery.engine.System<engine::Application>().OpenedUrls(),
              (std::vector<std::string>{"https://example.org/r"}));
    EXPECT_TRUE(log.Contains("refused", engine::LogKind::Warning));
    screen.gameObject().SetActive(false);
    EXPECT_FALSE(screen.TimerRunning());
}

} // namespace
