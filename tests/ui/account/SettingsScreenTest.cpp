// The settings screen and its pages: switches saved as they change, the recovery entry and flow
// (a phrase gone at confirmation brings the main page back), the profile page's copies, badge and
// dialog, the mails and links, and logout's post.

#include <gtest/gtest.h>

#include "core/observer/Pack.h"
#include "net/FirebaseRemoteConfigService.h"
#include "platform/Platform.h"
#include "platform/securestore/SecureStore.h"
#include "tests/ui/account/AccountWorld.h"
#include "data/account/Passphrase.h"
#include "ui/account/SettingsScreen.h"
#include "ui/control/StartScreenRequest.h"

namespace {

using account_test::AccountTest;
using account_test::CountLogs;
using net::AuthenticateVariant;
using Project::Account::Passphrase;
using ui::account::ProfileScreen;
using ui::account::SettingsScreen;

// Builds the settings screen with its main, profile and recovery pages once per test, then lets
// the tests drive it as a player would, by pressing buttons. State goes in through the player
// record, the statistics, the preferences and the secure store; results are read from active
// flags, the clipboard, the opened links and the collected posts. Open has to be called before the
// entries reflect that state.
class SettingsScreenTest : public AccountTest {
protected:
    SettingsScreenTest() {
        platform::PlatformSettings settings;
        settings.secureStoreKey = std::string(64, 'a');
        // The key is set before any phrase is stored or read, because StorePhrase and the recovery
        // flow both go through the platform's secure store.
        engine.System<platform::Platform>().SetSettings(settings);
        engine::GameObject& root = Object("Settings");
        screen = &root.AddComponent<SettingsScreen>();
        screen->mainScreen = &Part<ui::BaseComponent>("Main", root);
        engine::GameObject& main = screen->mainScreen->gameObject();
        screen->close = &Button("Close", main);
        // Walks over the addresses of the two fields, so both switches are built by the same code.
        // Comparing the slot with the sound field picks the object's name.
        for (auto* slot : {&screen->sound, &screen->vibration}) {
            auto& toggle = Part<ui::account::SwitchComponent>(slot == &screen->sound ? "Sound" : "Vibration", main);
            toggle.stateOn = &Part<ui::BaseComponent>("On", toggle.gameObject());
            toggle.stateOff = &Part<ui::BaseComponent>("Off", toggle.gameObject());
            toggle.gameObject().SetActive(true);
            *slot = &toggle;
        }
        screen->safety = &Part<ui::BaseComponent>("Safety", main);
        // The recovery button sits inside the safety group, so there are two levels to hide: the
        // group outside season mode, the button alone when no phrase can be shown.
        screen->recoveryPhrase = &ButtonPart("Recovery", screen->safety->gameObject());
        screen->profile = &ButtonPart("Profile", main);
        screen->support = &ButtonPart("Support", main);
        screen->termOfService = &ButtonPart("Terms", main);
        screen->privacyPolicy = &ButtonPart("Privacy", main);
        screen->version = &Text("Version", main);
        screen->phraseMissingNotice = &Part<ui::BaseComponent>("Missing", main);
        BuildProfile(root);
        BuildRecovery(root);
        // Keeps every event the screen raises in order, so a test can check both the number of
        // posts and what each carries.
        screen->AddEventListener(Selvane::ChangedEventHandler::From(
            [this](Selvane::Observable*, const Selvane::ERespond& respond) { posts.push_back(respond); }));
        // Activated last, after the pages and the listener are in place, so nothing the screen
        // does on being enabled meets a half-wired part or goes unrecorded.
        root.SetActive(true);
    }
    void BuildProfile(engine::GameObject& root) {
        auto& page = Part<ProfileScreen>("ProfilePage", root);
        page.backButton = &ButtonPart("Back", page.gameObject());
        auto& badge = Part<ui::account::AuthorizationMethodComponent>("Badge", page.gameObject());
        badge.icon = &badge.gameObject().AddComponent<engine::Image>();
        badge.name = &badge.gameObject().AddComponent<engine::Text>();
        // WithGoogle is listed twice on purpose. The badge must take the first match, "Google",
        // and the profile test would fail if it took "Second".
        badge.Icons = {{AuthenticateVariant::WithGoogle, "google.png", "Google"},
                       {AuthenticateVariant::WithEmail, "mail.png", "E-mail"},
                       {AuthenticateVariant::WithGoogle, "other.png", "Second"}};
        page.profileAuthVariant = &badge;
        page.userIdComponent = &TextButtonPart("UserId", page.gameObject());
        page.walletAddressComponent = &TextButtonPart("Wallet", page.gameObject());
        page.logoutButton = &ButtonPart("Logout", page.gameObject());
        auto& tooltip = Part<ui::account::TooltipComponent>("Tooltip", page.gameObject());
        tooltip.description = &tooltip.gameObject().AddComponent<engine::Text>();
        page.copiedTooltip = &tooltip;
        auto& dialog = Part<ui::account::LogoutDialogComponent>("Dialog", page.gameObject());
        dialog.logoutButton = &ButtonPart("DoLogout", dialog.gameObject());
        dialog.eraseButton = &ButtonPart("Erase", dialog.gameObject());
        dialog.cancelButtons = {&ButtonPart("Cancel1", dialog.gameObject()), &ButtonPart("Cancel2", dialog.gameObject())};
        page.logoutDialogComponent = &dialog;
        screen->profileScreen = &page;
    }
    // Builds the two steps of recovery: a dialog whose Continue button depends on two toggles, and
    // the page that shows the words afterwards.
    void BuildRecovery(engine::GameObject& root) {
        auto& dialog = Part<ui::account::RecoveryDialogComponent>("RecoveryDialog", root);
        dialog.recoveryToggle1 = &dialog.gameObject().CreateChild("T1").AddComponent<engine::Toggle>();
        dialog.recoveryToggle2 = &dialog.gameObject().CreateChild("T2").AddComponent<engine::Toggle>();
        dialog.recoveryContinue = &Button("Continue", dialog.gameObject());
        dialog.back = &ButtonPart("Back", dialog.gameObject());
        screen->recoveryDialog = &dialog;
        auto& page = Part<ui::account::RecoveryScreen>("RecoveryPage", root);
        page.phraseComponent = &PhraseGrid(page.gameObject());
        page.backButton = &ButtonPart("Back", page.gameObject());
        screen->recoveryScreen = &page;
    }

    // Also serves to refresh an open screen. Tests call it again after changing the record, the
    // statistics or the stored phrase.
    void Open() { screen->UpdateView({}); }
    // Writes under the key derived from the user id, so a second call for the same id replaces the
    // phrase. The key is dereferenced unchecked: pass an id for which PassphraseKey yields one.
    void StorePhrase(const std::string& userId, const std::vector<std::string>& words) {
        engine.System<platform::Platform>().Secure().Set(*Project::Account::PassphraseKey(userId), Project::Account::PassphraseText(Passphrase(words)));
    }
    static bool Active(const engine::Component* part) { return part->gameObject().activeSelf(); }
    // Follows the order the dialog demands: open it, tick both boxes, then continue. The ASSERT
    // leaves this helper alone when it fails; the calling test carries on with its own checks.
    void ConfirmRecovery() {
        screen->recoveryPhrase->button->Press();
        screen->recoveryDialog->recoveryToggle1->SetIsOn(true);
        screen->recoveryDialog->recoveryToggle2->SetIsOn(true);
        ASSERT_TRUE(screen->recoveryDialog->recoveryContinue->Press());
    }

    SettingsScreen* screen = nullptr;
    // Filled by the listener set in the constructor, and never emptied, so counts run over the
    // whole test.
    std::vector<Selvane::ERespond> posts;
};

TEST_F(SettingsScreenTest, SwitchesShowTheStoredStateAndSaveEachChangeAtOnce) {
    Record().SetSettings_soundOn(true);
    Record().SetSettings_vibroOn(false);
    // Capturing starts after the two settings are prepared, so the zero below is about opening the
    // screen and nothing else.
    engine::LogCapture log;
    Open();
    EXPECT_TRUE(screen->sound->IsOn());
    EXPECT_FALSE(screen->vibration->IsOn());
    EXPECT_TRUE(Active(screen->sound->stateOn.Get()));
    EXPECT_TRUE(Active(screen->vibration->stateOff.Get()));
    EXPECT_EQ(CountLogs(log, "saving the player data"), 0) << "opening writes nothing";

    screen->sound->Tap();
    EXPECT_FALSE(Record().Settings_soundOn());
    EXPECT_EQ(CountLogs(log, "saving the player data"), 1);
    EXPECT_TRUE(Active(screen->sound->stateOff.Get()));
    screen->sound->Tap();
    EXPECT_TRUE(Record().Settings_soundOn());
    screen->vibration->Tap();
    EXPECT_TRUE(Record().Settings_vibroOn());
    // Three taps, three saves: sound off, sound on, vibration on. None is held back until the
    // screen closes.
    EXPECT_EQ(CountLogs(log, "saving the player data"), 3);
}

TEST_F(SettingsScreenTest, TheRecoveryEntryShowsOnlyInSeasonModeWithAStoredPhrase) {
    SeasonOn();
    Open();
    EXPECT_TRUE(Active(screen->safety.Get()));
    EXPECT_FALSE(Active(screen->recoveryPhrase.Get())) << "no statistics response: no user, no phrase";
    // Adds the conditions one at a time: first a user, then a phrase without words, then twelve
    // words. The entry must stay hidden until the last step, which shows that a stored but empty
    // phrase doesn't count.
    SetStats("u-1", "W4LLET");
    StorePhrase("u-1", {});
    Open();
    EXPECT_FALSE(Active(screen->recoveryPhrase.Get())) << "a phrase without words";
    StorePhrase("u-1", Twelve());
    Open();
    EXPECT_TRUE(Active(screen->recoveryPhrase.Get()));

    // Leaving season mode hides the whole group even though the phrase is still stored.
    Record().SetSeason_isSwitchedOn(false);
    Open();
    EXPECT_FALSE(Active(screen->safety.Get()));
}

TEST_F(SettingsScreenTest, ConfirmingShowsTheStoredWordsAndBackReturnsToTheMainPage) {
    SeasonOn();
    SetStats("u-1", "W4LLET");
    StorePhrase("u-1", Twelve());
    Open();
    screen->recoveryPhrase->button->Press();
    auto& dialog = *screen->recoveryDialog;
    EXPECT_TRUE(Active(&dialog));
    dialog.recoveryToggle1->SetIsOn(true);
    EXPECT_FALSE(dialog.recoveryContinue->interactable());
    dialog.recoveryToggle2->SetIsOn(true);
    EXPECT_TRUE(dialog.recoveryContinue->interactable());
    // Continue follows the toggles in both directions, so taking back one tick must disable it
    // again and the press must be refused.
    dialog.recoveryToggle1->SetIsOn(false);
    EXPECT_FALSE(dialog.recoveryContinue->Press());
    dialog.back->button->Press();
    EXPECT_FALSE(Active(&dialog));
    EXPECT_FALSE(Active(screen->recoveryScreen.Get()));

    // The helper sets both toggles itself, so this second pass doesn't depend on how the cancelled
    // one left them.
    ConfirmRecovery();
    EXPECT_FALSE(Active(&dialog));
    EXPECT_FALSE(Active(screen->mainScreen.Get()));
    ASSERT_TRUE(Active(screen->recoveryScreen.Get()));
    EXPECT_EQ(ShownWords(*screen->recoveryScreen->phraseComponent).size(), 12u);
    // The words must reach the clipboard only through a deliberate copy, never just by being
    // displayed.
    EXPECT_EQ(Clipboard(), "") << "shown, not copied";
    screen->recoveryScreen->backButton->button->Press();
    EXPECT_FALSE(Active(screen->recoveryScreen.Get()));
    EXPECT_TRUE(Active(screen->mainScreen.Get()));
}

TEST_F(SettingsScreenTest, APhraseGoneAtConfirmationBringsBackTheMainPageWithANotice) {
    SeasonOn();
    SetStats("u-1", "W4LLET");
    StorePhrase("u-1", Twelve());
    Open();
    // The phrase is removed after Open, so the entry is still visible from the earlier check.
    // Confirming has to read the store again; relying on what was true at opening would lead to an
    // empty recovery page.
    engine.System<platform::Platform>().Secure().Remove(*Project::Account::PassphraseKey("u-1"));
    engine::LogCapture log;
    ConfirmRecovery();
    EXPECT_FALSE(Active(screen->recoveryScreen.Get()));
    EXPECT_TRUE(Active(screen->mainScreen.Get()));
    EXPECT_TRUE(Active(screen->phraseMissingNotice.Get()));
    // The entry is withdrawn along with the notice, so the player isn't sent into the same dead
    // end twice.
    EXPECT_FALSE(Active(screen->recoveryPhrase.Get()));
    EXPECT_EQ(economy_test::CountContaining(log, "no recovery phrase is stored"), 1);
}

TEST_F(SettingsScreenTest, TheProfilePageCopiesTheIdsAndShowsTheStoredMethod) {
    SetStats("user-77", "W4LLET-ADDR");
    // The sign-in method is kept as the variant's name in text form, and the badge is chosen by
    // matching it to an entry of Icons.
    Prefs().SetString(ProfileScreen::kAuthVariantKey, "WithGoogle");
    Open();
    screen->profile->button->Press();
    ProfileScreen& page = *screen->profileScreen;
    ASSERT_TRUE(Active(&page));
    EXPECT_FALSE(Active(screen->mainScreen.Get()));
    EXPECT_EQ(page.userIdComponent->Text().text(), "user-77");
    EXPECT_EQ(page.walletAddressComponent->Text().text(), "W4LLET-ADDR");
    EXPECT_EQ(page.profileAuthVariant->name->text(), "Google") << "the first entry of the variant";
    EXPECT_EQ(page.profileAuthVariant->icon->sprite(), "google.png");
    EXPECT_FALSE(Active(page.copiedTooltip.Get()));

    page.userIdComponent->button->Press();
    EXPECT_EQ(Clipboard(), "user-77");
    // Changing the address while the page is open separates the two sources: the copy takes the
    // current statistics, while the label keeps what was read when the page opened.
    SetStats("user-77", "NEWER-ADDR");
    page.walletAddressComponent->button->Press();
    EXPECT_EQ(Clipboard(), "NEWER-ADDR") << "read at the press";
    EXPECT_EQ(page.walletAddressComponent->Text().text(), "W4LLET-ADDR") << "the shown text stays";
    EXPECT_TRUE(Active(page.copiedTooltip.Get()));
    EXPECT_EQ(page.copiedTooltip->Text(), ProfileScreen::kWalletAddressCopied);

    // Going back with the dialog and the tooltip still up sets the scene for the reopening below,
    // which must show neither of them.
    page.logoutButton->button->Press();
    EXPECT_TRUE(Active(page.logoutDialogComponent.Get()));
    page.backButton->button->Press();
    EXPECT_FALSE(Active(&page));
    EXPECT_TRUE(Active(screen->mainScreen.Get()));

    // The stored method is changed between two visits, so the badge has to be chosen again at each
    // opening.
    Prefs().SetString(ProfileScreen::kAuthVariantKey, "WithEmail");
    screen->profile->button->Press();
    EXPECT_FALSE(Active(page.copiedTooltip.Get()));
    EXPECT_FALSE(Active(page.logoutDialogComponent.Get()));
    EXPECT_EQ(page.profileAuthVariant->name->text(), "E-mail");
}

TEST_F(SettingsScreenTest, WithoutAResponseOrAStoredMethodTheProfileShowsNothing) {
    // A name that matches no variant must leave the badge blank. No statistics are set either, so
    // the id is empty and pressing it puts nothing on the clipboard.
    Prefs().SetString(ProfileScreen::kAuthVariantKey, "NotAVariant");
    Open();
    screen->profile->button->Press();
    ProfileScreen& page = *screen->profileScreen;
    EXPECT_EQ(page.userIdComponent->Text().text(), "");
    EXPECT_EQ(page.profileAuthVariant->name->text(), "");
    page.userIdComponent->button->Press();
    EXPECT_EQ(Clipboard(), "");
}

TEST_F(SettingsScreenTest, LogoutAndErasePostSeasonDeactivateAndEraseOpensItsMailFirst) {
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"runner_support_mail", "help@runner.example"}});
    // The space and the ampersand are there to test escaping: unescaped, the ampersand would end
    // the mail body and start a new field. Escaped, the id reads u%209%26x.
    SetStats("u 9&x", "W");
    Open();
    screen->profile->button->Press();
    auto& dialog = *screen->profileScreen->logoutDialogComponent;
    screen->profileScreen->logoutButton->button->Press();
    dialog.logoutButton->button->Press();
    ASSERT_EQ(posts.size(), 1u);
    // The post is a pack of two: the type of the screen that sent it, then an array of commands,
    // here the single Season_deactivate. Listeners depend on that order.
    const auto& pack = engine::As<Selvane::Pack>(posts[0].Data());
    ASSERT_EQ(pack.Count(), 2u);
    EXPECT_EQ(pack.At<ui::UIScrType>(0), ui::UIScrType::Settings);
    const auto& commands = pack.At<engine::ObjectArray>(1);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(engine::As<ui::StartScreenRequest>(commands[0]), ui::StartScreenRequest::Season_deactivate);
    EXPECT_TRUE(Active(&dialog)) << "logout leaves the dialog up";
    EXPECT_TRUE(Opened().empty());

    // Erase adds a post of its own and opens a mail, whereas logout opened none.
    dialog.eraseButton->button->Press();
    EXPECT_EQ(posts.size(), 2u);
    ASSERT_EQ(Opened().size(), 1u);
    const std::string& mail = Opened()[0];
    // Calling rfind with position 0 can match at the very start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(mail.rfind("mailto:help@runner.example?subject=Account%20erase%20request&body=", 0), 0u);
    EXPECT_NE(mail.find("u%209%26x"), std::string::npos) << "the id is escaped";
    dialog.cancelButtons[1]->button->Press();
    EXPECT_FALSE(Active(&dialog));
}

TEST_F(SettingsScreenTest, SupportMailAndLinksOpenSafely) {
    SetStats("u-5", "W");
    // Everything after the question mark would be read as a further mail field. The configured
    // text is therefore dropped as a whole, and the mail opens with no recipient.
    net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
        {{"runner_support_mail", "help@runner.example?cc=evil@example.com"}});
    Open();
    screen->support->button->Press();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0].rfind("mailto:?subject=Support%20request&body=", 0), 0u)
        << "an address that adds fields is left out";
    EXPECT_EQ(Opened()[0].find("User%20id"), std::string::npos) << "outside season mode";
    // Season mode is switched on without opening the screen again, so the second mail shows that
    // its body is put together at the press.
    SeasonOn();
    screen->support->button->Press();
    EXPECT_NE(Opened()[1].find("User%20id%20-%20u-5"), std::string::npos);

    screen->termOfService->button->Press();
    screen->privacyPolicy->button->Press();
    EXPECT_NE(Opened()[2].find("terms-of-service"), std::string::npos);
    EXPECT_NE(Opened()[3].find("privacy-policy"), std::string::npos);

    screen->close->Press();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    Open();
    EXPECT_TRUE(screen->gameObject().activeSelf());
    screen->support->button->Press();
    // Two mails and two links make four, and this press makes five. A handler added again at the
    // reopening would send two mails here and give six.
    EXPECT_EQ(Opened().size(), 5u) << "one handler however often the screen opens";
}

} // namespace
