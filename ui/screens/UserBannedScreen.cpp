/*
 * Turns a press of the contact button into a mail link built afresh from the current remote config
 * and player data, which UrlGuard then opens.
 */
#include "ui/screens/UserBannedScreen.h"

#include "core/shared/MailSender.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/object/GameObject.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "ui/UrlGuard.h"

namespace ui {

void UserBannedScreen::Awake() {
    gameObject().SetActive(false);
}

void UserBannedScreen::Start() {
    if (engine::Button* button = contact.Get()) {
        // Removing first keeps a single binding even if the listener is already there, so one
        // press opens one mail.
        button->onClick().RemoveListener(this, &UserBannedScreen::OnContactClick);
        button->onClick().AddListener(this, &UserBannedScreen::OnContactClick);
    }
}

void UserBannedScreen::Show() {
    gameObject().SetActive(true);
}

std::string UserBannedScreen::MailLink() const {
    const std::string address = net::FirebaseRemoteConfigService::Instance().GetStringValues(
        Services::Spots::SpotNames::App::SupportMailKey);
    Services::SharedUtils::MailSender mail(address);
    mail.SetSubject(kSubject.Text());
    if (DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn()) {
        // The response or its result can be absent; the field is then set with an empty id, and
        // the mail link is still built.
        const auto& stats = net::ConnectionService::Instance().recentStatResponse;
        mail.SetField(kUserIdLabel.Text(), stats && stats->result ? stats->result->user_id : std::string());
    }
    return mail.ToUrl();
}

void UserBannedScreen::OnContactClick() {
    UrlGuard::Open(engine(), MailLink(), LinkKind::Mail);
}

} // namespace ui
