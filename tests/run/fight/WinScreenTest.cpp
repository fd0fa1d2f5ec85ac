// The win screen from the fight content: each variant for each fight result with the run's gold,
// a short result pack read as zeros, the claim request and the three outcomes (plain claim that
// finishes, multiplied claim granted, multiplied claim refused), no second claim while one is
// pending, and the running amount back after a refusal.

#include <gtest/gtest.h>

#include <optional>

#include "content/fight/FightContent.h"
#include "data/spots/SpotNames.h"
#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "net/ConnectionService.h"
#include "net/ServerTime.h"
#include "run/fight/WinScreen.h"
#include "tests/run/fight/FightTestSupport.h"

namespace {

using Selvane::StreamEventType;

class WinScreenTest : public ::testing::Test, protected fight_test::FightWorld {
protected:
    WinScreenTest() {
        auto* original =
            engine.System<engine::Resources>().Load<engine::GameObject>(content::fightpaths::kWinScreen);
        screen = engine.Instantiate(*original).GetComponent<run::WinScreen>();
        events.Attach(*screen, engine);
        engine.RunFrames(1);
    }
    // [level, Pack [variant, gold, tokens]], as the win phase passes them.
    void Show(std::int32_t variant, std::int64_t gold, std::int32_t tokens, std::int32_t level = 7) {
        screen->Activate({level, Selvane::Pack::Of(variant, gold, tokens)});
    }
    std::vector<float> Claims() const {
        std::vector<float> multipliers;
        for (const auto& entry : events.entries)
            if (entry.kind == StreamEventType::PostData) {
                const auto& pack = engine::As<Selvane::Pack>(entry.data);
                EXPECT_EQ(pack.At<ui::AScreen::ScreenCommand>(0), ui::AScreen::ScreenCommand::Claim_X);
                multipliers.push_back(pack.At<float>(1));
            }
        return multipliers;
    }
    std::size_t Ends() const { return events.Count(StreamEventType::Process_End_Finish); }
    run::ClaimerViewer* Claimer() const {
        return screen->gameObject().GetComponentInChildren<run::ClaimerViewer>(true);
    }
    run::ClaimerSweepState* Sweep() const {
        return dynamic_cast<run::ClaimerSweepState*>(Claimer()->CurrentState());
    }
    engine::Button* Claim() const { return screen->ClaimButtons().front(); }
    void PlacePin(float x) const { Claimer()->Pin()->SetAnchors({x, 0.0f}, {x, 1.0f}); }
    bool Shown(const engine::Component* component) const {
        return component && component->gameObject().activeInHierarchy();
    }

    run::WinScreen* screen = nullptr;
    fight_test::EventLog events;
};

TEST_F(WinScreenTest, EachFightResultShowsItsVariantWithTheRunsGold) {
    Record().SetWinStreakCount(3);
    struct Case {
        std::int32_t result;
        std::int32_t tokens;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{2, 2}}) {
        SCOPED_TRACE(testing::Message() << "result " << c.result << " tokens " << c.tokens);
        Show(c.result, 1200, c.tokens);
        EXPECT_TRUE(screen->gameObject().activeSelf());
        for (std::int32_t v = 0; v < 3; ++v)
            EXPECT_EQ(Shown(screen->Variant(v)), v == c.result) << "layout " << v;
        run::WinModification* layout = screen->Variant(c.result);
        EXPECT_EQ(layout->LevelText()->text(), run::WinModification::LevelLabel(7));
        ASSERT_NE(Sweep(), nullptr);
        EXPECT_EQ(Sweep()->Amount(), 1200);
        EXPECT_TRUE(Shown(Claimer()));
        EXPECT_TRUE(Shown(Claim()));
        EXPECT_TRUE(Shown(screen->NoThanks()));
        EXPECT_FALSE(Shown(screen->Next()));
        if (c.result == 1) {
            EXPECT_TRUE(layout->HintGO()->activeInHierarchy());
        }
        auto* streak = screen->gameObject().GetComponentInChildren<run::WinStreak>(true);
        EXPECT_EQ(Shown(streak), c.result == 2);
        if (c.result == 2) {
            EXPECT_FLOAT_EQ(streak->Bar()->value(), 0.6f);
            EXPECT_EQ(layout->TroviksGO()->activeSelf(), c.tokens >= 1);
            if (c.tokens >= 1) {
                EXPECT_EQ(layout->TroviksField()->text(), run::WinModification::TokenLabel(c.tokens));
            }
        }
        // No thanks: a plain claim; the win phase answers that it is finished.
        ASSERT_TRUE(screen->NoThanks()->Press());
        ASSERT_EQ(Claims().back(), 1.0f);
        screen->PostActivate({true, std::int64_t{1200}, true});
        EXPECT_FALSE(screen->gameObject().activeSelf());
        EXPECT_EQ(Ends(), 1u);
        events.entries.clear();
    }
}

TEST_F(WinScreenTest, AShortResultPackReadsAsZeros) {
    const ui::ObjectArray shortOnes[] = {
        {std::int32_t{4}},
        {},
        {std::int32_t{4}, Selvane::Pack::Of(std::int32_t{0})},
        {std::int32_t{4}, Selvane::Pack()},
        {std::string("four"), std::int64_t{9}},
    };
    for (const auto& data : shortOnes) {
        screen->Activate(data);
        EXPECT_TRUE(Shown(screen->Variant(0)));
        ASSERT_NE(Sweep(), nullptr);
        EXPECT_EQ(Sweep()->Amount(), 0);
        ASSERT_TRUE(Claim()->Press());
        screen->PostActivate({true, std::int64_t{0}, true});
        EXPECT_FALSE(screen->gameObject().activeSelf());
    }
    EXPECT_EQ(Ends(), 5u);
}

TEST_F(WinScreenTest, TheIntroSwitchesTheRunningAmountOn) {
    Show(0, 100, 0);
    EXPECT_EQ(Claimer()->TextField()->text(), "");
    engine.RunFrames(62); // the claimer pops in after 0.5 s over 0.5 s
    ASSERT_TRUE(Claimer()->CurrentState()->IsOutputOn());
    ASSERT_TRUE(engine.RunUntil([&] { return !Claimer()->TextField()->text().empty(); }, 120));
    EXPECT_EQ(Claimer()->TextField()->text(),
              run::ClaimerViewer::RunningText(Claimer()->CurrencyMark(), 100, Sweep()->ShownMultiplier()));
}

// A claim pressed before the claimer has popped in leaves the variant state: the pop's completion
// belongs to that state and must not switch the running amount on while the claim is pending.
TEST_F(WinScreenTest, AClaimDuringTheIntroKeepsTheRunningAmountOff) {
    Show(0, 100, 0);
    engine.RunFrames(20);
    ASSERT_TRUE(Claim()->Press());
    ASSERT_EQ(Claims().size(), 1u);
    engine.RunFrames(90); // past the end of the claimer's pop
    EXPECT_FALSE(Claimer()->CurrentState()->IsOutputOn());
    EXPECT_EQ(Claimer()->TextField()->text(), "");
}

TEST_F(WinScreenTest, AGrantedClaimShowsTheFinalAmountAndNextEndsTheScreen) {
    auto& connection = net::ConnectionService::Instance();
    connection.recentStatResponse = net::SecureGetStatsResponse{};
    connection.recentStatResponse->result = net::SecureGetStatsResult{};
    connection.recentStatResponse->result->rewarded_score = 5;
    net::ServerTime::Instance().SyncTime(std::int64_t{1'700'000'000'000});

    Show(2, 1200, 1);
    PlacePin(0.6f);
    ASSERT_TRUE(Claim()->Press());
    ASSERT_EQ(Claims(), std::vector<float>{4.0f});
    screen->PostActivate({true, std::int64_t{4800}, false});

    auto* final = screen->gameObject().GetComponentInChildren<run::FinalAmount>(true);
    EXPECT_TRUE(Shown(final));
    EXPECT_EQ(final->AmountText()->text(), run::FinalAmount::AmountLabel(4800, false));
    EXPECT_FALSE(Shown(Claimer()));
    EXPECT_FALSE(Shown(Claim()));
    EXPECT_FALSE(Shown(screen->NoThanks()));
    EXPECT_TRUE(Shown(screen->Next()));
    EXPECT_EQ(connection.recentStatResponse->result->rewarded_score, 6);
    EXPECT_EQ(engine.System<engine::Application>().Preferences().GetInt(
                  Services::Spots::SpotNames::Profile::GameProgress::LastClaimRewardAdTime),
              1'700'000'000);
    EXPECT_EQ(Ends(), 0u);

    ASSERT_TRUE(screen->Next()->Press());
    EXPECT_EQ(Ends(), 1u);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(Claims().size(), 1u);
}

TEST_F(WinScreenTest, NoSecondClaimWhileOneIsPending) {
    Show(1, 500, 1);
    PlacePin(0.3f);
    ASSERT_TRUE(Claim()->Press());
    // The advert is loading: the claim and no-thanks buttons are still visible but do nothing.
    Claim()->Press();
    screen->NoThanks()->Press();
    EXPECT_EQ(Claims(), std::vector<float>{3.0f});
    EXPECT_EQ(Ends(), 0u);
}

TEST_F(WinScreenTest, ARefusedClaimBringsTheOfferBackWithItsRunningAmount) {
    Show(0, 300, 0);
    engine.RunFrames(70); // intro done: output on
    ASSERT_TRUE(Claim()->Press());
    screen->PostActivate({false, std::int64_t{0}, false});

    EXPECT_TRUE(Shown(screen->NoAdsImage()));
    EXPECT_TRUE(Shown(Claim()));
    EXPECT_TRUE(Shown(screen->NoThanks()));
    ASSERT_NE(Sweep(), nullptr); // the sweep starts again from its start
    engine.RunFrames(1);
    EXPECT_LT(Claimer()->Pin()->anchorMin().x, 0.01f);
    EXPECT_TRUE(Claimer()->CurrentState()->IsOutputOn());
    ASSERT_TRUE(engine.RunUntil([&] { return !Claimer()->TextField()->text().empty(); }, 120));
    engine.RunFrames(95); // the flash fades out after 0.5 + 1 s
    EXPECT_FALSE(Shown(screen->NoAdsImage()));

    // The offer works again.
    ASSERT_TRUE(Claim()->Press());
    EXPECT_EQ(Claims().size(), 2u);
}

TEST_F(WinScreenTest, TheStreakTooltipTakesTheFootersPlace) {
    Show(2, 10, 1);
    engine.RunFrames(2); // the bar binds its buttons on its first frame
    auto* streak = screen->gameObject().GetComponentInChildren<run::WinStreak>(true);
    EXPECT_FALSE(Shown(streak->HintTooltip()));
    ASSERT_TRUE(streak->InfoButton()->Press());
    EXPECT_TRUE(Shown(streak->HintTooltip()));
    EXPECT_FALSE(Shown(streak->FooterContent()));
    ASSERT_TRUE(streak->CloseButton()->Press());
    EXPECT_FALSE(Shown(streak->HintTooltip()));
    EXPECT_TRUE(Shown(streak->FooterContent()));
    // Shown again (the next showing of variant 2), the tooltip starts hidden.
    streak->InfoButton()->Press();
    streak->Hide();
    streak->Show();
    EXPECT_FALSE(Shown(streak->HintTooltip()));
    EXPECT_EQ(streak->InfoButton()->onClick().ListenerCount(), 1u);
}

TEST_F(WinScreenTest, FinishedEndsTheScreenEvenWhenGranted) {
    Show(2, 50, 1);
    ASSERT_TRUE(Claim()->Press());
    screen->PostActivate({true, std::int64_t{200}, true});
    EXPECT_EQ(Ends(), 1u);
    EXPECT_FALSE(screen->gameObject().activeSelf());
}

} // namespace
