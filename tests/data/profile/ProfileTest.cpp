// The profile holder: saves only while loaded and synchronised, every 12 s of scaled game time
// and on focus loss, each save also sent to the backend; resets, the sync spots, and the player
// logs (usable before any list is supplied).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/profile/Profile.h"
#include "data/profile/Provider.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/loop/Engine.h"
#include "net/Log.h"
#include "net/WebRequestHandler.h"

namespace {

using Project::Internal::PlayerData::Profile;
using Project::Internal::PlayerData::Provider;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

// Records the operations the holder forwards.
class RecordingProvider final : public Provider {
public:
    std::vector<std::string> calls;
    void Load() override { calls.push_back("Load"); }
    void Save() override { calls.push_back("Save"); }
    void Dispose() override { calls.push_back("Dispose"); }
    void LocalReset() override { calls.push_back("LocalReset"); }
    void HardReset() override { calls.push_back("HardReset"); }
    // The overrides with an empty or fixed result leave no entry in calls, so the tests that
    // compare the whole list say nothing about whether these were reached.
    void UpdatePropertyValue(std::string_view, const engine::Boxed&) override {}
    engine::Boxed GetPropertyValue(std::string_view) override { return {}; }
    void ExternalVariant(const engine::Boxed&) override {}
    void InvokeUpdateAllProperties(std::string_view, std::string_view) override {}
    engine::Boxed SimpleVariant() override { return engine::Boxed(std::string("{}")); }
    void ResetProgressWithoutProperties(std::string_view) override {}
    // Counts exact "Save" entries only, and starts again from zero whenever a test clears calls.
    int Saves() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "Save")); }
};

// Stands in for the backend by counting sends. The success and failure callbacks are dropped
// without being called, so remoteSaves means a save was handed over, not that it was answered.
class RecordingBackend final : public net::WebRequestHandler {
public:
    int remoteSaves = 0;
    void SendSaveToRemote(SaveSuccess, Failure) override { ++remoteSaves; }
    void SendGetMyStatistic(Failure, Failure) override {}
    void ProcessRunAttempt(RunAttemptSuccess, CodeFailure) override {}
    void RequestEnergyRefill(const net::SecureExchangeBerriesToEnergyRequest&, RefillSuccess,
                             RefillFailure) override {}
};

class ProfileTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so provider, backend and engine
    // already exist when the holder is fetched and given its provider and backend. Keep profile
    // declared last.
    ProfileTest() : profile(&Profile::Instance()) { profile->Construct(&provider, backend); }

    // Brings the holder to the state in which saves pass: loaded, then synchronised through the
    // spot. The recorded calls are cleared so that the "Load" entry stays out of later
    // comparisons, but remoteSaves is not reset.
    void MakeReady() {
        profile->Load();
        SpotService::Invoke(SpotNames::Profile::Sync, {std::string("Test")});
        provider.calls.clear();
    }

    RecordingProvider provider;
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    engine::Engine engine;
    Profile* profile;
};

TEST_F(ProfileTest, ConstructSetsTheSwitches) {
    EXPECT_TRUE(profile->EnableSSLPinning);
    EXPECT_TRUE(profile->EnableAds);
    EXPECT_EQ(profile->CountTicketsPerWin, 1);
    EXPECT_EQ(profile->CountTicketsRequests, 1);
    EXPECT_FALSE(profile->IsReady());
}

// Walks through the states in turn: neither flag set, loaded only, both set, and synchronisation
// withdrawn by the Reset spot. Only the third lets a save through, so both counts stop at 1.
TEST_F(ProfileTest, SavesNeedBothLoadedAndSynchronised) {
    profile->Save();
    profile->Load();
    profile->Save();
    EXPECT_EQ(provider.Saves(), 0);
    SpotService::Invoke(SpotNames::Profile::Sync, {std::string("Test")});
    EXPECT_TRUE(profile->IsReady());
    profile->Save();
    EXPECT_EQ(provider.Saves(), 1);
    EXPECT_EQ(backend->remoteSaves, 1);
    SpotService::Invoke(SpotNames::Profile::Reset, {});
    profile->Save();
    EXPECT_EQ(provider.Saves(), 1);
}

TEST_F(ProfileTest, PeriodicSaveEveryTwelveSecondsOfScaledTime) {
    MakeReady();
    engine.RunFrames(119, 0.1); // 11.9 s
    EXPECT_EQ(provider.Saves(), 0);
    // Two more frames bring the total to 12.1 s. The spare frame past 12 s keeps rounding in the
    // summed 0.1 steps from deciding the result.
    engine.RunFrames(2, 0.1);
    EXPECT_EQ(provider.Saves(), 1);
    engine.RunFrames(120, 0.1);
    EXPECT_EQ(provider.Saves(), 2);
    // Paused game time pauses the timer.
    engine.SetTimeScale(0.0f);
    // 200 frames of 0.1 s are 20 s of real time, enough for another save if the timer ignored the
    // time scale. At scale 0 they add nothing.
    engine.RunFrames(200, 0.1);
    EXPECT_EQ(provider.Saves(), 2);
    EXPECT_EQ(backend->remoteSaves, 2);
}

TEST_F(ProfileTest, FocusLossSavesEachTimeAndFocusGainNever) {
    MakeReady();
    engine.Step(0.01);
    // Two losses around one gain must give two saves. The whole test runs for about 0.04 s, far
    // below the 12 s period, so the timer cannot add to the count.
    for (bool focused : {false, true, false}) {
        engine.SetFocus(focused);
        engine.Step(0.01);
    }
    EXPECT_EQ(provider.Saves(), 2);
}

TEST_F(ProfileTest, NoSaveAfterTheHolderIsDestroyed) {
    MakeReady();
    engine.Step(0.1);
    engine.Destroy(profile->gameObject());
    engine.Step(0.1);
    // Drops whatever was recorded up to and during the destruction. The 20 s that follow would
    // hold at least one periodic save if the timer outlived the holder.
    provider.calls.clear();
    engine.RunFrames(200, 0.1);
    EXPECT_EQ(provider.Saves(), 0);
}

// Dispose is passed to the provider without a save or a send, and the holder stays ready.
// Destroying the holder passes on one Dispose as well, which the second half checks from a cleared
// list.
TEST_F(ProfileTest, DisposeFreshensOnlyTheRecordInMemory) {
    MakeReady();
    profile->Dispose();
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"Dispose"}));
    EXPECT_EQ(backend->remoteSaves, 0);
    EXPECT_TRUE(profile->IsReady());
    provider.calls.clear();
    engine.Destroy(profile->gameObject());
    engine.Step(0.1);
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"Dispose"}));
}

TEST_F(ProfileTest, HardResetOfAReadyProfileReachesTheBackendAndUnloads) {
    MakeReady();
    profile->HardReset();
    // The order matters: the provider is reset before the save, so what is stored and sent is the
    // reset state.
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"HardReset", "Save"}));
    EXPECT_EQ(backend->remoteSaves, 1);
    EXPECT_TRUE(profile->IsSynced());
    EXPECT_FALSE(profile->IsLoaded());
    // Still synchronised but no longer loaded, so this save is refused and the backend count stays
    // at 1.
    profile->Save();
    EXPECT_EQ(backend->remoteSaves, 1);
}

TEST_F(ProfileTest, LocalResetNeverContactsTheBackend) {
    MakeReady();
    profile->LocalReset();
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"LocalReset"}));
    EXPECT_EQ(backend->remoteSaves, 0);
    EXPECT_FALSE(profile->IsReady());
}

// Each off and on cycle must remove what it added. A listener left behind would make these counts
// 2, and one spot would then be handled twice.
TEST_F(ProfileTest, ReenablingKeepsOneListenerOfEachKind) {
    profile->SetEnabled(false);
    profile->SetEnabled(true);
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Profile::Sync), 1);
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Profile::Reset), 1);
}

TEST_F(ProfileTest, PlayerLogsWorkBeforeAListIsSupplied) {
    net::Log log;
    log.Key = "chest-1";
    log.Type = static_cast<decltype(log.Type)>(2);
    log.Body = "old";
    profile->AddPlayerLog(log);
    ASSERT_EQ(profile->GetPlayerLogs()->size(), 1u);

    net::Log otherType = log;
    // An entry is matched by key and type together. This one shares the key "chest-1" but has type
    // 3 instead of 2, so the stored body stays "old".
    otherType.Type = static_cast<decltype(log.Type)>(3);
    otherType.Body = "new";
    profile->UpdatePlayerLog(otherType);
    EXPECT_EQ(profile->GetPlayerLogs()->at(0).Body, "old");
    net::Log sameType = log;
    sameType.Body = "new";
    profile->UpdatePlayerLog(sameType);
    EXPECT_EQ(profile->GetPlayerLogs()->at(0).Body, "new");

    auto supplied = std::make_shared<Project::Internal::PlayerData::PlayerLogList>();
    profile->UpdatePlayerLogs(supplied);
    // Compares pointers, not contents: the holder adopts the supplied list object itself, and the
    // entry added earlier is not merged into it.
    EXPECT_EQ(profile->GetPlayerLogs(), supplied);
}

} // namespace
