// The season leaderboard service: activation after remote configuration, sign-in and profile;
// the season reset; gains added to "seasonVal" and sent as add_ticket logs; the hot list and the
// cached longer reads over a seeded node; a failed or refused read; the sign-out cycle.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "SeasonDoubles.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "meta/LeaderboardService.h"
#include "meta/leaderboard/LeaderboardSeeder.h"
#include "net/LeaderboardRowKey.h"
#include "net/ServerTime.h"
#include "platform/PlatformError.h"
#include "platform/database/RealtimeDatabase.h"

namespace {

using meta::LeaderboardEntry;
using meta::LeaderboardService;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;
using namespace season_doubles;

// The season tests share this fixture, which joins the one service instance to fakes for the
// settings, sign-in, profile and database. It starts in season_7 with a stored score of 40, so a
// test that changes nothing expects no reset and a sum built on 40.
class Season : public ::testing::Test {
protected:
    Season() {
        // The defaults carry odd forms on purpose: the cache time has spaces around its 60 and
        // must still be read as 60 seconds, and the size of 1000 gives the smallest hot list, 100
        // rows. Tests overwrite entries of this map before they call Service().
        remote.values = {{LeaderboardService::SeasonIdKey, "season_7"},
                         {LeaderboardService::CacheTimeKey, " 60 "},
                         {LeaderboardService::SizeKey, "1000"}};
        net::WebRequestHandler::SetInstance(backend);
        // Upper case here against "season_7" in the settings: the two must compare as equal, or
        // every test that counts on the stored 40 would start with a reset.
        profile.fields["seasonIdVal"] = std::string("SEASON_7");
        profile.fields["seasonVal"] = std::int64_t{40};
    }
    // The handler is global and outlives the test, so the fake backend is taken out again before
    // the members are destroyed and the next test sets its own.
    ~Season() override { net::WebRequestHandler::SetInstance(nullptr); }

    // The settings and the sign-in state have to be prepared before this call, since the service
    // picks them up in the frames that follow. Tests that loop over cases destroy the game object
    // at the end of each pass, so that every case starts from a service that has not yet
    // activated.
    LeaderboardService& Service() {
        auto& service = LeaderboardService::Instance();
        service.Construct(&remote, &auth, &profile, &database, &net::ServerTime::Instance());
        return service;
    }
    // Rows go to the season_7 node with a fixed seed, so a run is repeatable. Call it before the
    // service's first frames, or the hot list is read from an empty node.
    void Seed(std::int32_t rows) {
        meta::SeedLeaderboard(*database.database, "season_7", {.seed = 5, .rows = rows});
    }

    // The tasks finish while the engine runs frames, so waiting means driving the engine, with a
    // limit of 120 in case a task never ends. Tests that expect a failure do not use this: they
    // run the engine themselves and look at Error().
    template <class T> T Await(engine::Task<T> task) {
        engine.RunUntil([&] { return task.IsCompleted(); }, 120);
        return task.Result();
    }

    // Declared first because the fake database is built on it; members are destroyed in reverse
    // order, so the engine also outlives the database.
    engine::Engine engine;
    FakeRemote remote;
    FakeAuth auth;
    FakeProfile profile;
    FakeDatabase database{engine};
    std::shared_ptr<TicketBackend> backend = std::make_shared<TicketBackend>();
};

TEST_F(Season, HotSizeFollowsTheSizeSetting) {
    // The expected values are a hundredth of the size, rounded down, but at least 100. 10099 / 100
    // gives 100 and 10100 / 100 gives 101, the first size that lifts the list above its minimum.
    // Zero and text that is no number fall back to 100 as well.
    const struct {
        const char* size;
        std::int32_t hot;
    } cases[] = {{"", 100}, {"0", 100}, {"10099", 100}, {"10100", 101}, {"50000", 500}, {"x", 100}};
    for (const auto& c : cases) {
        remote.values[LeaderboardService::SizeKey] = c.size;
        auto& service = Service();
        engine.RunFrames(3);
        EXPECT_EQ(service.HotSize(), c.hot) << c.size;
        // Without this the next pass would meet a service that has already taken its size from the
        // previous case.
        engine.DestroyImmediate(service.gameObject());
    }
}

TEST_F(Season, ActivatesAfterSignInAndAddsGainsAsTicketLogs) {
    // Activation and listening are separate steps: the settings alone make the service active,
    // while the profile is compared and gains are accepted after a sign-in. Starting signed out
    // lets the test see the first step without the second.
    auth.signedIn = false;
    std::vector<bool> posted;
    auto& service = Service();
    EXPECT_FALSE(service.IsActive());
    engine.RunFrames(3);
    EXPECT_TRUE(service.IsActive());
    EXPECT_EQ(service.Size(), 1000);
    EXPECT_EQ(service.SeasonID(), "season_7");
    EXPECT_FALSE(service.IsListening());

    auth.signedIn = true;
    engine.RunFrames(3);
    ASSERT_TRUE(service.IsListening());
    // A stored id that differs only in case is the same season: no reset.
    EXPECT_EQ(engine::As<std::int64_t>(profile.fields["seasonVal"]), 40);
    // Zero saves shows that the stored "SEASON_7" was not even rewritten in the settings'
    // spelling.
    EXPECT_EQ(profile.saves, 0);

    // A post carries a source name and a gain as std::int64_t. The second post has no gain and
    // must be ignored: 40 + 5 + 7 = 52, with two tickets, 5 and 7, sent in the order of the posts.
    SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), std::int64_t{5}});
    SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss")});
    SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), std::int64_t{7}});
    EXPECT_EQ(engine::As<std::int64_t>(profile.fields["seasonVal"]), 52);
    EXPECT_EQ(backend->tickets, (std::vector<std::int64_t>{5, 7}));
    // A mistyped gain is the poster's error: nothing added, nothing sent.
    EXPECT_THROW(SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), 3}),
                 engine::InvalidCastError);
    // The literal 3 is an int, and the cast of a boxed value does not convert between integer
    // types. The cast has to fail before the score or the backend is touched, so the count is
    // still two.
    EXPECT_EQ(backend->tickets.size(), 2u);
    // The sum saturates instead of wrapping.
    profile.fields["seasonVal"] = std::int64_t{INT64_MAX - 1};
    // INT64_MAX - 1 plus 5 does not fit; a plain signed addition would be undefined behaviour, so
    // the result has to stop at INT64_MAX.
    SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), std::int64_t{5}});
    EXPECT_EQ(engine::As<std::int64_t>(profile.fields["seasonVal"]), INT64_MAX);
}

TEST_F(Season, ANewSeasonResetsTheScoreOnce) {
    // Another id and a profile with no id at all both count as a new season. An id that differs in
    // case alone does not, and its score of 90 has to survive.
    const struct {
        engine::Boxed stored;
        bool resets;
    } cases[] = {{std::string("season_6"), true}, {engine::Boxed(), true}, {std::string("Season_7"), false}};
    for (const auto& c : cases) {
        profile.fields["seasonIdVal"] = c.stored;
        profile.fields["seasonVal"] = std::int64_t{90};
        profile.saves = 0;
        int resets = 0;
        // Counts the reset announcements. It holds a reference to this pass's counter, so it must
        // be removed before the pass ends.
        auto listener = engine::Listener<void(const Services::Spots::SpotArgs&)>::From(
            [&](const Services::Spots::SpotArgs&) { ++resets; });
        SpotService::AddListener(SpotNames::Leaderboard::ResetMyProgress, listener, 0.0f);
        auto& service = Service();
        // Five frames are more than one check needs, so a reset repeated on a later frame would
        // show up as a second save or a second announcement.
        engine.RunFrames(5);
        EXPECT_EQ(engine::As<std::int64_t>(profile.fields["seasonVal"]), c.resets ? 0 : 90);
        // The new id and the zeroed score share a single save. Two saves could leave a profile
        // with one of them changed and the other not.
        EXPECT_EQ(profile.saves, c.resets ? 1 : 0);
        EXPECT_EQ(resets, c.resets ? 1 : 0);
        if (c.resets) {
            EXPECT_EQ(engine::As<std::string>(profile.fields["seasonIdVal"]), "season_7");
        }
        SpotService::RemoveListener(SpotNames::Leaderboard::ResetMyProgress, listener);
        engine.DestroyImmediate(service.gameObject());
    }
}

TEST_F(Season, TheHotListIsReadOnceAndLongerListsAreCached) {
    Seed(300);
    auto& service = Service();
    engine.RunFrames(6);
    ASSERT_TRUE(service.IsListening());
    // The query count is the measure for the whole test: each later step compares with it to tell
    // an answer from memory from a new read.
    const std::size_t queriesAfterHot = database.database->Calls().Count("Query season_7");
    EXPECT_EQ(queriesAfterHot, 1u);

    std::vector<LeaderboardEntry> hot = Await(service.ListEntries(service.HotSize()));
    ASSERT_EQ(hot.size(), 100u);
    // Entries run from the worst place to the best, so with 100 entries rank 100 is at the front
    // and rank 1 at the back. Callers must not take the first entry for the leader.
    EXPECT_EQ(hot.back().Rank, 1);
    EXPECT_EQ(hot.front().Rank, 100);
    for (std::size_t i = 1; i < hot.size(); ++i)
        EXPECT_LE(engine::As<std::int64_t>(hot[i - 1].Value), engine::As<std::int64_t>(hot[i].Value));
    EXPECT_EQ(database.database->Calls().Count("Query season_7"), queriesAfterHot);

    // 1000 is more than the 100 hot rows, so this needs a query of its own. The node has 300 rows,
    // so 300 come back and the first one has rank 300, not 1000.
    std::vector<LeaderboardEntry> full = Await(service.ListEntries(1000));
    EXPECT_EQ(full.size(), 300u);
    EXPECT_EQ(full.front().Rank, 300);
    EXPECT_EQ(database.database->Calls().Count("Query season_7"), queriesAfterHot + 1);
    Await(service.ListEntries(1000));
    EXPECT_EQ(database.database->Calls().Count("Query season_7"), queriesAfterHot + 1) << "cached";

    // After the longer read the hot list still answers with the best rows of its own read.
    hot = Await(service.ListEntries(service.HotSize()));
    // Ranks are counted within the best 100 rows again. Had the longer read replaced the hot rows,
    // the front would not have rank 100.
    EXPECT_EQ(hot.back().Rank, 1);
    EXPECT_EQ(hot.front().Rank, 100);
    EXPECT_EQ(hot.back().Uid, full.back().Uid);

    // Once the cache time has passed, the next call reads again.
    net::ServerTime::Instance().SyncTime((net::ServerTime::Instance().CurrentUtcTimeStamp() + 61) * 1000);
    // SyncTime takes milliseconds, hence the factor 1000. The clock moved 61 seconds, one more
    // than the cache time of 60, so exactly one more query is expected.
    Await(service.ListEntries(1000));
    EXPECT_EQ(database.database->Calls().Count("Query season_7"), queriesAfterHot + 2);
}

TEST_F(Season, EqualScoresAndTheRankOrderFollowTheDatabase) {
    // Three rows, out of score order by key. Sorted upwards they are b 5, a 9 and c 12, which
    // gives the ranks 3, 2 and 1. The hot size stays 100, so fewer rows than asked for is a normal
    // answer.
    database.database->Write({"season_7"}, nlohmann::json{{"a", 9}, {"b", 5}, {"c", 12}});
    auto& service = Service();
    engine.RunFrames(6);
    const auto rows = Await(service.ListEntries(service.HotSize()));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Rank, 3);
    EXPECT_EQ(engine::As<std::int64_t>(rows[0].Value), 5);
    EXPECT_EQ(rows[2].Rank, 1);
    EXPECT_EQ(rows[2].Uid, "c");
    EXPECT_FALSE(rows[2].IsMy);
}

TEST_F(Season, AnInvalidSeasonIdReadsNothingAndLogs) {
    // The ids break the path rules in different ways: an empty segment inside or in front, and the
    // characters "." and "$", which Realtime Database keys may not contain. A slash between two
    // non-empty segments is allowed, as the last check shows.
    for (const char* id : {"", "a//b", "season.7", "/season", "season$"}) {
        EXPECT_EQ(LeaderboardService::IsValidSeasonId(id), false) << id;
        remote.values[LeaderboardService::SeasonIdKey] = id;
        engine::LogCapture log;
        auto& service = Service();
        engine.RunFrames(6);
        // A bad id does not stop the activation. It makes the list empty without a failed task,
        // and the database gets no call at all.
        EXPECT_TRUE(service.IsActive());
        EXPECT_TRUE(Await(service.ListEntries(service.HotSize())).empty());
        EXPECT_TRUE(database.database->Calls().Calls().empty());
        EXPECT_TRUE(log.Contains("not a valid node path", engine::LogKind::Warning));
        // The warning must not repeat the configured id. An empty id would be found in any text,
        // so a character that the log does not hold is searched for in its place.
        EXPECT_FALSE(log.Contains(id[0] ? id : "\x01"));
        engine.DestroyImmediate(service.gameObject());
    }
    EXPECT_TRUE(LeaderboardService::IsValidSeasonId("seasons/2027_1"));
}

TEST_F(Season, AFailedHotReadIsLoggedAndTriedAgain) {
    Seed(150);
    // The scripted fault is used up by one read, so the first hot read fails and the retry meets a
    // working database.
    database.database->script().Push("Get", platform::Outcome::Fault("network down"));
    engine::LogCapture log;
    auto& service = Service();
    engine.RunFrames(6);
    EXPECT_TRUE(log.Contains("hot list could not be read", engine::LogKind::Exception));
    EXPECT_TRUE(service.IsListening()) << "the loop goes on";
    // Until a hot read succeeds the answer for the hot size is an empty list, not a failed task;
    // compare the longer reads, which do fail their task.
    EXPECT_TRUE(Await(service.ListEntries(service.HotSize())).empty());
    engine.RunFrames(70); // the first retry comes after a second
    EXPECT_EQ(Await(service.ListEntries(service.HotSize())).size(), 100u);
}

TEST_F(Season, AFailedLongReadFailsTheTaskAndTheNextCallReadsAgain) {
    Seed(150);
    auto& service = Service();
    engine.RunFrames(6);
    // Pushed after the six frames on purpose: the hot list has been read by then, so the fault
    // meets the longer read.
    database.database->script().Push("Get", platform::Outcome::Fault("network down"));
    auto failed = service.ListEntries(1000);
    engine.RunUntil([&] { return failed.IsCompleted(); }, 60);
    EXPECT_TRUE(failed.Error());
    // A failure must not be kept as a cached answer. This call comes well within the cache time
    // and still has to reach the database for all 150 rows.
    EXPECT_EQ(Await(service.ListEntries(1000)).size(), 150u);
}

TEST_F(Season, NoDatabaseFailsReadsButTheLeaderboardStaysActive) {
    // Has to be set before the service runs its first frames, because the hot list is read in
    // them.
    database.hasProvider = false;
    engine::LogCapture log;
    auto& service = Service();
    engine.RunFrames(6);
    EXPECT_TRUE(service.IsListening());
    auto failed = service.ListEntries(1000);
    engine.RunUntil([&] { return failed.IsCompleted(); }, 60);
    EXPECT_TRUE(failed.Error());
    EXPECT_TRUE(log.Contains("hot list could not be read"));
}

TEST_F(Season, ASignOutDeactivatesAndTheNextSignInComparesTheSeasonAgain) {
    // Collects the second argument of each activity post. The listener refers to this vector, so
    // it is removed at the end of the test.
    std::vector<bool> flags;
    auto listener = engine::Listener<void(const Services::Spots::SpotArgs&)>::From(
        [&](const Services::Spots::SpotArgs& args) { flags.push_back(engine::As<bool>(args[1])); });
    SpotService::AddListener(SpotNames::Leaderboard::IsActive, listener, 0.0f);
    auto& service = Service();
    engine.RunFrames(6);
    ASSERT_TRUE(service.IsListening());
    // The settings are read again at once after a sign-out: the new season shows at the next
    // sign-in.
    remote.values[LeaderboardService::SeasonIdKey] = "season_8";
    // The sign-out ends the listening and makes the service activate again, now with season_8.
    // That is why two posts are expected, both true: one for each activation and none with false.
    auth.signedIn = false;
    engine.RunFrames(3);
    EXPECT_FALSE(service.IsListening());
    EXPECT_EQ(flags, (std::vector<bool>{true, true}));
    EXPECT_EQ(service.SeasonID(), "season_8");
    auth.signedIn = true;
    engine.RunFrames(6);
    EXPECT_TRUE(service.IsListening());
    // The stored season_7 no longer matches, so the second sign-in resets the score from 40 to 0
    // and stores the new id.
    EXPECT_EQ(engine::As<std::string>(profile.fields["seasonIdVal"]), "season_8");
    EXPECT_EQ(engine::As<std::int64_t>(profile.fields["seasonVal"]), 0);
    // The sign-out has to remove the handler that the first sign-in added. Otherwise two handlers
    // would each add the same gain and send its ticket.
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Leaderboard::ChangeMyResult), 1) << "never twice";
    EXPECT_EQ(engine.System<engine::Application>().Preferences().GetInt(SpotNames::Leaderboard::IsActive), 1);
    SpotService::RemoveListener(SpotNames::Leaderboard::IsActive, listener);
}

TEST_F(Season, ADestroyedServiceNoLongerListensNorCallsBack) {
    Seed(150);
    auto& service = Service();
    engine.RunFrames(6);
    // Left unfinished on purpose, so that the database answers after the service is gone. The
    // frames below deliver that answer, which must not reach the destroyed object.
    auto pending = service.ListEntries(1000);
    engine.DestroyImmediate(service.gameObject());
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Leaderboard::ChangeMyResult), 0);
    EXPECT_NO_THROW(engine.RunFrames(5));
    EXPECT_NO_THROW(
        SpotService::Invoke(SpotNames::Leaderboard::ChangeMyResult, {std::string("Boss"), std::int64_t{5}}));
    // With the handler removed, a gain posted now has no receiver and sends no ticket.
    EXPECT_TRUE(backend->tickets.empty());
}

TEST_F(Season, TheOwnPlaceIsFoundByExactId) {
    // "u4" is the beginning of "u42", so a match by prefix or substring would mix up the two rows.
    // By score the blank id is first with 70, "u4" second with 50 and "u42" third with 30.
    database.database->Write({"season_7"}, nlohmann::json{{net::LeaderboardRowKey::Make("Me", "u42"), 30},
                                                          {net::LeaderboardRowKey::Make("Other", "u4"), 50},
                                                          {net::LeaderboardRowKey::Make("Blank", ""), 70}});
    engine.System<engine::Application>().Preferences().SetString(SpotNames::Auth::UserId, "u42");
    auto& service = Service();
    engine.RunFrames(6);
    EXPECT_EQ(Await(service.ReadOwnPlace()), std::optional<std::int64_t>(3));
    EXPECT_EQ(service.OwnPlace("u4"), std::optional<std::int64_t>(2));
    // The row with the blank id exists and leads the board, yet an empty id must not find it: a
    // player without an id has no place.
    EXPECT_EQ(service.OwnPlace(""), std::nullopt);
    EXPECT_EQ(service.OwnPlace("u"), std::nullopt);
}

TEST_F(Season, TheRunnersSeedingFillsOnlyAnEmptySeasonNode) {
    EXPECT_FALSE(meta::SeedSeasonLeaderboardIfEmpty()) << "no settings yet";
    auto& service = Service();
    // The season id comes from the settings, so the seeding has no node to fill until the service
    // has run these frames.
    engine.RunFrames(6);
    EXPECT_TRUE(meta::SeedSeasonLeaderboardIfEmpty({.seed = 2, .rows = 250}));
    EXPECT_EQ(database.database->Read({"season_7"})->size(), 250u);
    // Another seed and row count would show as 10 rows or a mixture; the 250 rows have to stay as
    // they are.
    EXPECT_FALSE(meta::SeedSeasonLeaderboardIfEmpty({.seed = 3, .rows = 10}));
    EXPECT_EQ(database.database->Read({"season_7"})->size(), 250u);
    EXPECT_EQ(Await(service.ListEntries(1000)).size(), 250u);
}

// The runner's board is seeded with other players' scores; a player who wins a few boss fights
// must climb it, not stay under every seeded row.
TEST_F(Season, APlayerClimbsTheRunnersSeededBoardAsTheTicketsGrow) {
    engine.System<engine::Application>().Preferences().SetString(SpotNames::Auth::UserId, "u42");
    auto& service = Service();
    engine.RunFrames(6);
    ASSERT_TRUE(meta::SeedSeasonLeaderboardIfEmpty());
    const meta::LeaderboardSeed seed;
    const std::string ownRow = net::LeaderboardRowKey::Make("Me", "u42");
    // With the player's own row added, the last place is rows + 1. Starting from there means that
    // even two tickets must beat at least one seeded row.
    std::int64_t previous = std::int64_t{seed.rows} + 1;
    for (const std::int64_t tickets : {2, 6, 15, 40}) {
        database.database->ServiceWrite({"season_7", ownRow}, nlohmann::json(tickets));
        // Each read is a fresh one: the cached list would answer until its time is up.
        net::ServerTime::Instance().SyncTime((net::ServerTime::Instance().CurrentUtcTimeStamp() + 61) * 1000);
        const std::optional<std::int64_t> place = Await(service.ReadOwnPlace());
        ASSERT_TRUE(place) << tickets << " tickets";
        EXPECT_LT(*place, previous) << tickets << " tickets";
        previous = *place;
    }
    // Climbing at every step could still leave the player near the bottom, so the final place is
    // also held against the middle of the board.
    EXPECT_LT(previous, std::int64_t{seed.rows} / 2) << "forty tickets beat most of the board";
}

TEST_F(Season, ThePlaceAfterAGainIsReadAfreshWhileTheListIsCached) {
    Seed(300);
    engine.System<engine::Application>().Preferences().SetString(SpotNames::Auth::UserId, "u42");
    const std::string ownRow = net::LeaderboardRowKey::Make("Me", "u42");
    // The row holds 40, the same as the fixture's profile score, so profile and board agree before
    // the win.
    database.database->ServiceWrite({"season_7", ownRow}, nlohmann::json(40));
    auto& service = Service();
    engine.RunFrames(6);
    const std::optional<std::int64_t> before = Await(service.ReadOwnPlace());
    ASSERT_TRUE(before);
    const std::size_t reads = database.database->Calls().Count("Query season_7");
    EXPECT_EQ(Await(service.ReadOwnPlace()), before);
    EXPECT_EQ(database.database->Calls().Count("Query season_7"), reads)
        << "the same score: the cache answers";

    // A win: the score grows and the backend rewrites the row, well within the cache time.
    profile.fields["seasonVal"] = std::int64_t{4000};
    // The clock is not moved in this test. The changed profile score alone must make the cached
    // list count as out of date, and the row has to be rewritten too for the fresh read to show a
    // better place.
    database.database->ServiceWrite({"season_7", ownRow}, nlohmann::json(4000));
    const std::optional<std::int64_t> after = Await(service.ReadOwnPlace());
    ASSERT_TRUE(after);
    EXPECT_LT(*after, *before);
    // Exactly one more query: the fresh read answers the place, with no second read behind it.
    EXPECT_EQ(database.database->Calls().Count("Query season_7"), reads + 1);
}

TEST(LeaderboardSeeder, TheSameSeedGivesTheSameRows) {
    engine::Engine engine;
    FakeDatabase a(engine);
    // Two nodes of one database are filled with the same seed, so the comparison covers the row
    // keys as well as the scores.
    meta::SeedLeaderboard(*a.database, "s1", {.seed = 9, .rows = 200});
    const auto first = a.database->Read({"s1"});
    meta::SeedLeaderboard(*a.database, "s2", {.seed = 9, .rows = 200});
    EXPECT_EQ(first, a.database->Read({"s2"}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 200u);
    // An empty path and a negative row count are refused with an exception instead of being taken
    // as nothing to do.
    EXPECT_THROW(meta::SeedLeaderboard(*a.database, "", {}), std::invalid_argument);
    EXPECT_THROW(meta::SeedLeaderboard(*a.database, "s", {.rows = -1}), std::invalid_argument);
}

TEST(LeaderboardSeeder, OtherPlayersRowsAreWrittenPastTheSignedInPlayersWriteRules) {
    engine::Engine engine;
    FakeDatabase a(engine);
    // Rules and a signed-in player are set first, and the plain write below proves that they are
    // in force. Without that proof the seeding would pass even if it used the ordinary write.
    a.database->SetWriteRules({"$uid", "$root/$uid"});
    a.database->SetAuthUserSource([] { return std::string("player-1"); });
    // The player may not write the season node, but the seeded rows stand for the server's.
    EXPECT_THROW(a.database->Write({"s1"}, nlohmann::json::object({{"x", 1}})), platform::PlatformError);
    meta::SeedLeaderboard(*a.database, "s1", {.seed = 9, .rows = 20});
    ASSERT_TRUE(a.database->Read({"s1"}));
    EXPECT_EQ(a.database->Read({"s1"})->size(), 20u);
}

} // namespace
