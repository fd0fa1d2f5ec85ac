// The season's energy as `runner --season` plays it, through the real loop, the REST client and
// the backend stand-in, all on the game's clock (frames run as fast as they can): a player out of
// energy buys a refill with berries, or, without the berries for it, is told so and waits for the
// refill, which comes after the cooldown's game time; a run whose limit comes before the refill
// says why it cannot go on.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "backend/BackendServer.h"
#include "backend/BackendStore.h"
#include "engine/log/Log.h"
#include "net/BackendProtocol.h"
#include "tests/scenarios/SeasonRun.h"

namespace {

class SeasonEnergyScenario : public ::testing::Test {
protected:
    void SetUp() override { engine.SetDebugBuild(false); }

    std::int64_t GameClockSeconds() const {
        return std::chrono::duration_cast<std::chrono::seconds>(engine.Clock().UtcNow().time_since_epoch())
            .count();
    }

    // Once the first level's start screen is up, before the tap: the signed-in player has one
    // unit left, the given berries, and a cooldown that ends `refillIn` seconds of game time
    // from now (the backend chains the next one after it).
    void LeaveOneUnit(season_run::SeasonRun& run, std::int32_t berries, std::int64_t refillIn) {
        ASSERT_TRUE(run.Play([&] { return !run.LineStartingWith("Level ").empty(); },
                             season_run::SeasonRun::kFramesPerLevel))
            << run.Printed();
        ASSERT_EQ(run.LineStartingWith("  tap to play"), "") << "the tap comes a few looks later";
        const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
        const net::BackendSettings settings = net::BackendSettings::Read(data);
        backend::BackendStore store(net::BackendSettings::Resolve(data, settings.database),
                                    backend::BackendServer::SessionStoreKey(settings));
        const std::string userId = engine.System<platform::Platform>().Auth().CurrentUserId();
        ASSERT_FALSE(userId.empty());
        const std::int64_t now = GameClockSeconds();
        store.Update(userId, [&](backend::PlayerState& state) {
            state.energy = 1;
            state.berries = berries;
            state.cooldowns = {{now + refillIn - 1200, now + refillIn}};
            return true;
        });
    }
    // The lines that begin with each text, printed in this order.
    static void ExpectInOrder(const season_run::SeasonRun& run, const std::vector<std::string>& starts) {
        std::size_t from = 0;
        for (const std::string& start : starts) {
            const auto found =
                std::find_if(run.lines.begin() + static_cast<std::ptrdiff_t>(from), run.lines.end(),
                             [&](const std::string& line) { return line.rfind(start, 0) == 0; });
            ASSERT_NE(found, run.lines.end()) << start << " after line " << from << "\n" << run.Printed();
            from = static_cast<std::size_t>(found - run.lines.begin()) + 1;
        }
    }
    static std::ptrdiff_t At(const season_run::SeasonRun& run, const std::string& start) {
        return std::find_if(run.lines.begin(), run.lines.end(),
                            [&](const std::string& line) { return line.rfind(start, 0) == 0; }) -
               run.lines.begin();
    }

    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(SeasonEnergyScenario, OutOfEnergyWithTheBerriesForItThePlayerBuysARefillAndPlaysOn) {
    season_run::SeasonRun run(engine);
    LeaveOneUnit(run, 100, 1200);
    ASSERT_TRUE(run.PlayLevels(2)) << run.Printed();
    ExpectInOrder(run, {"  reward ", "Level 2 ", "  energy 0: open the energy purchase",
                        "  buy energy: 50 of 100 berries", "  energy bought: energy 5, berries 50",
                        "  tap to play", "  reward "});
    EXPECT_EQ(At(run, "  energy 0: waiting"), static_cast<std::ptrdiff_t>(run.lines.size())) << run.Printed();
    EXPECT_EQ(run.pilot->EnergyBought(), 5);
    EXPECT_TRUE(run.pilot->CannotGoOn().empty()) << run.pilot->CannotGoOn();
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST_F(SeasonEnergyScenario, OutOfEnergyWithoutBerriesThePlayerWaitsForTheRefillOnTheGamesClock) {
    season_run::SeasonRun run(engine);
    // The game's copy of the berries still says 100, the backend's says none: the purchase is
    // refused for berries, and the player waits for the unit that comes back in 100 s.
    LeaveOneUnit(run, 0, 100);
    const double started = engine.time().unscaledTime;
    ASSERT_TRUE(run.PlayLevels(2)) << run.Printed();
    ExpectInOrder(run, {"  reward ", "Level 2 ", "  energy 0: open the energy purchase",
                        "  buy energy: 50 of 100 berries", "  not enough berries: OK",
                        "  energy 0: waiting for the refill", "  energy refilled: energy 1", "  tap to play",
                        "  reward "});
    EXPECT_EQ(run.pilot->EnergyBought(), 0);
    EXPECT_GE(run.pilot->EnergyRefilled(), 1);
    // The refill came when its cooldown ended in game time: a level and a wait after the unit was
    // spent, though the frames ran far faster than that.
    EXPECT_LT(engine.time().unscaledTime - started, 300.0);
    EXPECT_TRUE(run.pilot->CannotGoOn().empty()) << run.pilot->CannotGoOn();
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST_F(SeasonEnergyScenario, ARunWhoseLimitComesBeforeTheRefillSaysWhyItCannotGoOn) {
    season_run::SeasonRun run(engine);
    LeaveOneUnit(run, 0, 600);
    // The run may last two more minutes of game time; the refill is ten minutes away.
    run.pilot->SetTimeLimit(engine.time().unscaledTime + 120.0);
    ASSERT_TRUE(
        run.Play([&] { return !run.pilot->CannotGoOn().empty(); }, season_run::SeasonRun::kFramesPerLevel))
        << run.Printed();
    const std::string why = run.pilot->CannotGoOn();
    EXPECT_EQ(why.rfind("energy 0 and the next unit comes in ", 0), 0u) << why;
    EXPECT_NE(why.find("after the run's time limit"), std::string::npos) << why;
    // It is told as soon as the wait begins, not when the limit is reached.
    EXPECT_LT(At(run, "  energy 0: waiting for the refill"), static_cast<std::ptrdiff_t>(run.lines.size()));
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

} // namespace
