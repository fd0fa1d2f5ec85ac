#pragma once
// SettingsScreen: the game scene's settings screen (UI id Settings): sound and vibration switches
// saved to the player data file the moment they change, the account-safety block with the
// recovery-phrase entry (season mode only; the entry shows only when a phrase with words is stored
// for the signed-in user), the profile page with its logout dialog, the support and erase-request
// mails (every field escaped, the remote address used only when it is one plain address), the
// terms and privacy links, the version and a close button. Logout and erase post Season_deactivate
// for the game flow; the screen signs nobody out itself. A phrase gone by the time the player
// confirms brings the main page back with the missing-phrase notice. Handlers are attached the
// first time the screen becomes active. Owned by its scene object; main thread only.

#include <string>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/account/ProfileScreen.h"
#include "ui/account/RecoveryDialogComponent.h"
#include "ui/account/RecoveryScreen.h"
#include "ui/account/SwitchComponent.h"
#include "ui/control/AUIScr.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"

namespace ui::account {

class SettingsScreen final : public engine::ComponentOf<SettingsScreen, AUIScr> {
public:
    static constexpr const char* kVersionFormat = "Version {0}";
    static constexpr const char* kSupportSubject = "Support request";
    static constexpr const char* kUserIdLabel = "User id";
    static constexpr const char* kEraseSubject = "Account erase request";
    static constexpr const char* kEraseLeadIn = "Please erase my account and its data. My user id: ";

    SettingsScreen() = default;
    SettingsScreen(const SettingsScreen&) = default;

    // Set in content.
    engine::Handle<BaseComponent> mainScreen;
    engine::Handle<engine::Button> close;
    engine::Handle<SwitchComponent> sound;
    engine::Handle<SwitchComponent> vibration;
    engine::Handle<BaseComponent> safety;
    engine::Handle<ButtonComponent> profile;
    engine::Handle<ButtonComponent> recoveryPhrase;
    engine::Handle<ProfileScreen> profileScreen;
    engine::Handle<RecoveryDialogComponent> recoveryDialog;
    engine::Handle<RecoveryScreen> recoveryScreen;
    engine::Handle<ButtonComponent> support;
    engine::Handle<ButtonComponent> termOfService;
    engine::Handle<ButtonComponent> privacyPolicy;
    engine::Handle<engine::Text> version;
    // Optional: shown when the stored phrase is gone at confirmation.
    engine::Handle<BaseComponent> phraseMissingNotice;

    UIScrType ScrType() const override { return UIScrType::Settings; }
    void UpdateView(const ObjectArray& data) override;

    // The mail links the support and erase buttons open now.
    std::string SupportMailLink() const;
    std::string EraseMailLink() const;

    void OnCloseClick();
    void OnSoundSwitched();
    void OnVibrationSwitched();
    void OnProfileClick();
    void OnRecoveryPhraseClick();
    void OnSupportClick();
    void OnTermsOfServiceClick();
    void OnPrivacyPolicyClick();
    void OnProfileBack();
    void OnLogout();
    void OnEraseAccount();
    void OnRecoveryConfirmed();
    void OnRecoveryBack();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    // A callback that reaches this screen only while it lives.
    std::function<void()> Call(void (SettingsScreen::*method)());
    std::string SupportAddress() const;
    bool HasStoredPhrase() const;

    bool m_bound = false;
};

} // namespace ui::account
