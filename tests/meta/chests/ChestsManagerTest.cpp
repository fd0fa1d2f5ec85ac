// The chests manager against a scripted backend: its remote settings (the price rounded half to
// even, an invalid price kept at the default), the rebuild from statistics, the next rank from the
// journal, and the collect, bonus, start-open, open-now and release flows with a failure injected
// at each step; journal records retried with a doubling, capped pause until written, a declined twin
// counting as written, one collection at a time and one release per chest.

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "tests/meta/chests/ChestTestKit.h"

namespace {

using namespace meta::chests;
using chest_test::Record;
using net::PlayerLogType;

// Adds access to the journal and callbacks that count into an Outcome. The scripted backend
// answers at once, so most flows are finished when the manager's method returns; frames are needed
// only for loading and for the pauses between journal attempts.
class ChestsManagerTest : public chest_test::ChestWorld {
protected:
    // Runs frames for `seconds` of real time (the journal pauses run on it).
    void Wait(double seconds) { engine.RunFrames(static_cast<std::uint32_t>(seconds * 10) + 1, 0.1); }

    // Replaces the whole journal, so records written earlier in the test are gone.
    void SetJournal(std::vector<net::Log> logs) {
        Project::Internal::PlayerData::Profile::Instance().UpdatePlayerLogs(
            std::make_shared<Project::Internal::PlayerData::PlayerLogList>(std::move(logs)));
    }
    // Returns a copy, and an empty list when the profile holds no journal.
    std::vector<net::Log> Journal() {
        auto logs = Project::Internal::PlayerData::Profile::Instance().GetPlayerLogs();
        return logs ? *logs : std::vector<net::Log>{};
    }

    // Counters and not flags, so a callback that runs twice is seen.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::optional<Chest> chest;
        std::optional<std::int64_t> code;
        std::optional<std::string> id;
    };
    // The callback refers to the Outcome, which must therefore outlive any flow that may still
    // answer, including one waiting for a journal retry.
    ChestsManager::Callback Succeed(Outcome& outcome) {
        return [&outcome] { ++outcome.successes; };
    }
    ChestsManager::Callback Failed(Outcome& outcome) {
        return [&outcome] { ++outcome.failures; };
    }
    ChestsManager::ChestCallback Released(Outcome& outcome) {
        return [&outcome](const Chest& chest) {
            ++outcome.successes;
            outcome.chest = chest;
        };
    }

    // Publishes the statistics and returns a copy from the manager's rebuilt list. The index
    // counts the manager's chests and not those in `held`, as ultimate and unknown kinds are left
    // out. A missing index throws.
    Chest HeldChest(std::size_t index = 0) {
        backend->PublishStats();
        return Manager().Chests.at(index);
    }

    engine::LogCapture log;
};

TEST_F(ChestsManagerTest, TheTicketPriceRoundsHalfToEvenAndAnInvalidOneKeepsTheDefault) {
    EXPECT_EQ(Manager().RequiredTicketsCount, 10);
    EXPECT_EQ(Manager().GetNextChestRank(), 0); // before the order has loaded
    // 2.5 and 3.5 both lie halfway and go to the even neighbours 2 and 4. 0.4 rounds to 0, which
    // is no valid price, so like "0", "-4" and the unreadable "many" it leaves the 10 in place.
    const std::pair<const char*, std::int32_t> cases[] = {{"2.5", 2}, {"3.5", 4},  {"7", 7},    {"0", 10},
                                                          {"-4", 10}, {"0.4", 10}, {"many", 10}};
    for (const auto& [price, expected] : cases) {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{"chests_info", chest_test::kChestsInfo}, {"chest_sequence", chest_test::kChestSequence},
             {"chest_tikets_price", price}});
        Manager().RequiredTicketsCount = 10;
        Manager().Init();
        engine.RunFrames(2);
        // Init starts the loading once; later values are applied by a fresh manager.
        engine.DestroyImmediate(Manager().gameObject());
        // The earlier manager was destroyed, so Instance() supplies a new one, and its first Init
        // reads the values applied above.
        Manager().Init();
        engine.RunFrames(2);
        EXPECT_EQ(Manager().RequiredTicketsCount, expected) << price;
    }
    EXPECT_TRUE(log.Contains("ticket price", engine::LogKind::Error));
}

TEST_F(ChestsManagerTest, AnUnreadableTableEndsTheLoadingAndLeavesTheRest) {
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
        {{"chests_info", "{not json"}, {"chest_sequence", chest_test::kChestSequence}, {"chest_tikets_price", "3"}});
    Manager().Init();
    engine.RunFrames(2);
    EXPECT_FALSE(Manager().chestsInfo);
    // The sequence and the price of 3 are readable, yet they are not applied, because the loading
    // ends at the chest table.
    EXPECT_FALSE(Manager().chestSequences);
    EXPECT_EQ(Manager().RequiredTicketsCount, 10);
    EXPECT_TRUE(log.Contains("chests_info", engine::LogKind::Error));
}

TEST_F(ChestsManagerTest, TheFirstStatisticsAfterSignInBuildTheListBeforeTheSignInEnds) {
    auto& manager = Loaded();
    backend->held = {Record("a", "bronze")};
    // The sign-in stores the first answer and raises its arrival; the rest of the sign-in may
    // still fail.
    net::ConnectionService::Instance().recentStatResponse = backend->StatsNow();
    // The answer was put into ConnectionService directly and not through PublishStats, so it is
    // this event that makes the manager build its list.
    net::ConnectionService::SecureGetStatsReceive().Invoke();
    ASSERT_EQ(manager.Chests.size(), 1u);
    EXPECT_EQ(manager.Chests[0].Id, "a");
    // The sign-in's end is no statistics answer of its own.
    backend->held.clear();
    // An empty answer is stored first, so a rebuild caused by the next event would show as an
    // empty list. The size staying at 1 proves that the event is ignored.
    net::ConnectionService::Instance().recentStatResponse = backend->StatsNow();
    net::ConnectionService::GetMyStatSuccessfulEvent().Invoke();
    EXPECT_EQ(manager.Chests.size(), 1u);
}

TEST_F(ChestsManagerTest, TheListFollowsEachStatisticsAnswerWithoutUltimateChests) {
    auto& manager = Loaded();
    int updates = 0;
    manager.ChestsUpdated.Add(engine::Listener<void()>::From([&] { ++updates; }));
    manager.ChestHasOpened(); // no statistics yet: nothing
    EXPECT_EQ(updates, 0);
    const std::int64_t now = kNow;
    // Of the five records the ultimate one and the unknown "platinum" are left out, the latter
    // with a warning. That leaves a, b and c at indexes 0, 1 and 2, one in each status.
    backend->held = {Record("a", "bronze"), Record("u", "ultimate", now + 50), Record("b", "silver", now + 1),
                     Record("c", "gold", now), Record("x", "platinum")};
    backend->PublishStats();
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(manager.Chests.size(), 3u);
    EXPECT_EQ(manager.Chests[0].Rank, 0);
    EXPECT_EQ(manager.Chests[0].Status, ChestStatus::Closed);
    EXPECT_EQ(manager.Chests[0].Info->Myssberies, 10);
    EXPECT_EQ(manager.Chests[1].Status, ChestStatus::InProgress);
    EXPECT_EQ(manager.Chests[2].Status, ChestStatus::Opened); // its end equals the server time
    EXPECT_TRUE(log.Contains("unknown kind", engine::LogKind::Warning));
    auto& prefs = engine.System<engine::Application>().Preferences();
    // The chest that is still opening has its end time stored in the preferences; the one that has
    // already ended reads as 0.
    EXPECT_EQ(prefs.GetInt("chest_opened_1"), static_cast<std::int32_t>(now + 1));
    EXPECT_EQ(prefs.GetInt("chest_opened_2"), 0);
    EXPECT_TRUE(manager.HasInProgressChest());

    // A countdown's end: the same answer, a second later.
    net::ServerTime::Instance().SyncTime((now + 1) * 1000);
    // Judges the stored answer again by the new clock. The silver chest ended at now + 1, so it
    // turns to Opened, and the listeners are told although no new statistics came.
    manager.ChestHasOpened();
    EXPECT_EQ(manager.Chests[1].Status, ChestStatus::Opened);
    EXPECT_EQ(updates, 2);

    backend->held.clear();
    // An empty answer counts as an update too: it clears the list and calls the listeners.
    backend->PublishStats();
    EXPECT_TRUE(manager.Chests.empty());
    EXPECT_EQ(updates, 3);
}

TEST_F(ChestsManagerTest, TheNextRankCountsCollectedReleasedAndMissedChests) {
    auto& manager = Loaded();
    // Set directly in place of the loaded orders: a tutorial of three ranks, then a user order
    // that begins with rank 2.
    manager.chestSequences = ChestSequences{{{0, 0, 1}}, {{{2, 1}}}};
    // The two collected records count 1 each, the released one adds its number 1, and the missed
    // one adds 0, which makes 3. The tutorial covers indexes 0 to 2, so index 3 is the start of
    // the user order. The ticket record plays no part in the rank.
    SetJournal({{"k1", PlayerLogType::chest_collected, "chest_collected a 10 0"},
                {"k2", PlayerLogType::chest_collected, "chest_collected b 10 0"},
                {"k3", PlayerLogType::chest_released, "chest_released 1"},
                {"k4", PlayerLogType::add_ticket, "add_ticket 40"},
                {"k5", PlayerLogType::chest_missed, "chest_missed x"}}); // not a number: counts 0
    EXPECT_EQ(manager.GetNextChestRank(), 2); // index 3: the user order's first rank
    // With true the numbers in the matching records are added up, giving 40; with false the
    // records themselves are counted, giving 1.
    EXPECT_EQ(ChestsManager::CountLogs(Journal(), {PlayerLogType::add_ticket}, true), 40);
    EXPECT_EQ(ChestsManager::CountLogs(Journal(), {PlayerLogType::add_ticket}, false), 1);
    EXPECT_EQ(ChestsManager::CountLogs({}, {PlayerLogType::chest_released}, true), 0);
}

TEST_F(ChestsManagerTest, CollectingTakesTheTicketsOnceTheRecordIsWritten) {
    auto& manager = Loaded();
    // Two more than the price, so the 2 left over show that the price was subtracted and the
    // balance not simply cleared.
    SetTickets(12);
    Outcome outcome;
    manager.TryToCollectNewChest(Succeed(outcome), Failed(outcome));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(backend->jarTypes, std::vector<std::string>{"bronze"});
    EXPECT_EQ(backend->platforms, std::vector<std::string>{"android"});
    EXPECT_EQ(Finance().CurrentTickets(), 2);
    ASSERT_EQ(manager.Chests.size(), 1u);
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Journal()[0].Body, "chest_collected chest-1 10 0");
    // One collected record moves the index from 0 to 1, and the loaded order has rank 1 there.
    EXPECT_EQ(manager.GetNextChestRank(), 1);

    // Below the price after the reload: nothing is sent and nobody is called.
    manager.TryToCollectNewChest(Succeed(outcome), Failed(outcome));
    EXPECT_EQ(backend->Count("SecureGetPremiumJar"), 1);
    EXPECT_EQ(outcome.successes + outcome.failures, 1);
    EXPECT_FALSE(manager.IsCollecting());
}

TEST_F(ChestsManagerTest, AMissedChestIsRecordedAndStillCostsTheTickets) {
    auto& manager = Loaded();
    SetTickets(10);
    backend->nextId = "BURNED";
    Outcome outcome;
    manager.TryToCollectNewChest(Succeed(outcome), Failed(outcome));
    // A missed chest is reported as a success, because the attempt was completed and recorded.
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(Finance().CurrentTickets(), 0);
    EXPECT_EQ(backend->Count("SendMissedChestLog"), 1);
    EXPECT_TRUE(manager.Chests.empty());
}

TEST_F(ChestsManagerTest, EachFailingStepOfACollectionEndsIt) {
    struct Case {
        const char* call;
        std::int64_t code;
        std::int32_t ticketsAfter;
        int failures;
    };
    // The journal's ticket records total 7: a ticket mismatch sets the tickets to that. A failed
    // journal reload ends the collection without calling back.
    const Case cases[] = {{"GetLogs", 0, 12, 0},
                          {"SecureGetPremiumJar", 500, 12, 1},
                          {"SecureGetPremiumJar", 401, 7, 1},
                          {"SecureGetStats", 500, 12, 1}};
    for (const Case& c : cases) {
        auto& manager = Loaded();
        // The manager and the player data carry over from one case to the next, so the journal and
        // the tickets are set again each time.
        SetJournal({{"t", PlayerLogType::add_ticket, "add_ticket 7"}});
        SetTickets(12);
        backend->Fail(c.call, c.code);
        Outcome outcome;
        manager.TryToCollectNewChest(Succeed(outcome), Failed(outcome));
        EXPECT_EQ(outcome.failures, c.failures) << c.call;
        EXPECT_EQ(outcome.successes, 0) << c.call;
        EXPECT_EQ(Finance().CurrentTickets(), c.ticketsAfter) << c.call << " " << c.code;
        // Checked after each failure, because a collection still marked as running would hold back
        // the next case.
        EXPECT_FALSE(manager.IsCollecting());
    }
    EXPECT_TRUE(log.Contains("journal could not be reloaded", engine::LogKind::Warning));
    // The warning names the code, never the sealed request.
    EXPECT_TRUE(log.Contains("code 401", engine::LogKind::Warning));
    EXPECT_EQ(log.AllText().find("sealed-request-body"), std::string::npos);
}

TEST_F(ChestsManagerTest, ARefusedRecordIsSentAgainWithADoublingCappedPauseUntilWrittenThenAppliedOnce) {
    // Ten refusals, each followed by a longer pause, up to the cap.
    constexpr int kRefusals = 10;
    // The pause starts at one second and doubles: 1, 2, 4, 8 and 16 seconds. The next would be 32,
    // which the cap cuts to 30, and it stays there.
    const int expectedGaps[kRefusals] = {10, 20, 40, 80, 160, 300, 300, 300, 300, 300}; // tenths of a second
    // `start` begins an action that has to write `record`, the journal call that is refused.
    // `whilePending` checks the state between two attempts, and `written` checks the end state.
    // Both are run more than once, so they must not change what they check.
    struct Case {
        const char* name;
        const char* record;
        std::function<void(Outcome&)> start;
        std::function<void(const Outcome&)> whilePending;
        std::function<void(const Outcome&)> written;
    };
    const Case cases[] = {
        {"collected chest", "SendCollectChestLog",
         [this](Outcome& o) {
             SetTickets(10);
             Manager().TryToCollectNewChest(Succeed(o), Failed(o));
         },
         [this](const Outcome&) {
             EXPECT_TRUE(Manager().IsCollecting());
             EXPECT_EQ(Finance().CurrentTickets(), 10); // not taken before the record
         },
         [this](const Outcome& o) {
             EXPECT_EQ(o.successes, 1);
             EXPECT_EQ(Finance().CurrentTickets(), 0);
             EXPECT_FALSE(Manager().IsCollecting());
         }},
        {"missed chest", "SendMissedChestLog",
         [this](Outcome& o) {
             SetTickets(10);
             backend->nextId = "BURNED";
             Manager().TryToCollectNewChest(Succeed(o), Failed(o));
         },
         [this](const Outcome&) { EXPECT_EQ(Finance().CurrentTickets(), 10); },
         [this](const Outcome& o) {
             EXPECT_EQ(o.successes, 1);
             EXPECT_EQ(Finance().CurrentTickets(), 0);
         }},
        {"chest opened for berries", "SendChestOpenedLog",
         [this](Outcome& o) {
             // The chest still needs 500 seconds, so it can be opened now only by paying.
             backend->held = {Record("a", "bronze", kNow + 500)};
             const Chest chest = HeldChest();
             backend->berries = 25;
             backend->PublishStats();
             // Takes the balance of 25 from the statistics just published; the price check needs
             // it.
             Currencies().InitReferences();
             Manager().TryOpenChestNow(chest, Released(o), Failed(o));
         },
         [this](const Outcome&) {
             EXPECT_TRUE(Manager().IsReleasing("a"));
             // The open request waits until the record of the payment is written.
             EXPECT_EQ(backend->Count("SecureOpenJar"), 0);
             // The berries are paid once: a second open-now of the same chest sends nothing.
             Outcome again;
             Manager().TryOpenChestNow(Manager().Chests.at(0), Released(again), Failed(again));
             EXPECT_EQ(again.failures, 1);
             EXPECT_EQ(backend->Count("SecureExchangeBerriesToOpenJar"), 1);
         },
         [this](const Outcome& o) {
             EXPECT_EQ(o.successes, 1);
             EXPECT_EQ(backend->Count("SecureOpenJar"), 1);
             // 25 berries, less the price of 10, plus the 10 of the reward.
             EXPECT_EQ(Currencies().CurrentMsb(), 25 - 10 + 10);
             EXPECT_EQ(Finance().CurrentMoney(), 3);
         }},
        {"released chest", "SendReleaseChestLog",
         [this](Outcome& o) {
             // The end lies ten seconds back, so the release passes the check of the time without
             // being forced.
             backend->held = {Record("a", "silver", kNow - 10)};
             Manager().TryReleaseChest(HeldChest(), Released(o), Failed(o), false, false);
         },
         [this](const Outcome&) {
             EXPECT_TRUE(Manager().IsReleasing("a"));
             EXPECT_EQ(Finance().CurrentMoney(), 0); // nothing before the record
         },
         [this](const Outcome& o) {
             EXPECT_EQ(o.successes, 1);
             EXPECT_EQ(Finance().CurrentMoney(), 3);
             EXPECT_EQ(Currencies().CurrentMsb(), 10);
             EXPECT_FALSE(Manager().IsReleasing("a"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& manager = Loaded();
        // Ten failures are queued with code 0, so the eleventh attempt is the one that is written.
        backend->Fail(c.record, 0, kRefusals);
        Outcome outcome;
        c.start(outcome);
        // The first attempt is made within the call itself, and the first gap is therefore
        // measured from here.
        ASSERT_EQ(backend->Count(c.record), 1);
        // One frame of a tenth of a second at a time; the frame of each new attempt is noted.
        std::vector<int> gaps;
        int sinceLast = 0;
        // The expected gaps add up to 1810 frames, so 2000 is enough and also ends the loop if the
        // retries stop. The loop leaves as soon as the eleventh call is made.
        for (int frame = 0; frame < 2000 && backend->Count(c.record) <= kRefusals; ++frame) {
            const int before = backend->Count(c.record);
            engine.RunFrames(1, 0.1);
            ++sinceLast;
            if (backend->Count(c.record) != before) {
                gaps.push_back(sinceLast);
                sinceLast = 0;
            }
            // Holds for each frame between the sixth and the seventh retry, about 300 of them, so
            // the check runs many times. This is why the open-now case uses a fresh Outcome for
            // its second request each time.
            if (gaps.size() == 6)
                c.whilePending(outcome); // past the count at which the action used to fail
        }
        ASSERT_EQ(gaps.size(), static_cast<std::size_t>(kRefusals));
        // One frame of tolerance, because steps of 0.1 do not add up exactly in floating point.
        for (int i = 0; i < kRefusals; ++i)
            EXPECT_NEAR(gaps[static_cast<std::size_t>(i)], expectedGaps[i], 1) << "pause " << i;
        EXPECT_EQ(outcome.failures, 0);
        c.written(outcome);
        // Twice the longest pause, so an attempt that was still planned would show up.
        Wait(60); // nothing is sent or applied again
        EXPECT_EQ(backend->Count(c.record), kRefusals + 1);
        // The same end state as before the wait, which proves that the tickets and the rewards
        // were applied once.
        c.written(outcome);
        // The next case gets a new manager from Loaded(), with no paid or releasing chests left
        // over. The new backend starts with an empty call list and no queued failures.
        engine.DestroyImmediate(manager.gameObject());
        backend = std::make_shared<chest_test::ScriptedBackend>();
        net::WebRequestHandler::SetInstance(backend);
        SetTickets(0);
        Finance().AddMoney(-Finance().CurrentMoney());
        backend->PublishStats();
        // The new backend reports 0 berries, so publishing its statistics and reading them again
        // clears the balance the last case left.
        Currencies().InitReferences();
        // Without records the next case starts at rank 0 again, which is the bronze chest.
        Project::Internal::PlayerData::Profile::Instance().UpdatePlayerLogs(nullptr);
    }
    EXPECT_TRUE(log.Contains("sent again until written", engine::LogKind::Warning));
}

TEST_F(ChestsManagerTest, ARecordTheJournalAlreadyHoldsCountsAsWritten) {
    auto& manager = Loaded();
    SetTickets(10);
    // The first write reached the database but its answer was lost; the client then declines
    // the twin without answering.
    backend->Fail("SendCollectChestLog");
    // That twin already counts in the history, so this chest is the second one: silver.
    SetJournal({{"k", PlayerLogType::chest_collected, "chest_collected chest-1 10 1"}});
    // From here on a journal call neither writes nor answers, so only the record already in the
    // profile can complete the collection.
    backend->dropJournal = true;
    Outcome outcome;
    manager.TryToCollectNewChest(Succeed(outcome), Failed(outcome));
    // Just beyond the first pause of one second.
    Wait(1.1);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(Finance().CurrentTickets(), 0);
}

TEST_F(ChestsManagerTest, OnlyOneCollectionRunsAndTheTicketsAreCheckedAgainWhenItEnds) {
    auto& manager = Loaded();
    // Enough for two chests at 10 each but not for three.
    SetTickets(20);
    // The refused record keeps the first collection running for a second, and that is what makes
    // the next two requests wait.
    backend->Fail("SendCollectChestLog");
    Outcome first, second, third;
    manager.TryToCollectNewChest(Succeed(first), Failed(first));
    manager.TryToCollectNewChest(Succeed(second), Failed(second));
    manager.TryToCollectNewChest(Succeed(third), Failed(third));
    EXPECT_EQ(backend->Count("SecureGetPremiumJar"), 1);
    // Set before the first collection ends, so that the waiting request is granted a chest of its
    // own.
    backend->nextId = "chest-2";
    Wait(1.1);
    // The first ends with 10 tickets left, so the latest waiting request runs.
    EXPECT_EQ(first.successes, 1);
    // The third request took the place of the second, whose callbacks are dropped without being
    // called.
    EXPECT_EQ(second.successes + second.failures, 0);
    EXPECT_EQ(third.successes, 1);
    EXPECT_EQ(backend->Count("SecureGetPremiumJar"), 2);
    EXPECT_EQ(Finance().CurrentTickets(), 0);
}

TEST_F(ChestsManagerTest, TheBonusChestReportsItsIdOrTheCodeOfItsFailure) {
    auto& manager = Loaded();
    std::vector<std::string> ids;
    std::vector<std::int64_t> codes;
    auto onId = [&](const std::string& id) { ids.push_back(id); };
    auto onCode = [&](std::int64_t code) { codes.push_back(code); };
    manager.TryToCollectBonusChest(onId, onCode);
    EXPECT_EQ(ids, std::vector<std::string>{"chest-1"});
    // A missed bonus chest comes back as an answer without a chest, and the manager turns it into
    // its own code.
    backend->nextId = "BURNED";
    manager.TryToCollectBonusChest(onId, onCode);
    backend->nextId = "chest-9";
    backend->Fail("SecureGetBonusJar", 503);
    manager.TryToCollectBonusChest(onId, onCode);
    // The request itself succeeds here and the statistics after it fail, so the code reported is
    // that of the later step.
    backend->Fail("SecureGetStats", 502);
    manager.TryToCollectBonusChest(onId, onCode);
    EXPECT_EQ(codes, (std::vector<std::int64_t>{ChestsManager::kNoBonusChestCode, 503, 502}));
    // Bonus chests leave no record, so they do not move the rank of the next collected chest.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ChestsManagerTest, StartingToOpenRefusesWhileAnyChestOpensAndFailsAtEachStep) {
    auto& manager = Loaded();
    // The ultimate chest does not appear in the manager's list, so the refusal has to come from
    // the statistics and not from the listed chests.
    backend->held = {Record("a", "bronze"), Record("u", "ultimate", kNow + 100)};
    const Chest chest = HeldChest();
    Outcome blocked;
    manager.StartOpenChest(chest, Succeed(blocked), Failed(blocked));
    EXPECT_EQ(blocked.failures, 1);
    EXPECT_EQ(backend->Count("SecureStartOpenJar"), 0); // the opening ultimate chest blocks it

    backend->held = {Record("a", "bronze")};
    backend->PublishStats();
    // The first pass fails the start request, the second lets it through and fails the statistics
    // that follow.
    for (const char* step : {"SecureStartOpenJar", "SecureGetStats"}) {
        backend->Fail(step);
        Outcome failed;
        manager.StartOpenChest(chest, Succeed(failed), Failed(failed));
        EXPECT_EQ(failed.failures, 1) << step;
        // In the second pass the backend has already set an end time on the chest. The closed
        // record is put back so that the next attempt is not refused because of a chest that is
        // opening.
        backend->held = {Record("a", "bronze")};
        backend->PublishStats();
    }
    Outcome started;
    manager.StartOpenChest(chest, Succeed(started), Failed(started));
    EXPECT_EQ(started.successes, 1);
    EXPECT_EQ(manager.Chests.at(0).Status, ChestStatus::InProgress);
    // The end is the server time at the start plus the backend's openSeconds of 3600. The same
    // value goes into the journal record.
    EXPECT_EQ(manager.Chests.at(0).OpenTime, kNow + 3600);
    ASSERT_FALSE(Journal().empty());
    EXPECT_EQ(Journal().back().Body, "chest_open_started a " + std::to_string(kNow + 3600));
}

TEST_F(ChestsManagerTest, OpeningAtOncePaysTheBerriesAndCreditsTheRewards) {
    auto& manager = Loaded();
    backend->held = {Record("a", "bronze", kNow + 500)};
    const Chest chest = HeldChest();
    backend->berries = 5;
    backend->PublishStats();
    Currencies().InitReferences();
    Outcome poor;
    manager.TryOpenChestNow(chest, Released(poor), Failed(poor));
    // 5 berries do not cover the price of 10, so the call fails before any request is sent.
    EXPECT_EQ(poor.failures, 1);
    EXPECT_EQ(backend->Count("SecureExchangeBerriesToOpenJar"), 0);

    backend->berries = 25;
    backend->PublishStats();
    Currencies().InitReferences();
    // First the exchange answers but refuses, then the request itself fails. Neither may touch the
    // balance, which is still 25 afterwards.
    backend->allowOpen = false;
    Outcome refused;
    manager.TryOpenChestNow(chest, Released(refused), Failed(refused));
    EXPECT_EQ(refused.failures, 1);
    EXPECT_TRUE(log.Contains("refused", engine::LogKind::Warning));
    backend->allowOpen = true;
    backend->Fail("SecureExchangeBerriesToOpenJar");
    Outcome failed;
    manager.TryOpenChestNow(chest, Released(failed), Failed(failed));
    EXPECT_EQ(failed.failures, 1);
    EXPECT_EQ(Currencies().CurrentMsb(), 25);

    Outcome opened;
    manager.TryOpenChestNow(chest, Released(opened), Failed(opened));
    ASSERT_EQ(opened.successes, 1);
    ASSERT_TRUE(opened.chest && opened.chest->Rewards);
    EXPECT_EQ(opened.chest->Rewards->LootBox, Rewards::LootBoxKind::BasicItem);
    EXPECT_EQ(Currencies().CurrentMsb(), 25 - 10 + 10); // price paid, reward berries credited
    EXPECT_EQ(Finance().CurrentMoney(), 3);
    EXPECT_DOUBLE_EQ(Currencies().CurrentTrovikGems(), 2.0);
    // Opening at once writes two records, one for the payment and one for the release.
    EXPECT_EQ(backend->Count("SendChestOpenedLog"), 1);
    EXPECT_EQ(backend->Count("SendReleaseChestLog"), 1);
    EXPECT_TRUE(manager.Chests.empty());
}

TEST_F(ChestsManagerTest, AChestPaidForWhoseReleaseFailedIsReleasedWithoutASecondPrice) {
    auto& manager = Loaded();
    backend->held = {Record("a", "bronze", kNow + 500)};
    const Chest chest = HeldChest();
    backend->berries = 25;
    backend->PublishStats();
    Currencies().InitReferences();
    // The payment and its record go through, and only the request that opens the chest fails.
    backend->Fail("SecureOpenJar");
    Outcome failed;
    manager.TryOpenChestNow(chest, Released(failed), Failed(failed));
    EXPECT_EQ(failed.failures, 1);
    // 25 less 10: the price stays paid although the action reported a failure.
    EXPECT_EQ(Currencies().CurrentMsb(), 15);
    // The backend kept the price; the player now holds fewer berries than it.
    backend->berries = 5;
    backend->PublishStats();
    Currencies().InitReferences();
    Outcome opened;
    // The player has 5 berries and the price is 10, so a second payment would be refused. The call
    // succeeds because the manager goes straight to the release.
    manager.TryOpenChestNow(manager.Chests.at(0), Released(opened), Failed(opened));
    EXPECT_EQ(opened.successes, 1);
    EXPECT_EQ(backend->Count("SecureExchangeBerriesToOpenJar"), 1);
    EXPECT_EQ(backend->Count("SecureOpenJar"), 2);
    // The 5 berries are untouched by any price and gain the 10 of the reward.
    EXPECT_EQ(Currencies().CurrentMsb(), 5 + 10);
    EXPECT_EQ(Finance().CurrentMoney(), 3);
}

TEST_F(ChestsManagerTest, ReleasingChecksTheTimeFailsAtEachStepAndCreditsOnce) {
    auto& manager = Loaded();
    // The chest's end is ten seconds past, but its earliest opening time is a minute ahead, and
    // that alone refuses the release.
    backend->held = {Record("a", "silver", kNow - 10, kNow + 60)};
    const Chest early = HeldChest();
    Outcome tooEarly;
    manager.TryReleaseChest(early, Released(tooEarly), Failed(tooEarly), false, false);
    EXPECT_EQ(tooEarly.failures, 1);
    EXPECT_EQ(backend->Count("SecureOpenJar"), 0);

    for (const char* step : {"SecureOpenJar", "SecureGetStats"}) {
        backend->Fail(step);
        Outcome failed;
        // The fourth argument, true, lets the release through in spite of the time, so the
        // failures come from the scripted steps.
        manager.TryReleaseChest(early, Released(failed), Failed(failed), true, false);
        EXPECT_EQ(failed.failures, 1) << step;
        // A failed release has to free the chest, or the next attempt on it would be turned away.
        EXPECT_FALSE(manager.IsReleasing("a"));
        // When only the statistics fail, the backend has already removed the chest, so it is put
        // back for the next release.
        backend->held = {Record("a", "silver", kNow - 10, kNow + 60)};
    }
    EXPECT_TRUE(log.Contains("releasing a chest failed", engine::LogKind::Warning));
    EXPECT_TRUE(log.Contains("statistics after a release", engine::LogKind::Warning));

    backend->Fail("SendReleaseChestLog");
    Outcome released, second;
    manager.TryReleaseChest(early, Released(released), Failed(released), true, false);
    EXPECT_TRUE(manager.IsReleasing("a"));
    manager.TryReleaseChest(early, Released(second), Failed(second), true, false);
    EXPECT_EQ(second.failures, 1); // a second release of the same chest sends nothing
    Wait(1.1);
    EXPECT_EQ(released.successes, 1);
    // One refused attempt and one written; the second release added none.
    EXPECT_EQ(backend->Count("SendReleaseChestLog"), 2);
    // 3 and not more: the earlier release whose statistics failed credited nothing, and the
    // retried record did not credit twice.
    EXPECT_EQ(Finance().CurrentMoney(), 3);
    EXPECT_EQ(Currencies().CurrentMsb(), 10);
    EXPECT_FALSE(manager.IsReleasing("a"));
}

TEST_F(ChestsManagerTest, ABonusReleaseSkipsTheJournal) {
    auto& manager = Loaded();
    backend->held = {Record("b", "bronze")};
    Outcome released;
    // The last argument marks a bonus release. The chest has not started to open and has no end
    // time, yet it is released without forcing the time check.
    manager.TryReleaseChest(HeldChest(), Released(released), Failed(released), false, true);
    EXPECT_EQ(released.successes, 1);
    EXPECT_EQ(backend->Count("SendReleaseChestLog"), 0);
    // The reward is credited as in an ordinary release, without waiting for any record.
    EXPECT_EQ(Finance().CurrentMoney(), 3);
}

} // namespace
