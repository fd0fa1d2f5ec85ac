/*
 * Runs a settings panel whose values live in the player record. A toggle flips the record, tells
 * the sound manager and calls RefreshSettingsView, which redraws and compares the record with the
 * values last shown; a difference sets m_settingsDirty, and SaveIfDirty then writes the store.
 * Opening the panel refreshes it, closing it saves, and the refresh also prepares the text for the
 * copy button.
 */
#include "ui/account/ConfidencePolicyCtrl.h"

#include "core/events/StreamEventType.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "presentation/SoundManager.h"
#include "ui/UrlGuard.h"
#include "ui/account/ButtonBinding.h"

namespace ui::account {

using DudirIvazidazi::PlayerData::UserDataStore;
using Services::Spots::SpotNames;

namespace {

// Needs the player data to be loaded: Awake tests for it first, the other callers count on it.
DudirIvazidazi::PlayerData::UserData& PanelRecord() {
    return *UserDataStore::Instance().Data;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(active);
}

using Handler = void (ConfidencePolicyCtrl::*)();

} // namespace

void ConfidencePolicyCtrl::Awake() {
    // A scene built before the player data is read has nothing to show yet.
    if (!UserDataStore::Instance().Data)
        return;
    // Seeds the values last shown, so the first refresh does not take a setting that was already
    // on for a change and cause a needless save.
    m_shownSoundOn = PanelRecord().Settings_soundOn();
    m_shownVibroOn = PanelRecord().Settings_vibroOn();
}

void ConfidencePolicyCtrl::OnEnable() {
    const std::pair<engine::Button*, Handler> buttons[] = {
        {_panelClose_btn.Get(), &ConfidencePolicyCtrl::OnPanelCloseClick},
        {_link_conf.Get(), &ConfidencePolicyCtrl::OnTermsLinkClick},
        {_link_pol.Get(), &ConfidencePolicyCtrl::OnPrivacyLinkClick},
        {_turnOffSeasonMode.Get(), &ConfidencePolicyCtrl::OnTurnOffSeasonMode},
        {_soundBtn.Get(), &ConfidencePolicyCtrl::OnSoundToggle},
        {_vibroBtn.Get(), &ConfidencePolicyCtrl::OnVibrationToggle},
        {_copyBtn.Get(), &ConfidencePolicyCtrl::OnCopyClick},
    };
    // BindClick skips buttons not set in content and removes the same handler first, so enabling
    // again does not double a press.
    for (const auto& [button, handler] : buttons)
        BindClick(button, this, handler);
    // Goes through OpenConfPanel, so a change still marked as unsaved is written here too.
    OpenConfPanel(false);
}

// Takes off all listeners of these buttons, including any attached elsewhere; OnEnable puts back
// only this component's handlers.
void ConfidencePolicyCtrl::OnDisable() {
    for (const auto* button : {&_panelClose_btn, &_link_conf, &_link_pol, &_turnOffSeasonMode, &_soundBtn,
                               &_vibroBtn, &_copyBtn})
        if (engine::Button* widget = button->Get())
            widget->onClick().RemoveAllListeners();
}

void ConfidencePolicyCtrl::OpenConfPanel(bool open) {
    SetActive(_panel, open);
    if (open) {
        // RefreshSettingsView leaves this button alone, so a season change made while the panel is
        // open shows at the next opening.
        if (engine::Button* button = _turnOffSeasonMode.Get())
            button->gameObject().SetActive(PanelRecord().Season_isSwitchedOn());
        RefreshSettingsView();
        return;
    }
    // Closing does not compare the settings again; it writes only if an earlier refresh marked a
    // change.
    SaveIfDirty();
}

void ConfidencePolicyCtrl::SaveIfDirty() {
    if (!m_settingsDirty)
        return;
    UserDataStore::Instance().Save();
    m_settingsDirty = false;
}

std::string ConfidencePolicyCtrl::ShortenId(std::string_view id) {
    // Counts bytes: an id of 25 stays whole, one of 26 becomes its first 25 plus the suffix, 28 in
    // all.
    if (id.size() <= kShortLength)
        return std::string(id);
    return std::string(id.substr(0, kShortLength)) + kShortSuffix;
}

void ConfidencePolicyCtrl::RefreshSettingsView() {
    const bool soundOn = PanelRecord().Settings_soundOn();
    const bool vibroOn = PanelRecord().Settings_vibroOn();
    SetActive(_soundON_go, soundOn);
    SetActive(_soundOFF_go, !soundOn);
    SetActive(_vibroON_go, vibroOn);
    SetActive(_vibroOFF_go, !vibroOn);
    if (engine::Text* label = userIdLabel.Get()) {
        const engine::PreferencesStore& preferences = engine().System<engine::Application>().Preferences();
        const std::string userId = preferences.GetString(SpotNames::Auth::UserId, "");
        const std::string aliasId = preferences.GetString(SpotNames::Auth::AliasId, "");
        std::string text;
        if (!userId.empty())
            text += kUserIdCaption + ShortenId(userId) + "\n";
        if (!aliasId.empty())
            text += kAliasCaption + ShortenId(aliasId) + "\n";
        // Takes the full user id, unlike the shortened label, so a paste carries all of it; the
        // alias is left out.
        m_copyText = kCopyCaption + userId + "\n";
        label->SetText(text);
    }
    // Updating the shown value together with the flag makes a change count once: after sound goes
    // from on to off, the next refresh finds both off and marks nothing.
    if (soundOn != m_shownSoundOn) {
        m_settingsDirty = true;
        m_shownSoundOn = soundOn;
    }
    if (vibroOn != m_shownVibroOn) {
        m_settingsDirty = true;
        m_shownVibroOn = vibroOn;
    }
}

void ConfidencePolicyCtrl::OnPanelCloseClick() {
    PlayButtonCue();
    OpenConfPanel(false);
    // Puts the caption back, so the next opening does not still say that the id was copied.
    if (engine::Text* caption = copyButtonText.Get())
        caption->SetText(kCopyButtonCaption);
}

void ConfidencePolicyCtrl::OnTermsLinkClick() {
    engine::Log::Info("Settings panel: terms of service opened");
    // The result can be ignored: UrlGuard logs a refusal itself and the panel stays as it is.
    UrlGuard::Open(engine(), termsOfServiceUrl, LinkKind::Web);
}

void ConfidencePolicyCtrl::OnPrivacyLinkClick() {
    engine::Log::Info("Settings panel: privacy policy opened");
    UrlGuard::Open(engine(), privacyPolicyUrl, LinkKind::Web);
}

// The event carries a one-element array whose only entry is the boxed action, so a receiver finds
// the action at index 0.
void ConfidencePolicyCtrl::OnTurnOffSeasonMode() {
    PlayButtonCue();
    // The season flag is not written here: the season switch that answers this event writes it,
    // so the flag never reads off while the game still plays in season mode.
    DispatchEvent(Selvane::ERespond(
        Selvane::StreamEventType::PostData,
        engine::Boxed(engine::ObjectArray{engine::Boxed(ConfidencePolicyAction::TurnOffSeasonMode)})));
}

void ConfidencePolicyCtrl::OnSoundToggle() {
    PanelRecord().SetSettings_soundOn(!PanelRecord().Settings_soundOn());
    // The call passes no value, so the record has to be flipped before it.
    presentation::SoundManager::Instance().OnSettingsChange();
    RefreshSettingsView();
    // Written now: a setting changed on this panel survives leaving the game with it open.
    SaveIfDirty();
    PlayButtonCue();
}

// Keeps the order of the sound toggle: flip, refresh, save. The refresh notices the flipped value
// and sets the flag; a save placed before it would find nothing to write.
void ConfidencePolicyCtrl::OnVibrationToggle() {
    PanelRecord().SetSettings_vibroOn(!PanelRecord().Settings_vibroOn());
    presentation::SoundManager::Instance().OnSettingsChange();
    RefreshSettingsView();
    SaveIfDirty();
    PlayButtonCue();
}

void ConfidencePolicyCtrl::OnCopyClick() {
    // Uses the text built by the last refresh; opening the panel runs one, so it is ready before a
    // press.
    engine().System<engine::Application>().clipboard().SetText(m_copyText);
    if (engine::Text* caption = copyButtonText.Get())
        caption->SetText(kCopiedCaption);
    PlayButtonCue();
}

// A handle added to the class must be added here as well, or the visitor does not reach it.
void ConfidencePolicyCtrl::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_panel);
    visitor.Visit(_panelClose_btn);
    visitor.Visit(_link_conf);
    visitor.Visit(_link_pol);
    visitor.Visit(_turnOffSeasonMode);
    visitor.Visit(_soundBtn);
    visitor.Visit(_soundON_go);
    visitor.Visit(_soundOFF_go);
    visitor.Visit(_vibroBtn);
    visitor.Visit(_vibroON_go);
    visitor.Visit(_vibroOFF_go);
    visitor.Visit(userIdLabel);
    visitor.Visit(copyButtonText);
    visitor.Visit(_copyBtn);
}

} // namespace ui::account
