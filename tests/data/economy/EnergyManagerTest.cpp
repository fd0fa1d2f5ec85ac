// Run energy through the energy manager, on the server clock moved by hand: the local record and
// its cooldown chain, cooldowns ending in the same second, "full_energy", the countdown, season
// mode against a scripted backend (run attempts, refills, missing statistics), season switches
// both ways, a damaged local record and the advert counter.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "data/economy/CurrenciesManager.h"
#include "data/economy/EnergyManager.h"
#include "engine/core/Listener.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"
#include "net/WebRequestHandler.h"

namespace {

using namespace economy_test;
using DudirIvazidazi::Managers::CurrenciesManager;
using DudirIvazidazi::Managers::EnergyManager;
using DudirIvazidazi::PlayerData::UserDataStore;

// The tests read and write these preference entries as raw text, so a renamed key or a changed
// stored form fails here even if the manager still agrees with itself.
constexpr const char* kLocalKey = "localEnergy";
constexpr const char* kFullKey = "full_energy";
constexpr const char* kAdFlagKey = "statPurchasedByAd";

// Ten million units per second on top of a fixed offset: second 1 becomes "621355968010000000".
// The tests compare the whole text, so an end time that is off by one second fails.
std::string FullEnergyText(std::int64_t seconds) {
    return std::to_string(seconds * 10'000'000 + 621'355'968'000'000'000);
}

// Narrows both times to 32 bits, so callers must stay within that range. The nanoseconds keep
// their default, which the stored records show as 0.
net::Cooldown Cool(std::int64_t start, std::int64_t end) {
    net::Cooldown cooldown;
    cooldown.start._seconds = static_cast<std::int32_t>(start);
    cooldown.end._seconds = static_cast<std::int32_t>(end);
    return cooldown;
}

// The backend as the energy manager meets it: calls are held until the test answers them, and an
// answer has the REST client's own effects (statistics patched and announced, clock synced).
class ScriptedBackend final : public net::WebRequestHandler {
public:
    void SendSaveToRemote(SaveSuccess, Failure) override {}
    void SendGetMyStatistic(Failure, Failure) override {}
    // Only the latest pair of callbacks is held. A second request made before the first is
    // answered replaces it, so a test answers each request before it starts the next.
    void ProcessRunAttempt(RunAttemptSuccess onSuccess, CodeFailure onFail) override {
        ++runAttempts;
        m_runSuccess = std::move(onSuccess);
        m_runFail = std::move(onFail);
    }
    // Counts the request and holds its callbacks. The request body is ignored, so the tests judge
    // the price by the berries that are left and not by what was sent.
    void RequestEnergyRefill(const net::SecureExchangeBerriesToEnergyRequest&, RefillSuccess onSuccess,
                             RefillFailure onFail) override {
        ++refills;
        m_refillSuccess = std::move(onSuccess);
        m_refillFail = std::move(onFail);
    }

    // Needs a run request made before it, because it calls the held callback. The statistics are
    // patched first, so listeners to the statistics hear the new energy before the run's own
    // success arrives.
    void AnswerRun(std::int32_t energy, std::vector<net::Cooldown> cooldowns) {
        net::SecureRunAttemptResponse response;
        response.result.runner_energy = energy;
        response.result.runner_cooldowns = cooldowns;
        ApplyToStatistics(energy, cooldowns);
        m_runSuccess(response);
    }
    void FailRun(std::int64_t code) { m_runFail(code); }
    // Clears the cooldowns along with setting the energy. The response itself is left at its
    // defaults, so the new energy can reach the manager through the statistics alone.
    void AnswerRefill(std::int32_t energy) {
        ApplyToStatistics(energy, {});
        m_refillSuccess(net::SecureExchangeBerriesToEnergyResponse{});
    }
    // Passes no response body, which leaves the code as the only thing the manager can tell
    // refusals apart by.
    void FailRefill(std::int64_t code) { m_refillFail(std::nullopt, code); }

    int runAttempts = 0;
    int refills = 0;

private:
    // Works on a copy of the last response, so members such as next_purchase survive the patch.
    // Without earlier statistics it begins with an empty result, since writing through an absent
    // one would be undefined.
    static void ApplyToStatistics(std::int32_t energy, const std::vector<net::Cooldown>& cooldowns) {
        auto& connection = net::ConnectionService::Instance();
        net::SecureGetStatsResponse stats =
            connection.recentStatResponse.value_or(net::SecureGetStatsResponse{});
        if (!stats.result)
            stats.result = net::SecureGetStatsResponse::Result{};
        stats.result->runner_energy = energy;
        stats.result->runner_cooldowns = cooldowns;
        // Goes through the update call and does not assign the member directly, because the
        // announcement to listeners is part of what the tests observe.
        connection.UpdateStatsResponse(stats);
    }

    RunAttemptSuccess m_runSuccess;
    CodeFailure m_runFail;
    RefillSuccess m_refillSuccess;
    RefillFailure m_refillFail;
};

// Holds the scripted backend and two records of what the manager announces: `journal` for energy
// figures and refusals in order, `countdown` for the seconds left.
class EnergyManagerTest : public EconomyTest {
protected:
    // The backend, cooldown length and clock are in place before a test body runs, but the manager
    // is not touched yet. A test can therefore still write a stored record or statistics for the
    // manager to find at its start.
    EnergyManagerTest() : backend(std::make_shared<ScriptedBackend>()) {
        net::WebRequestHandler::SetInstance(backend);
        SetCooldownLength("600");
        SetNow(kStartSeconds);
    }

    // The manager, initialised, with its notifications written into `journal`.
    EnergyManager& Energy() {
        if (!m_energy) {
            m_energy = &EnergyManager::Instance();
            // The listeners are attached before Init, because Init already publishes the first
            // figure; attached later, they would miss the "energy 5" of a fresh start. The null
            // check above keeps repeated calls from attaching them twice.
            m_energy->EnergyUpdated += engine::Listener<void(std::int32_t)>::From(
                [this](std::int32_t e) { journal.push_back("energy " + std::to_string(e)); });
            m_energy->CooldownUpdated += engine::Listener<void(std::int32_t)>::From(
                [this](std::int32_t s) { countdown.push_back(s); });
            m_energy->RequestRunFailedByEnergy +=
                engine::Listener<void()>::From([this] { journal.push_back("refused for energy"); });
            m_energy->RefillFailedByTime +=
                engine::Listener<void()>::From([this] { journal.push_back("by time"); });
            m_energy->RefillFailedByBerries +=
                engine::Listener<void()>::From([this] { journal.push_back("by berries"); });
            m_energy->Init();
        }
        return *m_energy;
    }

    // Remote configuration values arrive as text, hence the string. Calling it again replaces the
    // 600 seconds set by the constructor.
    void SetCooldownLength(const std::string& seconds) {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"local_energy_cooldown", seconds}});
    }
    // The clock is synchronised in milliseconds, while the tests count in seconds. It moves the
    // clock only; no timer runs until the engine steps.
    void SetNow(std::int64_t seconds) { net::ServerTime::Instance().SyncTime(seconds * 1000); }
    // Moves the server clock to `seconds` and lets the timer look at it.
    void AdvanceTo(std::int64_t seconds) {
        // The clock has to move before the step, or the timer would still see the old time and
        // give nothing back.
        SetNow(seconds);
        engine.Step(1.0f);
    }
    // The success entry reads the energy at the moment of the callback. That shows whether the
    // unit was spent before or after it: "success at 5" followed by "energy 4" means after.
    void Run() {
        Energy().RequestRun(
            [this] { journal.push_back("success at " + std::to_string(Energy().CurrentEnergy())); },
            [this] { journal.push_back("fail"); });
    }
    // Assigns the response directly, so nothing is announced. The manager notices the figures when
    // it next reads them, for example at a season switch.
    void SetSeasonStatistics(std::int32_t energy, std::vector<net::Cooldown> cooldowns,
                             std::int64_t nextPurchase = 0) {
        net::SecureGetStatsResponse stats;
        stats.result = net::SecureGetStatsResponse::Result{};
        stats.result->runner_energy = energy;
        stats.result->runner_cooldowns = std::move(cooldowns);
        stats.result->next_purchase._seconds = static_cast<std::int32_t>(nextPurchase);
        net::ConnectionService::Instance().recentStatResponse = stats;
    }
    // Empties the journal as it reads it, so each expectation covers only what happened since the
    // previous call.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    std::shared_ptr<ScriptedBackend> backend;
    std::vector<std::string> journal;
    std::vector<std::int32_t> countdown;

private:
    // Not owned: it points at the shared instance. Null means that this test has not yet attached
    // its listeners or run Init.
    EnergyManager* m_energy = nullptr;
};

// Every time in the tests below is an offset from this start second, so S + 600 is the end of a
// cooldown begun at once.
const std::int64_t S = EnergyManagerTest::kStartSeconds;

TEST_F(EnergyManagerTest, FirstLocalStartStoresAFullRecordAndStartsNoTimer) {
    Energy();
    EXPECT_EQ(Prefs().GetString(kLocalKey), R"({"CurrentEnergy":5,"Cooldowns":[]})");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 5"}));
    EXPECT_TRUE(countdown.empty());
    EXPECT_EQ(Energy().CooldownTimeLeft(), 0); // no cooldown is 0 seconds left, never negative
    EXPECT_FALSE(Prefs().HasKey(kFullKey));
}

// Follows two runs through their whole life. The cooldowns are chained and do not run side by
// side: S to S + 600, then S + 600 to S + 1200.
TEST_F(EnergyManagerTest, ALocalRunSpendsAfterSuccessAndChainsItsCooldown) {
    Energy();
    Prefs().SetInt(kAdFlagKey, 1);
    TakeJournal();
    Run();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"success at 5", "energy 4"}));
    // The full text is compared, so the order of the members and the zero nanoseconds belong to
    // the stored form as well.
    EXPECT_EQ(Prefs().GetString(kLocalKey), R"({"CurrentEnergy":4,"Cooldowns":[{"start":{"_seconds":)" +
                                                std::to_string(S) +
                                                R"(,"_nanoseconds":0},"end":{"_seconds":)" +
                                                std::to_string(S + 600) + R"(,"_nanoseconds":0}}]})");
    // With one unit missing, the time of full energy is simply the end of its cooldown.
    EXPECT_EQ(Prefs().GetString(kFullKey), FullEnergyText(S + 600));
    // "full_energy" is saved at once, for the notification scheduler.
    EXPECT_EQ(engine::PreferencesStore(Prefs().FilePath()).GetString(kFullKey), FullEnergyText(S + 600));
    // The flag was raised to 1 above; a run that succeeds lowers it. The default of -1 tells a
    // flag set to 0 from one that was deleted.
    EXPECT_EQ(Prefs().GetInt(kAdFlagKey, -1), 0);
    EXPECT_EQ(countdown, (std::vector<std::int32_t>{600}));

    Run(); // starts cooling when the first unit is back
    EXPECT_EQ(Energy().CurrentEnergy(), 3);
    // The time of full energy is the end of the last cooldown in the chain, 600 + 600 seconds
    // after the start, while the time left below still counts to the first end.
    EXPECT_EQ(Prefs().GetString(kFullKey), FullEnergyText(S + 1200));
    EXPECT_EQ(Energy().CooldownTimeLeft(), 600);
    TakeJournal();

    // Shortly before the first end nothing may come back, so the figure is still 3.
    AdvanceTo(S + 598);
    EXPECT_EQ(Energy().CurrentEnergy(), 3);
    AdvanceTo(S + 600);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 4"}));
    // Compared with the clock as it reads now and not with a fixed 600, so time that passes during
    // the step does not break the check.
    EXPECT_EQ(Energy().CooldownTimeLeft(), S + 1200 - net::ServerTime::Instance().CurrentUtcTimeStamp());
    AdvanceTo(S + 1200);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 5"}));
    EXPECT_EQ(Prefs().GetString(kLocalKey), R"({"CurrentEnergy":5,"Cooldowns":[]})");
    EXPECT_EQ(Energy().CooldownTimeLeft(), 0);
}

// Four steps of one second must give exactly four figures. The values are held to a range and may
// not rise, since their exact size depends on how far the server clock has moved by each step.
TEST_F(EnergyManagerTest, TheCountdownFollowsTheServerClockOncePerSecond) {
    Energy();
    Run();
    countdown.clear();
    for (int frame = 0; frame < 4; ++frame)
        engine.Step(1.0f);
    ASSERT_EQ(countdown.size(), 4u);
    for (std::size_t i = 0; i < countdown.size(); ++i) {
        EXPECT_LE(countdown[i], 600);
        EXPECT_GE(countdown[i], 595);
        if (i > 0) {
            EXPECT_LE(countdown[i], countdown[i - 1]);
        }
    }
    AdvanceTo(S + 590);
    // 600 - 590 leaves 10 seconds, or 9 if the clock has passed into the next second. The figure
    // comes from the clock and not from counting steps, which would still be near 596.
    EXPECT_GE(countdown.back(), 9);
    EXPECT_LE(countdown.back(), 10);
}

TEST_F(EnergyManagerTest, OneTimerRunsAfterAnEndedCooldownIsRestoredAtStart) {
    // The first timer gives a unit back in its first step and starts the next one from there.
    Prefs().SetString(kLocalKey, R"({"CurrentEnergy":3,"Cooldowns":[)" +
                                     engine::JsonUtility::ToJson(Cool(S - 20, S - 5)) + "," +
                                     engine::JsonUtility::ToJson(Cool(S - 5, S + 100)) + "]}");
    Energy();
    // The stored figure is published first. The cooldown that ended at S - 5 then gives its unit
    // back during Init, without an engine step.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 3", "energy 4"}));
    // A single figure, 100, shows that the ended cooldown announced no time of its own.
    EXPECT_EQ(countdown, (std::vector<std::int32_t>{100}));
    Run(); // restarts the timer: the one counting to S + 100 must stop
    countdown.clear();
    engine.Step(1.0f);
    // One step gives one figure. Had the earlier timer kept running beside the new one, there
    // would be two.
    EXPECT_EQ(countdown.size(), 1u);
}

// With a length of 0 the cooldown ends in the second it starts. The unit is spent and returned
// within the call, so both figures appear although the engine is never stepped.
TEST_F(EnergyManagerTest, ACooldownOfZeroSecondsGivesTheUnitBackInsideTheRequest) {
    SetCooldownLength("0");
    Energy();
    TakeJournal();
    Run();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"success at 5", "energy 4", "energy 5"}));
    EXPECT_EQ(Prefs().GetString(kLocalKey), R"({"CurrentEnergy":5,"Cooldowns":[]})");
}

// Three runs leave 2 units and cooldowns ending at S + 600, S + 1200 and S + 1800. One step long
// after the last end must work through all of them and publish each return separately.
TEST_F(EnergyManagerTest, AfterALongPauseEveryUnitComesBackInOrderOfEndTime) {
    Energy();
    Run();
    Run();
    Run();
    TakeJournal();
    AdvanceTo(S + 10'000);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 3", "energy 4", "energy 5"}));
    EXPECT_EQ(Energy().CooldownTimeLeft(), 0);
}

// One row for the parameterised test. Energy and cooldowns need not add up to 5, which lets a row
// reach the upper bound.
struct SameSecondCase {
    std::int32_t stored;     // energy in the record
    std::int32_t sameSecond; // cooldowns that all end at S + 5
    std::int32_t after;      // energy once they have ended
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const SameSecondCase& c, std::ostream* out) {
    *out << "Energy" << c.stored << "With" << c.sameSecond << "Ending";
}

// Adds the case parameter to the full fixture, so every case gets its own clock, backend and
// journal.
class LocalSameSecondTest : public EnergyManagerTest, public ::testing::WithParamInterface<SameSecondCase> {};

// Cooldowns that share an end second are returned together and published as one figure. For 1 unit
// and 3 cooldowns the journal reads "energy 1", "energy 4", with no steps between them.
TEST_P(LocalSameSecondTest, EachCooldownEndingInTheSameSecondGivesAUnitBack) {
    const SameSecondCase c = GetParam();
    DudirIvazidazi::Managers::LocalEnergy stored;
    stored.CurrentEnergy = c.stored;
    for (std::int32_t i = 0; i < c.sameSecond; ++i)
        stored.Cooldowns.push_back(Cool(S - 10 + i, S + 5));
    Prefs().SetString(kLocalKey, engine::JsonUtility::ToJson(stored));

    Energy();
    EXPECT_EQ(Energy().CooldownTimeLeft(), 5);
    AdvanceTo(S + 5);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy " + std::to_string(c.stored),
                                                       "energy " + std::to_string(c.after)}));
    EXPECT_EQ(Prefs().GetString(kLocalKey),
              R"({"CurrentEnergy":)" + std::to_string(c.after) + R"(,"Cooldowns":[]})");
    EXPECT_EQ(Energy().CooldownTimeLeft(), 0);
}

// The first two rows add up plainly, 1 + 3 and 2 + 2. The third would reach 6 and stops at 5, and
// the last climbs from empty to full in one go.
INSTANTIATE_TEST_SUITE_P(Cases, LocalSameSecondTest,
                         ::testing::Values(SameSecondCase{1, 3, 4}, SameSecondCase{2, 2, 4},
                                           SameSecondCase{4, 2, 5}, SameSecondCase{0, 5, 5}),
                         ::testing::PrintToStringParamName());

TEST_F(EnergyManagerTest, SeasonCooldownsEndingInTheSameSecondEachGiveAUnitBack) {
    // Two cooldowns share the end S + 10 and a third is chained behind them until S + 70, so one
    // step has to return two units and leave the third alone.
    SetSeasonStatistics(1, {Cool(S - 100, S + 10), Cool(S - 90, S + 10), Cool(S + 10, S + 70)});
    // Switched on before the manager exists, so the manager starts directly in season mode.
    Record().SetSeason_isSwitchedOn(true);
    Energy();
    // Announces the statistics that are already held. Together, the start and this announcement
    // leave exactly one figure in the journal.
    net::ConnectionService::Instance().UpdateStatsResponse(
        *net::ConnectionService::Instance().recentStatResponse);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 1"}));
    EXPECT_EQ(Prefs().GetString(kFullKey), FullEnergyText(S + 70));
    EXPECT_EQ(Energy().CooldownTimeLeft(), 10);

    AdvanceTo(S + 10);
    // 1 + 2 units, published once.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 3"}));
    const auto& stats = *net::ConnectionService::Instance().recentStatResponse->result;
    // In season mode the returned units are written into the held statistics: the energy is raised
    // there and the ended cooldowns are removed, so a later read does not return them again.
    EXPECT_EQ(stats.runner_energy, 3);
    EXPECT_EQ(stats.runner_cooldowns, (std::vector<net::Cooldown>{Cool(S + 10, S + 70)}));
    AdvanceTo(S + 70);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 4"}));
}

// No energy and no cooldown is a dead end, because nothing would ever bring a unit back. The
// stored 0 is published first and then replaced by the full 5.
TEST_F(EnergyManagerTest, ALocalRecordAtZeroWithoutCooldownsIsShownFull) {
    Prefs().SetString(kLocalKey, R"({"CurrentEnergy":0,"Cooldowns":[]})");
    Energy();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 0", "energy 5"}));
    EXPECT_EQ(Energy().CurrentEnergy(), 5);
}

TEST_F(EnergyManagerTest, ADamagedLocalRecordIsReplacedByAFullOne) {
    // Three kinds of damage: text that is not JSON, a member of the wrong type, and valid JSON
    // that is not an object.
    for (const char* damaged : {"{not json", R"({"CurrentEnergy":"five"})", R"([1,2])"}) {
        Prefs().SetString(kLocalKey, damaged);
        // Opened before both ways of loading. In the first pass the record is read when Energy()
        // creates the manager, in later passes by the season setter, which reloads even though the
        // flag is already false.
        engine::LogCapture log;
        Record().SetSeason_isSwitchedOn(false); // reloads the local record
        Energy();
        EXPECT_EQ(Energy().CurrentEnergy(), 5) << damaged;
        EXPECT_EQ(Prefs().GetString(kLocalKey), R"({"CurrentEnergy":5,"Cooldowns":[]})") << damaged;
        EXPECT_TRUE(log.Contains("local energy", engine::LogKind::Warning)) << damaged;
    }
}

TEST_F(EnergyManagerTest, LogLinesAboutTheStoredRecordQuoteNothingOfIt) {
    // The parser's own messages can quote the text they stop at; the log says what happened only.
    const std::string stored[] = {
        "{\"CurrentEnergy\":\"Zq7Marker\u0001\"}", // a control byte inside a text
        "Zq7Marker",
        R"({"CurrentEnergy":7654321,"Cooldowns":[]})", // out of range: clamped
    };
    // Each text carries a marker, "Zq7" or 7654321, that could reach the log only by being copied
    // from the record.
    for (const std::string& text : stored) {
        SCOPED_TRACE(text);
        Prefs().SetString(kLocalKey, text);
        engine::LogCapture log;
        Record().SetSeason_isSwitchedOn(false); // reloads the local record
        Energy();
        EXPECT_TRUE(log.Contains("local energy", engine::LogKind::Warning));
        // Looks at the entries of every kind and not just the warnings, so a marker in an
        // information line fails too.
        for (const engine::LogEntry& entry : log.Entries()) {
            EXPECT_EQ(entry.message.find("Zq7"), std::string::npos) << entry.message;
            EXPECT_EQ(entry.message.find("7654321"), std::string::npos) << entry.message;
        }
    }
}

// Both modes refuse from the figures they hold, without asking the backend. Only the season branch
// adds "refused for energy", and it does so after the caller's own failure callback.
TEST_F(EnergyManagerTest, WithoutEnergyARunFailsAndOnlySeasonModeReportsIt) {
    Prefs().SetString(kLocalKey, R"({"CurrentEnergy":0,"Cooldowns":[)" +
                                     engine::JsonUtility::ToJson(Cool(S, S + 600)) + "]}");
    Energy();
    TakeJournal();
    Run();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"fail"}));

    // Set before the switch, because switching makes the manager read the statistics at once.
    SetSeasonStatistics(0, {Cool(S, S + 600)});
    Record().SetSeason_isSwitchedOn(true);
    TakeJournal();
    Run();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"fail", "refused for energy"}));
    EXPECT_EQ(backend->runAttempts, 0);
}

// Without a response every season question gets the closed answer: 0 units, 0 seconds, no
// purchase. A run is then refused like one with empty statistics and does not reach the backend.
TEST_F(EnergyManagerTest, SeasonModeWithoutStatisticsHasNoEnergy) {
    Energy();
    Record().SetSeason_isSwitchedOn(true);
    EXPECT_EQ(Energy().CurrentEnergy(), 0);
    EXPECT_EQ(Energy().CooldownTimeLeft(), 0);
    EXPECT_FALSE(Energy().IsAllowToBuyEnergy());
    TakeJournal();
    Run();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"fail", "refused for energy"}));
    EXPECT_EQ(backend->runAttempts, 0);
}

TEST_F(EnergyManagerTest, ASeasonRunGoesToTheBackend) {
    SetSeasonStatistics(3, {});
    Record().SetSeason_isSwitchedOn(true);
    Energy();
    // Switched on a second time now that the manager is listening; what this publishes is thrown
    // away below.
    Record().SetSeason_isSwitchedOn(true);
    Prefs().SetInt(kAdFlagKey, 1);
    TakeJournal();

    Run();
    EXPECT_EQ(backend->runAttempts, 1);
    // Nothing is announced while the answer is outstanding: no unit is spent in advance and
    // neither callback runs.
    EXPECT_TRUE(TakeJournal().empty());
    // The success callback reads 2, the figure already lowered by the backend. In local mode it
    // reads the figure from before the spending.
    backend->AnswerRun(2, {Cool(S, S + 300)});
    // The statistics update publishes first, then the answer itself.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 2", "energy 2", "success at 2"}));
    EXPECT_EQ(Prefs().GetInt(kAdFlagKey, -1), 0);
    EXPECT_EQ(Energy().CooldownTimeLeft(), 300);

    // Any failure code is reported as a refusal for energy.
    for (const std::int64_t code : {std::int64_t{403}, std::int64_t{0}}) {
        // A fresh request for each code, since a failure has to answer callbacks that belong to a
        // request of its own.
        Run();
        backend->FailRun(code);
        EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"fail", "refused for energy"})) << code;
    }
    // Failed attempts cost nothing; the figure is still the one from the answered run.
    EXPECT_EQ(Energy().CurrentEnergy(), 2);
}

TEST_F(EnergyManagerTest, ARefillNeedsFiftyBerriesAndPaysThemOnSuccess) {
    // The refill is paid through the currencies manager, which needs its own Init first.
    CurrenciesManager::Instance().Init();
    SetSeasonStatistics(0, {Cool(S, S + 600)});
    Record().SetSeason_isSwitchedOn(true);
    Energy();
    TakeJournal();

    // One berry short of the price. The refusal comes before any request is sent, so the refill
    // count stays at 0 while the failure callback still runs.
    Record().SetVeradivaze(49);
    int succeeded = 0;
    int failed = 0;
    auto onSuccess = [&succeeded] { ++succeeded; };
    auto onFail = [&failed] { ++failed; };
    Energy().RequestRefillEnergy(onSuccess, onFail);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"by berries"}));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(backend->refills, 0);

    // Exactly the price is enough, and 50 - 50 leaves 0. The berries are taken only after the
    // backend has agreed.
    Record().SetVeradivaze(50);
    Energy().RequestRefillEnergy(onSuccess, onFail);
    EXPECT_EQ(backend->refills, 1);
    backend->AnswerRefill(5);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 5"}));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(Record().Veradivaze(), 0);
    // Loading replaces the record in memory by the saved one. A payment that had not been saved
    // would show 50 again here.
    UserDataStore::Instance().Load();
    EXPECT_EQ(Record().Veradivaze(), 0); // saved

    struct Refusal {
        std::int64_t code;
        const char* reported;
    };
    // Code 418 is reported as a matter of time, and 500 stands for the other branch, reported as a
    // matter of berries. In both cases the 80 berries must stay untouched.
    for (const Refusal r : {Refusal{418, "by time"}, Refusal{500, "by berries"}}) {
        Record().SetVeradivaze(80);
        Energy().RequestRefillEnergy(onSuccess, onFail);
        backend->FailRefill(r.code);
        EXPECT_EQ(TakeJournal(), (std::vector<std::string>{r.reported})) << r.code;
        EXPECT_EQ(Record().Veradivaze(), 80);
    }
    // One refusal for the price and two from the backend.
    EXPECT_EQ(failed, 3);
}

TEST_F(EnergyManagerTest, BuyingEnergyIsAllowedOnlyInSeasonModeOnceThePurchaseTimeHasCome) {
    // The next purchase opens 30 seconds after the start. Local mode refuses whatever this time
    // says.
    SetSeasonStatistics(2, {}, S + 30);
    Energy();
    EXPECT_FALSE(Energy().IsAllowToBuyEnergy());
    Record().SetSeason_isSwitchedOn(true);
    EXPECT_FALSE(Energy().IsAllowToBuyEnergy());
    // The bound is inclusive: at S + 30 exactly the purchase is open. Only the clock moves and no
    // step follows, so the answer is worked out at the call.
    SetNow(S + 30);
    EXPECT_TRUE(Energy().IsAllowToBuyEnergy());
}

TEST_F(EnergyManagerTest, SwitchingSeasonModeSwapsTheFiguresAndTheTimer) {
    Energy();
    Run(); // local unit cooling until S + 600
    // Held without an announcement, so the local figures stay in use until the switch.
    SetSeasonStatistics(2, {Cool(S, S + 100)});
    TakeJournal();
    countdown.clear();

    Record().SetSeason_isSwitchedOn(true);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 2"}));
    // One figure of 100 shows that the season's cooldown has replaced the local one, which still
    // had 600 seconds to go.
    EXPECT_EQ(countdown, (std::vector<std::int32_t>{100}));
    // By S + 650 both cooldowns have ended, but a single figure appears: the season's 2 + 1. A
    // local unit returned here would add a second entry.
    AdvanceTo(S + 650); // the local cooldown is not restored while the season runs
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 3"}));

    Record().SetSeason_isSwitchedOn(false);
    // The local record is reloaded; its cooldown has ended meanwhile.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"energy 4", "energy 5"}));
}

// No save is called for. The values must survive a reload, which shows that raising and resetting
// the counter each store the record themselves.
TEST_F(EnergyManagerTest, TheAdvertCounterIsResetRaisedAndSaved) {
    Energy().IncAdWatched();
    Energy().IncAdWatched();
    UserDataStore::Instance().Load();
    EXPECT_EQ(Record().TempAdsWatched(), 2);
    Energy().ResAdWatched();
    UserDataStore::Instance().Load();
    EXPECT_EQ(Record().TempAdsWatched(), 0);
}

} // namespace
