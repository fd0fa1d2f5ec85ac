#pragma once
// AutopilotAccount: the autopilot's one walk through the account screens, as a player takes it at
// a calm moment on the start screen once two levels are behind: the settings (the sound switched
// off and on again, each time checked on the switch and on what the game plays), the profile
// page, in season mode the recovery phrase behind its warning (reported only as shown; the words
// are never read), the wallet pop-up, the hint overlays (and in season mode the chests hint); then,
// in season mode, a log-out from the profile's dialog and a sign-in again from the normal start
// screen's sign-in button, after which it tells how the sign-in went (the stored session straight
// away, or through the sign-in screen), whether the money and the level are as they were, and,
// from the profile page, whether it is the same player and wallet as before. It
// acts only through the screens' buttons, switches and toggles, on what ScreenWatch says is shown,
// and gives up the walk (saying so, the settings closed) when a screen does not answer. Main
// thread only; the watch outlives it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/object/Handle.h"

namespace flow {
class SceneCtrl;
}

namespace startup {

class ScreenWatch;

class AutopilotAccount {
public:
    using Report = std::function<void(const std::string& line)>;

    // Levels answered before the walk begins.
    static constexpr std::size_t kAfterLevels = 2;

    // Names the account screens to the watch.
    AutopilotAccount(ScreenWatch& watch, Report report);

    // One look on the start screen while the run is not asked for: the next step of the walk.
    // True while the walk keeps the player from playing (a step under way, a screen open).
    bool Look(flow::SceneCtrl& scene, std::size_t levelsAnswered);
    // One look wherever the game is: notes the sign-in screens shown while the player signs in
    // again.
    void Follow();

    // The walk has ended (done, or given up).
    bool Finished() const { return m_step >= StepCount(); }
    // The walk went through every step.
    bool Completed() const { return Finished() && !m_gaveUp; }
    bool SignedInAgain() const { return m_signedInAgain; }
    // The profile shown after the sign-in again had the user id and wallet address seen before;
    // none until the profile was shown twice.
    std::optional<bool> SamePlayer() const { return m_samePlayer; }
    // Empty before the walk ended; otherwise "account screens visited" with how the sign-in went.
    std::string Summary() const;

private:
    struct Step;
    static const Step kSteps[];
    static std::size_t StepCount();
    const Step& Current() const;
    void Advance();
    void GiveUp(const std::string& why);
    void Say(const std::string& line) const;

    // Presses: true when the press was made.
    bool PressSettings();
    bool TapSound();
    bool PressProfile();
    bool PressProfileBack();
    bool PressRecoveryEntry();
    bool TapRecoveryToggles();
    bool PressRecoveryContinue();
    bool PressRecoveryBack();
    bool PressSettingsClose();
    bool PressWallet();
    bool PressWalletClose();
    bool PressTopBarHint();
    bool PressTopBarHintClose();
    bool PressWalletHint();
    bool PressWalletHintClose();
    bool PressChestsHint();
    bool PressChestsHintClose();
    bool PressLogout();
    bool PressLogoutInDialog();
    bool PressSignIn();

    // What the player sees once a press took.
    bool SettingsOpen() const;
    bool SoundOff() const;
    bool SoundOn() const;
    bool ProfileOpen() const;
    bool MainPageBack() const;
    bool RecoveryWarningOpen() const;
    bool RecoveryConfirmed() const;
    bool RecoveryShown() const;
    bool SettingsClosed() const;
    bool WalletOpen() const;
    bool WalletClosed() const;
    bool TopBarHintOpen() const;
    bool TopBarHintClosed() const;
    bool WalletHintOpen() const;
    bool WalletHintClosed() const;
    bool ChestsHintOpen() const;
    bool ChestsHintClosed() const;
    bool LogoutDialogOpen() const;
    bool LoggedOut() const;
    bool BackInSeason() const;

    // Lines that say more than the step's own text.
    std::string ProfileLine();
    std::string WalletLine();
    std::string LoggedOutLine();
    std::string SignedInLine();
    // Whether the settings offer the recovery phrase (a phrase is stored for the player).
    bool RecoveryOffered() const;

    ScreenWatch& m_watch;
    Report m_report;
    std::size_t m_step = 0;
    bool m_pressed = false;
    std::int32_t m_looks = 0;
    bool m_gaveUp = false;
    // The walk began in season mode.
    bool m_seasonWalk = false;
    // The look's scene (valid during Look only) and the scene the log-out left.
    flow::SceneCtrl* m_scene = nullptr;
    engine::Handle<flow::SceneCtrl> m_loggedOutOf;
    // The normal-mode scene the sign-in was asked from.
    engine::Handle<flow::SceneCtrl> m_normalScene;
    // What the player had before the log-out.
    std::int64_t m_moneyBefore = 0;
    std::int32_t m_levelBefore = 0;
    // Sign-in screens shown since the sign-in button was pressed.
    bool m_signingIn = false;
    bool m_signInScreenSeen = false;
    bool m_signedInAgain = false;
    std::string m_signInPath;
    // The user id and wallet address the profile page showed last (never printed).
    std::string m_profileUserId;
    std::string m_profileWallet;
    std::optional<bool> m_samePlayer;
};

} // namespace startup
