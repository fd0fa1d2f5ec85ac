// The win phase between the win screen and the scene module: the screen is activated with the
// pass count and the win's pack, a Claim_X request reaches the module's claim
// and its answer the screen, other commands and claims without a module claim nothing, the
// screen's end finishes the phase, and an exited phase no longer hears the screen.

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
#include "flow/PhaserWinState.h"
#include "ui/screens/AScreen.h"

namespace {

using Selvane::ERespond;
using Selvane::Pack;
using Selvane::StreamEventType;

// Records what the phase sends instead of showing it: the data of each opening in one list, the
// answers to claims in the other.
class FakeWinScreen final : public engine::ComponentOf<FakeWinScreen, ui::AScreen> {
public:
    FakeWinScreen() = default;
    FakeWinScreen(const FakeWinScreen&) = default;
    std::vector<ui::ObjectArray> activations;
    std::vector<ui::ObjectArray> outcomes;
    void Activate(const ui::ObjectArray& data) override { activations.push_back(data); }
    void PostActivate(const ui::ObjectArray& data) override { outcomes.push_back(data); }
};

// Takes a claim but leaves it unanswered, so the test decides when the answer comes, even after
// the phase has been destroyed.
class FakeModule final : public engine::ComponentOf<FakeModule, flow::ASceneModule> {
public:
    FakeModule() = default;
    FakeModule(const FakeModule&) = default;
    std::vector<float> claims;
    // Holds the latest claim's callback only; a second claim would replace it.
    ClaimRewardCallback pending;
    void BeginScene(const Arguments&) override {}
    void ClaimReward(float multiplier, ClaimRewardCallback onEnd) override {
        claims.push_back(multiplier);
        pending = std::move(onEnd);
    }
};

class PhaserWinStateTest : public ::testing::Test {
protected:
    engine::Engine engine;
    FakeWinScreen* screen = nullptr;
    FakeModule* module = nullptr;
    // Declared after the engine, so it is destroyed first, while the screen it refers to still
    // exists.
    std::unique_ptr<flow::PhaserWinState> state;
    int finished = 0;

    void SetUp() override {
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        // Fresh user data replaces whatever the shared store held, so the pass count of 4 that the
        // tests expect does not depend on earlier tests.
        store.Data = std::make_unique<DudirIvazidazi::PlayerData::UserData>();
        store.Data->EnsureSections();
        store.Data->MechanicPassCount = 4;
        screen = &engine.CreateObject("Win").AddComponent<FakeWinScreen>();
        module = &engine.CreateObject("Scene").AddComponent<FakeModule>();
        state = std::make_unique<flow::PhaserWinState>(*screen);
        state->SetFinishedHandler([this] { ++finished; });
    }

    // Sends the request as an event of the screen, the way the phase hears it, so it has an effect
    // only between Enter and Exit.
    void Claim(ui::AScreen::ScreenCommand command, float multiplier) {
        screen->DispatchEvent(ERespond(StreamEventType::PostData, Pack::Of(command, multiplier)));
    }
};

TEST_F(PhaserWinStateTest, ActivatesTheScreenWithThePassCountAndThePack) {
    const Pack win = Pack::Of(std::int32_t{2}, std::int64_t{150}, std::int32_t{3});
    state->Enter(*module, win);
    ASSERT_EQ(screen->activations.size(), 1u);
    const auto& data = screen->activations[0];
    // The order is fixed: the pass count comes first and the win's pack second.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(engine::As<std::int32_t>(data[0]), 4);
    EXPECT_EQ(engine::As<Pack>(data[1]).Parameters, win.Parameters);

    state->Exit();
    // Entering without arguments must leave the pack out altogether: the array shrinks to one
    // element instead of carrying an empty or a stale pack.
    state->Enter();
    ASSERT_EQ(screen->activations.size(), 2u);
    ASSERT_EQ(screen->activations[1].size(), 1u) << "a plain win has no pack";
    EXPECT_EQ(engine::As<std::int32_t>(screen->activations[1][0]), 4);
}

TEST_F(PhaserWinStateTest, AClaimGoesToTheModuleAndItsAnswerToTheScreen) {
    state->Enter(*module, Pack::Of(std::int32_t{0}, std::int64_t{10}, std::int32_t{0}));
    Claim(ui::AScreen::ScreenCommand::Claim_X, 3.0f);
    // The multiplier reaches the module unchanged; the phase does no arithmetic on it.
    ASSERT_EQ(module->claims, std::vector<float>{3.0f});
    EXPECT_TRUE(screen->outcomes.empty()) << "the answer may come later";
    // The three values reach the screen in the same order and with their types kept: a bool, a
    // 64-bit amount and a bool. The 30 comes from the test, not from a calculation in the phase.
    module->pending(true, 30, false);
    ASSERT_EQ(screen->outcomes.size(), 1u);
    EXPECT_TRUE(engine::As<bool>(screen->outcomes[0][0]));
    EXPECT_EQ(engine::As<std::int64_t>(screen->outcomes[0][1]), 30);
    EXPECT_FALSE(engine::As<bool>(screen->outcomes[0][2]));
}

TEST_F(PhaserWinStateTest, OtherCommandsAndClaimsWithoutAModuleClaimNothing) {
    state->Enter(*module, Pack::Of(std::int32_t{0}, std::int64_t{10}, std::int32_t{0}));
    // The multiplier is the same as in a valid claim, so only the command can be the reason that
    // nothing is claimed.
    Claim(static_cast<ui::AScreen::ScreenCommand>(1), 3.0f);
    EXPECT_TRUE(module->claims.empty());
    state->Exit();
    // If the module of the first Enter were remembered, the next claim would still reach it and
    // pay for a win it does not belong to.
    state->Enter(); // a plain win: no module
    Claim(ui::AScreen::ScreenCommand::Claim_X, 2.0f);
    EXPECT_TRUE(module->claims.empty());
}

TEST_F(PhaserWinStateTest, TheScreensEndFinishesThePhaseUntilItIsExited) {
    state->Enter(*module, Pack::Of(std::int32_t{0}, std::int64_t{10}, std::int32_t{0}));
    screen->DispatchEvent(ERespond(StreamEventType::Process_End_Finish, engine::Boxed{}));
    EXPECT_EQ(finished, 1);
    state->Exit();
    // The same event again, now after Exit: the count stays at 1, and the listener count of 0
    // shows that the phase has unsubscribed and is not merely ignoring the event.
    screen->DispatchEvent(ERespond(StreamEventType::Process_End_Finish, engine::Boxed{}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(screen->ListenerCount(), 0u);
}

TEST_F(PhaserWinStateTest, AnAnswerAfterThePhaseIsGoneIsDropped) {
    state->Enter(*module, Pack::Of(std::int32_t{0}, std::int64_t{10}, std::int32_t{0}));
    Claim(ui::AScreen::ScreenCommand::Claim_X, 2.0f);
    // The module still holds the callback of a phase that no longer exists. Calling it must
    // neither touch the destroyed phase nor reach the screen.
    state.reset();
    module->pending(true, 20, false);
    EXPECT_TRUE(screen->outcomes.empty());
}

} // namespace
