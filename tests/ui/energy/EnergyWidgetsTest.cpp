// The energy bar (fill, count, countdown, the buy-energy request), the texts it shares with the
// buy-energy screen, the not-enough-berries pop-up and the refill refusal pop-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnergyWorld.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/energy/EnergyTexts.h"
#include "ui/energy/NotEnoughPopup.h"
#include "ui/energy/UIBuyEnergyScreen.h"
#include "ui/energy/UIEnergyBar.h"

namespace {

using energy_test::EnergyWorld;

// Checks the shared countdown and count texts, then places the energy bar and two pop-ups and
// drives them through the energy manager. State changes arrive in two ways: SetEnergy sends a
// backend statistics response through the connection service, and some tests invoke the manager's
// events directly. Results are read back from the widgets' texts, fills, active flags and listener
// counts. Listener checks compare the manager's counts from before and after, so that listeners
// added elsewhere do not matter.
TEST(EnergyTextsTest, TheCountdownShowsMinutesAndSecondsAndHoursOnceDue) {
    // Minutes and seconds are padded, hours are not and do not wrap at a day: 90061 = 25 * 3600 +
    // 61 gives 25:01:01. 3599 is the last value without hours. The negative case is 0 - kNow, a
    // zero end time measured against the test clock, and it is held at zero.
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {{125, "02:05"}, {0, "00:00"}, {59, "00:59"}, {3599, "59:59"},
                 {3725, "1:02:05"}, {90061, "25:01:01"}, {-1'710'075'600, "00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::EnergyTexts::Countdown(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(ui::EnergyTexts::Count(3, 5), "3/5");
}

class EnergyBarTest : public EnergyWorld {
protected:
    ui::UIEnergyBar& Place() {
        ui::UIEnergyBar& bar = PlaceTemplate<ui::UIEnergyBar>(content::statpaths::kEnergyBar);
        // A wrong event kind fails the test but leaves only this handler, because ASSERT returns
        // from the lambda; the command is then not recorded.
        bar.AddEventListener(Selvane::ChangedEventHandler::From(
            [this](Selvane::Observable*, const Selvane::ERespond& respond) {
                ASSERT_EQ(respond.Kind<Selvane::StreamEventType>(), Selvane::StreamEventType::Global_PostData_UI);
                requests.push_back(engine::As<Selvane::Pack>(respond.Data()).At<ui::StartScreenCommand>(0));
            }));
        return bar;
    }
    static std::string Title(const ui::UIEnergyBar& bar) { return bar.title->Text().text(); }
    static float Fill(const ui::UIEnergyBar& bar) { return bar.barSlider->value(); }

    std::vector<ui::StartScreenCommand> requests;
};

TEST_F(EnergyBarTest, EnergyLeftShowsTheFillAndTheCountWhichCountdownsLeaveAlone) {
    SetEnergy(3, 300);
    ui::UIEnergyBar& bar = Place();
    // Three of five units fill the slider to about 0.6.
    EXPECT_FLOAT_EQ(Fill(bar), (1.0f / 5.0f) * 3.0f);
    EXPECT_EQ(Title(bar), "3/5");
    Seconds(2.0);
    // Had the bar followed the countdown with energy left, the title would now read 00:42.
    Energy().CooldownUpdated.Invoke(42);
    EXPECT_EQ(Title(bar), "3/5");
    SetEnergy(5);
    EXPECT_FLOAT_EQ(Fill(bar), 1.0f);
    EXPECT_EQ(Title(bar), "5/5");
}

TEST_F(EnergyBarTest, NoEnergyEmptiesTheBarAndShowsTheCountdownAtOnceWithItsHours) {
    SetEnergy(0, 125);
    ui::UIEnergyBar& bar = Place();
    EXPECT_FLOAT_EQ(Fill(bar), 0.0f);
    // No time is advanced after placing, so the text cannot come from a later tick: 125 s is
    // already 02:05.
    EXPECT_EQ(Title(bar), "02:05");
    SetEnergy(0, 3725);
    EXPECT_EQ(Title(bar), "1:02:05");
    SetEnergy(0); // no cooldown listed: zero, never negative
    // Switching off and on makes the bar take its text afresh, now with zero energy and an empty
    // cooldown list.
    bar.gameObject().SetActive(false);
    bar.gameObject().SetActive(true);
    EXPECT_EQ(Title(bar), "00:00");
    SetEnergy(1);
    EXPECT_EQ(Title(bar), "1/5");
}

TEST_F(EnergyBarTest, APressAsksForTheBuyEnergyScreenOnlyInSeasonModeWithNoEnergy) {
    SetEnergy(1, 100);
    ui::UIEnergyBar& bar = Place();
    engine::Button& press = bar.button->Button();
    press.Press();
    EXPECT_TRUE(requests.empty());
    SetEnergy(0, 100);
    press.Press();
    EXPECT_EQ(requests, std::vector<ui::StartScreenCommand>{ui::StartScreenCommand::ShowBuyEnergyPopup});
    // The energy is still zero here, so the season flag alone holds the request back.
    Record().SetSeason_isSwitchedOn(false);
    press.Press();
    EXPECT_EQ(requests.size(), 1u);

    // The season is still switched off, yet the failed run raises the request: the mode check
    // applies to presses, not to this event.
    Energy().RequestRunFailedByEnergy.Invoke(); // no press needed
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(EnergyBarTest, ADisabledBarLeavesNothingOnTheManagerOrItsButton) {
    const std::size_t energyBefore = Energy().EnergyUpdated.Count();
    const std::size_t cooldownBefore = Energy().CooldownUpdated.Count();
    ui::UIEnergyBar& bar = Place();
    EXPECT_EQ(Energy().EnergyUpdated.Count(), energyBefore + 1);
    bar.gameObject().SetActive(false);
    EXPECT_EQ(Energy().EnergyUpdated.Count(), energyBefore);
    EXPECT_EQ(Energy().CooldownUpdated.Count(), cooldownBefore);
    EXPECT_EQ(bar.button->Button().onClick().ListenerCount(), 0u);
    // Were the bar still subscribed, SetEnergy(4) would change this text to 4/5.
    const std::string title = Title(bar);
    SetEnergy(4);
    Energy().RequestRunFailedByEnergy.Invoke();
    EXPECT_EQ(Title(bar), title);
    EXPECT_TRUE(requests.empty());
}

class NotEnoughPopupTest : public EnergyWorld {
protected:
    // The component's object stays active while its panel is shown and hidden, which keeps it
    // subscribed to the refusal event.
    NotEnoughPopupTest() : popup(PlaceTemplate<ui::NotEnoughPopup>(content::statpaths::kNotEnoughPopup)) {}
    bool Panel() const { return popup.panel->activeSelf(); }
    bool LoggedIn() const { return popup.headerLoggedIn->activeSelf(); }
    bool LoggedOut() const { return popup.headerLoggedOut->activeSelf(); }

    ui::NotEnoughPopup& popup;
};

TEST_F(NotEnoughPopupTest, TheRefusalShowsTheHeaderOfTheCurrentModeAndEitherButtonCloses) {
    EXPECT_FALSE(Panel());
    Energy().RefillFailedByBerries.Invoke();
    EXPECT_TRUE(Panel());
    EXPECT_TRUE(LoggedIn());
    EXPECT_FALSE(LoggedOut());
    Record().SetSeason_isSwitchedOn(false);
    Energy().RefillFailedByBerries.Invoke(); // already shown: only the headers follow
    EXPECT_TRUE(Panel());
    EXPECT_FALSE(LoggedIn());
    EXPECT_TRUE(LoggedOut());

    for (engine::Button* button : {popup.closeButton.Get(), popup.devGetEnergyButton.Get()}) {
        // Each button starts from a reopened pop-up; otherwise the second one would pass on the
        // closed state the first one left.
        Record().SetSeason_isSwitchedOn(true);
        Energy().RefillFailedByBerries.Invoke();
        button->Press();
        EXPECT_FALSE(Panel());
        EXPECT_FALSE(LoggedIn());
    }
}

TEST_F(NotEnoughPopupTest, ReEnablingLeavesEachButtonWithOneCloseAndOneRefusalListener) {
    // A foreign listener is added on purpose: a count of one after re-enabling shows that the
    // cycle clears the whole list and does not merely take back the pop-up's own handler.
    popup.closeButton->onClick().AddListener([] {});
    const std::size_t listeners = Energy().RefillFailedByBerries.Count();
    popup.gameObject().SetActive(false);
    EXPECT_EQ(Energy().RefillFailedByBerries.Count(), listeners - 1);
    popup.gameObject().SetActive(true);
    EXPECT_EQ(popup.closeButton->onClick().ListenerCount(), 1u);
    EXPECT_EQ(popup.devGetEnergyButton->onClick().ListenerCount(), 1u);
    EXPECT_EQ(Energy().RefillFailedByBerries.Count(), listeners);
}

TEST_F(EnergyWorld, TheRefillRefusalPopupListensOnceAndHidesWithItsComponent) {
    const std::size_t before = Energy().RefillFailedByTime.Count();
    auto& component = PlaceTemplate<ui::EnergyRefillErrorComponent>(content::statpaths::kEnergyRefillError);
    component.gameObject().SetActive(false);
    component.gameObject().SetActive(true);
    // One more than before, although the component was enabled twice: the disable in between took
    // its listener back.
    EXPECT_EQ(Energy().RefillFailedByTime.Count(), before + 1);
    Energy().RefillFailedByTime.Invoke();
    EXPECT_TRUE(component.popup->gameObject().activeSelf());
    component.gameObject().SetActive(false);
    // activeSelf is the pop-up's own flag, so it was really switched off and will not reappear
    // merely because the component is enabled again.
    EXPECT_FALSE(component.popup->gameObject().activeSelf());
    EXPECT_EQ(Energy().RefillFailedByTime.Count(), before);
}

} // namespace
