// The run's phases on a small owner: loading hands over to play at the first ready scene; play
// moves to win or lose on its triggers; the win screen gets the pass count and the win's pack, a
// Claim_X request reaches the module and its answer the screen, a claim without a module closes
// the screen with nothing credited, the screen's end continues the sequence once; a stopper win
// waits for the stopper; the lose screen's choices 0 and 1 replay the level.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "flow/ASceneModule.h"
#include "flow/PhaserPhases.h"
#include "flow/PhaserWinState.h"
#include "presentation/AStopper.h"
#include "ui/screens/AScreen.h"

namespace {

using Selvane::ERespond;
using Selvane::Pack;
using Selvane::StreamEventType;

// Keeps every opening and every claim answer in order, so a test that goes through several wins
// can look at each one by its index.
class FakeScreen final : public engine::ComponentOf<FakeScreen, ui::AScreen> {
public:
    FakeScreen() = default;
    FakeScreen(const FakeScreen&) = default;
    std::vector<ui::ObjectArray> activations;
    std::vector<ui::ObjectArray> outcomes;
    void Awake() override {} // stays active for the test
    void Activate(const ui::ObjectArray& data) override { activations.push_back(data); }
    void PostActivate(const ui::ObjectArray& data) override { outcomes.push_back(data); }
};

// Parks the callback of a claim until the test calls it, which separates the request from its
// answer.
class FakeModule final : public engine::ComponentOf<FakeModule, flow::ASceneModule> {
public:
    FakeModule() = default;
    FakeModule(const FakeModule&) = default;
    std::vector<float> claims;
    ClaimRewardCallback pending;
    void BeginScene(const Arguments&) override {}
    void ClaimReward(float multiplier, ClaimRewardCallback onEnd) override {
        claims.push_back(multiplier);
        pending = std::move(onEnd);
    }
};

// Adds nothing to its base; the test ends it by hand through FinishProcess.
class Stopper final : public engine::ComponentOf<Stopper, presentation::AStopper> {
public:
    Stopper() = default;
    Stopper(const Stopper&) = default;
};

// Counts the two calls a phase makes back to its owner. Which phase is current is kept by the base
// class.
class Owner final : public flow::PhaserOwner {
public:
    int continued = 0;
    int replayed = 0;
    void ContinueAfterResult(bool) override { ++continued; }
    void RunCurrentStep() override { ++replayed; }
};

class PhasesTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // The phases take the owner by reference, so it is declared before them and outlives them.
    Owner owner;
    FakeScreen* winScreen = nullptr;
    FakeScreen* loseScreen = nullptr;
    FakeModule* module = nullptr;
    std::unique_ptr<flow::PhaserLoadingState> loading;
    std::unique_ptr<flow::PhaserPlayState> play;
    std::unique_ptr<flow::PhaserWinState> win;
    std::unique_ptr<flow::PhaserLoseState> lose;

    void SetUp() override {
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        store.Data = std::make_unique<DudirIvazidazi::PlayerData::UserData>();
        store.Data->EnsureSections();
        store.Data->MechanicPassCount = 4;
        winScreen = &engine.CreateObject("Win").AddComponent<FakeScreen>();
        loseScreen = &engine.CreateObject("Lose").AddComponent<FakeScreen>();
        module = &engine.CreateObject("Scene").AddComponent<FakeModule>();
        loading = std::make_unique<flow::PhaserLoadingState>(owner, nullptr);
        play = std::make_unique<flow::PhaserPlayState>(owner, nullptr);
        win = std::make_unique<flow::PhaserWinState>(owner, winScreen);
        lose = std::make_unique<flow::PhaserLoseState>(owner, loseScreen);
        // The lists hold raw pointers, so all four phases must exist first. They form the run's
        // cycle: loading leads to play, play to win or lose, and both of those back to play.
        loading->SetAvailableStates({play.get()});
        play->SetAvailableStates({win.get(), lose.get()});
        win->SetAvailableStates({play.get()});
        lose->SetAvailableStates({play.get()});
        // Tests start in play, where the win and lose triggers are accepted; the loading test
        // switches back to loading by itself.
        owner.SetCurrentState(play.get());
    }
    // Read anew after each step, since a trigger or a closing screen may have changed the phase.
    flow::IPhaserState* Current() { return owner.CurrentState(); }
    void Claim(ui::AScreen::ScreenCommand command, float multiplier) {
        winScreen->DispatchEvent(ERespond(StreamEventType::PostData, Pack::Of(command, multiplier)));
    }
    // The choice travels as the event's payload. Only the lose test varies it; the win tests pass
    // 1.
    void Close(FakeScreen& screen, std::int32_t choice) {
        screen.DispatchEvent(ERespond(StreamEventType::Process_End_Finish, choice));
    }
    // Goes to whichever phase is current, so the owner has to be in play for it to open the win
    // screen.
    void ModuleWin() {
        Current()->OnModuleWin({std::int32_t{0}, std::int64_t{10}, std::int32_t{0}}, *module);
    }
};

TEST_F(PhasesTest, LoadingGoesToPlayAtTheFirstReadySceneAndOtherPhasesIgnoreIt) {
    owner.SetCurrentState(loading.get());
    loading->Enable();
    loading->OnSceneReady();
    EXPECT_EQ(Current(), play.get());
    // Play gets the same call and must stay where it is, so a scene that becomes ready later does
    // not disturb a running level.
    play->OnSceneReady();
    EXPECT_EQ(Current(), play.get());
    // Loading has no use for a pack and refuses one with an exception instead of dropping it
    // silently.
    EXPECT_THROW(loading->Enable(Pack::Of(1)), Selvane::NotImplementedError);
}

TEST_F(PhasesTest, AModuleWinShowsThePassCountAndThePackAndAPlainWinOnlyTheCount) {
    ModuleWin();
    ASSERT_EQ(Current(), win.get());
    ASSERT_EQ(winScreen->activations.size(), 1u);
    const auto& data = winScreen->activations[0];
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(engine::As<std::int32_t>(data[0]), 4);
    // Index 1 is the second value of the pack built in ModuleWin, the 64-bit 10.
    EXPECT_EQ(engine::As<Pack>(data[1]).At<std::int64_t>(1), 10);

    // Closing the screen both continues the sequence and returns to play; without that return the
    // plain win below would go to the wrong phase.
    Close(*winScreen, 1);
    EXPECT_EQ(owner.continued, 1);
    ASSERT_EQ(Current(), play.get());
    Current()->OnPlainWin();
    ASSERT_EQ(winScreen->activations.size(), 2u);
    EXPECT_EQ(winScreen->activations[1].size(), 1u) << "a plain win has no pack";
}

TEST_F(PhasesTest, AClaimGoesToTheModuleAndItsAnswerToTheScreen) {
    ModuleWin();
    Claim(ui::AScreen::ScreenCommand::Claim_X, 3.0f);
    ASSERT_EQ(module->claims, std::vector<float>{3.0f});
    EXPECT_TRUE(winScreen->outcomes.empty()) << "the answer may come later";
    // Answered in a call of its own, after the claim request has returned, which shows that the
    // phase keeps the link to the screen open in between.
    module->pending(true, 30, false);
    ASSERT_EQ(winScreen->outcomes.size(), 1u);
    EXPECT_TRUE(engine::As<bool>(winScreen->outcomes[0][0]));
    EXPECT_EQ(engine::As<std::int64_t>(winScreen->outcomes[0][1]), 30);
    EXPECT_FALSE(engine::As<bool>(winScreen->outcomes[0][2]));
}

TEST_F(PhasesTest, OtherCommandsClaimNothingAndAClaimWithoutAModuleClosesWithNothingCredited) {
    ModuleWin();
    Claim(static_cast<ui::AScreen::ScreenCommand>(1), 3.0f);
    EXPECT_TRUE(module->claims.empty());
    // Leaving the win phase must also drop the module, or the claim in the plain win below would
    // still reach it.
    Close(*winScreen, 1);
    Current()->OnPlainWin();
    Claim(ui::AScreen::ScreenCommand::Claim_X, 2.0f);
    EXPECT_TRUE(module->claims.empty());
    // With no module to ask, the phase answers the screen itself and at once with (false, 0,
    // true), so the screen is not left waiting for a reply.
    ASSERT_EQ(winScreen->outcomes.size(), 1u);
    EXPECT_FALSE(engine::As<bool>(winScreen->outcomes[0][0]));
    EXPECT_EQ(engine::As<std::int64_t>(winScreen->outcomes[0][1]), 0);
    EXPECT_TRUE(engine::As<bool>(winScreen->outcomes[0][2]));
}

TEST_F(PhasesTest, ALeftWinPhaseNoLongerHearsTheScreenAndDropsLateAnswers) {
    ModuleWin();
    Claim(ui::AScreen::ScreenCommand::Claim_X, 2.0f);
    Close(*winScreen, 1);
    // The first close already left the phase, so this second one finds no listener; otherwise the
    // sequence would continue twice and skip a step.
    Close(*winScreen, 1);
    EXPECT_EQ(owner.continued, 1);
    EXPECT_EQ(winScreen->ListenerCount(), 0u);
    // The owner must not point at a phase when that phase is destroyed on the next line.
    owner.SetCurrentState(nullptr);
    win.reset();
    // The claim made before the screen closed is answered only now; the callback outlived its
    // phase and must do nothing.
    module->pending(true, 20, false);
    EXPECT_TRUE(winScreen->outcomes.empty());
}

TEST_F(PhasesTest, AStopperWinWaitsForTheStopperAfterTheScreenCloses) {
    auto& stopper = engine.CreateObject("Stopper").AddComponent<Stopper>();
    Current()->OnStopperWin(stopper);
    // The win alone must not start the stopper: its object stays inactive while the win screen is
    // open.
    EXPECT_FALSE(stopper.gameObject().activeSelf());
    // Here closing the screen activates the stopper instead of continuing, and the phase remains
    // win until the stopper has finished.
    Close(*winScreen, 1);
    EXPECT_TRUE(stopper.gameObject().activeSelf());
    EXPECT_EQ(owner.continued, 0);
    EXPECT_EQ(Current(), win.get());
    // Only this end continues the sequence and returns to play, and the phase lets go of the
    // stopper as well.
    stopper.FinishProcess();
    EXPECT_EQ(owner.continued, 1);
    EXPECT_EQ(Current(), play.get());
    EXPECT_EQ(stopper.ListenerCount(), 0u);
}

TEST_F(PhasesTest, TheLoseScreensChoicesZeroAndOneReplayTheLevelAndAnyEndGoesBackToPlay) {
    // The three rounds share the same phases, so each one also relies on the previous round having
    // returned to play. Choice 2 shows that a replay is not what just any end leads to.
    for (const std::int32_t choice : {0, 1, 2}) {
        // The replay count runs on through the loop, reaching 2 at the end, so each round compares
        // against its own start.
        const int before = owner.replayed;
        Current()->OnLose();
        ASSERT_EQ(Current(), lose.get());
        // Openings pile up over the rounds; the last one belongs to this round.
        EXPECT_EQ(engine::As<std::int32_t>(loseScreen->activations.back()[0]), 4);
        Close(*loseScreen, choice);
        EXPECT_EQ(owner.replayed - before, choice == 2 ? 0 : 1) << choice;
        EXPECT_EQ(Current(), play.get());
    }
    // After three entries a single missed unsubscription would show up here.
    EXPECT_EQ(loseScreen->ListenerCount(), 0u);
}

} // namespace
