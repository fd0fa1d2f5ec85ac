// The season win's ultimate chest claim with a ready profile: the claim screen waits for the
// profile's push; a successful push collects the chest from the backend and, once the player has
// gone through its rewards, shows the announcement's second page; a failed push, or a collection
// the backend refuses, ends on the error panel, whose Next gives the plain win. The boss target
// is rounded half to even before the count is compared with it.

#include <gtest/gtest.h>

#include <memory>

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "flow/ConnectionProbe.h"
#include "flow/PhaserObj.h"
#include "flow/PhaserPhases.h"
#include "flow/PhaserWinState.h"
#include "flow/SceneResult.h"
#include "meta/chests/RewardScreen.h"
#include "meta/chests/UltimateChestErrorScreen.h"
#include "net/FirebaseDataBaseService.h"
#include "tests/meta/chests/ChestTestKit.h"
#include "ui/screens/UltimateChestScreen.h"

namespace {

using chest_test::Record;
using Services::Spots::SpotNames;

// Answers online inside the call, so the phase controller never waits for a connection check or
// takes an offline path here.
class OnlineClaimProbe final : public flow::IConnectionProbe {
public:
    void Probe(Answer answer) override { answer(true); }
};

// Builds a label whose engine text sits on the same object and is already linked. The error panel
// takes three of these.
ui::TextComponent& ClaimLabel(engine::GameObject& parent, const char* name) {
    engine::GameObject& object = engine::CreateUiObject(parent, name).gameObject();
    auto& text = object.AddComponent<ui::TextComponent>();
    text.text = &object.AddComponent<engine::Text>();
    return text;
}

// Builds the reward screen, the error panel and the announcement by hand around a phase
// controller, on top of the engine and backend that ChestWorld provides. A test wins the level
// through WinAndGoOn, then raises the profile's push event itself and follows the claim through
// backend call counts and the screens shown. Control passes from the announcement's first page to
// the waiting reward screen, and from there to the second page or to the error panel.
class UltimateChestClaimTest : public chest_test::ChestWorld {
protected:
    // The base is complete and the members below have taken their initial values before this body
    // runs, so the pointers set here are not overwritten.
    UltimateChestClaimTest() {
        engine::GameObject& root = engine.CreateObject("Reward");
        root.AddComponent<engine::RectTransform>();
        reward = &root.AddComponent<meta::chests::RewardScreen>();
        reward->loadingScreen =
            &engine::CreateUiObject(root, "Loading").gameObject().AddComponent<ui::BaseComponent>();
        engine::GameObject& viewObject = engine::CreateUiObject(root, "Rewards").gameObject();
        view = &viewObject.AddComponent<meta::chests::ChestRewardScr>();
        view->button = &viewObject.AddComponent<engine::Button>();
        reward->rewardScreen = view;
        reward->ultimateChestReport = &root.AddComponent<meta::chests::UltimateChestReport>();
        engine::GameObject& panelObject = engine.CreateObject("Error");
        error = &panelObject.AddComponent<meta::chests::UltimateChestErrorScreen>();
        error->getChest = &ClaimLabel(panelObject, "Get");
        error->startOpenChest = &ClaimLabel(panelObject, "Start");
        error->openChest = &ClaimLabel(panelObject, "Open");
        reward->ultimateChestErrorScreen = error;
        announcement = &engine.CreateObject("Ultimate").AddComponent<ui::UltimateChestScreen>();
        // The backend holds the ultimate chest and publishes that before the phase controller is
        // initialised, so the win finds a chest to claim.
        backend->nextId = "ult-1";
        backend->held = {Record("u1", "ultimate")};
        backend->PublishStats();

        // The profile is loaded and synchronised: it can be saved.
        auto& profile = Project::Internal::PlayerData::Profile::Instance();
        // Loading and then the sync spot together make the profile ready, which WinAndGoOn asserts
        // before it does anything else.
        profile.Load();
        Services::Spots::SpotService::Invoke(SpotNames::Profile::Sync, {});

        phaser = &engine.CreateObject("Phaser").AddComponent<flow::PhaserObj>();
        // The probe and the three screens are handed over before Init, so the controller never
        // runs without them.
        phaser->SetConnectionProbe(std::make_unique<OnlineClaimProbe>());
        phaser->_rewardScreen = reward;
        phaser->_ultimateChestScreen = announcement;
        phaser->_ultimateChestErrorScreen = error;
        phaser->Init({});
        engine.RunFrames(2);
        phaser->Phase()->OnSceneReady(); // the level is playing
        engine.RunFrames(1);
    }
    // Plays the player's part up to the claim: the win arrives as a scene module would post it,
    // page 1 appears, and hiding it moves on to the reward screen. A failed ASSERT leaves only
    // this helper, so the calling test would still go on.
    void WinAndGoOn() {
        ASSERT_TRUE(Project::Internal::PlayerData::Profile::Instance().IsReady());
        phaser->OnSceneModuleEvent(nullptr, Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish,
                                                              Selvane::Pack::Of(flow::SceneResult::Win)));
        ASSERT_TRUE(announcement->gameObject().activeSelf()) << "page 1 first";
        announcement->Hide(); // the player goes on
    }
    bool Shown(engine::Component& screen) { return screen.gameObject().activeSelf(); }
    // The push event has a listener just while a claim is waiting, so this tells from outside
    // whether the claim is still pending.
    bool PushAwaited() { return net::FirebaseDataBaseService::Instance().PushSuccessfulEvent.HasListeners(); }

    meta::chests::RewardScreen* reward = nullptr;
    meta::chests::ChestRewardScr* view = nullptr;
    meta::chests::UltimateChestErrorScreen* error = nullptr;
    ui::UltimateChestScreen* announcement = nullptr;
    flow::PhaserObj* phaser = nullptr;
    // Constructed before the constructor's body runs, so the check for no errors covers building
    // the screens and the level start as well.
    engine::LogCapture log;
};

TEST_F(UltimateChestClaimTest, ASuccessfulPushCollectsTheChestThenShowsTheSecondPage) {
    WinAndGoOn();
    EXPECT_TRUE(Shown(*reward));
    EXPECT_TRUE(PushAwaited()) << "the collection waits for the profile's push";
    // The reward screen is already up, yet nothing has been asked of the backend.
    EXPECT_EQ(backend->Count("SecureStartOpenJar"), 0);
    net::FirebaseDataBaseService::Instance().PushSuccessfulEvent.Invoke(true);
    EXPECT_FALSE(PushAwaited()) << "only the first push counts";
    // No frame has passed since the push: starting and opening the chest both happened inside
    // Invoke.
    EXPECT_EQ(backend->Count("SecureStartOpenJar"), 1);
    EXPECT_EQ(backend->Count("SecureOpenJar"), 1);
    engine.RunFrames(1);
    // Presses until the view closes itself, however many pages the rewards take. The limit of 8
    // keeps a view that never closes from hanging the test.
    for (int i = 0; i < 8 && view->gameObject().activeSelf(); ++i)
        view->button->Press();
    EXPECT_TRUE(Shown(*announcement)) << "the second page after the rewards";
    EXPECT_FALSE(Shown(*error));
    // A later push starts nothing more.
    net::FirebaseDataBaseService::Instance().PushSuccessfulEvent.Invoke(true);
    EXPECT_EQ(backend->Count("SecureStartOpenJar"), 1);
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

// With the push failed, or the backend refusing the collection after a successful push.
class UltimateChestClaimFailureTest : public UltimateChestClaimTest,
                                      public ::testing::WithParamInterface<bool> {};

TEST_P(UltimateChestClaimFailureTest, EndsOnTheErrorPanelThenThePlainWin) {
    const bool pushSucceeds = GetParam();
    // Scripted before the push is raised, because the collection runs inside Invoke.
    if (pushSucceeds)
        backend->Fail("SecureStartOpenJar");
    WinAndGoOn();
    net::FirebaseDataBaseService::Instance().PushSuccessfulEvent.Invoke(pushSucceeds);
    engine.RunFrames(1);
    // A refused collection still counts as a call, so it gives 1; after a failed push the backend
    // is never asked.
    EXPECT_EQ(backend->Count("SecureStartOpenJar"), pushSucceeds ? 1 : 0);
    ASSERT_TRUE(Shown(*error));
    EXPECT_FALSE(PushAwaited());
    error->OnNext();
    engine.RunFrames(1);
    EXPECT_FALSE(Shown(*error));
    // The error panel must be gone and the phase itself must have changed, so that the player is
    // not left in the claim after pressing Next.
    EXPECT_NE(dynamic_cast<flow::PhaserWinState*>(phaser->Phase()), nullptr) << "the plain win";
}

TEST_F(UltimateChestClaimTest, TheBossTargetIsRoundedHalfToEvenBeforeTheCountIsCompared) {
    // With no chest held, the claim can only be due because of the boss count.
    backend->held.clear();
    backend->PublishStats();
    Project::Internal::PlayerData::Profile::Instance().UpdatePropertyValue(
        SpotNames::Profile::GameProgress::UltimateBossDC, std::int32_t{3});
    // The count is 3. Target 2.5 rounds to 2 and 3.4 to 3, both reached; 3.5 and 4.5 both round to
    // 4, which is not. The 3.4 row would fail if targets were rounded up, and the 3.5 row if the
    // fraction were cut off.
    const std::pair<const char*, bool> cases[] = {
        {"2.5", true}, {"3.4", true}, {"3.5", false}, {"4.5", false}};
    for (const auto& [target, due] : cases) {
        // The target arrives as text, as remote values do, so parsing is tested along with the
        // rounding.
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"max_boss_death_count", target}});
        EXPECT_EQ(flow::PhaserObj::UltimateChestDue(net::FirebaseRemoteConfigService::Instance()), due)
            << target;
    }
}

INSTANTIATE_TEST_SUITE_P(Claims, UltimateChestClaimFailureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // True stands for a push that succeeded, so the failure in that case
                             // is the backend's refusal.
                             return param.param ? std::string("CollectionRefused")
                                                : std::string("PushFailed");
                         });

} // namespace
