// A season-mode chest through the real REST client and the backend stand-in on loopback: the
// counter's collection for tickets, starting to open, the opening time passing on the server,
// and the release whose rewards reach the currencies once.

#include <gtest/gtest.h>

#include "data/profile/ProfileRestView.h"
#include "net/RestWebRequestHandler.h"
#include "tests/backend/BackendTestKit.h"
#include "tests/meta/chests/ChestTestKit.h"
#include "tests/net/RestTestDoubles.h"

namespace {

using namespace meta::chests;

class ChestStandInTest : public chest_test::ChestWorld {
protected:
    // The folder has to exist before a fixture is built, because the constructor dereferences it
    // to start the backend and later reads its settings and its minter.
    static void SetUpTestSuite() { s_folder = new backend_test::BackendFolder(); }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    ChestStandInTest() : backendServer(*s_folder, backend_test::TestFileName(".sqlite")) {
        net::RestWebRequestHandler::Options options;
        options.protocol = net::BackendProtocol::Shared();
        options.settings = s_folder->settings;
        // The address is only known once the server runs, so the folder's settings are copied
        // first and the base URL is then replaced with the live one.
        options.settings.baseUrl = backendServer.server->BaseUrl();
        options.dataFolder = s_folder->Path();
        options.timeoutSeconds = 5.0;
        client = net::RestWebRequestHandler::Create(engine, options);
        database = std::make_shared<net_test::FakeDatabase>(engine);
        client->Construct({std::make_shared<net_test::FakeAuthentication>(),
                           std::make_shared<Project::Internal::PlayerData::ProfileRestView>(
                               Project::Internal::PlayerData::Profile::Instance()),
                           database, [] { return true; }});
        net::WebRequestHandler::SetInstance(client);
    }

    bool SignIn(const std::string& userId) {
        backend_test::TokenMinter::Claims claims;
        claims.userId = userId;
        // Both times come from the backend's clock, which the tests can move, and not from the
        // clock of the machine. The token is ten seconds old and lasts an hour.
        claims.issuedAt = backendServer.NowSeconds() - 10;
        claims.expires = backendServer.NowSeconds() + 3600;
        std::optional<net::SecureAuthUserResponse> answer;
        bool failed = false;
        client->SecureAuthUser(
            {userId, s_folder->minter.Mint(claims)}, [&](const net::SecureAuthUserResponse& r) { answer = r; },
            [&](const std::string&, std::int64_t) { failed = true; });
        // Either callback ends the wait. A failure and a wait that ends without an answer both
        // leave `answer` empty and return false.
        if (!net_test::Pump(engine, [&] { return answer || failed; }) || !answer)
            return false;
        // The sign-in answer is stored before the client sends its authentication and asks for
        // statistics, and the sign-in only counts once those statistics arrive.
        net::ConnectionService::Instance().recentAuthResponse = answer;
        client->SendAuth(userId, nullptr, nullptr);
        bool stats = false;
        client->SecureGetStats({}, [&](const auto&) { stats = true; }, [&](const auto&, auto) { failed = true; });
        return net_test::Pump(engine, [&] { return stats || failed; }) && stats;
    }

    template <class Done> bool Await(Done done) { return net_test::Pump(engine, done); }

    static backend_test::BackendFolder* s_folder;
    backend_test::RunningBackend backendServer;
    std::shared_ptr<net_test::FakeDatabase> database;
    std::shared_ptr<net::RestWebRequestHandler> client;
    engine::LogCapture log;
};

backend_test::BackendFolder* ChestStandInTest::s_folder = nullptr;

TEST_F(ChestStandInTest, ACollectedChestOpensOnTheServersClockAndIsCreditedOnRelease) {
    ASSERT_TRUE(SignIn("chest-player"));
    auto& manager = Loaded();
    SetTickets(10);

    int collected = 0, failures = 0;
    manager.TryToCollectNewChest([&] { ++collected; }, [&] { ++failures; });
    // Waiting for the sum lets a failure end the wait too, and the next assertion then reports it
    // at once.
    ASSERT_TRUE(Await([&] { return collected + failures > 0; }));
    ASSERT_EQ(collected, 1);
    // Loaded() sets the price to 10 by default, so 10 tickets leave 0.
    EXPECT_EQ(Finance().CurrentTickets(), 0);
    ASSERT_EQ(manager.Chests.size(), 1u);
    // Taken by value, since the manager rebuilds its list from later statistics.
    const Chest chest = manager.Chests[0];
    // The journal is empty, so the first entry of the user order 0, 1, 2 applies.
    EXPECT_EQ(chest.Rank, 0);
    EXPECT_EQ(chest.Status, ChestStatus::Closed);

    int started = 0;
    manager.StartOpenChest(chest, [&] { ++started; }, [&] { ++failures; });
    ASSERT_TRUE(Await([&] { return started + failures > 0; }));
    ASSERT_EQ(started, 1);
    ASSERT_EQ(manager.Chests.at(0).Status, ChestStatus::InProgress);

    // An hour on the server; the next statistics bring its clock.
    backendServer.Advance(3600);
    bool refreshed = false;
    client->SecureGetStats({}, [&](const auto&) { refreshed = true; }, [&](const auto&, auto) { ++failures; });
    ASSERT_TRUE(Await([&] { return refreshed || failures > 0; }));
    // The client takes the server's clock after the answer; the slot's countdown then rebuilds.
    manager.ChestHasOpened();
    // Read again from the list, because the copy taken earlier still says Closed.
    const Chest opened = manager.Chests.at(0);
    ASSERT_EQ(opened.Status, ChestStatus::Opened);

    const std::int32_t berries = Currencies().CurrentMsb();
    std::optional<Chest> released;
    // The two flags keep the check of the opening time and the journal record, so this is the full
    // release path.
    manager.TryReleaseChest(opened, [&](const Chest& c) { released = c; }, [&] { ++failures; }, false, false);
    ASSERT_TRUE(Await([&] { return released || failures > 0; }));
    ASSERT_TRUE(released && released->Rewards);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(released->Rewards->Mystberries, 10);
    // Compared with the balance read just before the release, so only a single credit of 10
    // passes.
    EXPECT_EQ(Currencies().CurrentMsb(), berries + 10);
    EXPECT_TRUE(manager.Chests.empty());
    EXPECT_FALSE(manager.IsReleasing(opened.Id));
}

} // namespace
