// The currency and money counters: the number forms, counting up from the last value received,
// changes that arrive while a count runs, and what enabling and disabling do.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "WidgetWorld.h"
#include "engine/ui/Image.h"
#include "ui/widgets/NumberTexts.h"
#include "ui/widgets/UICurrencies.h"
#include "ui/widgets/UIInfoLine.h"
#include "ui/widgets/UIMoney.h"

namespace {

using namespace widget_test;
using ui::NumberTexts::TwoDecimals;

TEST(NumberTextsTest, TwoDecimalsRoundMidpointsToEvenAndDropTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.125, "2.12"}, {2.5, "2.5"},    {7.0, "7"},   {12.5, "12.5"},    {0.07, "0.07"},
        {3.0, "3"},      {2.135, "2.13"}, {0.005, "0"}, {-1.255, "-1.25"}, {1234567.891, "1234567.89"}};
    for (const auto& c : cases)
        EXPECT_EQ(TwoDecimals(c.value), c.text) << c.value;
}

TEST(NumberTextsTest, AbbreviatedAndPlainForms) {
    EXPECT_EQ(ui::NumberTexts::Abbreviated(99'999.0f), "99999");
    EXPECT_EQ(ui::NumberTexts::Abbreviated(250'000.0f).rfind("250", 0), 0u);
    EXPECT_NE(ui::NumberTexts::Abbreviated(250'000.0f), "250000");
    EXPECT_EQ(ui::NumberTexts::Plain(250'000), "250000");
}

class CurrenciesTest : public WidgetWorld {
protected:
    ui::UICurrencies& Place() {
        engine::GameObject& root = engine.CreateObject("Currencies");
        auto& berries = Label(root, "Berries");
        auto& pending = Label(root, "Pending");
        auto& gems = Label(root, "Gems");
        root.SetActive(false);
        auto& widget = root.AddComponent<ui::UICurrencies>();
        widget._veradivaze_tField = &berries;
        widget._pendingTrvk_tField = &pending;
        widget._trovikGems_tField = &gems;
        root.SetActive(true);
        return widget;
    }
    static std::string Berries(ui::UICurrencies& w) { return w._veradivaze_tField->text(); }
    static std::string Pending(ui::UICurrencies& w) { return w._pendingTrvk_tField->text(); }
    static std::string Gems(ui::UICurrencies& w) { return w._trovikGems_tField->text(); }
};

TEST_F(CurrenciesTest, EnablingWritesTheRecordBerriesInPlainDigits) {
    Record().SetVeradivaze(250'000);
    Record().SetPendingTRVK(2.125);
    Record().SetTrovikGems(7.0);
    ui::UICurrencies& widget = Place();
    EXPECT_EQ(Berries(widget), "250000");
    EXPECT_EQ(Pending(widget), "2.12");
    EXPECT_EQ(Gems(widget), "7");
    EXPECT_EQ(widget.lastBerries, 0);

    Post(GlobalDataKind::MsbValChanged, std::int32_t{250'000}, false);
    EXPECT_EQ(Berries(widget), ui::NumberTexts::Abbreviated(250'000.0f));
}

TEST_F(CurrenciesTest, TheFirstAnimatedChangeCountsFromZeroAndEndsOnTheExactValue) {
    Record().SetVeradivaze(120);
    ui::UICurrencies& widget = Place();
    EXPECT_EQ(Berries(widget), "120");
    Post(GlobalDataKind::MsbValChanged, std::int32_t{120}, true);
    engine.Step(0.1);
    const int midway = std::stoi(Berries(widget));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 120);
    Seconds(1.0);
    EXPECT_EQ(Berries(widget), "120");
}

TEST_F(CurrenciesTest, AnAnimatedChangeToTheLastValueIsWrittenAtOnce) {
    ui::UICurrencies& widget = Place();
    Post(GlobalDataKind::PendingTrvkValChanged, 2.5, false);
    Post(GlobalDataKind::PendingTrvkValChanged, 2.5, true);
    EXPECT_EQ(Pending(widget), "2.5");
    Post(GlobalDataKind::TrovikGemsChanged, 0.0, true);
    EXPECT_EQ(Gems(widget), "0");
}

TEST_F(CurrenciesTest, CountsShowTwoDecimalsOnTheWayAndEndOnTheLatestChange) {
    ui::UICurrencies& widget = Place();
    Post(GlobalDataKind::TrovikGemsChanged, 10.0, true);
    engine.Step(0.3);
    const std::string midway = Gems(widget);
    const auto point = midway.find('.');
    EXPECT_TRUE(point == std::string::npos || midway.size() - point - 1 <= 2) << midway;
    // A change while the count runs: the label ends on it, not on the first change's end.
    Post(GlobalDataKind::TrovikGemsChanged, 4.125, true);
    Seconds(0.5);
    Seconds(1.0);
    EXPECT_EQ(Gems(widget), "4.12");
    EXPECT_EQ(widget.lastGems, 4.125);
}

TEST_F(CurrenciesTest, DisablingStopsListeningAndFinishesARunningCount) {
    ui::UICurrencies& widget = Place();
    Post(GlobalDataKind::MsbValChanged, std::int32_t{500}, true);
    engine.Step(0.1);
    widget.gameObject().SetActive(false);
    EXPECT_EQ(Berries(widget), "500");
    Post(GlobalDataKind::MsbValChanged, std::int32_t{7}, false);
    Seconds(1.0);
    EXPECT_EQ(Berries(widget), "500");
    EXPECT_EQ(widget.lastBerries, 500);
}

class MoneyTest : public WidgetWorld {
protected:
    ui::UIMoney& Place() {
        engine::GameObject& root = engine.CreateObject("Money");
        auto& label = Label(root, "Amount");
        auto& bar = root.AddComponent<engine::Image>();
        root.SetActive(false);
        auto& widget = root.AddComponent<ui::UIMoney>();
        widget._crystals_tField = &label;
        widget._gemsBarImageSource = &bar;
        widget._gemsBar_nonSeason = "GemsBar";
        widget._gemsBar_season = "GemsBarSeason";
        label.SetText("before");
        root.SetActive(true);
        return widget;
    }
    static std::string Shown(ui::UIMoney& w) { return w._crystals_tField->text(); }
};

TEST_F(MoneyTest, EnablingWritesNothingAndLevelMoneyAddsToTheMoney) {
    ui::UIMoney& widget = Place();
    EXPECT_EQ(Shown(widget), "before");
    Post(GlobalDataKind::MoneyValChanged, std::int64_t{500}, false);
    EXPECT_EQ(Shown(widget), "500");
    Post(GlobalDataKind::MoneyValLevelChanged, std::int64_t{40}, false);
    EXPECT_EQ(Shown(widget), "540");
    Post(GlobalDataKind::MoneyValChanged, std::int64_t{600}, false);
    EXPECT_EQ(Shown(widget), "600");
    Post(GlobalDataKind::MsbValChanged, std::int32_t{3}, false);
    EXPECT_EQ(Shown(widget), "600");
}

TEST_F(MoneyTest, ALevelMoneyCountStartsFromTheShownTotal) {
    ui::UIMoney& widget = Place();
    Post(GlobalDataKind::MoneyValChanged, std::int64_t{1000}, false);
    Post(GlobalDataKind::MoneyValLevelChanged, std::int64_t{200}, true);
    engine.Step(0.1);
    const int midway = std::stoi(Shown(widget));
    EXPECT_GT(midway, 1000);
    EXPECT_LT(midway, 1200);
    Seconds(1.0);
    EXPECT_EQ(Shown(widget), "1200");
}

TEST_F(MoneyTest, SeasonModeSwitchesTheBarAndTheTrackerCanBeDeactivated) {
    ui::UIMoney& widget = Place();
    widget.IsSeasonMode(true);
    EXPECT_EQ(widget._gemsBarImageSource->sprite(), "GemsBarSeason");
    widget.IsSeasonMode(false);
    EXPECT_EQ(widget._gemsBarImageSource->sprite(), "GemsBar");
    widget.DeactivateTracker();
    EXPECT_FALSE(widget.gameObject().activeSelf());
}

TEST_F(MoneyTest, ADestroyedCounterLeavesNothingRunning) {
    ui::UIMoney& widget = Place();
    Post(GlobalDataKind::MoneyValChanged, std::int64_t{900}, true);
    engine.Destroy(widget.gameObject());
    Seconds(1.5);
    Post(GlobalDataKind::MoneyValChanged, std::int64_t{5}, true);
    Seconds(1.5);
    SUCCEED();
}

TEST_F(WidgetWorld, InfoLineSetsItsTextAndResetsItsScaleWhenEnabled) {
    engine::GameObject& root = engine.CreateObject("Info");
    auto& text = root.AddComponent<engine::Text>();
    auto& line = root.AddComponent<ui::UIInfoLine>();
    line.SetInfoText("Collect the coins");
    EXPECT_EQ(text.text(), "Collect the coins");
    root.transform().SetLocalScale(engine::Vector3(0.0f));
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_EQ(root.transform().localScale(), engine::Vector3(1.0f));
}

} // namespace
