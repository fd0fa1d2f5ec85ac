// The season pop-ups and the season panel: the pop-in restarting from scale 0, the start and
// close events, the offer rule (an interval of 0 or less never offers), both end-of-season
// variants, links that replace each other, and the panel's relay and ticket label.

#include <gtest/gtest.h>

#include "content/ui/SeasonScreensContent.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/leaderboard/LeaderBoardCtrl.h"
#include "meta/leaderboard/PlayerResultBar.h"
#include "meta/leaderboard/StringEventRelay.h"
#include "meta/seasons/BlockPopUp.h"
#include "meta/seasons/SeasonEndPopUp.h"
#include "meta/seasons/SeasonStartPopup.h"

namespace {

using Selvane::StreamEventType;

struct Ui {
    engine::GameObject& Root(const char* name) {
        return engine::CreateStretchedUiObject(canvas, name).gameObject();
    }
    // Returns the application's own list, not a copy, so a check made after a press sees the links
    // opened since.
    std::vector<std::string>& Opened() {
        return const_cast<std::vector<std::string>&>(engine.System<engine::Application>().OpenedUrls());
    }
    // Must stay above canvas: members are initialized in declaration order, and the canvas is
    // created inside this engine.
    engine::Engine engine;
    engine::GameObject& canvas = engine::CreateCanvas(engine, "Canvas").gameObject();
};

TEST(SeasonStartPopup, PopsInFromZeroEachTimeAndReportsItsButtons) {
    Ui ui;
    auto& popup = content::BuildSeasonStartPopup(ui.Root("Start"));
    std::vector<StreamEventType> events;
    popup.AddEventListener(
        Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& e) {
            events.push_back(e.Kind<StreamEventType>());
        }));
    popup.gameObject().SetActive(true);
    EXPECT_EQ(popup._body->transform().localScale(), engine::Vector3(0.0f, 0.0f, 0.0f));
    // Six frames land somewhere inside the pop-in; the check asks only for a scale above 0, so it
    // does not depend on the curve.
    ui.engine.RunFrames(6);
    EXPECT_GT(popup._body->transform().localScale().x, 0.0f);
    popup.gameObject().SetActive(false);
    // Hidden and shown again halfway through the animation. No frame runs before the next check,
    // so the scale has to be reset by the enabling itself.
    popup.gameObject().SetActive(true);
    EXPECT_EQ(popup._body->transform().localScale(), engine::Vector3(0.0f, 0.0f, 0.0f)) << "starts again";
    ui.engine.RunFrames(30);
    EXPECT_FLOAT_EQ(popup._body->transform().localScale().x, 1.0f);

    popup._close_btn->Press();
    popup._start_btn->Press();
    EXPECT_EQ(events, (std::vector<StreamEventType>{StreamEventType::Process_End_Finish,
                                                    StreamEventType::Process_Start}));
    popup.gameObject().SetActive(false);
    // Invoking the click event directly leaves the button's own press handling out of the matter,
    // so the count can stay at 2 only if the popup has removed its listener.
    popup._start_btn->onClick().Invoke();
    EXPECT_EQ(events.size(), 2u) << "handlers dropped when hidden";
}

// The rows fit one rule: level - 1 must be a positive multiple of the interval. With interval 3,
// levels 4 and 7 give 3 and 6 and are offered, while 5 gives 4 and is not. Level 1 gives 0, which
// divides evenly but is still refused, and an interval of 0 has to be caught before a remainder is
// taken.
TEST(SeasonStartPopup, OfferRule) {
    const struct {
        std::int32_t level, interval;
        bool offered;
    } cases[] = {{1, 1, false}, {2, 1, true},  {3, 1, true},  {4, 3, true},   {5, 3, false},
                 {7, 3, true},  {1, 3, false}, {4, 0, false}, {4, -3, false}, {0, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(meta::SeasonStartPopup::ShouldOffer(c.level, c.interval), c.offered)
            << c.level << "/" << c.interval;
}

TEST(SeasonEndPopUp, VariantsClaimAndOneLinkPerClick) {
    Ui ui;
    auto& popup = content::BuildSeasonEndPopUp(ui.Root("End"));
    // The popup is shown again without a Hide in between, so the second round also proves that
    // Show turns the other variant off.
    for (bool outOfDate : {true, false}) {
        popup.Show(outOfDate);
        EXPECT_TRUE(popup.IsShown());
        EXPECT_EQ(popup._outOfDate->activeSelf(), outOfDate);
        EXPECT_EQ(popup._seasonOver->activeSelf(), !outOfDate);
    }
    popup.Show(false);
    popup._claim->Press();
    EXPECT_FALSE(popup.IsShown()) << "one claim closes it, however often it was shown";

    // Set while the popup is closed. Had the second call added a link instead of replacing the
    // first, one press would open both addresses.
    popup.SetLink("https://example.org/old");
    popup.SetLink("https://example.org/new");
    popup.Show(false);
    popup._links[0]->Press();
    EXPECT_EQ(ui.Opened(), (std::vector<std::string>{"https://example.org/new"}));
    popup.SetLink("javascript:alert(1)");
    // Capturing starts after SetLink, so the warning has to come from the press: the address is
    // checked when it is about to be opened. Pressing the second link button also shows that the
    // buttons share one link.
    engine::LogCapture log;
    popup._links[1]->Press();
    EXPECT_TRUE(log.Contains("refused", engine::LogKind::Warning));
    EXPECT_EQ(ui.Opened().size(), 1u) << "only web addresses are opened";
    popup.Hide();
    EXPECT_FALSE(popup.IsShown());
}

TEST(BlockPopUp, OpensTheFixedLinkOnceAndCloses) {
    Ui ui;
    auto& popup = content::BuildBlockPopUp(ui.Root("Block"));
    popup.Show();
    // A second Show without a Hide; if it registered the handlers again, the single press below
    // would open the link twice.
    popup.Show();
    popup._link->Press();
    EXPECT_EQ(ui.Opened(), (std::vector<std::string>{meta::BlockPopUp::kLink}));
    popup._ok->Press();
    EXPECT_FALSE(popup.IsShown());
}

TEST(LeaderBoardCtrl, ShowsTheResultBarOnTheOwnRowAndReadsTicketsAtEachEnabling) {
    Ui ui;
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    // The store is shared by the whole process and may already hold data from another test, so
    // Init runs only when there is none.
    if (!store.Data)
        store.Init();
    store.Data->SetTrovikGold(12);
    auto& panelObject = ui.Root("Panel");
    // Built while inactive, so the builder can fill the fields before the first enabling reads the
    // ticket count.
    panelObject.SetActive(false);
    auto& panel = content::BuildLeaderBoardCtrl(panelObject);
    panelObject.SetActive(true);
    EXPECT_EQ(panel._userTicketValueText->text(), "x12");
    panelObject.SetActive(false);
    // Changed while the panel is hidden, so the new label can only come from the read at the next
    // enabling.
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->SetTrovikGold(15);
    panelObject.SetActive(true);
    EXPECT_EQ(panel._userTicketValueText->text(), "x15");
    // The panel has been enabled twice by now; a count of 1 means that the disabling in between
    // removed its registration.
    EXPECT_EQ(meta::StringEventRelay::ValueRaised().Count(), 1u) << "registered once";
    EXPECT_FALSE(panel._playerResultBar->gameObject().activeSelf());
    meta::StringEventRelay::Raise("4");
    EXPECT_TRUE(panel._playerResultBar->gameObject().activeSelf());
    // The relay's event is static and outlives this engine, so the panel has to leave it when
    // disabled, or the next Raise would reach a destroyed panel.
    panelObject.SetActive(false);
    EXPECT_EQ(meta::StringEventRelay::ValueRaised().Count(), 0u);
    panel._playerResultBar->ShowUserRank("7");
    EXPECT_EQ(panel._playerResultBar->_rankValue->text(), "7");
}

} // namespace
