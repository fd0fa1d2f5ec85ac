// The player journal of the REST client over an in-memory database: strictly increasing keys
// (same second, a clock stepping back, a burst ahead of the clock), one cycle at a time, nothing
// lost when a write raises, the duplicate rules, counters rewritten in place (a failed rewrite
// restored so that a retry writes the same count), chest releases, and reading the journal back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/RestWebRequestHandler.h"
#include "net/ServerTime.h"
#include "tests/net/RestTestDoubles.h"

namespace {

using net::Log;
using net::PlayerLogType;
using net_test::Pump;

constexpr std::int64_t T = 1'700'000'000;
const std::string kPath = "player_logs/user-1";

class PlayerJournalTest : public ::testing::Test {
protected:
    PlayerJournalTest() {
        handler = net::RestWebRequestHandler::Create(
            engine, net_test::ScriptedOptions("https://127.0.0.1:1", std::filesystem::temp_directory_path()));
        handler->Construct({authentication, profile, database, [] { return true; }});
        handler->SendAuth("user-1", nullptr, nullptr);
        SetClock(T);
    }

    void SetClock(std::int64_t seconds) { net::ServerTime::Instance().SyncTime(seconds * 1000); }
    bool Idle() { return !handler->IsLogQueueBusy() && handler->QueuedLogCount() == 0; }
    void Drain() {
        ASSERT_TRUE(Pump(engine, [&] { return Idle() && database->pendingWrites == 0; }));
    }
    std::map<std::string, std::string>& Stored() { return database->logNodes[kPath]; }

    engine::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<net_test::FakeProfile> profile = std::make_shared<net_test::FakeProfile>();
    std::shared_ptr<net_test::FakeAuthentication> authentication =
        std::make_shared<net_test::FakeAuthentication>();
    std::shared_ptr<net_test::FakeDatabase> database = std::make_shared<net_test::FakeDatabase>(engine);
    std::shared_ptr<net::RestWebRequestHandler> handler;
};

TEST_F(PlayerJournalTest, KeysStrictlyIncreaseThroughBurstsAndClockSteps) {
    std::vector<bool> results;
    const auto record = [&](bool ok) { results.push_back(ok); };
    handler->SendCollectChestLog("a bronze", record);
    handler->SendCollectChestLog("b silver", record);
    handler->SendChestOpenedLog("c gold", record);
    Drain();
    SetClock(T - 100); // the server clock steps back
    handler->SendCollectTicketsLog(0);
    Drain();
    SetClock(T + 50);
    handler->SendCollectTicketsLog(7);
    Drain();
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"1700000000", "chest_collected a bronze"},
                                                            {"1700000001", "chest_collected b silver"},
                                                            {"1700000002", "chest_opened c gold"},
                                                            {"1700000003", "add_ticket 0"},
                                                            {"1700000050", "add_ticket 7"}}));
    EXPECT_EQ(handler->LastLogTime(), T + 50);
    ASSERT_EQ(profile->logs->size(), 5u);
    EXPECT_EQ(profile->logs->at(3), (Log{"1700000003", PlayerLogType::add_ticket, "add_ticket 0"}));
    EXPECT_EQ(database->maxPendingWrites, 1) << "two cycles ran at once";
}

TEST_F(PlayerJournalTest, ResultCallbackThatSendsAgainKeepsOneCycle) {
    database->hold = true;
    std::vector<std::string> order;
    handler->SendCollectChestLog("a", [&](bool) {
        order.push_back("a");
        handler->SendCollectChestLog("c", [&](bool) { order.push_back("c"); });
    });
    handler->SendCollectChestLog("b", [&](bool) { order.push_back("b"); });
    for (int i = 0; i < 5 && !Idle(); ++i) {
        EXPECT_LE(database->pendingWrites, 1);
        database->Release();
    }
    EXPECT_TRUE(Idle());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(database->maxPendingWrites, 1);
    EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(PlayerJournalTest, WriteThatRaisesLosesNoQueuedEntry) {
    database->throwOnWrite = 1;
    std::vector<bool> results;
    handler->SendCollectChestLog("a", [&](bool ok) { results.push_back(ok); });
    handler->SendCollectChestLog("b", [&](bool ok) { results.push_back(ok); });
    Drain();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"1700000000", "chest_collected b"}}));
    // A false answer leaves the key free for the next write.
    database->failNextWrites = 1;
    handler->SendCollectChestLog("c", [&](bool ok) { results.push_back(ok); });
    handler->SendCollectChestLog("d", [&](bool ok) { results.push_back(ok); });
    Drain();
    EXPECT_EQ(results, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Stored().rbegin()->first, "1700000001");
    log.Clear();
}

TEST_F(PlayerJournalTest, DuplicateRules) {
    std::vector<std::string> results;
    // Two equal logs in quick succession: both accepted, the second refused when its turn comes.
    handler->SendCollectChestLog("a bronze", [&](bool ok) { results.push_back(ok ? "1 ok" : "1 no"); });
    handler->SendCollectChestLog("a bronze", [&](bool ok) { results.push_back(ok ? "2 ok" : "2 no"); });
    Drain();
    EXPECT_EQ(results, (std::vector<std::string>{"1 ok", "2 no"}));
    // Once in the list, an equal body is dropped with no answer; another type's body differs.
    handler->SendCollectChestLog("a bronze", [&](bool) { results.push_back("dropped answered"); });
    handler->SendChestOpenedLog("a bronze", [&](bool ok) { results.push_back(ok ? "3 ok" : "3 no"); });
    handler->SendOpenStartedChestLog("");
    Drain();
    EXPECT_EQ(results, (std::vector<std::string>{"1 ok", "2 no", "3 ok"}));
    EXPECT_EQ(Stored().rbegin()->second, "chest_open_started");
    EXPECT_EQ(Stored().size(), 3u);
    // A missed chest is written once; later ones count up the same record.
    handler->SendMissedChestLog(nullptr);
    handler->SendMissedChestLog(nullptr);
    Drain();
    EXPECT_EQ(Stored().rbegin()->second, "chest_missed 1");
    // Ticket logs are never duplicates.
    handler->SendCollectTicketsLog(5);
    handler->SendCollectTicketsLog(5);
    Drain();
    EXPECT_EQ(Stored().size(), 6u);
}

TEST_F(PlayerJournalTest, CountersAreRewrittenInPlace) {
    std::vector<bool> results;
    const auto record = [&](bool ok) { results.push_back(ok); };
    handler->SendMissedChestLog(record);
    Drain();
    SetClock(T + 10);
    handler->SendMissedChestLog(record);
    Drain();
    handler->SendMissedChestLog(record);
    Drain();
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"1700000000", "chest_missed 3"}}));
    EXPECT_EQ(profile->logs->at(0).Body, "chest_missed 3");
    EXPECT_EQ(handler->LastLogTime(), T) << "a rewrite leaves the queue's key alone";

    // A failed rewrite restores the copy, so the caller's retry writes the same count.
    database->failNextWrites = 1;
    handler->SendMissedChestLog(record);
    Drain();
    EXPECT_EQ(profile->logs->at(0).Body, "chest_missed 3");
    handler->SendMissedChestLog(record);
    Drain();
    EXPECT_EQ(results.back(), true);
    EXPECT_EQ(Stored().begin()->second, "chest_missed 4");

    // A count that is not a number reads as 0.
    profile->logs->push_back(Log{"5", PlayerLogType::ultimate_chest_released, "ultimate_chest_released x"});
    handler->SendUltimateChestReleasedLog(record);
    Drain();
    EXPECT_EQ(Stored()["5"], "ultimate_chest_released 1");
    log.Clear();
}

TEST_F(PlayerJournalTest, ReleaseRemovesTheChestsRecordsThenCounts) {
    for (const char* value : {"c1 bronze", "c2 silver"})
        handler->SendCollectChestLog(value, nullptr);
    handler->SendOpenStartedChestLog("c1 1700003600");
    handler->SendChestOpenedLog("c1 now", nullptr);
    Drain();
    ASSERT_EQ(Stored().size(), 4u);
    std::vector<bool> results;
    handler->SendReleaseChestLog("c1", [&](bool ok) { results.push_back(ok); });
    Drain();
    ASSERT_TRUE(Pump(engine, [&] { return Stored().size() == 2; }));
    EXPECT_EQ(results, std::vector<bool>{true});
    std::vector<std::string> bodies;
    for (const auto& [key, body] : Stored())
        bodies.push_back(body);
    EXPECT_EQ(bodies, (std::vector<std::string>{"chest_collected c2 silver", "chest_released 1"}));
    EXPECT_EQ(profile->logs->size(), 2u);
    handler->SendReleaseChestLog("c2", nullptr);
    Drain();
    ASSERT_TRUE(Pump(engine, [&] { return Stored().size() == 1; }));
    EXPECT_EQ(Stored().begin()->second, "chest_released 2");
}

TEST_F(PlayerJournalTest, GetLogsReadsTypesIgnoringCaseAndSkipsUnknownRecords) {
    Stored() = {{"1", "CHEST_COLLECTED c1 bronze"}, {"2", "no_such_type x"}, {"3", "add_ticket 4"}};
    bool done = false;
    handler->GetLogs([&] { done = true; }, [] { ADD_FAILURE(); });
    ASSERT_TRUE(Pump(engine, [&] { return done; }));
    EXPECT_EQ(*profile->logs,
              (std::vector<Log>{{"1", PlayerLogType::chest_collected, "CHEST_COLLECTED c1 bronze"},
                                {"3", PlayerLogType::add_ticket, "add_ticket 4"}}));
    // A log sent after it is judged against the list read.
    handler->SendCollectChestLog("x", nullptr);
    Drain();
    // An empty node gives an empty list and still succeeds; a failed read goes to the failure.
    database->logNodes.clear();
    done = false;
    handler->GetLogs([&] { done = true; }, [] { ADD_FAILURE(); });
    ASSERT_TRUE(Pump(engine, [&] { return done; }));
    EXPECT_TRUE(profile->logs->empty());
    database->failReads = true;
    bool failed = false;
    handler->GetLogs([] { ADD_FAILURE(); }, [&] { failed = true; });
    ASSERT_TRUE(Pump(engine, [&] { return failed; }));
    EXPECT_TRUE(log.Contains("journal record 2"));
    EXPECT_FALSE(log.Contains("no_such_type"));
    log.Clear();
}

} // namespace
