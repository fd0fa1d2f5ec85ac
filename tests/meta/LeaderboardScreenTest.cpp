// The leaderboard window over a seeded season node: the two-stage load, the own row found by
// exact id and scrolled to, the boss-wins hint (bounded for any remote value), one subscription
// however often it is shown, and loads that a newer refresh or Hide stops.

#include <gtest/gtest.h>

#include <climits>

#include "SeasonDoubles.h"
#include "content/ui/SeasonScreensContent.h"
#include "data/spots/SpotNames.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/LeaderboardService.h"
#include "net/LeaderboardRowKey.h"
#include "meta/leaderboard/LeaderboardScreen.h"
#include "meta/leaderboard/LeaderboardSeeder.h"
#include "meta/leaderboard/StringEventRelay.h"
#include "meta/leaderboard/UserBar.h"
#include "net/ServerTime.h"

namespace {

using meta::LeaderboardScreen;
using meta::LeaderboardService;
using Services::Spots::SpotNames;
using namespace season_doubles;

class Board : public ::testing::Test {
protected:
    Board() {
        // The remote season id and the one in the profile agree, so the tests start inside the
        // current season. The cache time of 600 and the size of 20000 are the figures that later
        // expectations are worked out from.
        remote.values = {{LeaderboardService::SeasonIdKey, "s9"},
                         {LeaderboardService::CacheTimeKey, "600"},
                         {LeaderboardService::SizeKey, "20000"}};
        profile.fields["seasonIdVal"] = std::string("s9");
        net::WebRequestHandler::SetInstance(std::make_shared<TicketBackend>());
    }
    // The web handler is a process-wide instance, so it is cleared here to keep this fixture's
    // backend from reaching later tests.
    ~Board() override { net::WebRequestHandler::SetInstance(nullptr); }

    void Start(std::function<void(platform::RealtimeDatabase&)> fill) {
        // The database is filled before the service is constructed, so the frames that follow load
        // the seeded rows. That is why Show can put up the hot list at once, without waiting for a
        // read.
        fill(*database.database);
        // The service receives the addresses of the fixture's members and not ownership of them,
        // so those members have to outlive its use of them.
        LeaderboardService::Instance().Construct(&remote, &auth, &profile, &database,
                                                 &net::ServerTime::Instance());
        engine.RunFrames(6);
        screen = &content::BuildLeaderboardScreen(
            engine::CreateStretchedUiObject(engine::CreateCanvas(engine, "Canvas").gameObject(), "Board")
                .gameObject());
    }
    void ShowAndLoad() {
        screen->Show();
        engine.RunFrames(6);
    }
    std::string Text(engine::Handle<engine::Text>& label) { return label->text(); }

    engine::Engine engine;
    FakeRemote remote;
    FakeAuth auth;
    FakeProfile profile;
    // Must stay below the engine, because members are initialised in the order of declaration and
    // this one is built from the engine. Destruction runs the other way, so the engine also
    // outlives it.
    FakeDatabase database{engine};
    LeaderboardScreen* screen = nullptr;
};

TEST_F(Board, LoadsTheHotListThenTheFullListAndScrollsToTheOwnRow) {
    Start([](platform::RealtimeDatabase& db) {
        meta::SeedLeaderboard(db, "s9", {.seed = 3, .rows = 400, .minScore = 10, .maxScore = 100000});
        // The key carries both the name and the user id, and the underscore in the name comes back
        // as a space in the loaded row. The score is just under the seeding maximum, so seeded
        // rows may still rank above it and the place is not fixed.
        db.Write({"s9", net::LeaderboardRowKey::Make("Me_Myself", "uid-7")}, nlohmann::json(99999));
    });
    engine.System<engine::Application>().Preferences().SetString(SpotNames::Auth::UserId, "uid-7");
    screen->Show();
    // Stage one comes from memory in the frame of Show: the hot list (200 of the 401 rows).
    EXPECT_EQ(screen->CellItems().size(), 200u);
    EXPECT_EQ(screen->CellItems().front().Rank, 1);
    EXPECT_TRUE(screen->root->activeSelf());
    engine.RunFrames(6);
    // Stage two: every row, best first.
    ASSERT_EQ(screen->CellItems().size(), 401u);
    for (std::size_t i = 0; i < screen->CellItems().size(); ++i)
        EXPECT_EQ(screen->CellItems()[i].Rank, static_cast<std::int32_t>(i + 1));
    // Ranks start at 1, so 0 can stand for "not found yet" and a second own row is caught by the
    // check inside the loop.
    std::int32_t ownPlace = 0;
    for (const auto& item : screen->CellItems())
        if (item.IsMy) {
            EXPECT_EQ(ownPlace, 0) << "one own row";
            ownPlace = item.Rank;
            EXPECT_EQ(item.Uid, "Me Myself@uid-7@p");
        }
    ASSERT_GT(ownPlace, 0);
    EXPECT_EQ(LeaderboardService::Instance().OwnPlace("uid-7"), std::optional<std::int64_t>(ownPlace));
    EXPECT_EQ(Text(screen->rankLabel), "Your place: " + std::to_string(ownPlace));
    EXPECT_EQ(Text(screen->valueLabel), "Your score: 99999");
    EXPECT_FALSE(screen->hintObject->activeSelf());
    engine.RunFrames(40); // the glide of 0.5 s
    // The list stops three rows short of the own place, so that the row is in view, and never goes
    // below 0: place 2 gives position 0 and place 10 gives 7.
    EXPECT_FLOAT_EQ(screen->scrollView->scroller->Position(), static_cast<float>(std::max(0, ownPlace - 3)));
    // The own row's cell is bound when it is in view: it raised the relay and kept the alias.
    EXPECT_EQ(engine.System<engine::Application>().Preferences().GetString(SpotNames::Auth::AliasId),
              "Me Myself@uid");
}

TEST_F(Board, WithoutTheOwnRowTheHintCountsTheBossWins) {
    Start([](platform::RealtimeDatabase& db) {
        db.Write({"s9"}, nlohmann::json{{"a", 300},
                                        {"b", 200},
                                        {"c", 100},
                                        {net::LeaderboardRowKey::Make("Other", "uid-77"), 50}});
    });
    engine.System<engine::Application>().Preferences().SetString(SpotNames::Auth::UserId, "uid-7");
    profile.fields["seasonVal"] = std::int64_t{40};
    // The hint is measured against the lowest row, 50. From 40 with three deaths, the first win
    // adds 5 and gives 45, and the second adds 6 and gives 51, which is above 50, so two wins are
    // needed.
    profile.fields["bossDeathCount"] = std::int32_t{3};
    ShowAndLoad();
    for (const auto& item : screen->CellItems())
        EXPECT_FALSE(item.IsMy) << "a longer id is not the player's";
    EXPECT_TRUE(screen->hintObject->activeSelf());
    EXPECT_EQ(Text(screen->bossLabel), "Win 2 more boss fights to enter the board");
    EXPECT_EQ(Text(screen->rankLabel), "Players: 20000");
    engine.RunFrames(40);
    // Without an own row the list scrolls to the configured size less three, 20000 - 3, although
    // only four rows were loaded.
    EXPECT_FLOAT_EQ(screen->scrollView->scroller->Position(), 19997.0f);
    // The own-result button does nothing without an own row.
    screen->myResultButton->Press();
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(screen->scrollView->scroller->Position(), 19997.0f);
}

// Counting wins from zero, win k adds deaths + 2 + k, and the answer is the first count whose
// total is strictly above the target. For 90, 3 and 100 the totals are 95 and 101, so the answer
// is 2.
TEST(LeaderboardHint, BossWinsAreExactAndBoundedForAnyInput) {
    const struct {
        std::int64_t value;
        std::int32_t deaths;
        std::int64_t target;
        std::int64_t wins;
    } cases[] = {
        {90, 3, 100, 2},
        {200, 3, 100, 1},
        {0, 0, 0, 1},
        {0, -10, 100, 26}, // wins worth less than nothing at first: -8 x 25 + 300 = 100 is not yet above
        {INT64_MIN, INT32_MIN, INT64_MAX, 0}, // checked below for termination and the bound only
        {0, INT32_MAX, INT64_MAX, 2654435770},
    };
    for (const auto& c : cases) {
        const std::int64_t wins = LeaderboardScreen::BossWinsNeeded(c.value, c.deaths, c.target);
        // At least one win is asked for even when the value already exceeds the target, as with
        // 200 against 100.
        EXPECT_GE(wins, 1);
        // An expected value of 0 marks a row that has no exact figure to compare. The last row
        // needs more than two billion wins, so the method cannot count them one at a time.
        if (c.wins > 0) {
            EXPECT_EQ(wins, c.wins) << c.value << " " << c.deaths << " " << c.target;
        }
    }
    // Against the step-by-step rule where it is small enough to run.
    for (std::int32_t deaths : {-7, 0, 3}) {
        for (std::int64_t target : {-5, 0, 17, 1000}) {
            std::int64_t v = 10, k = 0;
            do {
                v += deaths + 2 + k;
                ++k;
            } while (v <= target);
            EXPECT_EQ(LeaderboardScreen::BossWinsNeeded(10, deaths, target), k) << deaths << " " << target;
        }
    }
}

TEST_F(Board, ShowTwiceSubscribesOnceAndHideStopsTheLoadAndTheRefreshes) {
    Start([](platform::RealtimeDatabase& db) { meta::SeedLeaderboard(db, "s9", {.rows = 300}); });
    auto& service = LeaderboardService::Instance();
    screen->Show();
    screen->Show();
    EXPECT_EQ(service.UpdatedLeaderboardDataEvent.Count(), 1u);
    screen->Hide();
    EXPECT_EQ(service.UpdatedLeaderboardDataEvent.Count(), 0u);
    EXPECT_FALSE(screen->root->activeSelf());
    engine.RunFrames(6);
    EXPECT_FALSE(screen->root->activeSelf()) << "the cancelled load displays nothing";
    EXPECT_EQ(screen->CellItems().size(), 200u) << "only the hot stage, shown before Hide";
    // With no subscriber left, the event must not start a refresh that would open the hidden
    // window again.
    service.UpdatedLeaderboardDataEvent.Invoke();
    EXPECT_FALSE(screen->root->activeSelf());
}

TEST_F(Board, ADataEventRefreshesWhileShownAndANewerRefreshWins) {
    Start([](platform::RealtimeDatabase& db) { meta::SeedLeaderboard(db, "s9", {.rows = 300}); });
    auto& service = LeaderboardService::Instance();
    ShowAndLoad();
    EXPECT_EQ(screen->CellItems().size(), 300u);
    // The next full read is slow; a refresh begun meanwhile replaces it.
    net::ServerTime::Instance().SyncTime((net::ServerTime::Instance().CurrentUtcTimeStamp() + 700) * 1000);
    database.database->script().Push("Get", platform::Outcome::Success(10));
    service.UpdatedLeaderboardDataEvent.Invoke();
    // The refresh goes back to the hot stage within the event call itself, before any frame runs.
    EXPECT_EQ(screen->CellItems().size(), 200u);
    database.database->Write({"s9", "late"}, nlohmann::json(1));
    service.UpdatedLeaderboardDataEvent.Invoke();
    engine.RunFrames(20);
    // The count is the 300 seeded rows plus the one written between the two events, so the list on
    // show includes the later write.
    EXPECT_EQ(screen->CellItems().size(), 301u);
}

TEST_F(Board, AFailedFullReadKeepsWhatWasShown) {
    Start([](platform::RealtimeDatabase& db) { meta::SeedLeaderboard(db, "s9", {.rows = 300}); });
    // Queued after Start, so the loads made at startup do not use up the fault and it meets the
    // full read of the first show.
    database.database->script().Push("Get", platform::Outcome::Fault("offline"));
    engine::LogCapture log;
    ShowAndLoad();
    EXPECT_EQ(screen->CellItems().size(), 200u);
    // The screen does not handle the failed read itself; the fault surfaces in the log as an
    // unobserved exception while the hot rows stay on display.
    EXPECT_TRUE(log.Contains("Unobserved task exception", engine::LogKind::Exception));
    ShowAndLoad();
    EXPECT_EQ(screen->CellItems().size(), 300u) << "the next refresh reads again";
}

TEST_F(Board, ADestroyedScreenIsNotCalledBack) {
    Start([](platform::RealtimeDatabase& db) { meta::SeedLeaderboard(db, "s9", {.rows = 300}); });
    screen->Show();
    // The full read is still outstanding, since no frame has run after Show. Destroying the screen
    // must both stop that load and remove the subscription, which the count at the end confirms.
    engine.DestroyImmediate(screen->gameObject());
    EXPECT_NO_THROW(engine.RunFrames(8));
    EXPECT_EQ(LeaderboardService::Instance().UpdatedLeaderboardDataEvent.Count(), 0u);
}

TEST(LeaderboardCells, NamesAreCutAndRowsColouredAndRelayed) {
    engine::Engine engine;
    auto& canvas = engine::CreateCanvas(engine, "Canvas").gameObject();
    auto& screen =
        content::BuildLeaderboardScreen(engine::CreateStretchedUiObject(canvas, "Board").gameObject());
    auto* bar = screen.scrollView->cellTemplate->GetComponent<meta::UserBar>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(meta::Cell::CutName("abcdefghijklmnopq"), "abcdefghijklm");
    // The limit of 13 counts characters and not bytes. Each of these letters takes two bytes in
    // UTF-8, so cutting at 13 bytes would split the seventh letter in half.
    EXPECT_EQ(meta::Cell::CutName("ééééééééééééééé"), "ééééééééééééé");
    int raised = 0;
    auto relay = engine::Listener<void(const std::string&)>::From([&](const std::string&) { ++raised; });
    meta::StringEventRelay::ValueRaised().Add(relay);
    const struct {
        std::int64_t place;
        bool isMy;
        bool medal;
    } cases[] = {{0, false, false}, {-1, false, false}, {3, false, true}, {4, true, false}, {1, true, true}};
    // Medals belong to places 1 to 3 only, so 0 and -1 must not pass as being under the limit. The
    // same bar is reused for each case, so a medal or own-row colour left from the previous row
    // has to be reset.
    for (const auto& c : cases) {
        bar->SetUserData(c.place, "n" + std::to_string(c.place), std::int64_t{7}, c.isMy);
        EXPECT_EQ(bar->_winPlaceIcon->enabled(), c.medal);
        EXPECT_EQ(bar->_backgroundBar->color(), c.isMy ? bar->_isMyColor : bar->defaultColor);
    }
    EXPECT_EQ(bar->_winPlaceIcon->sprite(), "medal_gold");
    EXPECT_EQ(bar->_multiplyTicket->text(), "x7");
    // Of the five rows only places 4 and 1 are the player's own, so the relay is raised twice, and
    // the alias kept is that of the later one, n1.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(engine.System<engine::Application>().Preferences().GetString(SpotNames::Auth::AliasId), "n1");
    bar->SetUserData(5, "x", std::string("{0}{1}"), false);
    EXPECT_EQ(bar->_multiplyTicket->text(), "x{0}{1}") << "a score is never a format";
}

TEST(LeaderboardScroll, TheThresholdDoublesAndCallsTheNextPartAction) {
    engine::Engine engine;
    auto& canvas = engine::CreateCanvas(engine, "Canvas").gameObject();
    auto& screen =
        content::BuildLeaderboardScreen(engine::CreateStretchedUiObject(canvas, "Board").gameObject());
    // The root is activated directly and not through Show, so the scroll view is tested without a
    // service or a load behind it.
    screen.root->SetActive(true);
    meta::ScrollView& view = *screen.scrollView;
    std::vector<meta::LeaderboardCellData> items(40);
    std::vector<std::int32_t> parts;
    // No action is given here, so passing the threshold at 21.5 must work with an empty callback.
    view.UpdateData(items, {}, false);
    EXPECT_EQ(view.NextPartThreshold(), 20);
    view.scroller->SetPosition(21.5f);
    // The position is cut to a whole number before it is doubled: 21.5 becomes 21 and then 42, not
    // 43.
    EXPECT_EQ(view.NextPartThreshold(), 42);
    view.UpdateData(
        items, [&](std::int32_t n) { parts.push_back(n); }, true);
    EXPECT_EQ(view.LastPosition(), 21.5f);
    // Position 25 is below the earlier threshold of 42, yet the action has run, so the second
    // UpdateData cannot have left that threshold in place.
    view.scroller->SetPosition(25.0f);
    EXPECT_EQ(parts, (std::vector<std::int32_t>{100}));
    // Three billion does not fit a signed 32-bit integer, and converting such a float directly is
    // undefined in C++, so the value has to be limited first.
    view.scroller->SetPosition(3.0e9f);
    EXPECT_EQ(view.NextPartThreshold(), INT32_MAX) << "held to 32 bits";
}

} // namespace
