// The connection service's state: a new statistics response is in place before its update event
// runs; the statistics request answers through the class-level events; the records read the
// backend's JSON with its optional parts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Listener.h"
#include "engine/json/JsonUtility.h"
#include "engine/loop/Engine.h"
#include "net/ConnectionService.h"
#include "net/WebRequestHandler.h"

namespace {

using net::ChestResponse;
using net::ConnectionService;
using net::SecureGetStatsResponse;

// Exercises the connection service without a sign-in chain and the JSON records it receives. The
// service and its class-level events are reached through static calls but belong to the current
// engine, so the fixture creates an engine before each test body and listeners don't carry over.
// Listeners append to one shared list, whose content and order the tests compare. The record tests
// need no engine and parse or fill the structures directly.
class ConnectionServiceTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<std::string> heard;

    // The text is copied into the listener, so temporaries may be passed, while the list is
    // reached through the fixture.
    engine::Listener<void()> Hear(std::string what) {
        return engine::Listener<void()>::From([this, what] { heard.push_back(what); });
    }
};

TEST_F(ConnectionServiceTest, UpdateStoresTheResponseBeforeRaisingItsEvent) {
    auto& service = ConnectionService::Instance();
    EXPECT_FALSE(service.recentStatResponse.has_value());
    SecureGetStatsResponse response;
    response.result.emplace().rewarded_score = 7;
    // The listener reads the service and not an argument, which is how it proves the order: if the
    // event were raised before the store, the optional would still be empty here.
    ConnectionService::SecureGetStatsUpdate().Add(engine::Listener<void()>::From([&] {
        ASSERT_TRUE(service.recentStatResponse.has_value());
        heard.push_back("update " + std::to_string(service.recentStatResponse->result->rewarded_score));
    }));
    service.UpdateStatsResponse(response);
    EXPECT_EQ(heard, std::vector<std::string>{"update 7"});
}

TEST_F(ConnectionServiceTest, StatisticsRequestWithoutABackendEndsInAFailedConnection) {
    ConnectionService::GetMyStatSuccessfulEvent().Add(Hear("success"));
    ConnectionService::FailedConnectionEvent().Add(Hear("failed"));
    ConnectionService::Instance().RequestPlayerStatistics();
    // Nothing may be heard during the call itself. The failure is delivered on the next engine
    // step, so callers can still attach listeners after making the request.
    EXPECT_TRUE(heard.empty());
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(heard, std::vector<std::string>{"failed"});
}

TEST_F(ConnectionServiceTest, EventsBelongToTheirEngine) {
    ConnectionService::OnSignOut().Add(Hear("signed out"));
    ConnectionService::Instance().SignOut();
    EXPECT_EQ(heard.size(), 1u);
    // Creating a second engine makes it the current one, so the same static call now yields an
    // event without the listener added above.
    engine::Engine other;
    EXPECT_FALSE(ConnectionService::OnSignOut().HasListeners());
}

TEST(StatisticsRecords, ReadTheBackendJsonWithItsOptionalParts) {
    const char* body = R"({"result":{"user_id":"u1","gems":12.5,"boosters":{"mystberries":40},
        "rewarded_score":3,"runner_energy":4,"runner_cooldowns":[{"start":{"_seconds":10,"_nanoseconds":0},
        "end":{"_seconds":70,"_nanoseconds":5}}],"runner_banned":true,
        "runner_chests":[{"type":"gold","id":"BURNED","open_time":{"_seconds":0,"_nanoseconds":0}},
                         {"type":"ultimate","id":"c2","open_time":{"_seconds":5,"_nanoseconds":0}}],
        "next_purchase":{"_seconds":99,"_nanoseconds":0},"unknown":1},"server_time":1700000000123})";
    // The body leaves out last_chest and carries a key the record doesn't know. Both must be
    // tolerated: the first reads as no last chest, the second is ignored.
    const auto response = engine::JsonUtility::FromJson<SecureGetStatsResponse>(body);
    ASSERT_TRUE(response.result.has_value());
    const auto& result = *response.result;
    EXPECT_EQ(result.user_id, "u1");
    EXPECT_EQ(result.boosters.mystberries, 40);
    EXPECT_EQ(result.runner_cooldowns.at(0).end._seconds, 70);
    EXPECT_TRUE(result.runner_banned);
    EXPECT_FALSE(result.HasLastChest()) << "absent last chest";
    // The value is in milliseconds and far beyond the 32-bit range, so the field has to be 64 bits
    // wide.
    EXPECT_EQ(response.server_time, 1700000000123);
    // The first chest has the id "BURNED" and an open time of 0 seconds, so it counts neither as a
    // success nor as having an open time. The second, with 5 seconds, has one.
    EXPECT_FALSE(result.runner_chests.at(0).IsSuccess());
    EXPECT_FALSE(result.runner_chests.at(0).HasOpenTime());
    EXPECT_TRUE(result.runner_chests.at(1).HasOpenTime());
    EXPECT_EQ(result.runner_chests.at(1).GetJarType(), net::JarType::ultimate);

    // An explicit null gives an empty optional, not a default-constructed result.
    const auto empty = engine::JsonUtility::FromJson<SecureGetStatsResponse>(R"({"result":null})");
    EXPECT_FALSE(empty.result.has_value());
}

TEST(StatisticsRecords, LastChestNeedsPositiveSecondsAndJarTypesAreExact) {
    SecureGetStatsResponse::Result result;
    // Zero seconds with one nanosecond still counts as no chest: only the seconds decide, and they
    // must be above zero.
    result.last_chest = net::TimeStamp{0, 1};
    EXPECT_FALSE(result.HasLastChest());
    result.last_chest = net::TimeStamp{1, 0};
    EXPECT_TRUE(result.HasLastChest());

    ChestResponse chest;
    // Names are case-sensitive and there is no default jar: "Gold", an empty type and an unknown
    // name all throw.
    for (const char* bad : {"Gold", "", "platinum"}) {
        chest.type = bad;
        EXPECT_THROW((void)chest.GetJarType(), std::invalid_argument) << bad;
    }
}

} // namespace
