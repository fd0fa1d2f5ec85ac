// The settings launcher's event, the older settings panel (toggles written at once, ids shortened
// for show and copied whole, the season switch-off) and the wallet pop-up following its flag.

#include <gtest/gtest.h>

#include "data/spots/SpotNames.h"
#include "tests/ui/account/AccountWorld.h"
#include "ui/account/ConfidencePolicyCtrl.h"
#include "ui/account/SettingsLauncher.h"
#include "ui/account/WalletPopup.h"

namespace {

using account_test::AccountTest;
using account_test::CountLogs;
using Services::Spots::SpotNames;
using ui::account::ConfidencePolicyCtrl;
using ui::account::WalletPopup;

using SettingsPanelTest = AccountTest;

// The total of two rules out both mistakes in handling the button. A handler added at every enable
// and never removed would give 1 + 2 = 3, and one not restored after the disable would give 1.
TEST_F(SettingsPanelTest, TheLauncherRaisesProcessStartOnEveryPressWhileEnabled) {
    engine::GameObject& root = Object("Launcher");
    auto& launcher = root.AddComponent<ui::account::SettingsLauncher>();
    launcher._laucnher_btn = &Button("Button", root);
    int starts = 0;
    // Counts events of the Process_Start kind and ignores others, so an unrelated event from the
    // launcher would not change the result.
    launcher.AddEventListener(Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& r) {
        starts += r.Kind<Selvane::StreamEventType>() == Selvane::StreamEventType::Process_Start ? 1 : 0;
    }));
    root.SetActive(true);
    launcher._laucnher_btn->Press();
    root.SetActive(false);
    root.SetActive(true);
    launcher._laucnher_btn->Press();
    EXPECT_EQ(starts, 2) << "enabled twice, still one handler";
}

// Wires the older panel in its constructor and activates the root last, so every button and label
// is in place by the time the panel is enabled. The tests then work through OpenConfPanel and
// button presses.
class ConfidencePanelTest : public AccountTest {
protected:
    ConfidencePanelTest() {
        engine::GameObject& root = Object("Panel");
        ctrl = &root.AddComponent<ConfidencePolicyCtrl>();
        ctrl->_panel = &Object("Open", &root);
        engine::GameObject& panel = *ctrl->_panel;
        ctrl->_panelClose_btn = &Button("Close", panel);
        ctrl->_link_conf = &Button("Terms", panel);
        ctrl->_link_pol = &Button("Privacy", panel);
        ctrl->_turnOffSeasonMode = &Button("Season", panel);
        ctrl->_soundBtn = &Button("Sound", panel);
        ctrl->_soundON_go = &panel.CreateChild("SoundOn");
        ctrl->_soundOFF_go = &panel.CreateChild("SoundOff");
        ctrl->_vibroBtn = &Button("Vibro", panel);
        ctrl->_vibroON_go = &panel.CreateChild("VibroOn");
        ctrl->_vibroOFF_go = &panel.CreateChild("VibroOff");
        ctrl->termsOfServiceUrl = "https://runner.example/terms";
        // One link is a web address and the other is not, so a single test can check that the
        // first opens and the second is refused.
        ctrl->privacyPolicyUrl = "javascript:alert(1)";
        ctrl->userIdLabel = &Text("Ids", panel);
        ctrl->copyButtonText = &Text("CopyCaption", panel);
        ctrl->_copyBtn = &Button("Copy", panel);
        root.SetActive(true);
    }
    ConfidencePolicyCtrl* ctrl = nullptr;
};

TEST_F(ConfidencePanelTest, EachToggleIsWrittenAtOnceAndClosingWritesOnlyPendingChanges) {
    // Set before the log capture starts, so the first press is known to turn the sound off.
    Record().SetSettings_soundOn(true);
    engine::LogCapture log;
    ctrl->OpenConfPanel(true);
    ctrl->OpenConfPanel(false);
    EXPECT_EQ(CountLogs(log, "saving the player data"), 0) << "nothing changed";

    ctrl->OpenConfPanel(true);
    ctrl->_soundBtn->Press();
    EXPECT_FALSE(Record().Settings_soundOn());
    EXPECT_TRUE(ctrl->_soundOFF_go->activeSelf());
    EXPECT_EQ(CountLogs(log, "saving the player data"), 1) << "saved when it changes";
    ctrl->_soundBtn->Press();
    EXPECT_EQ(CountLogs(log, "saving the player data"), 2);
    // Both presses have already saved, so closing finds nothing pending and the count stays at
    // two.
    ctrl->_panelClose_btn->Press();
    EXPECT_FALSE(ctrl->_panel->activeSelf());
    EXPECT_EQ(CountLogs(log, "saving the player data"), 2) << "nothing left to write";

    // A change made directly on the record has not been saved by any toggle. Closing the panel
    // must pick it up, which makes the third save.
    Record().SetSettings_vibroOn(!Record().Settings_vibroOn()); // changed elsewhere
    ctrl->OpenConfPanel(true);
    ctrl->OpenConfPanel(false);
    EXPECT_EQ(CountLogs(log, "saving the player data"), 3);
}

TEST_F(ConfidencePanelTest, IdsAreShortenedForShowAndCopiedWholeAndLinksOpenOnlyAsWebLinks) {
    // The id is three characters over the limit of 25: the label keeps the first 25 and adds dots,
    // while the clipboard gets all 28. An id of exactly 25 stays as it is.
    const std::string longId(28, 'x');
    Prefs().SetString(SpotNames::Auth::UserId, longId);
    ctrl->OpenConfPanel(true);
    EXPECT_EQ(ctrl->userIdLabel->text(), std::string("ID: ") + std::string(25, 'x') + "...\n");
    ctrl->_copyBtn->Press();
    EXPECT_EQ(Clipboard(), "User ID: " + longId + "\n");
    EXPECT_EQ(ctrl->copyButtonText->text(), ConfidencePolicyCtrl::kCopiedCaption);
    EXPECT_EQ(ConfidencePolicyCtrl::ShortenId(std::string(25, 'y')), std::string(25, 'y'));

    engine::LogCapture log;
    ctrl->_link_conf->Press();
    ctrl->_link_pol->Press();
    // Two presses, one opened link: the privacy address is not a web link, so it never reaches the
    // platform.
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "https://runner.example/terms");
    EXPECT_FALSE(ctrl->_turnOffSeasonMode->gameObject().activeSelf()) << "outside season mode";
}

// The flag is the season switch's to write (the scene answers the action with it): the panel
// alone leaves it as it is.
TEST_F(ConfidencePanelTest, TheSeasonButtonPostsItsActionAndLeavesTheFlagToTheSeasonSwitch) {
    SeasonOn();
    Prefs().SetInt(SpotNames::Game::SeasonMode, 1);
    std::vector<ui::account::ConfidencePolicyAction> actions;
    ctrl->AddEventListener(Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& r) {
        // The action travels as the first element of an object array, so a listener has to unpack
        // the array before it can read it.
        const auto& array = engine::As<engine::ObjectArray>(r.Data());
        actions.push_back(engine::As<ui::account::ConfidencePolicyAction>(array.at(0)));
    }));
    ctrl->OpenConfPanel(true);
    ASSERT_TRUE(ctrl->_turnOffSeasonMode->gameObject().activeSelf());
    ctrl->_turnOffSeasonMode->Press();
    EXPECT_EQ(actions, std::vector({ui::account::ConfidencePolicyAction::TurnOffSeasonMode}));
    // The default of -1 differs from both 0 and 1, so a deleted flag would show up here just as a
    // changed one would.
    EXPECT_EQ(Prefs().GetInt(SpotNames::Game::SeasonMode, -1), 1);
    EXPECT_TRUE(Record().Season_isSwitchedOn());
}

// Puts the two panels side by side under the root and the four buttons next to them, not inside a
// panel. Any close button can therefore be pressed whichever panel is up.
class WalletPopupTest : public AccountTest {
protected:
    WalletPopupTest() {
        engine::GameObject& root = Object("Wallet");
        popup = &root.AddComponent<WalletPopup>();
        popup->panel = &Object("In", &root);
        popup->panelLoggedOut = &Object("Out", &root);
        popup->walletButton = &Button("Open", root);
        popup->closeButton = &Button("Close", root);
        popup->areaCloseButton = &Button("Area", root);
        popup->closeButtonLoggedOut = &Button("CloseOut", root);
        root.SetActive(true);
    }
    WalletPopup* popup = nullptr;
};

TEST_F(WalletPopupTest, ThePanelsFollowTheFlagAtEachPress) {
    popup->walletButton->Press();
    EXPECT_TRUE(popup->panelLoggedOut->activeSelf()) << "no flag: logged out";
    // Each pass opens the pop-up again, so every close button is tried on an open panel and none
    // passes because the one before it did the work.
    for (engine::Button* close : {popup->closeButton.Get(), popup->areaCloseButton.Get(), popup->closeButtonLoggedOut.Get()}) {
        popup->walletButton->Press();
        close->Press();
        EXPECT_FALSE(popup->panelLoggedOut->activeSelf());
    }
    // The flag is written while the pop-up already exists, so the next press has to read it
    // afresh. The logged-out close button must also close the logged-in panel.
    Prefs().SetInt(WalletPopup::kLoggedInKey, 1);
    popup->walletButton->Press();
    EXPECT_TRUE(popup->panel->activeSelf());
    popup->closeButtonLoggedOut->Press();
    EXPECT_FALSE(popup->panel->activeSelf());
    // Any value is not enough to count as logged in: 1 shows the logged-in panel, a missing flag
    // the logged-out one, and 2 shows neither.
    Prefs().SetInt(WalletPopup::kLoggedInKey, 2);
    popup->walletButton->Press();
    EXPECT_FALSE(popup->panel->activeSelf());
    EXPECT_FALSE(popup->panelLoggedOut->activeSelf());
}

} // namespace
