// The run phase controller without scenes: pause reasons own the time scale; nothing starts before
// a connection check succeeds; a failed advert load is retried after 2, 4, 8 ... 64 s; the unit
// ids are answered by kind; the remote settings pick the start and keep unusable progress out;
// a season win whose ultimate chest cannot be saved ends on the error panel, never waiting.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <optional>
#include <string>

#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "flow/ConnectionProbe.h"
#include "flow/PhaserObj.h"
#include "flow/SceneResult.h"
#include "meta/chests/RewardScreen.h"
#include "meta/chests/UltimateChestErrorScreen.h"
#include "net/ConnectionService.h"
#include "net/FirebaseDataBaseService.h"
#include "ui/screens/UltimateChestScreen.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsFacade.h"

namespace {

using flow::PauseReason;

// Answers inside the Probe call itself with whatever the flag holds at that moment, so a test
// changes the next answer by flipping the flag, without installing another probe.
class ScriptedProbe final : public flow::IConnectionProbe {
public:
    explicit ScriptedProbe(bool* online) : m_online(online) {}
    void Probe(Answer answer) override {
        ++probes;
        answer(*m_online);
    }
    // Counts the calls to Probe, so a test can tell one check from a check that was repeated.
    int probes = 0;

private:
    // Borrowed from the fixture and read only when a probe runs.
    bool* m_online;
};

class PhaserObjTest : public ::testing::Test {
protected:
    engine::Engine engine;
    bool online = true;
    flow::PhaserObj* phaser = nullptr;
    // Points into the probe the controller was given in SetUp; a test that installs another probe
    // must not read it afterwards.
    ScriptedProbe* probe = nullptr;

    void SetUp() override {
        engine.SetDebugBuild(false);
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        phaser = &engine.CreateObject("Phaser").AddComponent<flow::PhaserObj>();
        auto scripted = std::make_unique<ScriptedProbe>(&online);
        // The raw pointer has to be taken before the move, because the unique_ptr is null
        // afterwards.
        probe = scripted.get();
        phaser->SetConnectionProbe(std::move(scripted));
    }
    platform::AdMediation& Ads() { return engine.System<platform::AdMediation>(); }
};

TEST_F(PhaserObjTest, GameTimeRunsOnlyWhileNoPauseReasonIsActive) {
    phaser->SetPauseReason(PauseReason::Focus, true);
    phaser->SetPauseReason(PauseReason::Pause, true);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    phaser->SetPauseReason(PauseReason::Focus, false);
    // Focus is cleared but Pause is still set, so the scale has to stay 0. A single shared paused
    // flag would already have resumed here.
    EXPECT_EQ(engine.time().timeScale, 0.0f) << "still paused";
    phaser->SetPauseReason(PauseReason::Pause, false);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // The social SDK's "hidden" goes through its own reason, behind the others.
    phaser->SetPauseReason(PauseReason::InetConnError, true);
    // Being shown clears only the controller's own hidden reason; InetConnError is still set and
    // holds the scale at 0.
    phaser->OnApplicationShown(true);
    EXPECT_EQ(engine.time().timeScale, 0.0f) << "shown again does not resume an offline game";
    // Now both reasons are set. Clearing the connection error next leaves the hidden one alone to
    // hold the time, until OnApplicationShown(true) releases it.
    phaser->OnApplicationShown(false);
    phaser->SetPauseReason(PauseReason::InetConnError, false);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    phaser->OnApplicationShown(true);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(PhaserObjTest, OfflineAtTheStartNothingOfPlayBegins) {
    // The flag must be false before Init, since the first connection check reads it.
    online = false;
    phaser->Init({});
    // The frames give deferred work a chance to start, which makes the checks for things that must
    // not have happened worth something.
    engine.RunFrames(10);
    EXPECT_TRUE(phaser->IsPaused(PauseReason::InetConnError));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FALSE(Ads().IsInitialized());
    EXPECT_FALSE(phaser->SettingsApplied());
    EXPECT_EQ(probe->probes, 1) << "no retry without the player";
}

TEST_F(PhaserObjTest, AProbeThatFailsCountsAsOfflineAndKeepsWhatWaitsForTheConnection) {
    // Never calls its Answer, so the controller has to turn the exception into an offline result
    // by itself; otherwise the check would stay open and the pause reason unset.
    class ThrowingProbe final : public flow::IConnectionProbe {
    public:
        void Probe(Answer) override { throw std::runtime_error("the network stack is gone"); }
    };
    phaser->SetConnectionProbe(std::make_unique<ThrowingProbe>());
    engine::LogCapture log;
    phaser->Init({});
    engine.RunFrames(5);
    EXPECT_TRUE(phaser->IsPaused(PauseReason::InetConnError));
    EXPECT_FALSE(Ads().IsInitialized());
    EXPECT_TRUE(log.Contains("the connection probe failed", engine::LogKind::Warning));
    // A later check that succeeds runs what waited.
    auto scripted = std::make_unique<ScriptedProbe>(&online);
    // The new probe reads the fixture's flag, which is still true, so the next check succeeds.
    phaser->SetConnectionProbe(std::move(scripted));
    bool ran = false;
    // The scripted probe answers within this call, so the callback has run and the pause reason is
    // gone before any frame passes.
    phaser->CheckConnection([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(phaser->IsPaused(PauseReason::InetConnError));
}

TEST_F(PhaserObjTest, AFailedAdvertLoadIsRetriedWithAGrowingCappedDelay) {
    // The delay is 2 to the power of the attempt, with the exponent capped at 6: attempt 5 gives
    // 32 s, 6 gives 64 s, and 7 and 20 stay at 64 s. Without the cap attempt 20 would wait
    // 1,048,576 s.
    const std::pair<std::int32_t, float> delays[] = {{1, 2.0f}, {2, 4.0f}, {3, 8.0f}, {5, 32.0f},
                                                     {6, 64.0f}, {7, 64.0f}, {20, 64.0f}};
    for (const auto& [attempt, seconds] : delays)
        EXPECT_EQ(flow::PhaserObj::RetryDelaySeconds(attempt), seconds) << attempt;

    // Queued before Init because the first load runs in the first frames. The three faults serve
    // the first load and two retries, so the attempt count goes 1, 2, 3; the fourth load finds no
    // scripted fault, succeeds and sets it back to 0.
    for (int i = 0; i < 3; ++i)
        Ads().Scripts().Push("Load:interstitial", platform::Outcome::Fault("no fill"));
    phaser->Init({});
    engine.RunFrames(3);
    EXPECT_EQ(phaser->InterstitialRetryAttempt(), 1);
    engine.RunFrames(60); // 1 s: not yet
    EXPECT_EQ(phaser->InterstitialRetryAttempt(), 1);
    // Together with the 60 frames before, this makes 125 frames, a little over 2 s at 60 frames a
    // second, the delay for attempt 1.
    engine.RunFrames(65); // past 2 s: reloaded, failed again
    EXPECT_EQ(phaser->InterstitialRetryAttempt(), 2);
    // 245 frames cover the 4 s of attempt 2; the 5 extra frames keep the check off the exact
    // moment of the reload.
    engine.RunFrames(60 * 4 + 5); // past 4 s more
    EXPECT_EQ(phaser->InterstitialRetryAttempt(), 3);
    engine.RunFrames(60 * 8 + 5); // the next load succeeds
    EXPECT_EQ(phaser->InterstitialRetryAttempt(), 0);
    EXPECT_TRUE(Ads().IsInterstitialReady("interstitial"));
}

TEST_F(PhaserObjTest, UnitIdsAreAnsweredByKind) {
    flow::AdvertSettings settings;
    settings.interstitialUnit = "i-unit";
    settings.rewardedUnit = "r-unit";
    settings.bannerUnit = "b-unit";
    // Handed over before Init and read back through the static facade, so the test also covers the
    // link between the controller and the facade.
    phaser->SetAdvertSettings(settings);
    phaser->Init({});
    engine.RunFrames(2);
    EXPECT_EQ(net::AdsFacade::GetAdUnitId(net::AdUnitIdKind::InterstitialId), "i-unit");
    EXPECT_EQ(net::AdsFacade::GetAdUnitId(net::AdUnitIdKind::RewardId), "r-unit");
    EXPECT_EQ(net::AdsFacade::GetAdUnitId(net::AdUnitIdKind::BannerId), "b-unit");
    // 9 is cast in as a kind other than the three above; the lookup has to return an answer for it
    // instead of throwing.
    EXPECT_EQ(net::AdsFacade::GetAdUnitId(static_cast<net::AdUnitIdKind>(9)), "");
}


// The season win's ultimate chest: the announcement comes first; a claim that cannot be saved
// (the profile is not ready, so no push would ever answer) goes to the error panel at once, and
// its Next gives the plain win. Without season mode the chest screens stay closed.
class UltimateChestWinTest : public PhaserObjTest {
protected:
    ui::UltimateChestScreen* announcement = nullptr;
    meta::chests::RewardScreen* reward = nullptr;
    meta::chests::UltimateChestErrorScreen* error = nullptr;

    void SetUp() override {
        PhaserObjTest::SetUp();
        announcement = &engine.CreateObject("Ultimate").AddComponent<ui::UltimateChestScreen>();
        reward = &engine.CreateObject("Reward").AddComponent<meta::chests::RewardScreen>();
        error = &engine.CreateObject("Error").AddComponent<meta::chests::UltimateChestErrorScreen>();
        // The screens are wired in before a test calls Init, because Init is what hides them.
        phaser->_ultimateChestScreen = announcement;
        phaser->_rewardScreen = reward;
        phaser->_ultimateChestErrorScreen = error;
        // An ultimate chest waits in the last statistics.
        net::ChestResponse chest;
        chest.type = "ultimate";
        net::SecureGetStatsResponse stats;
        // The result needs a value before its chest list can be reached through it.
        stats.result = net::SecureGetStatsResult{};
        stats.result->runner_chests = {chest};
        // The service is a shared instance, so this response is not bound to one test; each test
        // of this fixture writes it anew.
        net::ConnectionService::Instance().recentStatResponse = stats;
    }
    // Writes into the store's current user data, so it is usable only after SetUp has initialised
    // the store.
    void SetSeason(bool on) { DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->SetSeason_isSwitchedOn(on); }
    // Stands in for a finished scene: the end event goes straight to the controller's handler,
    // with no sender and the Win result in its pack.
    void EndSceneWithWin() {
        phaser->OnSceneModuleEvent(nullptr, Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish,
                                                              Selvane::Pack::Of(flow::SceneResult::Win)));
    }
    bool Shown(engine::Component& screen) { return screen.gameObject().activeSelf(); }
};

// A chest is already waiting in the statistics here, yet it opens nothing until a win arrives.
TEST_F(UltimateChestWinTest, InitHidesTheChestScreens) {
    phaser->Init({});
    EXPECT_FALSE(Shown(*announcement));
    EXPECT_FALSE(Shown(*reward));
    EXPECT_FALSE(Shown(*error));
}

// The same chest waits as in the season test, so the season flag alone decides that nothing opens.
TEST_F(UltimateChestWinTest, AWinOutsideSeasonModeNeverOpensTheChestScreens) {
    SetSeason(false);
    phaser->Init({});
    engine.RunFrames(2);
    EndSceneWithWin();
    engine.RunFrames(2);
    EXPECT_FALSE(Shown(*announcement));
    EXPECT_FALSE(Shown(*reward));
    EXPECT_FALSE(Shown(*error));
}

TEST_F(UltimateChestWinTest, AClaimWithAProfileNotReadyFailsAtOnceAndNextGivesThePlainWin) {
    SetSeason(true);
    phaser->Init({});
    engine.RunFrames(2);
    // Started after Init and its frames, so the error count at the end covers only what the win
    // and the claim log.
    engine::LogCapture log;
    EndSceneWithWin();
    ASSERT_TRUE(Shown(*announcement)) << "page 1 first";
    EXPECT_FALSE(Shown(*reward));
    // Hiding the announcement sets off the claim, and its failure opens the error panel within the
    // same call; no frame runs before the checks below.
    announcement->Hide(); // the player goes on
    EXPECT_FALSE(Shown(*announcement));
    EXPECT_FALSE(Shown(*reward)) << "the claim screen does not wait for a push that never comes";
    ASSERT_TRUE(Shown(*error));
    EXPECT_TRUE(log.Contains("the profile is not ready", engine::LogKind::Warning));
    // A listener left here would react to some later, unrelated push and could open the reward
    // screen out of turn.
    EXPECT_FALSE(net::FirebaseDataBaseService::Instance().PushSuccessfulEvent.HasListeners());
    error->OnNext();
    EXPECT_FALSE(Shown(*error));
    // A later push finds nobody waiting.
    net::FirebaseDataBaseService::Instance().PushSuccessfulEvent.Invoke(true);
    EXPECT_FALSE(Shown(*reward));
    // A claim that cannot be saved is an expected course, logged as a warning and never as an
    // error.
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << log.AllText();
}

} // namespace
