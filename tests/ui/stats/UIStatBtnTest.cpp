// The upgrade button: its first state, the level title, the price and advert states and the way
// between them, the timed covers and the clicks they block, and the both-stats button's levels.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StatsWorld.h"
#include "core/utils/GameUtils.h"
#include "ui/stats/StatsPurchaserCtrl.h"
#include "ui/stats/UIStatBtn.h"

namespace {

using stats_test::StatsWorld;

// Exercises the upgrade buttons of a placed purchaser while the purchaser component is disabled,
// so no redraw or purchase interferes. The tests call Init, SetPrice, SetAd and the cover methods
// directly, then read the labels, covers and state pointers. Clicks on the Power button are
// collected from its Process_Start event. Init has to come first, since the button has no state
// before it, and the timed covers move only as a test lets time pass.
class UIStatBtnTest : public StatsWorld {
protected:
    UIStatBtnTest() : purchaser(PlaceTemplate<ui::StatsPurchaserCtrl>(content::statpaths::kStatsPurchaser)) {
        // Listening to the button directly: the purchaser stays out of these tests.
        purchaser.gameObject().SetActive(true);
        // Only the component is disabled; its object stays active so the buttons beneath it can
        // still be pressed.
        purchaser.SetEnabled(false);
        power().AddEventListener(Selvane::ChangedEventHandler::From(
            [this](Selvane::Observable*, const Selvane::ERespond& respond) {
                if (respond.Kind<Selvane::StreamEventType>() == Selvane::StreamEventType::Process_Start)
                    clicks.push_back(engine::As<engine::Handle<engine::GameObject>>(respond.Data()));
            }));
    }
    ui::UIStatBtn& power() { return *purchaser._powerBtn; }
    // A cast to a reference throws when the template holds a plain button, so a wrong template
    // fails here and not later on a null pointer.
    ui::UnifiedUIStatBtn& both() { return dynamic_cast<ui::UnifiedUIStatBtn&>(*purchaser._unifiedBtn); }
    static std::string Price(const ui::UIStatBtn& b) { return b._tField->text(); }
    static std::string Title(const ui::UIStatBtn& b) { return b._lvlTitle_tField->text(); }
    static bool AdCover(const ui::UIStatBtn& b) { return b._adCover->activeSelf(); }
    static bool NoAdCover(const ui::UIStatBtn& b) { return b._noAdCover->activeSelf(); }

    ui::StatsPurchaserCtrl& purchaser;
    std::vector<engine::Handle<engine::GameObject>> clicks;
};

TEST_F(UIStatBtnTest, FirstInitEntersThePriceStateWithMinusOneAndLaterInitsOnlySwitchTheGem) {
    ui::UIStatBtn& button = power();
    EXPECT_EQ(button.CurrentState(), nullptr);
    button.SetPrice(500, 3); // before Init only the title changes
    // The title shows one less than the level passed in: 3 gives 2.
    EXPECT_EQ(Title(button), std::string(ui::UIStatBtn::kPriceLevelPrefix.Text()) + "2");
    EXPECT_EQ(button.CurrentState(), nullptr);

    button.Init(false);
    EXPECT_EQ(Price(button), core::GameUtils::AbbreviateNumber(-1.0f));
    EXPECT_FALSE(AdCover(button));
    EXPECT_FALSE(button._seasonGemGO->activeSelf());
    EXPECT_EQ(button.PreviousState(), nullptr);

    // Moves the button out of the price state, so a second Init that reset the state would show up
    // as a changed pointer and a lowered cover.
    button.SetAd(1);
    ui::IStatBtnState* state = button.CurrentState();
    button.Init(true);
    EXPECT_TRUE(button._seasonGemGO->activeSelf());
    EXPECT_EQ(button.CurrentState(), state);
    EXPECT_TRUE(AdCover(button));
}

TEST_F(UIStatBtnTest, PriceAndAdvertStatesSwapTheCoverAndKeepThePriceUnderIt) {
    ui::UIStatBtn& button = power();
    button.Init(false);
    button.SetPrice(250, 1);
    EXPECT_EQ(Title(button), std::string(ui::UIStatBtn::kPriceLevelPrefix.Text()) + "0");
    EXPECT_EQ(Price(button), "250");
    // Kept for comparing by address: coming back from the advert state must reuse this same object
    // and not create a new one.
    ui::IStatBtnState* priceState = button.CurrentState();

    button.SetPrice(99'999, 2); // stays in force, rewrites
    EXPECT_EQ(button.CurrentState(), priceState);
    EXPECT_EQ(Price(button), "99999");
    // Setting a price while already in the price state is no transition, so there is still no
    // previous state.
    EXPECT_EQ(button.PreviousState(), nullptr);

    button.SetAd(4);
    EXPECT_TRUE(AdCover(button));
    // The cover hides the price without clearing it.
    EXPECT_EQ(Price(button), "99999");
    EXPECT_EQ(Title(button), std::string(ui::UIStatBtn::kAdLevelPrefix.Text()) + "3");
    ui::IStatBtnState* adState = button.CurrentState();
    button.SetAd(5); // only the title
    EXPECT_EQ(button.CurrentState(), adState);
    EXPECT_EQ(Title(button), std::string(ui::UIStatBtn::kAdLevelPrefix.Text()) + "4");

    // 99999 is still written in full, and 100000 is the first value tested that is shortened.
    button.SetPrice(100'000, 6);
    EXPECT_FALSE(AdCover(button));
    EXPECT_EQ(button.CurrentState(), priceState);
    EXPECT_EQ(button.PreviousState(), adState);
    EXPECT_NE(Price(button), "100000"); // thousands from here on
    EXPECT_EQ(Price(button), core::GameUtils::AbbreviateNumber(100'000.0f));
}

TEST_F(UIStatBtnTest, AClickSendsTheUpgradeItemUnlessTheNoAdvertCoverIsUp) {
    ui::UIStatBtn& button = power();
    button.Init(false);
    EXPECT_FALSE(button._fxUpgrade_item->activeSelf());
    button.ShowNoAd();
    // Press still reports true: the click reaches the button, and the widget drops it while the
    // cover is up.
    EXPECT_TRUE(button._button->Press());
    EXPECT_TRUE(clicks.empty());
    Seconds(1.1);
    EXPECT_FALSE(NoAdCover(button));
    button._button->Press();
    ASSERT_EQ(clicks.size(), 1u);
    // The click carries the upgrade item itself, even though that object is inactive at the time.
    EXPECT_EQ(clicks[0].Get(), button._fxUpgrade_item.Get());

    // Neither the advert state nor the no-upgrade notice blocks a click.
    button.SetAd(1);
    button.ShowNoUpgradesAvailable();
    button._button->Press();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UIStatBtnTest, EachCoverComesDownOneSecondAfterItsOwnCall) {
    ui::UIStatBtn& button = power();
    button.Init(false);
    button.ShowNoAd();
    Seconds(0.5);
    button.ShowNoAd();
    // The calls fall at 0 and 0.5 seconds, and this is 1.1. The hide from the first call was due
    // at 1.0 and has run; a timer restarted by the second call would keep the cover up until 1.5.
    Seconds(0.6);
    EXPECT_FALSE(NoAdCover(button)); // the first call's hide ends it
    button.ShowNoUpgradesAvailable();
    EXPECT_TRUE(button.noUpgradesAvailable->gameObject().activeSelf());
    Seconds(1.1);
    EXPECT_FALSE(button.noUpgradesAvailable->gameObject().activeSelf());

    // Disabling drops the pending hide; enabling again takes the cover down and listens once.
    button.ShowNoAd();
    button.gameObject().SetActive(false);
    // Disabling the button's object also removes its click listener, so enabling it again must add
    // exactly one.
    EXPECT_EQ(button._button->onClick().ListenerCount(), 0u);
    button.gameObject().SetActive(true);
    EXPECT_FALSE(NoAdCover(button));
    EXPECT_EQ(button._button->onClick().ListenerCount(), 1u);
}

TEST_F(UIStatBtnTest, TheBothStatsButtonShowsLevelsFromThePowerCountersOnly) {
    ui::UnifiedUIStatBtn& button = both();
    button.Init(false);
    const struct {
        // The shown level is ten times purchased plus by-advert points, and never below one
        // point's worth: 0 and 1 both give 10, and 2 + 1 gives 30.
        std::int32_t purchased, byAd;
        const char* shown;
    } cases[] = {{0, 0, "10"}, {1, 0, "10"}, {2, 1, "30"}};
    for (const auto& c : cases) {
        Record().SetPowerPointsPurchased(c.purchased);
        Record().SetPowerPointsByAd(c.byAd);
        // A Health count that matches no case, so a label that used it would not equal the
        // expected text.
        Record().SetHealthPointsPurchased(7);
        // The counters are set before this call because it refreshes the labels. Its level
        // argument stays 1 throughout, so the change in the labels comes from the record.
        button.SetPrice(100, 1);
        EXPECT_EQ(button.attackLevel->text(), c.shown) << c.purchased << "+" << c.byAd;
        EXPECT_EQ(button.healthLevel->text(), c.shown);
    }
    Record().SetPowerPointsPurchased(3);
    // SetAd refreshes the labels as well. The by-advert count is still 1 from the last case, so 3
    // + 1 gives 40.
    button.SetAd(1);
    EXPECT_EQ(button.attackLevel->text(), "40");
}

} // namespace
