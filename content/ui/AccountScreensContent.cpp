/*
 * Builds the account UI in code: small helpers make one child object with its components, and
 * larger builders nest those pieces and link them into the fields of the screen components. The
 * sign-in screens become a registered template that PlaceAuthScreens copies into a scene, while
 * the settings screens are built straight under a root the caller hands in. Both routes pass
 * through PhraseGrid, which loads the word and row templates, so those must be registered before
 * either is built. The builders settle structure, captions and what starts hidden; no press
 * handler is attached here.
 */
#include "content/ui/AccountScreensContent.h"

#include <memory>
#include <string>

#include "analytics/AuthReport.h"
#include "data/spots/SpotNames.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "ui/account/AuthProviderScreen.h"
#include "ui/account/ConfidencePolicyCtrl.h"
#include "ui/account/LoadingScreen.h"
#include "ui/account/MediatorUI.h"
#include "ui/account/SettingsLauncher.h"
#include "ui/account/SettingsScreen.h"
#include "ui/account/WalletPopup.h"
#include "ui/control/UICtrl.h"
#include "ui/kit/LayoutContainerComponent.h"
#include "ui/widgets/BulletPointsSwitcher.h"

namespace content {
namespace {

using engine::GameObject;
namespace account = ui::account;

// Sets both the number of pages and the number of dots on each page, so 3 gives three pages with
// three dots each, nine dots in total. ProviderScreen also indexes the second page directly, so
// the value must stay at 2 or more.
constexpr int kPresentationPages = 3;
constexpr std::int32_t kWordsInLine = 3;

// The active flag is applied before the caller adds components, so a piece made with active =
// false receives them while it is already switched off.
GameObject& Node(GameObject& parent, const std::string& name, bool active = true) {
    GameObject& object = engine::CreateUiObject(parent, name).gameObject();
    object.SetActive(active);
    return object;
}

// The text sits on a child object of its own. Callers in the screen builders that pass an empty
// string here directly keep the returned label in a field, so that it can be filled later.
engine::Text& Caption(GameObject& parent, const std::string& name, std::string text) {
    auto& label = Node(parent, name).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    return label;
}

// Returns the bare engine button, for fields that hold one; ButtonPiece is the counterpart for
// fields that hold a ui::ButtonComponent. The caption label is not handed back, so a caller that
// must change the text later needs a label of its own, as SettingsPanel does for its copy button.
engine::Button& PressButton(GameObject& parent, const std::string& name, std::string caption) {
    GameObject& object = Node(parent, name);
    object.AddComponent<engine::Image>();
    Caption(object, "Caption", std::move(caption));
    return object.AddComponent<engine::Button>();
}

// Without a type argument the piece is a plain BaseComponent, which is enough for a group that
// just needs a handle to be shown or hidden by.
template <class T = ui::BaseComponent> T& Piece(GameObject& parent, const std::string& name, bool active = true) {
    return Node(parent, name, active).AddComponent<T>();
}

// The wrapper and the engine button share one object, and the wrapper's button field links the
// two. AuthScreenPresser presses a presentation page through that field, so a wrapper without it
// could not be pressed from there.
ui::ButtonComponent& ButtonPiece(GameObject& parent, const std::string& name, std::string caption) {
    GameObject& object = Node(parent, name);
    auto& piece = object.AddComponent<ui::ButtonComponent>();
    object.AddComponent<engine::Image>();
    Caption(object, "Caption", std::move(caption));
    piece.button = &object.AddComponent<engine::Button>();
    return piece;
}

// Text and button share one object, with no image and no caption child, so the value shown is
// itself the thing to press. The profile page uses it for the user id and the wallet address.
ui::TextButtonComponent& TextButtonPiece(GameObject& parent, const std::string& name) {
    GameObject& object = Node(parent, name);
    auto& piece = object.AddComponent<ui::TextButtonComponent>();
    piece.button = &object.AddComponent<engine::Button>();
    piece.text = &object.AddComponent<engine::Text>();
    return piece;
}

// Starts hidden. The description label is linked before SetText is called, so the label is already
// in place when the text arrives; keep that order.
account::TooltipComponent& Tooltip(GameObject& parent, std::string text) {
    auto& tooltip = Piece<account::TooltipComponent>(parent, "CopiedTooltip", false);
    tooltip.description = &tooltip.gameObject().AddComponent<engine::Text>();
    tooltip.SetText(std::move(text));
    return tooltip;
}

// Makes an empty grid with its copy button and tooltip; no words are put in here. Both templates
// are loaded at this point and kept as links, so a grid built before they are registered would be
// left without them. The wallet and the recovery screen each get a separate grid from this
// builder.
account::PhraseComponent& PhraseGrid(GameObject& parent) {
    auto& resources = parent.engine().System<engine::Resources>();
    auto& phrase = Piece<account::PhraseComponent>(parent, "Phrase");
    auto& grid = Piece<ui::GridLayoutContainerComponent>(phrase.gameObject(), "Words");
    grid.maxInLine = kWordsInLine;
    grid.rowTemplate = resources.Load<ui::LayoutContainerComponent>(accountpaths::kPhraseRow);
    // The grid is its own container: the Words object is both the component's owner and the parent
    // it is given for its content.
    grid.container = &grid.transform();
    phrase.gridComponent = &grid;
    phrase.wordTemplate = resources.Load<account::PhraseWord>(accountpaths::kPhraseWord);
    phrase.copyButton = &PressButton(phrase.gameObject(), "Copy", "Copy");
    phrase.copiedTooltipComponent = &Tooltip(phrase.gameObject(), "Copied to the clipboard");
    return phrase;
}

std::unique_ptr<GameObject> PhraseWordTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("PhraseWord");
    root->AddComponent<engine::RectTransform>();
    auto& word = root->AddComponent<account::PhraseWord>();
    // Each pair holds the address of a field of the word and the name of a child, so one loop body
    // fills both: the first pass links the Number text to numberComponent, the second links the
    // Word text to wordComponent. The two fields must keep the same type, or the braced list no
    // longer compiles.
    for (auto [slot, name] : {std::pair{&word.numberComponent, "Number"}, std::pair{&word.wordComponent, "Word"}}) {
        auto& text = Piece<ui::TextComponent>(*root, name);
        text.text = &text.gameObject().AddComponent<engine::Text>();
        *slot = &text;
    }
    return root;
}

// A row with no children, whose container is its own transform; PhraseGrid hands it to the grid as
// the row template.
std::unique_ptr<GameObject> PhraseRowTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("PhraseRow");
    root->AddComponent<engine::RectTransform>();
    auto& row = root->AddComponent<ui::LayoutContainerComponent>();
    row.container = &root->transform();
    return root;
}

// The root is left active, but the pages, the sign-in content and the bad-user notice beneath it
// all start hidden. A fresh copy therefore shows none of them until something switches one on.
account::AuthProviderScreen& ProviderScreen(GameObject& parent) {
    GameObject& root = engine::CreateStretchedUiObject(parent, "AuthProviderScreen").gameObject();
    auto& screen = root.AddComponent<account::AuthProviderScreen>();
    for (int i = 0; i < kPresentationPages; ++i) {
        // Object names count from 1 while the index counts from 0, so i == 1 is Page2, the one
        // with the lottery caption; Page1 and Page3 get the other caption.
        auto& page = ButtonPiece(root, "Page" + std::to_string(i + 1), i == 1 ? "Win TRVK in the lottery" : "Run!");
        page.gameObject().SetActive(false);
        // The dots are children of the page, so each page carries a full row of its own that
        // appears and disappears with it.
        auto& bullets = Node(page.gameObject(), "Bullets").AddComponent<ui::BulletPointsSwitcher>();
        for (int b = 0; b < kPresentationPages; ++b) {
            GameObject& dot = Node(bullets.gameObject(), "Dot" + std::to_string(b + 1));
            auto& bullet = dot.AddComponent<ui::BulletPointComponent>();
            // Both faces of a dot are created active; choosing which one is seen is left to the
            // bullet components.
            bullet.activeState = &Node(dot, "Active");
            bullet.inactiveState = &Node(dot, "Inactive");
            bullets.bulletPointComponents.emplace_back(&bullet);
        }
        screen.presentationPages.emplace_back(&page);
    }
    // Index 1 is the lottery page made by the loop above, so this has to come after it. As a child
    // of that page, the prize text is hidden along with it.
    screen.prizePoolText = &Caption(screen.presentationPages[1]->gameObject(), "PrizePool", "");
    // The three provider buttons and the notice line hang under this one node, so switching it on
    // reveals them together. AuthScreenPresser takes its visibility as the sign that the
    // presentation is over.
    auto& content = Piece(root, "AuthContent", false);
    screen.authContent = &content;
    screen.appleButton = &PressButton(content.gameObject(), "Apple", "Sign in with Apple");
    screen.googleButton = &PressButton(content.gameObject(), "Google", "Sign in with Google");
    screen.emailButton = &PressButton(content.gameObject(), "Email", "Sign in with e-mail");
    screen.signInTooltip = &Caption(content.gameObject(), "SignInNotice", "");
    auto& notice = Piece<account::BadUserProviderComponent>(root, "BadUserMail", false);
    notice.description = &Caption(notice.gameObject(), "Description", "");
    notice.mailText = &Caption(notice.gameObject(), "Mail", "");
    notice.continueButtons.emplace_back(&ButtonPiece(notice.gameObject(), "Continue", "Continue"));
    // Close goes into the same list as Continue instead of a field of its own, so the notice has
    // two buttons for one purpose.
    notice.continueButtons.emplace_back(&ButtonPiece(notice.gameObject(), "Close", "Close"));
    screen.badUserMail = &notice;
    return screen;
}

// The root and both inner screens start hidden, so two switches are needed before anything is
// seen: the wallet root, and then the about or the phrase screen inside it.
account::WalletScreen& Wallet(GameObject& parent) {
    GameObject& root = engine::CreateStretchedUiObject(parent, "WalletScreen").gameObject();
    root.SetActive(false);
    auto& wallet = root.AddComponent<account::WalletScreen>();
    auto& about = Piece<account::AboutScreen>(root, "AboutScreen", false);
    Caption(about.gameObject(), "Text", "Your wallet keeps the TRVK you win. Its recovery phrase is yours alone.");
    about.continueButton = &PressButton(about.gameObject(), "Continue", "Continue");
    wallet.aboutScreen = &about;
    auto& phrase = Piece<account::PhraseScreen>(root, "PhraseScreen", false);
    phrase.phraseComponent = &PhraseGrid(phrase.gameObject());
    phrase.continueButton = &PressButton(phrase.gameObject(), "Continue", "I wrote it down");
    // The dialog is a child of the phrase screen, so it cannot be seen once that screen is hidden.
    // It starts off, which keeps Accept and Cancel out of reach until the dialog is opened.
    auto& dialog = Piece(phrase.gameObject(), "ConfirmDialog", false);
    Caption(dialog.gameObject(), "Text", "Without the phrase the wallet cannot be restored. Continue?");
    phrase.dialogComponent = &dialog;
    phrase.acceptDialogButton = &PressButton(dialog.gameObject(), "Accept", "Continue");
    phrase.cancelDialogButton = &PressButton(dialog.gameObject(), "Cancel", "Back");
    wallet.phraseScreen = &phrase;
    return wallet;
}

// Puts the mediator on the template's root and links each screen group into it as the group is
// built. Code that holds the mediator can then reach any of these screens without searching by
// name.
std::unique_ptr<GameObject> AuthScreensTemplate(engine::Engine& engine) {
    auto root = engine.CreateTemplate("AuthScreens");
    root->AddComponent<engine::RectTransform>().SetAnchors(engine::Vector2(0.0f), engine::Vector2(1.0f));
    auto& mediator = root->AddComponent<account::MediatorUI>();
    root->AddComponent<analytics::AuthReport>();
    mediator.authProviderScreen = &ProviderScreen(*root);
    mediator.walletScreen = &Wallet(*root);
    GameObject& offline = engine::CreateStretchedUiObject(*root, "NoInternetScreen").gameObject();
    offline.SetActive(false);
    auto& noInternet = offline.AddComponent<account::NoInternetScreen>();
    Caption(offline, "Text", "No internet connection");
    noInternet.tryButton = &PressButton(offline, "Try", "Try again");
    mediator.noInternetScreen = &noInternet;
    // Unlike the offline screen, the overlay is not switched off here, so as built the template
    // has loading on show.
    GameObject& overlay = engine::CreateStretchedUiObject(*root, "LoadingScreen").gameObject();
    auto& loading = overlay.AddComponent<account::LoadingScreen>();
    loading.loadingSpinner = &engine::CreateUiObject(overlay, "Spinner");
    loading.loadingSpinner->gameObject().AddComponent<engine::Image>();
    // The mediator's field takes the overlay object, not the LoadingScreen component on it, so its
    // state is read from the object's active flag.
    mediator.loadingScreen = &overlay;
    return root;
}

account::ProfileScreen& Profile(GameObject& parent) {
    auto& page = Piece<account::ProfileScreen>(parent, "ProfileScreen", false);
    GameObject& root = page.gameObject();
    page.backButton = &ButtonPiece(root, "Back", "Back");
    auto& badge = Piece<account::AuthorizationMethodComponent>(root, "SignInMethod");
    badge.icon = &badge.gameObject().AddComponent<engine::Image>();
    badge.name = &Caption(badge.gameObject(), "Name", "");
    using V = net::AuthenticateVariant;
    // Each row ties a sign-in variant to an icon name and a caption, for example WithApple to
    // auth_apple and "Apple". A variant added to the enum needs a row here to have either.
    badge.Icons = {{V::Anonymously, "auth_guest", "Guest"},   {V::WithEmail, "auth_email", "E-mail"},
                   {V::WithApple, "auth_apple", "Apple"},     {V::WithFacebook, "auth_facebook", "Facebook"},
                   {V::WithGoogle, "auth_google", "Google"}};
    page.profileAuthVariant = &badge;
    page.userIdComponent = &TextButtonPiece(root, "UserId");
    page.walletAddressComponent = &TextButtonPiece(root, "WalletAddress");
    page.logoutButton = &ButtonPiece(root, "Logout", "Log out");
    page.copiedTooltip = &Tooltip(root, "");
    auto& dialog = Piece<account::LogoutDialogComponent>(root, "LogoutDialog", false);
    dialog.logoutButton = &ButtonPiece(dialog.gameObject(), "Logout", "Log out");
    dialog.eraseButton = &ButtonPiece(dialog.gameObject(), "Erase", "Erase my account");
    dialog.cancelButtons.emplace_back(&ButtonPiece(dialog.gameObject(), "Cancel", "Cancel"));
    // Outside has an empty caption and joins Cancel in the same list, so either one is a cancel
    // button for the dialog.
    dialog.cancelButtons.emplace_back(&ButtonPiece(dialog.gameObject(), "Outside", ""));
    page.logoutDialogComponent = &dialog;
    return page;
}

// Both state nodes are created active, and no button is added. Showing just one of them is up to
// the SwitchComponent.
account::SwitchComponent& Switch(GameObject& parent, const std::string& name) {
    auto& toggle = Piece<account::SwitchComponent>(parent, name);
    toggle.stateOn = &Piece(toggle.gameObject(), "On");
    toggle.stateOff = &Piece(toggle.gameObject(), "Off");
    return toggle;
}

// Main, the profile page, the recovery dialog and the recovery screen are siblings under one root.
// Main starts active and the other three hidden, so a page can stay up while Main is switched off.
account::SettingsScreen& Settings(GameObject& uiRoot) {
    GameObject& root = engine::CreateStretchedUiObject(uiRoot, "SettingsScreen").gameObject();
    auto& screen = root.AddComponent<account::SettingsScreen>();
    auto& main = Piece(root, "Main");
    screen.mainScreen = &main;
    screen.close = &PressButton(main.gameObject(), "Close", "X");
    screen.sound = &Switch(main.gameObject(), "Sound");
    screen.vibration = &Switch(main.gameObject(), "Vibration");
    // The recovery phrase button sits inside this hidden group, so the way to the phrase is not
    // offered until the group is switched on.
    screen.safety = &Piece(main.gameObject(), "AccountSafety", false);
    screen.recoveryPhrase = &ButtonPiece(screen.safety->gameObject(), "RecoveryPhrase", "Recovery phrase");
    screen.profile = &ButtonPiece(main.gameObject(), "Profile", "Profile");
    screen.support = &ButtonPiece(main.gameObject(), "Support", "Support");
    screen.termOfService = &ButtonPiece(main.gameObject(), "Terms", "Terms of service");
    screen.privacyPolicy = &ButtonPiece(main.gameObject(), "Privacy", "Privacy policy");
    screen.version = &Caption(main.gameObject(), "Version", "");
    auto& missing = Piece(main.gameObject(), "PhraseMissing", false);
    Caption(missing.gameObject(), "Text", "No recovery phrase is stored on this device.");
    screen.phraseMissingNotice = &missing;
    screen.profileScreen = &Profile(root);
    auto& dialog = Piece<account::RecoveryDialogComponent>(root, "RecoveryDialog", false);
    dialog.recoveryToggle1 = &Node(dialog.gameObject(), "IUnderstand").AddComponent<engine::Toggle>();
    dialog.recoveryToggle2 = &Node(dialog.gameObject(), "NobodyWatches").AddComponent<engine::Toggle>();
    dialog.recoveryContinue = &PressButton(dialog.gameObject(), "Continue", "Show the phrase");
    dialog.back = &ButtonPiece(dialog.gameObject(), "Back", "Back");
    screen.recoveryDialog = &dialog;
    auto& recovery = Piece<account::RecoveryScreen>(root, "RecoveryScreen", false);
    recovery.phraseComponent = &PhraseGrid(recovery.gameObject());
    recovery.backButton = &ButtonPiece(recovery.gameObject(), "Back", "Back");
    screen.recoveryScreen = &recovery;
    return screen;
}

// The controller sits on an object that stays active, and just the Panel child starts hidden.
// Closing the panel therefore does not switch off the controller that has to open it again.
void SettingsPanel(GameObject& uiRoot) {
    GameObject& root = Node(uiRoot, "ConfidencePolicy");
    auto& ctrl = root.AddComponent<account::ConfidencePolicyCtrl>();
    GameObject& panel = Node(root, "Panel", false);
    ctrl._panel = &panel;
    ctrl._panelClose_btn = &PressButton(panel, "Close", "X");
    ctrl._link_conf = &PressButton(panel, "Terms", "Terms of service");
    ctrl._link_pol = &PressButton(panel, "Privacy", "Privacy policy");
    ctrl._turnOffSeasonMode = &PressButton(panel, "TurnOffSeason", "Leave season mode");
    ctrl._soundBtn = &PressButton(panel, "Sound", "Sound");
    ctrl._soundON_go = &Node(ctrl._soundBtn->gameObject(), "On");
    ctrl._soundOFF_go = &Node(ctrl._soundBtn->gameObject(), "Off");
    ctrl._vibroBtn = &PressButton(panel, "Vibration", "Vibration");
    ctrl._vibroON_go = &Node(ctrl._vibroBtn->gameObject(), "On");
    ctrl._vibroOFF_go = &Node(ctrl._vibroBtn->gameObject(), "Off");
    ctrl.termsOfServiceUrl = Services::Spots::SpotNames::App::TermsOfServiceUrl;
    ctrl.privacyPolicyUrl = Services::Spots::SpotNames::App::PrivacyPolicyUrl;
    ctrl.userIdLabel = &Caption(panel, "Ids", "");
    ctrl._copyBtn = &PressButton(panel, "Copy", "");
    // The button's built-in caption was left empty because PressButton does not return it; this
    // second label carries the text, and the controller keeps a link to it.
    ctrl.copyButtonText = &Caption(ctrl._copyBtn->gameObject(), "CopyCaption", account::ConfidencePolicyCtrl::kCopyButtonCaption);
}

// The wallet button stays outside both panels, so it remains visible while they are hidden. The
// logged-in panel has two close buttons, one of them without a caption, and the logged-out panel
// has one.
void WalletPopupPanel(GameObject& uiRoot) {
    GameObject& root = Node(uiRoot, "WalletPopup");
    auto& popup = root.AddComponent<account::WalletPopup>();
    popup.walletButton = &PressButton(root, "WalletButton", "Wallet");
    popup.panel = &Node(root, "LoggedIn", false);
    popup.panelLoggedOut = &Node(root, "LoggedOut", false);
    popup.closeButton = &PressButton(*popup.panel, "Close", "X");
    popup.areaCloseButton = &PressButton(*popup.panel, "Area", "");
    popup.closeButtonLoggedOut = &PressButton(*popup.panelLoggedOut, "Close", "X");
}

} // namespace

account::MediatorUI* PlaceAuthScreens(GameObject& sceneRoot) {
    engine::Engine& engine = sceneRoot.engine();
    // Loading by component type instead of by object means Instantiate hands back the mediator of
    // the new copy, so the screens need no search afterwards.
    const auto* source = engine.System<engine::Resources>().Load<account::MediatorUI>(accountpaths::kAuthScreens);
    return source ? &engine.Instantiate(*source, &sceneRoot.transform()) : nullptr;
}

// Just the settings screen is added to the controller's list; the older panel and the wallet
// pop-up are opened by their own components. The UICtrl must already be on the root, because
// without one the screens are still built but the settings screen is not routed.
void AddSettingsScreens(GameObject& uiRoot) {
    account::SettingsScreen& settings = Settings(uiRoot);
    if (auto* ctrl = uiRoot.GetComponent<ui::UICtrl>())
        ctrl->_screens.emplace_back(&settings);
    SettingsPanel(uiRoot);
    WalletPopupPanel(uiRoot);
}

// Image, launcher and button share one object and there is no caption.
account::SettingsLauncher& AddSettingsLauncher(GameObject& parent) {
    GameObject& object = Node(parent, "SettingsButton");
    object.AddComponent<engine::Image>();
    auto& launcher = object.AddComponent<account::SettingsLauncher>();
    launcher._laucnher_btn = &object.AddComponent<engine::Button>();
    return launcher;
}

// The phrase templates go in ahead of the sign-in screens, whose builder loads both of them
// through PhraseGrid.
void RegisterAccountScreenAssets(engine::Resources& resources) {
    resources.AddTemplate(accountpaths::kPhraseWord, PhraseWordTemplate);
    resources.AddTemplate(accountpaths::kPhraseRow, PhraseRowTemplate);
    resources.AddTemplate(accountpaths::kAuthScreens, AuthScreensTemplate);
}

} // namespace content
