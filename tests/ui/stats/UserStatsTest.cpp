// The stat views and the HUD's stats panel: the delayed, clamped writes of a view, the panel's
// owned values (first write at once, later ones after 0.75 s), the slide-out into the run's
// gains, the final points counted up, and the landing points it tells the upgrade effect.
// (This file holds the test program's allocation counter.)

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "StatsWorld.h"
#include "bench/AllocationCounter.h"
#include "core/events/GameStream.h"
#include "data/user/GlobalDataKind.h"
#include "engine/core/AddressSanitizer.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/stats/StatsPurchaserCtrl.h"
#include "ui/stats/UIStat.h"
#include "ui/stats/UIUserStats.h"
#include "ui/widgets/CountUpText.h"

namespace {

using stats_test::StatsWorld;

class UIStatTest : public StatsWorld {
protected:
    UIStatTest() : panel(PlaceTemplate<ui::UIUserStats>(content::statpaths::kUserStats)) {
        panel.SetEnabled(false); // the views alone
        view = panel._powerStat.Get();
        view->_ui_textField->SetText("old");
    }
    std::string Shown() const { return view->_ui_textField->text(); }

    ui::UIUserStats& panel;
    ui::UIStat* view = nullptr;
};

TEST_F(UIStatTest, AWriteLandsAfterItsDelayAndNeverBelowItsBase) {
    const struct {
        std::int32_t base, gain;
        const char* shown;
    } cases[] = {
        {100, 50, "150"}, {100, -30, "100"}, {0, -5, "0"}, {2'000'000'000, 2'000'000'000, "2000000000"}};
    for (const auto& c : cases) {
        view->UpdateView(c.base, c.gain, 0.0f);
        EXPECT_NE(Shown(), c.shown); // not within the call
        engine.Step(0.0);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(UIStatTest, AnInactiveViewKeepsItsTextAndADeactivatedOneDropsItsPendingWrite) {
    panel.gameObject().SetActive(false);
    view->UpdateView(5, 0, 0.0f);
    panel.gameObject().SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(Shown(), "old");

    view->UpdateView(7, 0, 0.3f);
    panel.gameObject().SetActive(false);
    panel.gameObject().SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(Shown(), "old");
}

TEST_F(UIStatTest, AnEarlierLongerDelayNoLongerOverwritesALaterWrite) {
    view->UpdateView(10, 0, 0.75f);
    view->UpdateView(20, 0, 0.0f);
    engine.Step(0.0);
    EXPECT_EQ(Shown(), "20");
    Seconds(1.0);
    EXPECT_EQ(Shown(), "20");

    // Writes in order still land one after the other.
    view->UpdateView(30, 0, 0.0f);
    view->UpdateView(40, 0, 0.5f);
    engine.Step(0.0);
    EXPECT_EQ(Shown(), "30");
    Seconds(0.6);
    EXPECT_EQ(Shown(), "40");
}

// A stat changes many times in a run (each gate): once warmed, a delayed write allocates nothing.
TEST_F(UIStatTest, ADelayedWriteAllocatesNothingOnceWarmed) {
    view->UpdateView(100, 1, 0.2f);
    Seconds(0.5);
    const std::uint64_t before = bench::AllocationCount();
    for (std::int32_t gain = 2; gain < 6; ++gain) {
        view->UpdateView(100, gain, 0.2f);
        Seconds(0.5);
    }
    EXPECT_EQ(bench::AllocationCount(), before);
    EXPECT_EQ(Shown(), "105");
}

// A counter label counts up on every coin: once warmed, a count (its tween and its callbacks)
// allocates nothing, and a count whose owner is gone writes nothing more.
TEST_F(UIStatTest, ACountUpAllocatesNothingOnceWarmedAndEndsWithItsOwner) {
    engine::Text& label = *view->_ui_textField;
    const auto format = +[](float value) { return std::to_string(static_cast<int>(value)); };
    ui::CountUpText<float> counter;
    counter.Show(label, 0.0f, 10.0f, true, format);
    Seconds(1.5);
    ASSERT_EQ(Shown(), "10");
    const std::uint64_t before = bench::AllocationCount();
    for (int count = 1; count <= 3; ++count) {
        counter.Show(label, 10.0f, 20.0f, true, format);
        Seconds(0.5);
        EXPECT_TRUE(counter.IsCounting());
        Seconds(1.0);
    }
    // Sanitized builds hand the object heap's memory straight back to the system.
    if (!engine::kAddressSanitized) {
        EXPECT_EQ(bench::AllocationCount(), before);
    }
    EXPECT_EQ(Shown(), "20");

    {
        ui::CountUpText<float> gone;
        gone.Show(label, 0.0f, 100.0f, true, format);
    }
    label.SetText("kept");
    Seconds(1.5);
    EXPECT_EQ(Shown(), "kept");
}

class UserStatsTest : public StatsWorld {
protected:
    UserStatsTest() {
        Record().SetPowerPointsPurchased(2);
        Record().SetPowerPointsByAd(1);
        Record().SetHealthPointsPurchased(1);
        // The labels beside the buttons, as the scene's UI links them.
        purchaser = &PlaceTemplate<ui::StatsPurchaserCtrl>(content::statpaths::kStatsPurchaser);
        const auto* source =
            engine.System<engine::Resources>().Load<engine::GameObject>(content::statpaths::kUserStats);
        panel = source->GetComponent<ui::UIUserStats>();
        panelCopy = &engine.Instantiate(*panel);
        panelCopy->_powerStatOnButton = ChildStat("PowerValue");
        panelCopy->_healthStatOnButton = ChildStat("HealthValue");
        Selvane::GameStream<Selvane::StreamEventType>::AddEventListener(
            Selvane::StreamEventType::Global_PostData,
            engine::Listener<void(const Selvane::BaseEvent&)>::From(
                [this](const Selvane::BaseEvent&) { ++posts; }));
    }
    ui::UIStat* ChildStat(const char* name) {
        engine::GameObject& root = purchaser->gameObject();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (root.GetChild(i).name() == name)
                return root.GetChild(i).GetComponent<ui::UIStat>();
        return nullptr;
    }
    std::string PanelPower() const { return panelCopy->_powerStat->_ui_textField->text(); }
    std::string PanelHealth() const { return panelCopy->_healthStat->_ui_textField->text(); }
    std::string ButtonPower() const { return panelCopy->_powerStatOnButton->_ui_textField->text(); }
    // Start, then the first writes on the next frame.
    void Begin() {
        engine.Step(0.0);
        engine.Step(0.0);
    }

    ui::StatsPurchaserCtrl* purchaser = nullptr;
    const ui::UIUserStats* panel = nullptr;
    ui::UIUserStats* panelCopy = nullptr;
    int posts = 0;
};

TEST_F(UserStatsTest, TheFirstRefreshIsAtOnceAndLaterOnesWaitForTheEffect) {
    Begin();
    EXPECT_EQ(posts, 2); // both kinds posted at start, heard by others too
    EXPECT_EQ(PanelPower(), "30");
    EXPECT_EQ(ButtonPower(), "30");
    EXPECT_EQ(PanelHealth(), "5");
    EXPECT_EQ(panelCopy->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(panelCopy->_points->gameObject().activeSelf());

    Record().SetTempPowerPoints(4);
    Seconds(0.7);
    EXPECT_EQ(PanelPower(), "30");
    Seconds(0.1);
    EXPECT_EQ(PanelPower(), "70");
    EXPECT_EQ(ButtonPower(), "70");

    Record().SetTempPowerPoints(-9); // never below the owned value
    Seconds(0.8);
    EXPECT_EQ(PanelPower(), "30");
}

TEST_F(UserStatsTest, SwitchingToTheRunsGainsSlidesOutThenShowsZeroAndTheGainsAtOnce) {
    Begin();
    panelCopy->_mainContainer->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    panelCopy->SwitchToTempStats();
    Seconds(0.3);
    EXPECT_LT(panelCopy->_mainContainer->anchoredPosition().x, 0.0f);
    EXPECT_EQ(panelCopy->canvasGroup->alpha(), 0.0f);
    Seconds(0.3);
    EXPECT_TRUE(panelCopy->_tempStatsMode);
    EXPECT_EQ(panelCopy->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(PanelPower(), "0");
    EXPECT_EQ(PanelHealth(), "0");
    Seconds(0.6);
    EXPECT_FLOAT_EQ(panelCopy->_mainContainer->anchoredPosition().x, 0.0f);

    Record().SetTempHealthPoints(3);
    engine.Step(0.0);
    EXPECT_EQ(PanelHealth(), "15");
    Record().SetTempPowerPoints(-2);
    engine.Step(0.0);
    EXPECT_EQ(PanelPower(), "0");
    EXPECT_EQ(ButtonPower(), "30"); // no longer written

    panelCopy->HideMe();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(panelCopy->_mainContainer->anchoredPosition().x,
                    -panelCopy->_mainContainer->rect().width);
}

TEST_F(UserStatsTest, FinalPointsCountUpThroughWholeNumbersAndEndTheStatRefreshes) {
    Begin();
    panelCopy->ShowFinalPoints(57);
    EXPECT_FALSE(panelCopy->_powerStat->gameObject().activeSelf());
    EXPECT_TRUE(panelCopy->_points->gameObject().activeSelf());
    EXPECT_EQ(panelCopy->_points->Value_tField()->text(), "");
    std::set<int> seen;
    for (int frame = 0; frame < 20; ++frame) {
        engine.Step(0.02);
        const std::string text = panelCopy->_points->Value_tField()->text();
        if (!text.empty())
            seen.insert(std::stoi(text));
    }
    EXPECT_EQ(panelCopy->_points->Value_tField()->text(), "57");
    EXPECT_GT(seen.size(), 5u);
    EXPECT_EQ(*seen.rbegin(), 57);

    Record().SetTempPowerPoints(8);
    Seconds(1.0);
    EXPECT_EQ(ButtonPower(), "30");
}

TEST_F(UserStatsTest, TheLandingPointsAreThePanelsOwnViews) {
    Begin();
    const auto power = panelCopy->GetUIStatTargetInfo(run::StatKind::Power);
    ASSERT_EQ(power.size(), 2u);
    EXPECT_EQ(engine::As<engine::Vector3>(power[0]), panelCopy->_powerStat->FxLandPoint()->position());
    EXPECT_EQ(engine::As<engine::Handle<engine::Transform>>(power[1]).Get(),
              &panelCopy->_powerStat->transform());
    const auto other = panelCopy->GetUIStatTargetInfo(static_cast<run::StatKind>(7));
    EXPECT_EQ(engine::As<engine::Vector3>(other[0]), engine::Vector3(0.0f));
    EXPECT_EQ(engine::As<engine::Handle<engine::Transform>>(other[1]).Get(), nullptr);
}

} // namespace
