/*
 * Draws the settings from the player record and writes switch changes back to it. UpdateView
 * refreshes the main page and its widgets, and the handlers bound in OnEnable drive what follows.
 * The main page gives way to the profile page or the phrase page and returns through their back
 * callbacks. The phrase path runs from OnRecoveryPhraseClick through the dialog to
 * OnRecoveryConfirmed, which loads the phrase again instead of relying on the check made when the
 * screen was drawn.
 */
#include "ui/account/SettingsScreen.h"

#include "core/shared/MailSender.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "net/FirebaseRemoteConfigService.h"
#include "platform/Platform.h"
#include "presentation/SoundManager.h"
#include "ui/UrlGuard.h"
#include "ui/account/ButtonBinding.h"
#include "data/account/Passphrase.h"
#include "ui/control/StartScreenRequest.h"

namespace ui::account {

using DudirIvazidazi::PlayerData::UserDataStore;
using Services::SharedUtils::MailSender;
using Services::Spots::SpotNames;

namespace {

// The store's Data must be set before UpdateView or a switch handler runs, because the pointer is
// dereferenced directly.
DudirIvazidazi::PlayerData::UserData& Record() {
    return *UserDataStore::Instance().Data;
}

} // namespace

std::function<void()> SettingsScreen::Call(void (SettingsScreen::*method)()) {
    // The lambda holds a handle instead of a raw this and resolves it on each call, so a callback
    // still kept by a child page after the screen is gone does nothing.
    return [self = engine::Handle<SettingsScreen>(this), method] {
        if (SettingsScreen* screen = self.Get())
            (screen->*method)();
    };
}

void SettingsScreen::OnEnable() {
    if (m_bound)
        return;
    m_bound = true;
    BindClick(close.Get(), this, &SettingsScreen::OnCloseClick);
    if (SwitchComponent* soundSwitch = sound.Get())
        soundSwitch->SetCallback(Call(&SettingsScreen::OnSoundSwitched));
    if (SwitchComponent* vibrationSwitch = vibration.Get())
        vibrationSwitch->SetCallback(Call(&SettingsScreen::OnVibrationSwitched));
    // Each row pairs the address of a handle with its handler, so a new button of this kind needs
    // one more row; unset handles are skipped in the loop.
    const std::pair<const engine::Handle<ButtonComponent>*, void (SettingsScreen::*)()> buttons[] = {
        {&profile, &SettingsScreen::OnProfileClick},
        {&recoveryPhrase, &SettingsScreen::OnRecoveryPhraseClick},
        {&support, &SettingsScreen::OnSupportClick},
        {&termOfService, &SettingsScreen::OnTermsOfServiceClick},
        {&privacyPolicy, &SettingsScreen::OnPrivacyPolicyClick},
    };
    for (const auto& [button, handler] : buttons)
        if (ButtonComponent* component = button->Get())
            BindClick(component->button.Get(), this, handler);
}

bool SettingsScreen::HasStoredPhrase() const {
    const std::string userId = ProfileScreen::UserId();
    // Without a user id there is no key to look up, so secure storage is not read.
    if (userId.empty())
        return false;
    const auto phrase = Project::Account::LoadPassphrase(engine().System<platform::Platform>().Secure(), userId);
    // An entry with no words counts as missing, the same test that OnRecoveryConfirmed applies.
    return phrase && !phrase->Words.empty();
}

void SettingsScreen::UpdateView(const ObjectArray& data) {
    AUIScr::UpdateView(data);
    if (BaseComponent* page = mainScreen.Get())
        page->Show();
    // Init does not call OnSoundSwitched, so drawing the stored value neither saves the record nor
    // plays a cue.
    if (SwitchComponent* soundSwitch = sound.Get())
        soundSwitch->Init(Record().Settings_soundOn());
    if (SwitchComponent* vibrationSwitch = vibration.Get())
        vibrationSwitch->Init(Record().Settings_vibroOn());
    // The application version takes the place of {0}: 1.4.0 gives "Version 1.4.0".
    if (engine::Text* label = version.Get())
        label->SetText(engine::FormatOrRaw(kVersionFormat, engine().System<engine::Application>().version()));
    const bool season = Record().Season_isSwitchedOn();
    if (BaseComponent* block = safety.Get())
        block->ShowHide(season);
    // The profile page and the notice may still be showing from an earlier visit, so both are
    // hidden again.
    if (ProfileScreen* page = profileScreen.Get())
        page->Hide();
    if (BaseComponent* notice = phraseMissingNotice.Get())
        notice->Hide();
    // Secure storage is read only in season mode; otherwise the entry keeps its earlier state.
    if (season)
        if (ButtonComponent* entry = recoveryPhrase.Get())
            entry->ShowHide(HasStoredPhrase());
}

void SettingsScreen::OnCloseClick() {
    gameObject().SetActive(false);
    PlayButtonCue();
}

void SettingsScreen::OnSoundSwitched() {
    // The switch flips before it calls back, so IsOn is already the new value. An unset handle is
    // recorded as off.
    Record().SetSettings_soundOn(sound && sound->IsOn());
    UserDataStore::Instance().Save();
    // The record is changed and saved before this notification, so anything read from it in
    // response is current.
    presentation::SoundManager::Instance().OnSettingsChange();
    PlayButtonCue();
}

void SettingsScreen::OnVibrationSwitched() {
    Record().SetSettings_vibroOn(vibration && vibration->IsOn());
    UserDataStore::Instance().Save();
    presentation::SoundManager::Instance().OnSettingsChange();
    PlayButtonCue();
}

void SettingsScreen::OnProfileClick() {
    if (BaseComponent* page = mainScreen.Get())
        page->Hide();
    // Back restores the main page, logout posts the command, and erase opens the mail and then
    // posts that same command.
    if (ProfileScreen* page = profileScreen.Get())
        page->Init(Call(&SettingsScreen::OnProfileBack), Call(&SettingsScreen::OnLogout),
                   Call(&SettingsScreen::OnEraseAccount))
            .Show();
    PlayButtonCue();
}

void SettingsScreen::OnProfileBack() {
    if (BaseComponent* page = mainScreen.Get())
        page->Show();
}

void SettingsScreen::OnLogout() {
    // The array holds only the command and PostData adds the screen id, so the pack sent is
    // [Settings, [Season_deactivate]].
    PostData({engine::Boxed(StartScreenRequest::Season_deactivate)});
}

std::string SettingsScreen::SupportAddress() const {
    return net::FirebaseRemoteConfigService::Instance().GetStringValues(SpotNames::App::SupportMailKey);
}

std::string SettingsScreen::EraseMailLink() const {
    // For user id u42 the text ends "My user id: u42"; the space that closes the lead-in keeps the
    // two apart.
    MailSender mail(SupportAddress(), kEraseLeadIn + ProfileScreen::UserId(), false);
    mail.SetSubject(kEraseSubject);
    return mail.ToUrl();
}

std::string SettingsScreen::SupportMailLink() const {
    MailSender mail(SupportAddress());
    mail.SetSubject(kSupportSubject);
    // The user id is added only in season mode; otherwise the mail gets just its address and
    // subject.
    if (Record().Season_isSwitchedOn())
        mail.SetField(kUserIdLabel, ProfileScreen::UserId());
    return mail.ToUrl();
}

void SettingsScreen::OnEraseAccount() {
    // The link is built from the current user id, so it comes before the logout command, whose
    // handling might clear that id.
    UrlGuard::Open(engine(), EraseMailLink(), LinkKind::Mail);
    OnLogout();
}

void SettingsScreen::OnSupportClick() {
    UrlGuard::Open(engine(), SupportMailLink(), LinkKind::Mail);
    PlayButtonCue();
}

void SettingsScreen::OnTermsOfServiceClick() {
    UrlGuard::Open(engine(), SpotNames::App::TermsOfServiceUrl, LinkKind::Web);
    PlayButtonCue();
}

void SettingsScreen::OnPrivacyPolicyClick() {
    UrlGuard::Open(engine(), SpotNames::App::PrivacyPolicyUrl, LinkKind::Web);
    PlayButtonCue();
}

void SettingsScreen::OnRecoveryPhraseClick() {
    if (RecoveryDialogComponent* dialog = recoveryDialog.Get())
        dialog->Init(Call(&SettingsScreen::OnRecoveryConfirmed)).Show();
    PlayButtonCue();
}

void SettingsScreen::OnRecoveryConfirmed() {
    if (BaseComponent* page = mainScreen.Get())
        page->Hide();
    // The dialog's own continue handler has hidden it already; this matters when the method is
    // reached another way.
    if (RecoveryDialogComponent* dialog = recoveryDialog.Get())
        dialog->Hide();
    const std::string userId = ProfileScreen::UserId();
    // An empty user id yields nullopt, so it takes the same branch as a phrase that is not stored.
    const auto phrase =
        userId.empty() ? std::nullopt : Project::Account::LoadPassphrase(engine().System<platform::Platform>().Secure(), userId);
    if (!phrase || phrase->Words.empty()) {
        engine::Log::Warning("Settings: no recovery phrase is stored for the signed-in player");
        // The main page was hidden above and has to return, since no phrase page will open on this
        // branch.
        OnRecoveryBack();
        if (BaseComponent* notice = phraseMissingNotice.Get())
            notice->Show();
        // Hiding the entry prevents another attempt until UpdateView checks storage again.
        if (ButtonComponent* entry = recoveryPhrase.Get())
            entry->Hide();
        return;
    }
    if (RecoveryScreen* page = recoveryScreen.Get())
        page->Init(phrase->Words, Call(&SettingsScreen::OnRecoveryBack)).Show();
}

void SettingsScreen::OnRecoveryBack() {
    if (BaseComponent* page = mainScreen.Get())
        page->Show();
}

// The list covers the handle fields of the class, so a newly added handle needs a line here too.
void SettingsScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(mainScreen);
    visitor.Visit(close);
    visitor.Visit(sound);
    visitor.Visit(vibration);
    visitor.Visit(safety);
    visitor.Visit(profile);
    visitor.Visit(recoveryPhrase);
    visitor.Visit(profileScreen);
    visitor.Visit(recoveryDialog);
    visitor.Visit(recoveryScreen);
    visitor.Visit(support);
    visitor.Visit(termOfService);
    visitor.Visit(privacyPolicy);
    visitor.Visit(version);
    visitor.Visit(phraseMissingNotice);
}

} // namespace ui::account
