// The backend's season rows: a player's journalled ticket records are counted once each and
// their season total is written as their own row under the season node, which the game's
// leaderboard reads; only the signed-in player with a live backend session gets a row, from
// their own journal only; bad records, a missing season and missing databases write nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendStore.h"
#include "backend/SeasonBoardWriter.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "net/BackendProtocol.h"
#include "net/LeaderboardRowKey.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/RealtimeDatabase.h"

namespace {

// The fixed clock handed to each writer, so a session's end is judged against a known second:
// SignIn's default ends an hour after it and counts as live, while kNow - 1 has already ended.
constexpr std::int64_t kNow = 1'700'000'000;

// The journals and the board are two separate databases, and the writer joins them through the
// store, which holds the sessions and the ledger of counted records. Writers are locals of the
// tests, so they are gone before the databases and callbacks they point into.
class SeasonBoardWriterTest : public ::testing::Test {
protected:
    // Members initialise in the order they are declared, not the order written here: the engine
    // must exist before the folder is asked of it, and the folder before the store and both
    // databases that live in it.
    SeasonBoardWriterTest()
        : folder(engine.System<engine::Application>().paths().PersistentDataPath()),
          store(std::make_unique<backend::BackendStore>(folder / "backend" / "store.sqlite",
                                                        "test session key")),
          logs(std::make_unique<platform::RealtimeDatabase>("https://log.test.local", folder)),
          board(std::make_unique<platform::RealtimeDatabase>("https://main.test.local", folder)) {
        // The journals take the signed-in user's writes only, as the game's rules set them.
        logs->SetWriteRules({"$root/$uid"});
        // The callback reads the user each time it runs, so a later SignIn or a reset changes who
        // may write without registering anything again. Nobody signed in reads as an empty id.
        logs->SetAuthUserSource([this] { return user ? user->userId : std::string(); });
        SignIn("uid-7", "Ana");
    }

    // Sets two independent things for one id: the game's signed-in user and the backend's session
    // for that user. A test that assigns the user alone therefore gets a signed-in player whom the
    // store has no session for.
    void SignIn(const std::string& id, const std::string& name, std::int64_t sessionEnds = kNow + 3600) {
        user = platform::AuthUser{id, "", name, false};
        store->SaveSession({"api-" + id, "jwt-" + id, id, sessionEnds});
    }

    // The season and the user are passed as callbacks on the fixture, so a test can change either
    // after the writer is built and the next Collect sees it. The database pointers are borrowed,
    // and the fixture keeps ownership.
    backend::SeasonBoardOptions Options() {
        backend::SeasonBoardOptions options;
        options.logDatabase = logs.get();
        options.boardDatabase = board.get();
        options.seasonId = [this] { return season; };
        options.signedIn = [this] { return user; };
        return options;
    }

    // Without an argument the writer gets the full options. Each one shares the fixture's store,
    // so a second writer carries on from the first one's ledger, and each adds to the same list of
    // lines, which is why line counts span writers.
    std::unique_ptr<backend::SeasonBoardWriter>
    Writer(std::optional<backend::SeasonBoardOptions> options = {}) {
        return std::make_unique<backend::SeasonBoardWriter>(
            options ? *options : Options(), *store, protocol, [] { return kNow; },
            [this](const std::string& line) { lines.push_back(line); });
    }

    // A record the player's game writes into their own journal.
    void Journal(const std::string& userId, const std::string& key, const std::string& body) {
        // This goes through the write rules, so the user must be the one signed in at the moment
        // of the call. The body is stored as a JSON string, the form a ticket record must have to
        // be read as one.
        logs->Write(platform::DatabasePath::Split(protocol.LogPath(userId) + "/" + key),
                    nlohmann::json(body));
    }

    // The key is built from both name and id, so a found row proves the writer used this name as
    // well as this player. No row gives nullopt, which compares unequal to any number.
    std::optional<nlohmann::json> Row(const std::string& seasonId, const std::string& name,
                                      const std::string& id) {
        auto segments = platform::DatabasePath::Split(seasonId);
        // The key is appended as one finished segment and never goes through Split, so only the
        // season id is divided at its slashes.
        segments.push_back(net::LeaderboardRowKey::Make(name, id));
        return board->Read(segments);
    }
    // Reads the whole season node, to count its rows or look at their keys without knowing a name.
    std::optional<nlohmann::json> Season(const std::string& seasonId) {
        return board->Read(platform::DatabasePath::Split(seasonId));
    }

    // Declared first so that it is built before, and destroyed after, the databases and the store
    // below.
    engine::Engine engine;
    std::filesystem::path folder;
    net::BackendProtocol protocol = net::BackendProtocol::Shared();
    std::unique_ptr<backend::BackendStore> store;
    std::unique_ptr<platform::RealtimeDatabase> logs;
    std::unique_ptr<platform::RealtimeDatabase> board;
    // Drives both the journals' write rule and the writer's idea of who is playing; empty means
    // signed out.
    std::optional<platform::AuthUser> user;
    // A path rather than a plain key: "seasons/4" puts the rows two levels down.
    std::string season = "season_3";
    std::vector<std::string> lines;
};

TEST_F(SeasonBoardWriterTest, EachJournalledTicketRecordCountsOnceIntoThePlayersOwnRow) {
    auto writer = Writer();
    Journal("uid-7", "1700000001", "add_ticket 5");
    Journal("uid-7", "1700000002", "chest_collected c1 bronze");
    engine.RunFrames(2); // the journals' listener runs on a later frame
    // Collect has not been called yet, so this row comes from the listener alone. The chest record
    // shares the journal but adds nothing.
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(5));

    Journal("uid-7", "1700000003", "add_ticket 7");
    engine.RunFrames(2);
    EXPECT_TRUE(writer->Collect());
    EXPECT_TRUE(writer->Collect());
    // 5 + 7 = 12 whichever of the listener and the two Collect calls counted the second record;
    // counting the journal once more would give 24.
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(12)) << "each record counts once";
    // The row is the one the game's board finds as the player's own.
    const auto node = Season("season_3");
    ASSERT_TRUE(node && node->is_object());
    // A single row after several totals shows that a new total replaces the player's row instead
    // of adding one beside it.
    ASSERT_EQ(node->size(), 1u);
    EXPECT_TRUE(net::LeaderboardRowKey::IsOwnRow(node->begin().key(), "uid-7"));

    // A new writer on the same ledger (a restart) counts nothing again.
    writer = Writer();
    // The assignment builds the new writer before the old one is destroyed. The frames then let
    // the new listener meet a journal whose records are all in the ledger already.
    engine.RunFrames(2);
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(12));
    // The chest record is no refused ticket record, so it is passed over without a line.
    EXPECT_TRUE(lines.empty());
}

TEST_F(SeasonBoardWriterTest, ANewSeasonStartsFromItsOwnRecordsAndALostRowComesBack) {
    auto writer = Writer();
    Journal("uid-7", "1700000001", "add_ticket 5");
    ASSERT_TRUE(writer->Collect());
    // The season changes before the next record is journalled and collected. A record belongs to
    // the season running when it is counted, so the first stays with season_3 and the new total is
    // 2, not 7.
    season = "seasons/4";
    Journal("uid-7", "1700000010", "add_ticket 2");
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(5));
    EXPECT_EQ(Row("seasons/4", "Ana", "uid-7"), nlohmann::json(2))
        << "the earlier season's record stays there";

    // Removes the whole season node from the board. The next Collect finds no new record, yet
    // writes 2 again, so the total must come from the ledger and not from the row.
    board->ServiceWrite(platform::DatabasePath::Split("seasons/4"), std::nullopt);
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("seasons/4", "Ana", "uid-7"), nlohmann::json(2));
}

TEST_F(SeasonBoardWriterTest, OnlyTheSignedInPlayerWithALiveSessionGetsARowFromTheirOwnJournal) {
    auto writer = Writer();
    Journal("uid-7", "1700000001", "add_ticket 5");
    // Another player's journal, written while they were signed in, is not the caller's.
    SignIn("uid-8", "Bo");
    // Accepted because uid-8 is signed in at this point; the same call after the next line would
    // go against the write rule.
    Journal("uid-8", "1700000002", "add_ticket 40");
    SignIn("uid-7", "Ana");
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(5));
    // The 40 tickets lie in the same database but under another user's node, and collecting for
    // uid-7 gives uid-8 no row.
    EXPECT_FALSE(Row("season_3", "Bo", "uid-8"));

    // Nobody signed in, or a signed-in user whose backend session ended or never was: nothing.
    user.reset();
    EXPECT_FALSE(writer->Collect());
    // The session ended one second before the writer's clock. The journal still takes the record
    // below, because the write rule looks at the signed-in user and not at the backend session.
    SignIn("uid-9", "Cy", kNow - 1);
    logs->Write(platform::DatabasePath::Split(protocol.LogPath("uid-9") + "/1700000003"),
                nlohmann::json("add_ticket 3"));
    EXPECT_FALSE(writer->Collect());
    // Assigned directly instead of through SignIn, so no session was ever saved for this id.
    user = platform::AuthUser{"uid-10", "", "Di", false};
    EXPECT_FALSE(writer->Collect());
    EXPECT_FALSE(Row("season_3", "Cy", "uid-9"));
    EXPECT_FALSE(Row("season_3", "Di", "uid-10"));
    // A player signed in again later gets the records they made meanwhile.
    SignIn("uid-9", "Cy");
    // The refused Collect calls did not mark uid-9's record as counted, so with a live session its
    // 3 tickets still arrive.
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "Cy", "uid-9"), nlohmann::json(3));
}

TEST_F(SeasonBoardWriterTest, AJournalKeyedBySmallNumbersThatReadsAsAListStillCounts) {
    auto writer = Writer();
    // Keys 1 and 2 make the database hand the journal back as a JSON array instead of an object.
    // The assertion below makes sure of that shape first, as the test would otherwise prove
    // nothing about lists.
    Journal("uid-7", "1", "add_ticket 2");
    Journal("uid-7", "2", "add_ticket 3");
    ASSERT_TRUE(logs->Read(platform::DatabasePath::Split(protocol.LogPath("uid-7")))->is_array());
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(5));
}

TEST_F(SeasonBoardWriterTest, ANameWithoutOneOrWithRefusedCharactersStillKeysTheOwnRow) {
    auto writer = Writer();
    // Changes the name but leaves the session from the constructor in place, so the empty name is
    // the one thing that differs from a normal player.
    user->displayName = "";
    Journal("uid-7", "1700000001", "add_ticket 1");
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", backend::SeasonBoardWriter::kDefaultName, "uid-7"), nlohmann::json(1));

    // A dot and a slash cannot stand in a Realtime Database key. The row is looked up through the
    // same key maker with the raw name, so writer and reader have to agree on the key made from
    // it.
    SignIn("uid-8", "A.b@c/d");
    Journal("uid-8", "1700000002", "add_ticket 4");
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "A.b@c/d", "uid-8"), nlohmann::json(4));
}

TEST_F(SeasonBoardWriterTest, WithoutAValidSeasonOrWithoutDatabasesNothingIsWritten) {
    // A countable record is waiting from the start, so an empty board below is due to the season
    // or the missing database and not to a lack of records.
    Journal("uid-7", "1700000001", "add_ticket 5");
    // No id at all, an empty segment between slashes, and two characters that database keys
    // refuse.
    for (const char* bad : {"", "a//b", "a.b", "s$"}) {
        season = bad;
        auto writer = Writer();
        EXPECT_FALSE(writer->Collect()) << bad;
    }
    // The empty path reads the root, so this covers a row written anywhere, not just under the
    // expected season.
    EXPECT_FALSE(board->Read({}));
    // One line for each of the four bad ids, each from a writer of its own.
    EXPECT_EQ(lines.size(), 4u);
    for (const auto& line : lines)
        EXPECT_EQ(line.find("a.b"), std::string::npos) << "no line quotes the id";

    season = "season_3";
    // The first pass has a board but no journals, the second has journals but no board.
    for (const bool withLogs : {false, true}) {
        auto options = Options();
        (withLogs ? options.boardDatabase : options.logDatabase) = nullptr;
        auto writer = Writer(options);
        EXPECT_FALSE(writer->Collect());
        // Running frames as well shows that no listener writes later, after Collect has already
        // returned false.
        engine.RunFrames(2);
    }
    EXPECT_FALSE(board->Read({}));
    // The records that waited count once a season runs.
    auto writer = Writer();
    // None of the failed tries entered the record in the ledger, so it is still there to be
    // counted: 5.
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(5));
}

TEST_F(SeasonBoardWriterTest, RecordsThatAreNotWholeNonNegativeAmountsAreRefusedWithoutQuotingThem) {
    auto writer = Writer();
    // In order: a sign, trailing text, no separator, an empty amount, a number beyond 64 bits, a
    // plus sign, and a doubled separator that leaves a space before the digit.
    const char* refused[] = {
        "add_ticket -5", "add_ticket 5x", "add_ticket", "add_ticket ", "add_ticket 99999999999999999999",
        "add_ticket +5", "add_ticket  5"};
    // The keys run from 1700000001 to 1700000007, clear of the records written at 100 and above.
    int key = 1;
    for (const char* body : refused)
        Journal("uid-7", std::to_string(1700000000 + key++), body);
    // A JSON number rather than a string. It adds nothing and is not among the refused either: the
    // line below says 7, which is the seven strings alone.
    logs->Write(platform::DatabasePath::Split(protocol.LogPath("uid-7") + "/1700000100"), nlohmann::json(50));
    Journal("uid-7", "1700000101", "add_ticket 9223372036854775807");
    // One more than the largest 64-bit amount just counted. The total stays at the limit instead
    // of wrapping to a negative number.
    Journal("uid-7", "1700000102", "add_ticket 1");
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(INT64_MAX)) << "the total saturates";
    // One Collect gathers its refusals into a single line with their number.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("7 ticket record(s) refused"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("5x"), std::string::npos);
}

// The listener's changes, one after another, in every shape a journal changes: each leaves the
// row at the season's total of the journal's ticket records, each counted once.
TEST_F(SeasonBoardWriterTest, EveryKindOfJournalChangeLeavesTheRowAtTheJournalsTotal) {
    auto writer = Writer();
    // Lets the listener meet the empty journal first, so that the table's entries reach it as
    // later changes.
    engine.RunFrames(2);
    const std::string journal = protocol.LogPath("uid-7");
    // A nullopt value removes the key, and a value under an existing key replaces it.
    const auto put = [&](const std::string& key, std::optional<nlohmann::json> value) {
        logs->Write(platform::DatabasePath::Split(journal + "/" + key), value);
    };
    // The total is what the row must show after this change and those before it, not what the
    // change adds.
    struct Change {
        const char* what;
        std::function<void()> make;
        std::int64_t total;
    };
    const Change changes[] = {
        {"a record at the end", [&] { put("1700000010", nlohmann::json("add_ticket 5")); }, 5},
        {"another kind of record", [&] { put("1700000011", nlohmann::json("chest_collected c1 bronze")); },
         5},
        {"two more at the end",
         [&] {
             // Both writes happen before the next frame, so the listener has two new records to
             // deal with at once: 5 + 1 + 2 = 8.
             put("1700000012", nlohmann::json("add_ticket 1"));
             put("1700000013", nlohmann::json("add_ticket 2"));
         },
         8},
        {"a record put between earlier ones", [&] { put("1700000010a", nlohmann::json("add_ticket 10")); },
         18},
        {"a key sorting first", [&] { put("0900000000", nlohmann::json("add_ticket 100")); }, 118},
        {"a record removed", [&] { put("1700000011", std::nullopt); }, 118},
        {"a counted record removed, then one at the end",
         [&] {
             // The removed record was already counted and its ticket is not taken back: 118 + 3 =
             // 121.
             put("1700000012", std::nullopt);
             put("1700000020", nlohmann::json("add_ticket 3"));
         },
         121},
        {"a counter rewritten in place", [&] { put("1700000010", nlohmann::json("add_ticket 5")); }, 121},
        {"the journal written whole",
         [&] {
             // Replaces the node in one write. The first key is already in the ledger, so just the
             // new one adds to the total: 121 + 7 = 128.
             logs->Write(platform::DatabasePath::Split(journal),
                         nlohmann::json{{"1700000010", "add_ticket 5"}, {"1700000030", "add_ticket 7"}});
         },
         128},
        {"the journal emptied, then a record",
         [&] {
             // Emptying the journal takes nothing from the total, so the next record brings 128 to
             // 129.
             logs->Write(platform::DatabasePath::Split(journal), std::nullopt);
             put("1700000040", nlohmann::json("add_ticket 1"));
         },
         129},
    };
    // The order matters, since each total builds on the changes before it. Frames alone drive the
    // writer here, and the one Collect after the loop must find nothing left to add.
    for (const Change& change : changes) {
        change.make();
        engine.RunFrames(2);
        EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(change.total)) << change.what;
    }
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(129));
    EXPECT_TRUE(lines.empty());
}

// A record refused is said once, not again with every later change.
TEST_F(SeasonBoardWriterTest, ARefusedRecordIsReportedOnce) {
    auto writer = Writer();
    Journal("uid-7", "1700000001", "add_ticket 5x");
    engine.RunFrames(2);
    // Three good records, each followed by frames, so the listener works on the journal three more
    // times while the bad record is still in it. They add up to 3.
    for (int i = 2; i < 5; ++i) {
        Journal("uid-7", std::to_string(1700000000 + i), "add_ticket 1");
        engine.RunFrames(2);
    }
    ASSERT_TRUE(writer->Collect());
    EXPECT_EQ(Row("season_3", "Ana", "uid-7"), nlohmann::json(3));
    // One line after the listener's four rounds and a Collect, so the refusal is remembered
    // between them.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("1 ticket record(s) refused"), std::string::npos) << lines[0];
}

TEST(SeasonBoardWriter, TicketAmountReadsOnlyAWholeDecimalAmount) {
    using backend::SeasonBoardWriter;
    // An empty second value means refused. Leading zeros are still decimal, so 007 is 7, and
    // 18446744073709551616 is 2 to the 64th, which would wrap to 0 if overflow went unchecked.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"add_ticket 5", 5},
        {"add_ticket 0", 0},
        {"add_ticket 007", 7},
        {"add_ticket -1", {}},
        {"add_ticket 1 2", {}},
        {"add_ticketx 5", {}},
        {"chest_missed 1", {}},
        {"add_ticket\t5", {}},
        {"add_ticket 18446744073709551616", {}},
        {"", {}},
        {"add_ticket 1e3", {}},
        {"ADD_TICKET 5", {}},
    };
    for (const auto& [body, amount] : cases)
        EXPECT_EQ(SeasonBoardWriter::TicketAmount(body, " "), amount) << body;
    // The separator is the caller's: with a bar the same command reads as 5, and an empty
    // separator refuses even a well-formed body.
    EXPECT_EQ(SeasonBoardWriter::TicketAmount("add_ticket|5", "|"), 5);
    EXPECT_EQ(SeasonBoardWriter::TicketAmount("add_ticket 5", ""), std::nullopt);
    // A hundred digits, far past any 64-bit value, must end as a refusal too.
    EXPECT_EQ(SeasonBoardWriter::TicketAmount("add_ticket " + std::string(100, '1'), " "), std::nullopt);
}

} // namespace
