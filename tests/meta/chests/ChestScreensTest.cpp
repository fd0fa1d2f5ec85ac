// The chest screens and widgets: the reward screen's reveal steps, its totals appearing one per
// interval from pooled rows and a press that closes at once; the slot row counting an opening
// chest down to "opened" and the season switch; the error screen's one popup; the counter's
// fill and its collection once enough tickets are held.

#include <gtest/gtest.h>

#include "core/events/GameStream.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/chests/ui/UIChestCounterComponent.h"
#include "meta/chests/ui/UIChestErrorScreen.h"
#include "meta/chests/ui/UIChestRewardScreen.h"
#include "meta/chests/ui/UIChestSlotsComponent.h"
#include "tests/meta/chests/ChestTestKit.h"
#include "ui/control/StartScreenCommand.h"

namespace {

using namespace meta::chests;
using chest_test::Record;

// Creates a named UI object under parent and returns the component added to it. The new object
// belongs to the hierarchy, so the reference lasts only as long as the parent's tree.
template <class T> T& Child(engine::GameObject& parent, const char* name) {
    return engine::CreateUiObject(parent, name).gameObject().AddComponent<T>();
}

// The component sits on the named object while its spinner field points to a child of that object,
// so the two can be switched separately.
ui::LoadingComponent& Spinner(engine::GameObject& parent, const char* name) {
    auto& loading = Child<ui::LoadingComponent>(parent, name);
    loading.spinner = &engine::CreateUiObject(loading.gameObject(), "Spin");
    return loading;
}

// Puts the wrapper and the engine text on one object and links them. TextOf reads through that
// link, so a label built without it could not be checked.
ui::TextComponent& Label(engine::GameObject& parent, const char* name) {
    auto& text = Child<ui::TextComponent>(parent, name);
    text.text = &text.gameObject().AddComponent<engine::Text>();
    return text;
}

std::string TextOf(const engine::Handle<ui::TextComponent>& label) {
    return label->Text().text();
}

class ChestScreensTest : public chest_test::ChestWorld {
protected:
    // Captures the log for the whole life of the fixture, so a test can assert at any point that
    // no error has been written so far.
    engine::LogCapture log;
};

// --- Reward screen ---

class RewardScreenWorld : public ChestScreensTest {
protected:
    // Builds the screen as a template, wires its fields to the template's children and then
    // instantiates it. Tests work on placed and reach the widgets through its own fields, never
    // through the template, which is a local of this constructor.
    RewardScreenWorld() {
        rowTemplate = engine.CreateTemplate("Row");
        rowTemplate->AddComponent<engine::RectTransform>();
        auto& row = rowTemplate->AddComponent<SimpleRewardComponent>();
        row.countText = &Label(*rowTemplate, "Count");

        auto root = engine.CreateTemplate("ChestReward");
        root->AddComponent<engine::RectTransform>();
        auto& screen = root->AddComponent<UIChestRewardScreen>();
        screen.medalComponent = &Child<ui::BaseComponent>(*root, "Medal");
        screen.rewardCounter = &Label(*root, "Counter");
        auto& display = Child<RewardComponent>(*root, "Display");
        display.countText = &Label(display.gameObject(), "Count");
        display.nameText = &Label(display.gameObject(), "Name");
        screen.rewardComponent = &display;
        screen.button = &Child<engine::Button>(*root, "Next");
        screen.totalRewardsContainer = &engine::CreateUiObject(*root, "Totals").transform();
        screen.totalRewardPrefab = &row;
        // Tests step in frames of 0.1 s, so four frames (0.4 s) stay short of this interval and
        // six (0.6 s) are past it. No check lands exactly on 0.5 s, where rounding could decide
        // the result.
        screen.interval = 0.5f;
        placed = &engine.Instantiate(screen);
        placed->Init({});
    }

    // Shows a chest the way the screen receives it: one argument, a pack holding the chest at
    // index 0. The chest's other values are the same in every test, only the rewards differ.
    void Open(const Rewards& rewards) {
        Chest chest("c", 1, ChestStatus::Opened, std::nullopt, 0, 0);
        chest.Rewards = rewards;
        placed->UpdateView({Selvane::Pack::Of(chest)});
    }
    void Press() { placed->button->Press(); }
    bool MedalShown() const { return placed->medalComponent->gameObject().activeSelf(); }
    bool DisplayShown() const { return placed->rewardComponent->gameObject().activeSelf(); }
    // Collects the texts of active rows only. TotalRows also holds rows that were hidden for later
    // use, so its size tells how many rows were ever made, while this list tells what the player
    // sees.
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> rows;
        for (const auto& row : placed->TotalRows())
            if (row->gameObject().activeSelf())
                rows.push_back(TextOf(row->countText));
        return rows;
    }

    // A member rather than a local because totalRewardPrefab points at the row on this object, and
    // the screen makes its rows from it during the tests, long after the constructor has returned.
    std::unique_ptr<engine::GameObject> rowTemplate;
    UIChestRewardScreen* placed = nullptr;
};

TEST_F(RewardScreenWorld, RevealsEachRewardThenTheTotalsOnePerIntervalThenCloses) {
    // Two of the five values count as rewards here: the amount 5 and the loot box, which is shown
    // with a count of 1. Zero amounts are skipped, so the counter starts at 2.
    Open(Rewards(0.0f, 5.0f, 0, 0, Rewards::LootBoxKind::BasicItem));
    EXPECT_TRUE(placed->gameObject().activeSelf());
    EXPECT_TRUE(MedalShown());
    // The counter includes the reward on display: it reads 2 with the first one shown and 1 with
    // the last.
    EXPECT_EQ(TextOf(placed->rewardCounter), "2");
    EXPECT_EQ(TextOf(placed->rewardComponent->countText), "5");
    Press();
    EXPECT_EQ(TextOf(placed->rewardCounter), "1");
    EXPECT_EQ(TextOf(placed->rewardComponent->countText), "1");
    Press();
    EXPECT_FALSE(MedalShown());
    EXPECT_FALSE(DisplayShown());
    EXPECT_TRUE(placed->IsShowingTotals());
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"5"}); // the first row at once
    // 0.4 s after the first row the second is not due yet. The two frames below bring the total to
    // 0.6 s, which passes the interval once.
    engine.RunFrames(4, 0.1);
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"5"});
    engine.RunFrames(2, 0.1);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"5", "1"}));
    Press();
    EXPECT_FALSE(placed->gameObject().activeSelf());
    EXPECT_FALSE(placed->IsShowingTotals());
}

TEST_F(RewardScreenWorld, APressDuringTheTotalsClosesAtOnceAndRowsAreReused) {
    Open(Rewards(1.0f, 2.0f, 3, 4, Rewards::LootBoxKind::No));
    // Four rewards take four presses: three move on to the second, third and fourth reward, and
    // the last one opens the totals with their first row.
    for (int i = 0; i < 4; ++i)
        Press();
    EXPECT_EQ(ShownRows().size(), 1u);
    Press(); // closes while three rows wait
    EXPECT_FALSE(placed->gameObject().activeSelf());
    // Three seconds would be enough for the three waiting rows at 0.5 s each. The pool still
    // holding one row shows that closing dropped them instead of letting them appear behind a
    // closed screen.
    engine.RunFrames(30, 0.1);
    EXPECT_EQ(placed->TotalRows().size(), 1u);

    // The second opening has two rewards, so two presses reach the totals. The row left from the
    // first opening must take the new text 7, and no old amount may show.
    Open(Rewards(0.0f, 0.0f, 7, 8, Rewards::LootBoxKind::No));
    Press();
    Press();
    engine.RunFrames(6, 0.1);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(placed->TotalRows().size(), 2u); // one new row, the first reused
}

TEST_F(RewardScreenWorld, AChestWithoutRewardsGoesStraightToTheTotalsAndClosesOnThePress) {
    Open(Rewards());
    EXPECT_TRUE(placed->IsShowingTotals());
    EXPECT_FALSE(MedalShown());
    Press();
    EXPECT_FALSE(placed->gameObject().activeSelf());
}

// --- Slot row ---

class SlotRowWorld : public ChestScreensTest {
protected:
    // Builds a row of two slots, each with its empty, ready, opening and opened views and a
    // spinner, then instantiates it. The row gets its chests later, when a test publishes the
    // backend's stats.
    SlotRowWorld() {
        Loaded();
        auto root = engine.CreateTemplate("Slots");
        root->AddComponent<engine::RectTransform>();
        auto& row = root->AddComponent<UIChestSlotsComponent>();
        for (const char* name : {"Slot0", "Slot1"}) {
            auto& slot = Child<UIChestSlotComponent>(*root, name);
            engine::GameObject& object = slot.gameObject();
            slot.emptySlot = &Child<ui::BaseComponent>(object, "Empty");
            auto& ready = Child<UIReadyStateComponent>(object, "Ready");
            ready.openTime = &Label(ready.gameObject(), "Time");
            ready.title = &Label(ready.gameObject(), "Title");
            auto& arrows = Child<ui::IntervalAnimationComponent>(ready.gameObject(), "Arrows");
            auto& arrow = arrows.gameObject().CreateChild("Arrow");
            auto& player = arrow.AddComponent<engine::Animation>(engine::AnimationClip{"pulse", 1.0f, true});
            // With automatic play off, an arrow found playing must have been started by the arrows
            // component, not by the engine when the object became active.
            player.SetPlayAutomatically(false);
            arrows.arrows.emplace_back(&player);
            ready.arrowsAnimationComponent = &arrows;
            slot.readyToOpenSlot = &ready;
            auto& opening = Child<UIInProgressStateComponent>(object, "Opening");
            opening.timer = &Label(opening.gameObject(), "Timer");
            opening.myssberies = &Label(opening.gameObject(), "Price");
            slot.inProgressSlot = &opening;
            slot.openedSlot = &Child<UIOpenedStateComponent>(object, "Opened");
            slot.loading = &Spinner(object, "Loading");
            row.slots.emplace_back(&slot);
        }
        placed = &engine.Instantiate(row);
        // Keeps every respond in order of arrival, so tests can check both how many were sent and
        // what each one carried.
        placed->AddEventListener(Selvane::ChangedEventHandler::From(
            [this](Selvane::Observable*, const Selvane::ERespond& respond) { responds.push_back(respond); }));
    }

    UIChestSlotComponent& Slot(std::size_t i) { return *placed->slots.at(i); }

    UIChestSlotsComponent* placed = nullptr;
    std::vector<Selvane::ERespond> responds;
};

TEST_F(SlotRowWorld, AnOpeningChestCountsDownToOpened) {
    // The first chest ends two seconds after kNow, so it is drawn as opening with "2s" left. The
    // other two have no end time given and count as ready.
    backend->held = {Record("a", "bronze", kNow + 2), Record("b", "silver"), Record("c", "gold")};
    backend->PublishStats();
    UIChestSlotComponent& slot = Slot(0);
    ASSERT_TRUE(slot.inProgressSlot->gameObject().activeSelf());
    EXPECT_EQ(TextOf(slot.inProgressSlot->timer), "2s");
    EXPECT_EQ(TextOf(slot.inProgressSlot->myssberies), "10");
    EXPECT_TRUE(Slot(1).readyToOpenSlot->gameObject().activeSelf()); // the third chest has no slot
    // Redrawn once a second, until the server clock reaches the end.
    std::vector<std::string> shown;
    // The limit of 40 frames is 4 s, twice the time left, so a countdown that never ends fails the
    // checks below instead of looping forever.
    for (int frame = 0; frame < 40 && !slot.openedSlot->gameObject().activeSelf(); ++frame) {
        engine.Step(0.1);
        // Records a text only when it differs from the last one, and only while the opening view
        // is active. A "0s" drawn before the switch to opened would therefore appear in the list
        // and fail the comparison.
        if (slot.inProgressSlot->gameObject().activeSelf() &&
            (shown.empty() || shown.back() != TextOf(slot.inProgressSlot->timer)))
            shown.push_back(TextOf(slot.inProgressSlot->timer));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2s", "1s"}));
    EXPECT_TRUE(slot.openedSlot->gameObject().activeSelf());
    EXPECT_FALSE(slot.inProgressSlot->gameObject().activeSelf());
    ASSERT_TRUE(slot.GetChest());
    // The stats are published only once in this test, so the slot reaches this status by its own
    // countdown.
    EXPECT_EQ(slot.GetChest()->Status, ChestStatus::Opened);
}

TEST_F(SlotRowWorld, AReadyChestDrawnWhileTheRowIsHiddenStartsItsArrowsOnceTheRowIsShown) {
    backend->held = {Record("b", "silver")};
    backend->PublishStats();
    UIReadyStateComponent& ready = *Slot(0).readyToOpenSlot;
    ASSERT_TRUE(ready.gameObject().activeSelf());
    ASSERT_TRUE(Slot(0).GetChest().has_value());
    // Hiding the row leaves the ready view's own flag set but makes it inactive in the hierarchy.
    // Show then runs on an object that cannot animate yet, and it must do so without logging an
    // error.
    placed->gameObject().SetActive(false);
    ready.Show(*Slot(0).GetChest());
    EXPECT_EQ(log.Count(engine::LogKind::Error), 0u) << log.AllText();
    placed->gameObject().SetActive(true);
    // Gives the newly shown row one frame to start its arrows before they are checked.
    engine.Step(0.1);
    engine::Animation* arrow = ready.arrowsAnimationComponent->arrows.at(0).Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject().activeInHierarchy() && arrow->isPlaying());
}

TEST_F(SlotRowWorld, TapsAskForTheInfoOrReleaseAndASecondTapDuringAReleaseSendsNothing) {
    // The first chest's end time is five seconds past, so a tap on it releases it. The second has
    // not been started, so a tap on it only asks for its info.
    backend->held = {Record("a", "bronze", kNow - 5), Record("b", "silver")};
    // Holds the backend's answer until AnswerOpen is called, which keeps the release pending long
    // enough for the second tap to fall inside it.
    backend->deferOpen = true;
    backend->PublishStats();
    engine::PointerEventData tap;
    Slot(1).OnPointerClick(tap);
    ASSERT_EQ(responds.size(), 1u);
    EXPECT_EQ(engine::As<Selvane::Pack>(responds[0].Data()).At<ui::StartScreenCommand>(0),
              ui::StartScreenCommand::ShowChestInfo);
    Slot(0).OnPointerClick(tap);
    Slot(0).OnPointerClick(tap);
    EXPECT_EQ(backend->Count("SecureOpenJar"), 1);
    EXPECT_TRUE(Slot(0).loading->gameObject().activeSelf());
    backend->AnswerOpen();
    ASSERT_EQ(responds.size(), 2u);
    // The respond carries the command at index 0 and a nested pack with the released chest at
    // index 1. That nested pack has the form the reward screen takes in UpdateView.
    const auto& reward = engine::As<Selvane::Pack>(responds[1].Data());
    EXPECT_EQ(reward.At<ui::StartScreenCommand>(0), ui::StartScreenCommand::ShowChestReward);
    EXPECT_TRUE(reward.At<Selvane::Pack>(1).At<Chest>(0).Rewards);
}

TEST_F(SlotRowWorld, OutsideSeasonModeEverySlotIsEmptyAndTapsDoNothing) {
    // Switched off before the stats are published, so the chest arrives while the mode is already
    // off and the slot must not take it.
    Data().SetSeason_isSwitchedOn(false);
    backend->held = {Record("a", "bronze")};
    backend->PublishStats();
    EXPECT_TRUE(Slot(0).emptySlot->gameObject().activeSelf());
    EXPECT_FALSE(Slot(0).GetChest());
    engine::PointerEventData tap;
    Slot(0).OnPointerClick(tap);
    EXPECT_TRUE(responds.empty());
}

// --- Error screen and counter ---

TEST_F(ChestScreensTest, TheErrorScreenShowsOnlyThePopupOfItsCommand) {
    auto root = engine.CreateTemplate("Errors");
    root->AddComponent<engine::RectTransform>();
    auto& screen = root->AddComponent<UIChestErrorScreen>();
    screen.getChestErrorPopup = &Child<ui::BaseComponent>(*root, "Get");
    screen.openChestErrorPopup = &Child<ui::BaseComponent>(*root, "Open");
    screen.notHaveVeradivazePopup = &Child<ui::BaseComponent>(*root, "Berries");
    auto& placed = engine.Instantiate(screen);
    placed.UpdateView({ui::StartScreenCommand::ShowNotHaveVeradivazePopup});
    // Sent straight after another popup's command, with no closing step between, so showing one
    // popup has to hide the one before.
    placed.UpdateView({ui::StartScreenCommand::ShowOpenChestErrorPopup});
    EXPECT_FALSE(placed.notHaveVeradivazePopup->gameObject().activeSelf());
    EXPECT_TRUE(placed.openChestErrorPopup->gameObject().activeSelf());
    // A command that has none of these popups hides all three.
    placed.UpdateView({ui::StartScreenCommand::ShowChestInfo});
    for (const auto* popup : {&placed.getChestErrorPopup, &placed.openChestErrorPopup, &placed.notHaveVeradivazePopup})
        EXPECT_FALSE((*popup)->gameObject().activeSelf());
}

TEST_F(ChestScreensTest, TheCounterFillsAndCollectsOnceEnoughTicketsAreHeld) {
    Loaded();
    // Set before the counter is instantiated, so its first draw already has to show 7 of 10.
    SetTickets(7);
    auto root = engine.CreateTemplate("Counter");
    root->AddComponent<engine::RectTransform>();
    auto& counter = root->AddComponent<UIChestCounterComponent>();
    counter.count = &Label(*root, "Count");
    auto& slider = Child<engine::Slider>(*root, "Slider");
    // With a maximum of 2, a fill scaled to the slider's range would read 1.4. The value expected
    // below is the plain fraction, 7 / 10 = 0.7.
    slider.SetMaxValue(2.0f);
    counter.slider = &slider;
    counter.loading = &Spinner(*root, "Loading");
    auto& placed = engine.Instantiate(counter);
    EXPECT_EQ(TextOf(placed.count), "7/10");
    EXPECT_FLOAT_EQ(placed.slider->value(), 0.7f);
    EXPECT_EQ(backend->Count("SecureGetPremiumJar"), 0);
    // Reaching 10 sends the request without any press. No frame is stepped before the checks, so
    // the tickets, the label and the spinner must all have settled by the time this call returns.
    SetTickets(10); // TicketsChanged
    EXPECT_EQ(backend->Count("SecureGetPremiumJar"), 1);
    EXPECT_EQ(Finance().CurrentTickets(), 0);
    EXPECT_EQ(TextOf(placed.count), "0/10");
    EXPECT_FALSE(placed.loading->gameObject().activeSelf());
}

} // namespace
