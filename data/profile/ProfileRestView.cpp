/*
 * Gives the REST client access to the profile holder by forwarding each call through a handle.
 * Each method resolves the handle itself, so a holder destroyed between two calls is noticed by
 * the next one. Results that the client reads are turned into plain values here: a missing holder
 * becomes false, an empty text or an empty list.
 */
#include "data/profile/ProfileRestView.h"

#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "net/Log.h"

namespace Project::Internal::PlayerData {

using Services::Spots::SpotNames;
using Services::Spots::SpotService;

bool ProfileRestView::EnableSSLPinning() const {
    const Profile* profile = m_profile.Get();
    return profile && profile->EnableSSLPinning;
}

void ProfileRestView::HardReset() {
    if (Profile* profile = m_profile.Get())
        profile->HardReset();
}

void ProfileRestView::Load() {
    if (Profile* profile = m_profile.Get())
        profile->Load();
}

void ProfileRestView::ExternalVariant(const std::string& json) {
    if (Profile* profile = m_profile.Get())
        profile->ExternalVariant(engine::Boxed(json));
}

void ProfileRestView::NotifySynced(std::string_view tag) {
    // The holder serves only as a sign of life here. The listeners run before this returns, with
    // the copied tag as their single argument.
    if (m_profile.Get())
        SpotService::Invoke(SpotNames::Profile::Sync, {std::string(tag)});
}

void ProfileRestView::InvokeUpdateAllProperties(std::string_view prefix, std::string_view placeInvoke) {
    if (Profile* profile = m_profile.Get())
        profile->InvokeUpdateAllProperties(prefix, placeInvoke);
}

std::string ProfileRestView::SimpleVariant() {
    Profile* profile = m_profile.Get();
    if (!profile)
        return {};
    const engine::Boxed value = profile->SimpleVariant();
    // The pointer refers into value, so the text is copied out while that local still exists. A
    // box holding another type gives an empty text.
    const std::string* text = engine::TryAs<std::string>(value);
    return text ? *text : std::string();
}

std::shared_ptr<net::IRestProfile::LogList> ProfileRestView::GetPlayerLogs() {
    Profile* profile = m_profile.Get();
    auto logs = profile ? profile->GetPlayerLogs() : nullptr;
    // The substitute list is attached to nothing: entries put into it do not reach the profile.
    return logs ? logs : std::make_shared<LogList>();
}

void ProfileRestView::UpdatePlayerLogs(std::shared_ptr<LogList> logs) {
    if (Profile* profile = m_profile.Get())
        profile->UpdatePlayerLogs(std::move(logs));
}

void ProfileRestView::AddPlayerLog(const net::Log& log) {
    if (Profile* profile = m_profile.Get())
        profile->AddPlayerLog(log);
}

void ProfileRestView::UpdatePlayerLog(const net::Log& log) {
    if (Profile* profile = m_profile.Get())
        profile->UpdatePlayerLog(log);
}

} // namespace Project::Internal::PlayerData
