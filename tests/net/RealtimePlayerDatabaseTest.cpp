// The REST client's player-database view on the realtime-database service and its stand-in:
// every operation answers once on either side (not open yet, a foreign node, a failed read, a
// node that is no journal, a destroyed service), journal records come back as texts in key
// order, and the journal, the remote save and the statistics pull go through the REST client
// into the stand-in and are still there after a restart.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "net/FirebaseDataBaseService.h"
#include "net/RealtimePlayerDatabase.h"
#include "net/RestWebRequestHandler.h"
#include "net/ServerTime.h"
#include "platform/PlatformFixture.h"
#include "platform/auth/HostedAuth.h"
#include "tests/net/RestTestDoubles.h"

namespace {

using platform::Outcome;

constexpr const char* kMainUrl = "https://main.player-db.local";
constexpr const char* kLogUrl = "https://log.player-db.local";

// What one operation delivered: every call of each side, in order.
struct Answers {
    // A success with nullopt inside means the node does not exist. That is a different answer from
    // a failure, which is only counted in failures.
    std::vector<std::optional<std::string>> values;
    std::vector<std::optional<net::IPlayerDatabase::Children>> children;
    std::vector<bool> writes;
    std::size_t failures = 0;
    std::size_t done = 0;
    // Summing every side means an operation that called both its success and its failure callback
    // totals 2, so it is caught even though each side alone looks right.
    std::size_t Total() const { return values.size() + children.size() + writes.size() + failures + done; }
};

class RealtimePlayerDatabaseTest : public platform_testing::PlatformTest {
protected:
    // The service is constructed but not opened here, so a test starts with closed databases
    // unless it calls OpenAndSignIn. The first test depends on that.
    void SetUp() override {
        PlatformTest::SetUp();
        OpenService(false);
    }

    // The service of a (new) engine, opened when asked, with the view on it.
    void OpenService(bool open) {
        // Instance() is asked again on each call because the restart test brings up another
        // engine, and the pointer from the earlier one must not be reused.
        service = &net::FirebaseDataBaseService::Instance();
        net::DataBaseSettings settings;
        settings.dataBaseUrlForAndroid = kMainUrl;
        settings.logDataBaseUrl = kLogUrl;
        service->Construct(settings);
        if (open)
            service->CheckAndFixDependencies(true);
        // The view gets a handle instead of the raw pointer because a test destroys the service
        // while the view is still in use and expects failures, not calls into it.
        database = std::make_shared<net::RealtimePlayerDatabase>(
            engine::Handle<net::FirebaseDataBaseService>(service));
    }

    // Opens both databases and signs in anonymously. The resulting user id has to be part of the
    // node paths, since writes to another id's node are refused.
    void OpenAndSignIn() {
        service->CheckAndFixDependencies(true);
        user = Settle(Platform().Auth().SignInAnonymouslyAsync()).Value()->userId;
    }

    // The callbacks keep a reference to the Answers object, so it must live until the operation
    // has answered. Calling Answered before it leaves scope ensures that.
    void Pull(const std::string& path, Answers& answers) {
        database->PullData(
            path, [&answers](std::optional<std::string> json) { answers.values.push_back(std::move(json)); },
            [&answers] { ++answers.failures; });
    }
    void Read(const std::string& path, Answers& answers) {
        database->GetLogData(
            path,
            [&answers](std::optional<net::IPlayerDatabase::Children> children) {
                answers.children.push_back(std::move(children));
            },
            [&answers] { ++answers.failures; });
    }
    net::IPlayerDatabase::Done Write(Answers& answers) {
        return [&answers](bool ok) { answers.writes.push_back(ok); };
    }
    // Steps until the operation answered, then a few frames more to catch a second answer.
    void Answered(const Answers& answers) {
        // The 600 only bounds the wait. If nothing ever answers, the total stays 0 and the check
        // below fails, so the result of RunUntil needs no check of its own.
        engine->RunUntil([&] { return answers.Total() > 0; }, 600);
        engine->RunFrames(5);
        EXPECT_EQ(answers.Total(), 1u) << "each operation answers exactly once";
    }

    engine::LogCapture log;
    net::FirebaseDataBaseService* service = nullptr;
    std::shared_ptr<net::RealtimePlayerDatabase> database;
    // Empty until OpenAndSignIn has run.
    std::string user;
};

// All operations start before any frame is stepped, and each has its own Answers so that a
// callback delivered to the wrong one would show. HardReset takes no callback, so here it is
// merely called.
TEST_F(RealtimePlayerDatabaseTest, BeforeTheDatabasesOpenEveryOperationFails) {
    Answers pull, push, send, read, remove;
    Pull("profiles/u", pull);
    database->PushData("{}", "profiles/u", Write(push));
    database->SendLogData("1", "text", "player_logs/u", Write(send));
    Read("player_logs/u", read);
    database->RemoveLogData("1", "player_logs/u", [&remove] { ++remove.done; });
    database->HardReset("player_logs/u");
    for (Answers* answers : {&pull, &push, &send, &read, &remove})
        Answered(*answers);
    EXPECT_EQ(pull.failures, 1u);
    EXPECT_EQ(push.writes, std::vector<bool>{false});
    EXPECT_EQ(send.writes, std::vector<bool>{false});
    EXPECT_EQ(read.failures, 1u);
    // RemoveLogData has one callback without a result, so it reports done even when nothing could
    // be removed. A caller cannot tell the two apart.
    EXPECT_EQ(remove.done, 1u);
}

// Walks one profile node through its possible answers: written, read back, absent, refused,
// forbidden path, faulted read and cancelled read. The order matters for the scripted outcomes,
// which are queued just before the pull that is meant to take them.
TEST_F(RealtimePlayerDatabaseTest, ProfileNodesRoundTripAndForeignNodesAreRefused) {
    OpenAndSignIn();
    const std::string own = "profiles/" + user;
    Answers push;
    database->PushData(R"({"coins":3})", own, Write(push));
    Answered(push);
    EXPECT_EQ(push.writes, std::vector<bool>{true});

    Answers pulled;
    Pull(own, pulled);
    Answered(pulled);
    EXPECT_EQ(pulled.values, (std::vector<std::optional<std::string>>{R"({"coins":3})"}));

    // An absent node is a successful pull with nullopt. A new player without a profile therefore
    // does not look like a connection problem.
    Answers missing;
    Pull(own + "/none", missing);
    Answered(missing);
    EXPECT_EQ(missing.values, (std::vector<std::optional<std::string>>{std::nullopt}));

    // Both databases refuse a node under another id, and the refusal arrives as a plain false
    // through the same callback as a successful write.
    Answers foreign, foreignLog;
    database->PushData("{}", "profiles/someone-else", Write(foreign));
    database->SendLogData("1", "text", "player_logs/someone-else", Write(foreignLog));
    Answered(foreign);
    Answered(foreignLog);
    EXPECT_EQ(foreign.writes, std::vector<bool>{false});
    EXPECT_EQ(foreignLog.writes, std::vector<bool>{false});

    // Realtime-database keys may not contain a dot, so "a.b" cannot be turned into a reference at
    // all. The view still has to answer through the failure callback.
    Answers invalid;
    Pull("profiles/" + user + "/a.b", invalid);
    Answered(invalid);
    EXPECT_EQ(invalid.failures, 1u) << "a path the database forbids is a failure, not a crash";

    Platform().Database(kMainUrl).script().Push("Get", Outcome::Fault("read failed"));
    Answers faulted;
    Pull(own, faulted);
    Answered(faulted);
    EXPECT_EQ(faulted.failures, 1u);
    // A cancelled read ends neither with a value nor with a fault, yet the caller must still hear
    // a failure; otherwise it would wait forever.
    Platform().Database(kMainUrl).script().Push("Get", Outcome::Cancel());
    Answers cancelled;
    Pull(own, cancelled);
    Answered(cancelled);
    EXPECT_EQ(cancelled.failures, 1u);
}

TEST_F(RealtimePlayerDatabaseTest, JournalRecordsComeBackAsTextsInKeyOrder) {
    OpenAndSignIn();
    const std::string node = "player_logs/" + user;
    // The keys are sent in the order 2, 0, 1 so that the sorted result below cannot come from the
    // order of writing.
    for (const char* key : {"1700000000002", "1700000000000", "1700000000001"}) {
        // Answers is local to one pass of the loop, so the write is awaited before the next pass
        // destroys the object its callback refers to.
        Answers sent;
        database->SendLogData(key, std::string("chest_collected ") + key, node, Write(sent));
        Answered(sent);
        EXPECT_EQ(sent.writes, std::vector<bool>{true});
    }
    // A record that is not a text (written by another client) comes back as its JSON.
    ASSERT_EQ(Settle(Platform()
                         .Database(kLogUrl)
                         .GetReference(node)
                         .Child("1700000000003")
                         .SetRawJsonValueAsync(R"({"n":1})"))
                  .Status(),
              platform::OpStatus::Completed);

    Answers read;
    Read(node, read);
    Answered(read);
    ASSERT_EQ(read.children.size(), 1u);
    // An absent node would give nullopt here, so the optional is checked before it is dereferenced
    // below.
    ASSERT_TRUE(read.children[0]);
    // Texts come back without their JSON quotes, while the object keeps its JSON form {"n":1}. The
    // pairs are compared in sequence, so this checks the key order too.
    const net::IPlayerDatabase::Children expected = {
        {"1700000000000", "chest_collected 1700000000000"},
        {"1700000000001", "chest_collected 1700000000001"},
        {"1700000000002", "chest_collected 1700000000002"},
        {"1700000000003", R"({"n":1})"},
    };
    EXPECT_EQ(*read.children[0], expected);

    // Reading one level too deep reaches the text of a single record. This has to be a failure,
    // because an absent node would be reported as a success with nullopt.
    Answers notAJournal;
    Read(node + "/1700000000000", notAJournal);
    Answered(notAJournal);
    EXPECT_EQ(notAJournal.failures, 1u) << "a text node is no map of records";

    // Four records were stored, three by the loop and one raw, so removing one leaves three.
    Answers removed;
    database->RemoveLogData("1700000000000", node, [&removed] { ++removed.done; });
    Answered(removed);
    Answers after;
    Read(node, after);
    Answered(after);
    ASSERT_TRUE(after.children.at(0));
    EXPECT_EQ(after.children[0]->size(), 3u);

    database->HardReset(node);
    // HardReset reports nothing back, so a few frames are run to let it finish before the node is
    // read again.
    engine->RunFrames(5);
    Answers empty;
    Read(node, empty);
    Answered(empty);
    // A node that was reset no longer exists, so the read succeeds with nullopt and not with an
    // empty list.
    EXPECT_EQ(empty.children, (std::vector<std::optional<net::IPlayerDatabase::Children>>{std::nullopt}));
}

TEST_F(RealtimePlayerDatabaseTest, ADestroyedServiceFailsAtOnceAndIsNotCalled) {
    OpenAndSignIn();
    // From here on the view's handle refers to a destroyed service, and the fixture's raw pointer
    // must not be used again in this test.
    engine->DestroyImmediate(service->gameObject());
    Answers pull, push, read, remove;
    Pull("profiles/" + user, pull);
    database->PushData("{}", "profiles/" + user, Write(push));
    Read("player_logs/" + user, read);
    database->RemoveLogData("1", "player_logs/" + user, [&remove] { ++remove.done; });
    database->HardReset("player_logs/" + user);
    // No frame has run since the calls above, so these checks pass only if each failure is
    // delivered inside the call itself.
    EXPECT_EQ(pull.failures, 1u);
    EXPECT_EQ(push.writes, std::vector<bool>{false});
    EXPECT_EQ(read.failures, 1u);
    EXPECT_EQ(remove.done, 1u);
    engine->RunFrames(5);
    // Five frames later the sum is still 4, one answer for each of the four operations with a
    // callback, so nothing was answered a second time.
    EXPECT_EQ(pull.Total() + push.Total() + read.Total() + remove.Total(), 4u);
}

// The REST client's journal, remote save and statistics pull on the stand-in, and a restart.
TEST_F(RealtimePlayerDatabaseTest, TheRestClientsJournalAndSaveReachTheStandInAndSurviveARestart) {
    OpenAndSignIn();
    auto profile = std::make_shared<net_test::FakeProfile>();
    auto authentication = std::make_shared<net_test::FakeAuthentication>();
    auto handler = net::RestWebRequestHandler::Create(
        *engine, net_test::ScriptedOptions("https://127.0.0.1:1", folder.path));
    handler->Construct({authentication, profile, database, [] { return true; }});
    bool authed = false;
    // The id must be the one that was signed in, because the client builds its node paths from it.
    // No frame runs before the check below, so the callback has to come within the call.
    handler->SendAuth(
        user, [&](const std::string&) { authed = true; }, nullptr);
    ASSERT_TRUE(authed);
    // SyncTime takes milliseconds. The clock stands at second 1700000000, so the two logs sent
    // next need different keys although they share that second.
    net::ServerTime::Instance().SyncTime(std::int64_t{1'700'000'000} * 1000);

    std::vector<bool> results;
    handler->SendCollectChestLog("c1 bronze", [&](bool ok) { results.push_back(ok); });
    handler->SendChestOpenedLog("c2 silver", [&](bool ok) { results.push_back(ok); });
    engine->RunUntil([&] { return results.size() == 2; }, 600);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    ASSERT_EQ(profile->logs->size(), 2u);
    // Copied by value, because the profile's list is replaced next and the copy is what the read
    // journal is compared with.
    const std::vector<net::Log> written = *profile->logs;

    // An empty list is put in place so that whatever GetLogs leaves there must have come from the
    // database.
    profile->logs = std::make_shared<net::IRestProfile::LogList>();
    bool read = false;
    handler->GetLogs([&] { read = true; }, [] { ADD_FAILURE() << "the journal read failed"; });
    engine->RunUntil([&] { return read; }, 600);
    ASSERT_EQ(profile->logs->size(), 2u);
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ((*profile->logs)[i].Key, written[i].Key);
        EXPECT_EQ((*profile->logs)[i].Type, written[i].Type);
        EXPECT_EQ((*profile->logs)[i].Body, written[i].Body);
    }

    // The optional tells a callback that has not come yet from one that delivered an empty text.
    std::optional<std::string> saved;
    handler->SendSaveToRemote([&](const std::string& text) { saved = text; },
                              [] { ADD_FAILURE() << "the remote save failed"; });
    engine->RunUntil([&] { return saved.has_value(); }, 600);
    ASSERT_EQ(saved, profile->saved);
    bool pulled = false;
    handler->SendGetMyStatistic([&] { pulled = true; }, [] { ADD_FAILURE() << "the profile pull failed"; });
    engine->RunUntil([&] { return pulled; }, 600);
    // The profile's first recorded call carries exactly the text that was saved, which shows the
    // pull returned what the save had written.
    EXPECT_EQ(profile->calls.front(), "ExternalVariant " + profile->saved);

    // A new process on the same data folder finds every acknowledged write.
    handler.reset();
    // The client was created on the old engine, so it is released before the next engine starts.
    // The data folder and the user id are what carry over.
    StartEngine();
    OpenService(true);
    Answers journal;
    Read("player_logs/" + user, journal);
    Answered(journal);
    ASSERT_TRUE(journal.children.at(0));
    ASSERT_EQ(journal.children[0]->size(), 2u);
    // Records are sorted by key, and the client hands out increasing keys, so index 0 is the first
    // log sent and index 1 the second.
    EXPECT_EQ((*journal.children[0])[0].first, written[0].Key);
    EXPECT_EQ((*journal.children[0])[1].second, written[1].Body);
    Answers profileNode;
    Pull("profiles/" + user, profileNode);
    Answered(profileNode);
    EXPECT_EQ(profileNode.values, (std::vector<std::optional<std::string>>{profile->saved}));

    // Nothing of the bodies or the user's id went into a log line.
    EXPECT_EQ(log.AllText().find("c1 bronze"), std::string::npos);
    // The capture is a member of the fixture, so it covers the whole test, including the part
    // before the restart.
    EXPECT_EQ(log.AllText().find(profile->saved), std::string::npos);
}

} // namespace
