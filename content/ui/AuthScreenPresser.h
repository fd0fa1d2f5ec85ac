#pragma once
// AuthScreenPresser: presses what a player presses on the auth scene's account screens, for the
// tests and the autopilot: the provider buttons (tapping through the presentation pages first, as
// a player must), the wallet's about and phrase confirmations and the no-internet retry. Each
// press goes through the screen's own button and returns false when that screen or button is not
// on show or cannot react. It also reports which screens are shown. It holds only a handle to the
// screens, so it may outlive them (every press then returns false). Main thread only.

#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "ui/account/MediatorUI.h"

namespace engine {
class Engine;
}

namespace content {

class AuthScreenPresser {
public:
    AuthScreenPresser() = default;
    explicit AuthScreenPresser(ui::account::MediatorUI& screens) : m_screens(&screens) {}
    // The presser of the first auth screens in the loaded scenes (pressing nothing when none).
    static AuthScreenPresser Find(engine::Engine& engine);

    // Taps the presentation page on show; false when none is.
    bool PressPresentationPage();
    bool PressGoogle();
    bool PressApple();
    bool PressAboutContinue();
    // The phrase screen's continue, then the confirmation dialog's accept.
    bool ConfirmPhrase();
    bool PressRetry();

    bool LoadingShown() const;
    // The provider screen with a presentation page or its provider buttons on show.
    bool ProviderScreenShown() const;
    bool PresentationShown() const;
    bool ProviderButtonsShown() const;
    bool GoogleOffered() const;
    bool AppleOffered() const;
    bool BadProviderShown() const;
    bool AboutShown() const;
    bool PhraseShown() const;
    bool NoInternetShown() const;
    // The words of the phrase screen while it is shown (empty otherwise).
    std::vector<std::string> ShownWords() const;

private:
    bool PressProvider(engine::Handle<engine::Button> ui::account::AuthProviderScreen::*button);
    ui::ButtonComponent* ShownPage() const;

    engine::Handle<ui::account::MediatorUI> m_screens;
};

} // namespace content
