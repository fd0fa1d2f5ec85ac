/*
 * Walks once through the account screens, pressing what a player would press and checking that
 * each press shows its effect. The walk is a table of steps, each pairing a press with a test for
 * its effect, and Look moves through it a little at a time: pause, press, wait, report, next step.
 * Screens are found through the shared ScreenWatch, so a press or test on a hidden screen just
 * fails and is tried again at the next look. Values kept from one step, such as money, level,
 * scene and profile ids, are compared by later steps, so the order of the table matters. Follow
 * runs beside Look and only notes whether a sign-in screen appeared.
 */
#include "startup/AutopilotAccount.h"

#include <iterator>

#include "content/ui/AuthScreenPresser.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserDataStore.h"
#include "engine/audio/AudioListener.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/SceneCtrl.h"
#include "meta/chests/ui/ChestsHintScreen.h"
#include "meta/chests/ui/UIChestCounterComponent.h"
#include "startup/ScreenWatch.h"
#include "ui/account/LogoutDialogComponent.h"
#include "ui/account/MediatorUI.h"
#include "ui/account/ProfileScreen.h"
#include "ui/account/RecoveryDialogComponent.h"
#include "ui/account/RecoveryScreen.h"
#include "ui/account/SettingsLauncher.h"
#include "ui/account/SettingsScreen.h"
#include "ui/account/SwitchComponent.h"
#include "ui/account/WalletPopup.h"
#include "ui/widgets/UIAuth.h"
#include "ui/widgets/UIHints.h"

namespace startup {

namespace {

using ui::account::SettingsScreen;

// Looks a player takes before each press, and looks a press may take to show its effect.
constexpr std::int32_t kPauseLooks = 2;
// Bounds two waits: the one for something to press, counted after the pause, and the one for the
// effect, counted from the press. With a pause of 2, a press is tried at looks 3 to 28 before the
// walk is given up; after a press, the effect is looked for at looks 1 to 26.
constexpr std::int32_t kAnswerLooks = 25;
// Shared by the steps of the recovery group; it is said once for the whole group, since the group
// is left out in one go.
constexpr const char* kNoPhrase = "  settings: no recovery phrase is offered on this device";

// Player data that is not there yet counts as normal mode, so a walk begun then leaves out the
// season's steps.
bool InSeason() {
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    return store.Data && store.Data->Season_isSwitchedOn();
}

// The balance at the moment of the call. The log-out and the new sign-in each take a reading, and
// the two are compared.
std::int64_t PlayerMoney() {
    return DudirIvazidazi::Managers::FinanceManager::Instance().CurrentMoney();
}

// Asks for the state in the hierarchy, so an object that is on under a parent that is off does not
// count as visible. Null counts as hidden.
bool Visible(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

// An empty handle counts as hidden, so callers can pass a screen's field without testing it first.
template <class T> bool Visible(const engine::Handle<T>& handle) {
    const T* component = handle.Get();
    return component && component->gameObject().activeInHierarchy();
}

// True only when the button exists, is on show and its Press reports success. A false result
// leaves the step unpressed, and Look tries again.
bool PressShown(engine::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->Press();
}

// Both the component and the button inside it must be visible; the second overload tests the
// button.
bool PressShown(const engine::Handle<ui::ButtonComponent>& component) {
    return Visible(component) && PressShown(component->button.Get());
}

// For controls that are not an engine::Button, such as switches and toggles: the click goes
// straight to the target's own click handler. The result says that a click was delivered, not that
// it changed anything, so the step's test has to confirm the effect.
bool TapShown(engine::Component& target) {
    if (!target.gameObject().activeInHierarchy())
        return false;
    engine::PointerEventData press;
    press.pointerCurrentRaycast = &target.gameObject();
    // The handler is a separate interface, so it is looked for at run time; a component without it
    // cannot be tapped and gives false.
    if (auto* clickable = dynamic_cast<engine::IPointerClickHandler*>(&target)) {
        clickable->OnPointerClick(press);
        return true;
    }
    return false;
}

} // namespace

// One entry of the walk. The member pointers let the table name the methods of AutopilotAccount,
// and Look calls them on the running object. Lines begin with two spaces, which Look cuts off when
// it quotes a line in a reason for giving up.
struct AutopilotAccount::Step {
    // Said once the press took (unless `tell` says more).
    const char* line;
    // Skipped in a walk begun outside season mode.
    bool seasonOnly;
    // Called at each look after the pause until it returns true, then not again for this step. It
    // must therefore return false as long as nothing was pressed.
    bool (AutopilotAccount::*press)();
    // Asked from the look after the press onwards, never in the same look, so the game has had
    // time to react.
    bool (AutopilotAccount::*took)() const;
    // Called once, when the effect is there and before the walk moves on. It may also change
    // state: ProfileLine keeps the ids and SignedInLine ends the sign-in.
    std::string (AutopilotAccount::*tell)() = nullptr;
    // When set and false as the step begins, the step and the ones after it with the same test
    // are left out, and `absent` is said.
    bool (AutopilotAccount::*offered)() const = nullptr;
    // Needed wherever `offered` is set: Look hands it to Say, which makes a string of it, and a
    // null pointer cannot become one.
    const char* absent = nullptr;
};

// The walk, in the order a player takes it. Each step presses once, then waits for its effect.
const AutopilotAccount::Step AutopilotAccount::kSteps[] = {
    {"  settings: shown", false, &AutopilotAccount::PressSettings, &AutopilotAccount::SettingsOpen},
    {"  settings: sound off, the game is silent", false, &AutopilotAccount::TapSound,
     &AutopilotAccount::SoundOff},
    {"  settings: sound on, the game is heard again", false, &AutopilotAccount::TapSound,
     &AutopilotAccount::SoundOn},
    {"  profile: shown", false, &AutopilotAccount::PressProfile, &AutopilotAccount::ProfileOpen,
     &AutopilotAccount::ProfileLine},
    {"  profile: back", false, &AutopilotAccount::PressProfileBack, &AutopilotAccount::MainPageBack},
    {"  recovery phrase: the warning", true, &AutopilotAccount::PressRecoveryEntry,
     &AutopilotAccount::RecoveryWarningOpen, nullptr, &AutopilotAccount::RecoveryOffered, kNoPhrase},
    {"  recovery phrase: both confirmations on", true, &AutopilotAccount::TapRecoveryToggles,
     &AutopilotAccount::RecoveryConfirmed, nullptr, &AutopilotAccount::RecoveryOffered, kNoPhrase},
    {"  recovery phrase shown", true, &AutopilotAccount::PressRecoveryContinue,
     &AutopilotAccount::RecoveryShown, nullptr, &AutopilotAccount::RecoveryOffered, kNoPhrase},
    {"  recovery phrase: back", true, &AutopilotAccount::PressRecoveryBack, &AutopilotAccount::MainPageBack,
     nullptr, &AutopilotAccount::RecoveryOffered, kNoPhrase},
    {"  settings: closed", false, &AutopilotAccount::PressSettingsClose, &AutopilotAccount::SettingsClosed},
    {"  wallet pop-up: shown", false, &AutopilotAccount::PressWallet, &AutopilotAccount::WalletOpen,
     &AutopilotAccount::WalletLine},
    {"  wallet pop-up: closed", false, &AutopilotAccount::PressWalletClose, &AutopilotAccount::WalletClosed},
    {"  hint: the top bar's shown", false, &AutopilotAccount::PressTopBarHint,
     &AutopilotAccount::TopBarHintOpen},
    {"  hint: the top bar's closed", false, &AutopilotAccount::PressTopBarHintClose,
     &AutopilotAccount::TopBarHintClosed},
    {"  hint: the wallet's shown", false, &AutopilotAccount::PressWalletHint,
     &AutopilotAccount::WalletHintOpen},
    {"  hint: the wallet's closed", false, &AutopilotAccount::PressWalletHintClose,
     &AutopilotAccount::WalletHintClosed},
    {"  hint: the chests' shown", true, &AutopilotAccount::PressChestsHint,
     &AutopilotAccount::ChestsHintOpen},
    {"  hint: the chests' closed", true, &AutopilotAccount::PressChestsHintClose,
     &AutopilotAccount::ChestsHintClosed},
    {"  settings: shown", true, &AutopilotAccount::PressSettings, &AutopilotAccount::SettingsOpen},
    {"  profile: shown", true, &AutopilotAccount::PressProfile, &AutopilotAccount::ProfileOpen,
     &AutopilotAccount::ProfileLine},
    {"  profile: the log-out dialog", true, &AutopilotAccount::PressLogout,
     &AutopilotAccount::LogoutDialogOpen},
    {"  logged out", true, &AutopilotAccount::PressLogoutInDialog, &AutopilotAccount::LoggedOut,
     &AutopilotAccount::LoggedOutLine},
    {"  signed in again", true, &AutopilotAccount::PressSignIn, &AutopilotAccount::BackInSeason,
     &AutopilotAccount::SignedInLine},
    {"  settings: shown", true, &AutopilotAccount::PressSettings, &AutopilotAccount::SettingsOpen},
    {"  profile: shown", true, &AutopilotAccount::PressProfile, &AutopilotAccount::ProfileOpen,
     &AutopilotAccount::ProfileLine},
    {"  profile: back", true, &AutopilotAccount::PressProfileBack, &AutopilotAccount::MainPageBack},
    {"  settings: closed", true, &AutopilotAccount::PressSettingsClose, &AutopilotAccount::SettingsClosed},
};

// Also the end mark of the walk: m_step equal to this count means that no step is left, and GiveUp
// jumps straight to it.
std::size_t AutopilotAccount::StepCount() {
    return std::size(kSteps);
}

// Registers the screen types that the presses and tests below look up. A step that uses a new kind
// of screen needs its type added here as well.
AutopilotAccount::AutopilotAccount(ScreenWatch& watch, Report report)
    : m_watch(watch), m_report(std::move(report)) {
    m_watch.Watch<ui::account::SettingsLauncher>();
    m_watch.Watch<SettingsScreen>();
    m_watch.Watch<ui::account::ProfileScreen>();
    m_watch.Watch<ui::account::LogoutDialogComponent>();
    m_watch.Watch<ui::account::RecoveryDialogComponent>();
    m_watch.Watch<ui::account::RecoveryScreen>();
    m_watch.Watch<ui::account::WalletPopup>();
    m_watch.Watch<ui::UIHints>();
    m_watch.Watch<ui::UIAuth>();
    m_watch.Watch<meta::chests::UIChestCounterComponent>();
    m_watch.Watch<meta::chests::ChestsHintScreen>();
    m_watch.Watch<ui::account::MediatorUI>();
}

// Without a report function the lines are dropped and the walk goes on unchanged.
void AutopilotAccount::Say(const std::string& line) const {
    if (m_report)
        m_report(line);
}

// Valid only while m_step is below StepCount; past the end it would read outside the table, so
// callers test that first.
const AutopilotAccount::Step& AutopilotAccount::Current() const {
    return kSteps[m_step];
}

// Empty until the walk has ended. Giving up outweighs a sign-in that had already worked, and the
// sign-in path is known only once SignedInLine has run.
std::string AutopilotAccount::Summary() const {
    if (!Finished())
        return {};
    if (m_gaveUp)
        return "account screens: the walk was given up";
    return m_signedInAgain ? "account screens visited, signed in again " + m_signInPath
                           : std::string("account screens visited");
}

// Clears the press and the look count, so the next step starts with its own pause. Outside season
// mode the season's steps are passed over in the same call: from "profile: back" the walk goes
// straight to "settings: closed", and after the wallet hint is closed it jumps to the end.
void AutopilotAccount::Advance() {
    m_pressed = false;
    m_looks = 0;
    ++m_step;
    // The walk keeps the mode it began in: the season's steps follow the log-out too.
    while (m_step < StepCount() && Current().seasonOnly && !m_seasonWalk)
        ++m_step;
}

// Ends the walk for good, as m_step is put at the end and Look does nothing from then on. The
// settings' close button is pressed once at most, and whether that worked is not checked.
void AutopilotAccount::GiveUp(const std::string& why) {
    Say("  account screens: " + why + "; the walk ends here");
    m_gaveUp = true;
    m_step = StepCount();
    // The player closes what the walk left open, so that the run goes on.
    if (SettingsClosed())
        return;
    if (SettingsScreen* settings = m_watch.Shown<SettingsScreen>())
        PressShown(settings->close.Get());
}

// One look at the screens, with at most one press. While the walk runs it returns true, also
// during pauses and waits; it returns false before enough levels were answered and once the walk
// is over.
bool AutopilotAccount::Look(flow::SceneCtrl& scene, std::size_t levelsAnswered) {
    if (Finished())
        return false;
    // True only before the walk's first counted look. The test of m_pressed is needed because a
    // press sets m_looks back to 0, and without it the first step would read the mode again after
    // its press.
    if (m_step == 0 && !m_pressed && m_looks == 0) {
        if (levelsAnswered < kAfterLevels)
            return false;
        // Read once and kept: the log-out step switches the season off, and a fresh reading would
        // then drop the steps that sign in again.
        m_seasonWalk = InSeason();
    }
    // Lent for this look only and cleared at the end, so the presses, tests and lines that use
    // m_scene must be reached from here. No pointer to a scene is kept that way; what must last
    // goes into handles.
    m_scene = &scene;
    const Step& step = Current();
    // True for the first step of a run of neighbours with the same test. The later ones are not
    // asked again, because the entry that RecoveryOffered looks for may be hidden once the walk
    // has moved to another page.
    ++m_looks;
    // A group of steps is left out when its first step finds nothing offered.
    const bool groupStart = step.offered && (m_step == 0 || kSteps[m_step - 1].offered != step.offered);
    // The test is made at one look only, the third, when the pause has just ended. If the group is
    // offered, this same look goes on to the press below.
    if (!m_pressed && m_looks == kPauseLooks + 1 && groupStart && !(this->*step.offered)()) {
        Say(step.absent);
        // Passes over the neighbours with the same test; without a recovery phrase the next step
        // is "settings: closed".
        for (const auto offered = step.offered; !Finished() && Current().offered == offered;)
            Advance();
    } else if (!m_pressed) {
        if (m_looks > kPauseLooks && (this->*step.press)()) {
            m_pressed = true;
            // Counting starts afresh, so the wait for the effect gets its full length however long
            // the press took to succeed.
            m_looks = 0;
        } else if (m_looks > kPauseLooks + kAnswerLooks) {
            GiveUp(std::string("nothing to press for \"") + (step.line + 2) + "\"");
        }
    } else if ((this->*step.took)()) {
        // The line is made before Advance, while the step's screens are still on show and m_scene
        // is set.
        Say(step.tell ? (this->*step.tell)() : std::string(step.line));
        Advance();
    } else if (m_looks > kAnswerLooks) {
        GiveUp(std::string("no answer to the press for \"") + (step.line + 2) + "\"");
    }
    m_scene = nullptr;
    // In the look that ends the walk the answer stays true if the settings are still shown; at the
    // next look it is false in any case.
    return !Finished() || !SettingsClosed();
}

// Looks for the provider's screen between the sign-in press and its effect. Once seen it stays
// noted, so SignedInLine can tell how the player came back even though that screen is gone by
// then. It has to be called while the sign-in is under way; at other times it does nothing.
void AutopilotAccount::Follow() {
    if (!m_signingIn || m_signInScreenSeen)
        return;
    if (ui::account::MediatorUI* screens = m_watch.Shown<ui::account::MediatorUI>()) {
        const content::AuthScreenPresser presser(*screens);
        m_signInScreenSeen = presser.ProviderScreenShown();
    }
}

// --- Presses -------------------------------------------------------------------------------------

bool AutopilotAccount::PressSettings() {
    auto* launcher = m_watch.Shown<ui::account::SettingsLauncher>();
    return launcher && PressShown(launcher->_laucnher_btn.Get());
}

bool AutopilotAccount::TapSound() {
    // The same tap serves the off step and the on step, as it only flips the switch. The walk
    // therefore counts on the sound being on when it begins; otherwise the first tap would turn it
    // on and SoundOff would not come true.
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    ui::account::SwitchComponent* sound = settings ? settings->sound.Get() : nullptr;
    return sound && TapShown(*sound);
}

bool AutopilotAccount::PressProfile() {
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    return settings && PressShown(settings->profile);
}

bool AutopilotAccount::PressProfileBack() {
    auto* profile = m_watch.Shown<ui::account::ProfileScreen>();
    return profile && PressShown(profile->backButton);
}

bool AutopilotAccount::PressRecoveryEntry() {
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    return settings && PressShown(settings->recoveryPhrase);
}

bool AutopilotAccount::TapRecoveryToggles() {
    auto* dialog = m_watch.Shown<ui::account::RecoveryDialogComponent>();
    if (!dialog)
        return false;
    // Toggles that are already on are left alone, since a tap would turn them off.
    bool tapped = false;
    for (engine::Toggle* toggle : {dialog->recoveryToggle1.Get(), dialog->recoveryToggle2.Get()})
        if (toggle && !toggle->isOn())
            tapped = TapShown(*toggle) || tapped;
    // With both toggles on beforehand there is nothing to tap, and the step still counts as
    // pressed if the continue button is ready.
    return tapped || RecoveryConfirmed();
}

bool AutopilotAccount::PressRecoveryContinue() {
    auto* dialog = m_watch.Shown<ui::account::RecoveryDialogComponent>();
    return dialog && PressShown(dialog->recoveryContinue.Get());
}

bool AutopilotAccount::PressRecoveryBack() {
    auto* recovery = m_watch.Shown<ui::account::RecoveryScreen>();
    return recovery && PressShown(recovery->backButton);
}

bool AutopilotAccount::PressSettingsClose() {
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    return settings && PressShown(settings->close.Get());
}

bool AutopilotAccount::PressWallet() {
    auto* popup = m_watch.Shown<ui::account::WalletPopup>();
    return popup && PressShown(popup->walletButton.Get());
}

bool AutopilotAccount::PressWalletClose() {
    auto* popup = m_watch.Shown<ui::account::WalletPopup>();
    if (!popup)
        return false;
    // The close button of the panel on show.
    return PressShown(popup->closeButtonLoggedOut.Get()) || PressShown(popup->closeButton.Get());
}

bool AutopilotAccount::PressTopBarHint() {
    auto* hints = m_watch.Shown<ui::UIHints>();
    return hints && PressShown(hints->topBarHintButton.Get());
}

bool AutopilotAccount::PressTopBarHintClose() {
    auto* hints = m_watch.Shown<ui::UIHints>();
    return hints && PressShown(hints->topBarHintScreenCloseButton.Get());
}

bool AutopilotAccount::PressWalletHint() {
    auto* hints = m_watch.Shown<ui::UIHints>();
    return hints && PressShown(hints->walletHintButton.Get());
}

bool AutopilotAccount::PressWalletHintClose() {
    auto* hints = m_watch.Shown<ui::UIHints>();
    return hints && PressShown(hints->walletHintScreenCloseButton.Get());
}

bool AutopilotAccount::PressChestsHint() {
    auto* counter = m_watch.Shown<meta::chests::UIChestCounterComponent>();
    return counter && PressShown(counter->button.Get());
}

bool AutopilotAccount::PressChestsHintClose() {
    auto* hint = m_watch.Shown<meta::chests::ChestsHintScreen>();
    return hint && PressShown(hint->close.Get());
}

bool AutopilotAccount::PressLogout() {
    auto* profile = m_watch.Shown<ui::account::ProfileScreen>();
    return profile && PressShown(profile->logoutButton);
}

bool AutopilotAccount::PressLogoutInDialog() {
    auto* dialog = m_watch.Shown<ui::account::LogoutDialogComponent>();
    if (!dialog)
        return false;
    // Read before the press, because logging out changes the mode and with it what these calls may
    // return.
    const std::int64_t money = PlayerMoney();
    const std::int32_t level = m_scene ? m_scene->LevelIndex() : 0;
    if (!PressShown(dialog->logoutButton))
        return false;
    // Kept only when the press took, so a failed try leaves nothing behind. SignedInLine compares
    // money and level with these, and LoggedOut compares the scene.
    m_moneyBefore = money;
    m_levelBefore = level;
    m_loggedOutOf = engine::Handle<flow::SceneCtrl>(m_scene);
    return true;
}

bool AutopilotAccount::PressSignIn() {
    // Several sign-in buttons may be on show; the first one that accepts a press is used.
    for (ui::UIAuth* button : m_watch.AllShown<ui::UIAuth>())
        if (PressShown(button->authButton.Get())) {
            // Opens the time in which Follow watches for the provider's screen. The scene is kept
            // so that BackInSeason can tell the season's scene from this one.
            m_signingIn = true;
            m_signInScreenSeen = false;
            m_normalScene = engine::Handle<flow::SceneCtrl>(m_scene);
            return true;
        }
    return false;
}

// --- What the player sees ------------------------------------------------------------------------

bool AutopilotAccount::SettingsOpen() const {
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    // The settings can be shown with another page in front, so the main page itself has to be
    // visible.
    return settings && Visible(settings->mainScreen);
}

bool AutopilotAccount::SoundOff() const {
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    ui::account::SwitchComponent* sound = settings ? settings->sound.Get() : nullptr;
    // The switch's value, its picture and the audio listener must all agree, so a switch that
    // flips without silencing the game does not pass.
    return sound && !sound->IsOn() && Visible(sound->stateOff) && !Visible(sound->stateOn) &&
           engine::AudioListener::pause();
}

bool AutopilotAccount::SoundOn() const {
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    ui::account::SwitchComponent* sound = settings ? settings->sound.Get() : nullptr;
    return sound && sound->IsOn() && Visible(sound->stateOn) && !Visible(sound->stateOff) &&
           !engine::AudioListener::pause();
}

bool AutopilotAccount::ProfileOpen() const {
    return m_watch.AnyShown<ui::account::ProfileScreen>();
}

bool AutopilotAccount::MainPageBack() const {
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    // Serves the way back from both the profile and the recovery phrase, so neither of these
    // screens may still be shown.
    return settings && Visible(settings->mainScreen) && !m_watch.AnyShown<ui::account::ProfileScreen>() &&
           !m_watch.AnyShown<ui::account::RecoveryScreen>();
}

bool AutopilotAccount::RecoveryOffered() const {
    SettingsScreen* settings = m_watch.Shown<SettingsScreen>();
    return settings && Visible(settings->recoveryPhrase);
}

bool AutopilotAccount::RecoveryWarningOpen() const {
    return m_watch.AnyShown<ui::account::RecoveryDialogComponent>();
}

bool AutopilotAccount::RecoveryConfirmed() const {
    auto* dialog = m_watch.Shown<ui::account::RecoveryDialogComponent>();
    // Judged by the continue button, which the next step presses, and not by the toggles
    // themselves.
    engine::Button* next = dialog ? dialog->recoveryContinue.Get() : nullptr;
    return next && next->IsInteractable();
}

bool AutopilotAccount::RecoveryShown() const {
    // The warning dialog must be gone too, otherwise the phrase would count as shown while the
    // dialog is still open.
    return m_watch.AnyShown<ui::account::RecoveryScreen>() &&
           !m_watch.AnyShown<ui::account::RecoveryDialogComponent>();
}

bool AutopilotAccount::SettingsClosed() const {
    return !m_watch.AnyShown<SettingsScreen>();
}

bool AutopilotAccount::WalletOpen() const {
    auto* popup = m_watch.Shown<ui::account::WalletPopup>();
    // Either panel counts, the logged-in or the logged-out one; WalletLine tells which it was.
    return popup && (Visible(popup->panel.Get()) || Visible(popup->panelLoggedOut.Get()));
}

bool AutopilotAccount::WalletClosed() const {
    // Also true when the pop-up is not shown at all. The hints' closed tests work the same way.
    return !WalletOpen();
}

bool AutopilotAccount::TopBarHintOpen() const {
    auto* hints = m_watch.Shown<ui::UIHints>();
    return hints && Visible(hints->topBarHintScreen.Get());
}

bool AutopilotAccount::TopBarHintClosed() const {
    return !TopBarHintOpen();
}

bool AutopilotAccount::WalletHintOpen() const {
    auto* hints = m_watch.Shown<ui::UIHints>();
    return hints && Visible(hints->walletHintScreen.Get());
}

bool AutopilotAccount::WalletHintClosed() const {
    return !WalletHintOpen();
}

bool AutopilotAccount::ChestsHintOpen() const {
    return m_watch.AnyShown<meta::chests::ChestsHintScreen>();
}

bool AutopilotAccount::ChestsHintClosed() const {
    return !ChestsHintOpen();
}

bool AutopilotAccount::LogoutDialogOpen() const {
    return m_watch.AnyShown<ui::account::LogoutDialogComponent>();
}

bool AutopilotAccount::LoggedOut() const {
    // The next start screen is another scene's, in normal mode.
    return m_scene && m_scene != m_loggedOutOf.Get() && !InSeason();
}

bool AutopilotAccount::BackInSeason() const {
    // The counterpart of LoggedOut, measured against the scene in which sign-in was pressed.
    return m_scene && m_scene != m_normalScene.Get() && InSeason();
}

// --- Lines ---------------------------------------------------------------------------------------

std::string AutopilotAccount::ProfileLine() {
    // Any part of the profile may be absent; each missing piece becomes an empty text, so the line
    // is still made.
    auto* profile = m_watch.Shown<ui::account::ProfileScreen>();
    ui::account::AuthorizationMethodComponent* badge = profile ? profile->profileAuthVariant.Get() : nullptr;
    const engine::Text* name = badge ? badge->name.Get() : nullptr;
    const std::string method = name ? name->text() : std::string();
    const auto shownText = [](const engine::Handle<ui::TextButtonComponent>& field) {
        const ui::TextButtonComponent* component = field.Get();
        const engine::Text* text = component ? component->text.Get() : nullptr;
        return text ? text->text() : std::string();
    };
    const std::string userId = profile ? shownText(profile->userIdComponent) : std::string();
    const std::string wallet = profile ? shownText(profile->walletAddressComponent) : std::string();
    // Returns before the kept ids are touched, so a visit while signed out does not wipe what a
    // later visit is compared with.
    if (userId.empty())
        return "  profile: shown, not signed in";
    std::string line = "  profile: shown, signed in" + (method.empty() ? std::string() : " with " + method);
    // The ids are not printed: the player compares them with the ones seen before.
    if (!m_profileUserId.empty()) {
        // Both must match; the same user with another wallet counts as a change. The first
        // signed-in visit has nothing to compare with and says nothing about it.
        m_samePlayer = userId == m_profileUserId && wallet == m_profileWallet;
        line += m_samePlayer ? ", the same player and wallet as before"
                             : ", another player or wallet than before";
    }
    // Each signed-in visit replaces the kept ids, so the visit after the new sign-in is compared
    // with the one just before the log-out.
    m_profileUserId = userId;
    m_profileWallet = wallet;
    return line;
}

std::string AutopilotAccount::WalletLine() {
    auto* popup = m_watch.Shown<ui::account::WalletPopup>();
    // Anything but a visible logged-in panel is reported as logged out.
    const bool loggedIn = popup && Visible(popup->panel.Get());
    return std::string("  wallet pop-up: shown, ") + (loggedIn ? "logged in" : "logged out");
}

std::string AutopilotAccount::LoggedOutLine() {
    return "  logged out: normal mode, level " + std::to_string(m_scene ? m_scene->LevelIndex() : 0);
}

std::string AutopilotAccount::SignedInLine() {
    // Ends Follow's watch and settles the path that Summary repeats later.
    m_signingIn = false;
    m_signedInAgain = true;
    m_signInPath = m_signInScreenSeen ? "through the sign-in screen" : "with the stored session";
    const std::int64_t money = PlayerMoney();
    const std::int32_t level = m_scene ? m_scene->LevelIndex() : 0;
    // With 432 before the log-out, an equal balance reads "money 432 as before" and a balance of
    // 400 reads "money 400 (432 before)". The level follows the same pattern. A difference is only
    // reported and does not stop the walk.
    const std::string moneyText = money == m_moneyBefore ? "money " + std::to_string(money) + " as before"
                                                         : "money " + std::to_string(money) + " (" +
                                                               std::to_string(m_moneyBefore) + " before)";
    const std::string levelText = level == m_levelBefore ? "level " + std::to_string(level) + " as before"
                                                         : "level " + std::to_string(level) + " (" +
                                                               std::to_string(m_levelBefore) + " before)";
    return "  signed in again " + m_signInPath + ": " + moneyText + ", " + levelText;
}

} // namespace startup
