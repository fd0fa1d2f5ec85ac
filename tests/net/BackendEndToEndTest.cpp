// The REST client and the backend stand-in together over HTTPS with client certificates on
// loopback: sign-in, statistics, run attempt, a refill refused for time, the detailed and simple
// jar requests, journal entries and the remote save; refusals of a connection without a
// certificate, a forged ID token and another user's session; a restart between two requests
// keeping the stand-in's state; statistics that change nothing leaving the stored record alone.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/ConnectionService.h"
#include "net/RestWebRequestHandler.h"
#include "net/ServerTime.h"
#include "tests/backend/BackendTestKit.h"
#include "tests/net/RestTestDoubles.h"

namespace {

using net_test::Pump;

// Each test gets its own engine, running backend and database file, while the folder is common to
// the suite. The handler is the client under test; the session it sends with lives in the shared
// ConnectionService, which SignIn fills and some tests overwrite on purpose.
class BackendEndToEndTest : public ::testing::Test {
protected:
    // Built once for the suite, so all tests use the same minter, settings and directory. It must
    // exist before the first fixture is constructed, because the constructor takes a reference
    // from this pointer.
    static void SetUpTestSuite() { s_folder = new backend_test::BackendFolder(); }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    // A database file name of its own keeps one test's players out of the next. The client is made
    // last, since MakeClient reads the backend's address and hands over the authentication and
    // database doubles.
    BackendEndToEndTest() : folder(*s_folder), backend(folder, backend_test::TestFileName(".sqlite")) {
        profile = std::make_shared<net_test::FakeProfile>();
        authentication = std::make_shared<net_test::FakeAuthentication>();
        database = std::make_shared<net_test::FakeDatabase>(engine);
        handler = MakeClient(profile);
    }

    // The profile is a parameter so that a test can build a second client that differs only in it;
    // both then talk to the same backend and share the other doubles.
    std::shared_ptr<net::RestWebRequestHandler>
    MakeClient(std::shared_ptr<net_test::FakeProfile> withProfile) {
        net::RestWebRequestHandler::Options options;
        options.protocol = net::BackendProtocol::Shared();
        options.settings = folder.settings;
        // The settings are copied from the folder and only the address is replaced, with that of
        // the server running for this test. It is read once here, so a client keeps it for its
        // whole life, across a restart of the backend too.
        options.settings.baseUrl = backend.server->BaseUrl();
        options.dataFolder = folder.Path();
        options.timeoutSeconds = 5.0;
        auto client = net::RestWebRequestHandler::Create(engine, options);
        client->Construct({authentication, withProfile, database, [] { return true; }});
        return client;
    }

    // Mints a token the backend accepts: issued ten seconds ago and valid for another hour. With
    // the backend's clock at 1000 that gives 990 and 4600. Tests that need a bad token fill in the
    // claims themselves.
    std::string IdToken(const std::string& userId) {
        backend_test::TokenMinter::Claims claims;
        claims.userId = userId;
        claims.issuedAt = Now() - 10;
        claims.expires = Now() + 3600;
        return folder.minter.Mint(claims);
    }

    // The stand-in judges ID tokens by its own clock, which the kit sets.
    std::int64_t Now() const { return backend.NowSeconds(); }

    // Signs in; the answer becomes the connection service's sign-in answer.
    std::optional<net::SecureAuthUserResponse> SignIn(const std::string& userId, const std::string& token) {
        // Exactly one of these is expected to be filled. The callbacks hold references to them, so
        // the function must not return before the answer has come; the pump below waits for either
        // one.
        std::optional<net::SecureAuthUserResponse> answer;
        std::optional<std::int64_t> failure;
        handler->SecureAuthUser(
            {userId, token}, [&](const net::SecureAuthUserResponse& response) { answer = response; },
            [&](const std::string&, std::int64_t code) { failure = code; });
        EXPECT_TRUE(Pump(engine, [&] { return answer || failure; }));
        // Assigned on success as well, which clears the code of an earlier refusal. Stats differs
        // here: it sets the code only when it fails.
        lastFailure = failure;
        // A refused sign-in leaves the previous session in place, so requests after it would still
        // go out as the earlier player.
        if (answer)
            net::ConnectionService::Instance().recentAuthResponse = answer;
        return answer;
    }

    // Sends no user of its own; the request runs under whatever session ConnectionService holds at
    // that moment. An empty result means a refusal, with its code in lastFailure.
    std::optional<net::SecureGetStatsResponse> Stats() {
        std::optional<net::SecureGetStatsResponse> answer;
        bool failed = false;
        handler->SecureGetStats(
            {}, [&](const net::SecureGetStatsResponse& response) { answer = response; },
            [&](const std::string&, std::int64_t code) {
                failed = true;
                lastFailure = code;
            });
        EXPECT_TRUE(Pump(engine, [&] { return answer || failed; }));
        return answer;
    }

    static backend_test::BackendFolder* s_folder;
    // Members are built in this order and destroyed in reverse. The log comes first, so it already
    // listens while the backend and the client are built, and the engine stands before the
    // database double and the handler that use it.
    engine::LogCapture log;
    engine::Engine engine;
    backend_test::BackendFolder& folder;
    backend_test::RunningBackend backend;
    std::shared_ptr<net_test::FakeProfile> profile;
    std::shared_ptr<net_test::FakeAuthentication> authentication;
    std::shared_ptr<net_test::FakeDatabase> database;
    std::shared_ptr<net::RestWebRequestHandler> handler;
    std::optional<std::int64_t> lastFailure;
};

backend_test::BackendFolder* BackendEndToEndTest::s_folder = nullptr;

TEST_F(BackendEndToEndTest, SeasonSessionFromSignInToRemoteSave) {
    const auto auth = SignIn("player-one", IdToken("player-one"));
    ASSERT_TRUE(auth.has_value());
    EXPECT_TRUE(auth->registration_allowed);
    EXPECT_EQ(net::TokenBodyKey(auth->api_token, "rk-").size(), 32u);

    const auto stats = Stats();
    ASSERT_TRUE(stats && stats->result);
    EXPECT_EQ(stats->result->user_id, "player-one");
    EXPECT_EQ(stats->result->runner_energy, 5);
    // The reply carries milliseconds, while the client's ServerTime counts in seconds; both must
    // agree with the backend's clock rather than the machine's.
    EXPECT_EQ(stats->server_time, backend.nowMs->load());
    EXPECT_EQ(net::ServerTime::Instance().CurrentUtcTimeStamp(), Now());

    // Run attempt: one unit spent, the statistics record patched and the clock synchronised.
    int updates = 0;
    auto& event = net::ConnectionService::SecureGetStatsUpdate();
    // The listener is kept in a variable because the same one is needed to remove it again. The
    // event is reached through a static function and can outlive this test, whereas the counter it
    // writes to is a local.
    const auto counter = engine::Listener<void()>::From([&] { ++updates; });
    event.Add(counter);
    std::optional<net::SecureRunAttemptResponse> attempt;
    handler->ProcessRunAttempt([&](const net::SecureRunAttemptResponse& r) { attempt = r; },
                               [&](std::int64_t code) { ADD_FAILURE() << "run attempt failed " << code; });
    ASSERT_TRUE(Pump(engine, [&] { return attempt.has_value(); }));
    // The player starts with 5, so one attempt leaves 4 and one running cooldown. The stored
    // statistics must show the same without a new statistics request, and the patch raises the
    // update event once.
    EXPECT_EQ(attempt->result.runner_energy, 4);
    EXPECT_EQ(net::ConnectionService::Instance().recentStatResponse->result->runner_energy, 4);
    EXPECT_EQ(net::ConnectionService::Instance().recentStatResponse->result->runner_cooldowns.size(), 1u);
    EXPECT_EQ(updates, 1);

    // The first refill is paid; the second comes too soon and is refused with 418, whose reply
    // is adopted without an update event.
    bool refilled = false;
    handler->RequestEnergyRefill(
        {}, [&](const net::SecureExchangeBerriesToEnergyResponse&) { refilled = true; },
        [&](const auto&, std::int64_t code) { ADD_FAILURE() << "refill failed " << code; });
    ASSERT_TRUE(Pump(engine, [&] { return refilled; }));
    EXPECT_EQ(updates, 2);
    // Moves the backend's clock so that the reply to the second refill carries a new time; the
    // check further down shows that the client took over the time even from a refusal.
    backend.Advance(60);
    std::optional<std::int64_t> refusal;
    std::optional<net::SecureExchangeBerriesToEnergyResponse> refusalReply;
    // The failure callback receives an optional reply besides the code. A refusal for time still
    // brings a full body, here with the energy of 5 that the first refill produced from 4.
    handler->RequestEnergyRefill(
        {}, [&](const auto&) { ADD_FAILURE() << "second refill accepted"; },
        [&](const std::optional<net::SecureExchangeBerriesToEnergyResponse>& reply, std::int64_t code) {
            refusal = code;
            refusalReply = reply;
        });
    ASSERT_TRUE(Pump(engine, [&] { return refusal.has_value(); }));
    EXPECT_EQ(*refusal, 418);
    ASSERT_TRUE(refusalReply.has_value());
    EXPECT_EQ(refusalReply->result.runner_energy, 5);
    // Still 2, one for the run attempt and one for the paid refill, as the refusal raises none.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(net::ServerTime::Instance().CurrentUtcTimeStamp(), Now());
    event.Remove(counter);

    // Detailed jar requests: grant, start, open after the open time, with the notification.
    std::optional<net::SecureGetJarResponse> granted;
    handler->SecureGetPremiumJar(
        net::SecureGetPremiumJarRequest(net::JarType::bronze),
        [&](const net::SecureGetJarResponse& r, const net::SecureResponseInfo& info) {
            granted = r;
            EXPECT_EQ(info.Code, 200);
            // The text is compared as a whole, so the order of the members and the absence of
            // spaces count. Adding a field to the request or reordering its fields would have to
            // be followed here.
            EXPECT_EQ(info.RequestJson, "{\"jar_type\":\"bronze\",\"platform\":\"android\"}");
        },
        [&](const net::SecureResponseInfo& info) { ADD_FAILURE() << info.ExceptionMessage; });
    ASSERT_TRUE(Pump(engine, [&] { return granted.has_value(); }));
    ASSERT_TRUE(granted->chest.IsSuccess());
    // Kept because the later steps, up to the journal entries, refer to this same chest.
    const std::string chestId = granted->chest.id;

    std::optional<net::SecureStartOpenJarResponse> started;
    handler->SecureStartOpenJar(
        {chestId, net::JarType::bronze},
        [&](const net::SecureStartOpenJarResponse& r, const auto&) { started = r; },
        [&](const auto& info) { ADD_FAILURE() << info.Code; });
    ASSERT_TRUE(Pump(engine, [&] { return started.has_value(); }));
    EXPECT_TRUE(started->jar.HasOpenTime());

    // The chest must be started before the clock moves, as its open time is set by the start
    // request. The advance carries it past that time so that opening is allowed.
    backend.Advance(3600);
    std::vector<std::string> opened;
    const auto onOpened =
        engine::Listener<void(std::string)>::From([&](std::string type) { opened.push_back(type); });
    // Added just before the chest is opened, so the list must hold this one type and nothing else.
    handler->ChestOpenSuccess.Add(onOpened);
    std::optional<net::SecureOpenJarResponse> reward;
    handler->SecureOpenJar(
        {chestId, net::JarType::bronze},
        [&](const net::SecureOpenJarResponse& r, const auto&) { reward = r; },
        [&](const auto& info) { ADD_FAILURE() << info.Code; });
    ASSERT_TRUE(Pump(engine, [&] { return reward.has_value(); }));
    EXPECT_EQ(reward->reward.lootbox, "bronze");
    EXPECT_EQ(opened, std::vector<std::string>{"bronze"});

    // Out of sequence: the detailed request fails with 401 and the opened error body.
    std::optional<net::SecureResponseInfo> mismatch;
    // The bronze jar was the last one granted, and gold is not the one that follows it. The silver
    // request below succeeds, which shows that this refusal leaves the sequence where it was.
    handler->SecureGetPremiumJar(
        net::SecureGetPremiumJarRequest(net::JarType::gold),
        [&](const auto&, const auto&) { ADD_FAILURE() << "granted out of sequence"; },
        [&](const net::SecureResponseInfo& info) { mismatch = info; });
    ASSERT_TRUE(Pump(engine, [&] { return mismatch.has_value(); }));
    EXPECT_EQ(mismatch->Code, 401);
    EXPECT_EQ(mismatch->ResponseJson, "{\"error\":\"ticket mismatch\"}");

    // Simple requests: the bonus chest (burned, a chest was granted today) and an exchange.
    std::optional<net::SecureGetBonusJarResponse> bonus;
    // A burned bonus chest is still a successful answer: the success callback runs, and only the
    // chest inside says that nothing was won.
    handler->SecureGetBonusJar(
        {}, [&](const net::SecureGetBonusJarResponse& r) { bonus = r; },
        [&](const std::string&, std::int64_t code) { ADD_FAILURE() << code; });
    ASSERT_TRUE(Pump(engine, [&] { return bonus.has_value(); }));
    EXPECT_FALSE(bonus->chest.IsSuccess());

    std::optional<net::SecureGetJarResponse> silver;
    // The bronze chest is already open, so the exchange needs a fresh one. The silver chest is
    // paid for without a start request or any waiting.
    handler->SecureGetPremiumJar(
        net::SecureGetPremiumJarRequest(net::JarType::silver),
        [&](const net::SecureGetJarResponse& r, const auto&) { silver = r; },
        [&](const auto& info) { ADD_FAILURE() << info.Code; });
    ASSERT_TRUE(Pump(engine, [&] { return silver.has_value(); }));
    std::optional<bool> allowed;
    handler->SecureExchangeBerriesToOpenJar(
        {silver->chest.id, net::JarType::silver},
        [&](const net::SecureExchangeBerriesToOpenJarResponse& r) { allowed = r.allowed_to_open; },
        [&](const std::string&, std::int64_t code) { ADD_FAILURE() << code; });
    ASSERT_TRUE(Pump(engine, [&] { return allowed.has_value(); }));
    EXPECT_TRUE(*allowed);

    // Journal entries and the remote save go to the player's nodes.
    bool authed = false;
    // The answer comes within the call, so the flag is read without pumping. The name given here
    // is the one that appears in the database paths checked below.
    handler->SendAuth(
        "player-one", [&](const std::string&) { authed = true; }, [] { ADD_FAILURE(); });
    EXPECT_TRUE(authed);
    std::vector<bool> results;
    // Each entry is awaited before the next is sent, so the release cannot overtake the collection
    // it belongs to.
    handler->SendCollectChestLog(chestId + " bronze", [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(Pump(engine, [&] { return results.size() == 1; }));
    handler->SendReleaseChestLog(chestId, [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(Pump(engine, [&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    const auto& journal = database->logNodes["player_logs/player-one"];
    // Two entries were sent and one is left, holding the release, so a chest does not pile up
    // lines in the player's node.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal.begin()->second, "chest_released 1");

    std::optional<std::string> saved;
    handler->SendSaveToRemote([&](const std::string& text) { saved = text; }, [] { ADD_FAILURE(); });
    ASSERT_TRUE(Pump(engine, [&] { return saved.has_value(); }));
    // The text handed to the callback must be the very text stored in the player's profile node.
    EXPECT_EQ(database->nodes["profiles/player-one"], *saved);

    // No token, key or body reached the log.
    const std::string all = log.AllText();
    EXPECT_EQ(all.find(auth->api_token), std::string::npos);
    EXPECT_EQ(all.find(auth->jwt_token), std::string::npos);
    EXPECT_EQ(all.find(folder.settings.authRequestAesKey), std::string::npos);
}

TEST_F(BackendEndToEndTest, TheClientKeepsOneConnectionForItsRequests) {
    ASSERT_TRUE(SignIn("player-one", IdToken("player-one")));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(Stats()) << "request " << i;
    // One handshake for the sign-in and the twelve requests after it.
    EXPECT_EQ(backend.server->AcceptedConnections(), 1u);
}

TEST_F(BackendEndToEndTest, RefusesMissingCertificateForgedTokenAndForeignSession) {
    // Without the client certificate the handshake is refused: no reply, code 0.
    auto noCertificate = std::make_shared<net_test::FakeProfile>();
    // Turning pinning off in the profile makes a client that presents no certificate; everything
    // else about it equals the fixture's client.
    noCertificate->pinning = false;
    auto bare = MakeClient(noCertificate);
    std::optional<std::int64_t> bareCode;
    bare->SecureAuthUser(
        {"player-one", IdToken("player-one")}, [&](const auto&) { ADD_FAILURE(); },
        [&](const std::string&, std::int64_t code) { bareCode = code; });
    ASSERT_TRUE(Pump(engine, [&] { return bareCode.has_value(); }));
    // Zero stands for no HTTP status at all, which tells a failed handshake from a refusal the
    // backend answered with a status of its own.
    EXPECT_EQ(*bareCode, 0);
    // The log says why there was no reply (the transfer's reason), not only the code.
    EXPECT_TRUE(log.Contains("/v1/auth/user: no reply: ", engine::LogKind::Warning)) << log.AllText();

    // A token signed by another key, one for another project, an expired one and one naming
    // another user are all refused.
    backend_test::TokenMinter stranger;
    // These claims are valid in themselves, so the first refusal can only come from the signature.
    // The copies below change one field each and are signed with the accepted key, so every
    // refusal has a single cause.
    backend_test::TokenMinter::Claims claims;
    claims.userId = "player-one";
    claims.issuedAt = Now() - 10;
    claims.expires = Now() + 3600;
    EXPECT_FALSE(SignIn("player-one", stranger.Mint(claims)));
    EXPECT_EQ(lastFailure, 401);
    auto otherProject = claims;
    otherProject.projectId = "elsewhere";
    EXPECT_FALSE(SignIn("player-one", folder.minter.Mint(otherProject)));
    EXPECT_EQ(lastFailure, 401);
    auto expired = claims;
    // One second in the past by the backend's own clock, which stands under the test's control, so
    // the result does not depend on how fast the test runs.
    expired.expires = Now() - 1;
    EXPECT_FALSE(SignIn("player-one", folder.minter.Mint(expired)));
    EXPECT_EQ(lastFailure, 401);
    // The token is genuine but names another user than the request does, and this case has a code
    // of its own, 412 rather than 401.
    EXPECT_FALSE(SignIn("player-two", IdToken("player-one")));
    EXPECT_EQ(lastFailure, 412);

    // Player two's API token with player one's signing key: refused.
    const auto one = SignIn("player-one", IdToken("player-one"));
    const auto two = SignIn("player-two", IdToken("player-two"));
    ASSERT_TRUE(one && two);
    // Starts as a copy of player one's session, so everything but the API token, the signing key
    // included, stays player one's. It is stored after both sign-ins, because SignIn itself
    // overwrites the current session.
    auto mixed = *one;
    mixed.api_token = two->api_token;
    net::ConnectionService::Instance().recentAuthResponse = mixed;
    EXPECT_FALSE(Stats());
    EXPECT_EQ(lastFailure, 401);
    // Each session still reads its own player.
    net::ConnectionService::Instance().recentAuthResponse = two;
    const auto stats = Stats();
    ASSERT_TRUE(stats && stats->result);
    EXPECT_EQ(stats->result->user_id, "player-two");
}

TEST_F(BackendEndToEndTest, RestartBetweenRequestsKeepsState) {
    ASSERT_TRUE(SignIn("player-one", IdToken("player-one")));
    std::optional<net::SecureRunAttemptResponse> attempt;
    handler->ProcessRunAttempt([&](const auto& r) { attempt = r; }, [](std::int64_t) { ADD_FAILURE(); });
    ASSERT_TRUE(Pump(engine, [&] { return attempt.has_value(); }));

    // The client is neither rebuilt nor signed in again. The next request uses the old address and
    // the old session, so the backend has to come back at the same place with the session and the
    // player's record intact.
    backend.Restart();
    const auto stats = Stats();
    ASSERT_TRUE(stats && stats->result);
    EXPECT_EQ(stats->result->runner_energy, 4);
    EXPECT_EQ(stats->result->runner_cooldowns.size(), 1u);
}

// The stand-in's stored text of a player's record, read and written beside it.
class StoredRecord {
public:
    // Opens a connection of its own to the file the running backend also uses. The busy timeout
    // makes a statement wait up to 5000 milliseconds for the other side's lock instead of failing
    // at once.
    StoredRecord(const std::filesystem::path& file, std::string userId) : m_userId(std::move(userId)) {
        if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK)
            ADD_FAILURE() << "cannot open the stand-in's file";
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~StoredRecord() { sqlite3_close(m_db); }
    // The handle is closed in the destructor, so a copy would close it a second time.
    StoredRecord(const StoredRecord&) = delete;
    StoredRecord& operator=(const StoredRecord&) = delete;

    // Returns an empty text when the player has no row. The text is copied out before the
    // statement is finalized, because the pointer SQLite returns for the column dies with the
    // statement.
    std::string Text() {
        std::string text;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT state FROM players WHERE user_id = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, m_userId.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // An open statement would keep sqlite3_close from closing the connection.
        sqlite3_finalize(select);
        return text;
    }
    // Replaces the stored text as it is, without checking its form. An update that matches no row
    // also ends with SQLITE_DONE, so the player must have signed in before.
    void Write(const std::string& text) {
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(m_db, "UPDATE players SET state = ?1 WHERE user_id = ?2", -1, &update, nullptr);
        sqlite3_bind_text(update, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, m_userId.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
    }

private:
    sqlite3* m_db = nullptr;
    std::string m_userId;
};

TEST_F(BackendEndToEndTest, StatisticsWriteOnlyWhenACooldownHasEnded) {
    ASSERT_TRUE(SignIn("player-one", IdToken("player-one")));
    std::optional<net::SecureRunAttemptResponse> attempt;
    handler->ProcessRunAttempt([&](const auto& r) { attempt = r; }, [](std::int64_t) { ADD_FAILURE(); });
    ASSERT_TRUE(Pump(engine, [&] { return attempt.has_value(); }));

    // The same record in a form the stand-in never writes itself: any write would show.
    StoredRecord record(folder.File(backend.m_database), "player-one");
    // The leading space marks the text without making it unreadable, as the energy of 4 read back
    // below shows. If the backend wrote the record again, the space would be gone.
    const std::string spaced = " " + record.Text();
    record.Write(spaced);
    for (int i = 0; i < 2; ++i) {
        const auto stats = Stats();
        ASSERT_TRUE(stats && stats->result);
        EXPECT_EQ(stats->result->runner_energy, 4);
    }
    EXPECT_EQ(record.Text(), spaced) << "statistics that change nothing write nothing";

    // The advance lets the one cooldown from the run attempt end, which brings the energy from 4
    // back to 5 and empties the list. This is a real change, so the same request that wrote
    // nothing before must now store the record.
    backend.Advance(20 * 60);
    const auto refreshed = Stats();
    ASSERT_TRUE(refreshed && refreshed->result);
    EXPECT_EQ(refreshed->result->runner_energy, 5);
    EXPECT_TRUE(refreshed->result->runner_cooldowns.empty());
    EXPECT_NE(record.Text(), spaced) << "the ended cooldown is kept";
    backend.Restart();
    EXPECT_EQ(Stats()->result->runner_energy, 5);
}

} // namespace
