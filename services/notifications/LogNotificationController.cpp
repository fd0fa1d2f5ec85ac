/*
 * Keeps two pieces of state between focus changes: the date overrides, keyed by notification name,
 * and the names recorded by the last passes. On a focus loss the regular entries are picked, timed
 * and filtered first, then the energy-full entries are read from the preferences under a shared
 * key and again under their own. On a focus gain the recorded names are logged and dropped, so the
 * next loss starts from an empty list.
 */
#include "services/notifications/LogNotificationController.h"

#include "data/spots/SpotNames.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/ServerTime.h"
#include "services/notifications/NotificationPasses.h"

namespace net {

std::shared_ptr<LogNotificationController>
LogNotificationController::Create(engine::Engine& engine, NotificationSettings settings,
                                  ServerTime& serverTime, IApplicationFocusSource& focusSource) {
    std::shared_ptr<LogNotificationController> controller(
        new LogNotificationController(engine, std::move(settings), serverTime));
    // The captured shared pointer keeps the controller alive for as long as the handler exists, so
    // the engine and server clock it refers to must live at least that long.
    focusSource.AddFocusHandler([self = controller](bool focused) { self->HandleFocusChanged(focused); });
    return controller;
}

void LogNotificationController::ChangeNotificationDateTime(const std::string& notificationId,
                                                           const engine::DateTime& newDateTime) {
    // A later call for the same id replaces the earlier moment. The id is matched against an
    // entry's name.
    m_dateOverrides[notificationId] = newDateTime;
}

void LogNotificationController::HandleFocusChanged(bool focused) {
    if (focused)
        Forget();
    else
        LogPass();
}

void LogNotificationController::Forget() {
    for (const std::string& name : m_scheduledNames)
        engine::Log::Info(std::string(ForgetPrefix) + name);
    m_scheduledNames.clear();
}

void LogNotificationController::LogPass() {
    const engine::DateTime now = m_serverTime.Now();
    for (const Notification& entry : NotificationPasses::Pick(m_settings.Notifications, m_engine.random())) {
        const engine::DateTime moment =
            NotificationPasses::RegularMoment(entry, m_serverTime, m_dateOverrides);
        // A one-off entry whose moment has passed is dropped, while a repeating one is kept
        // because it still has later moments.
        if (!entry.isRepeat && moment < now)
            continue;
        NotificationPasses::LogScheduled(moment, entry);
        m_scheduledNames.push_back(entry.name);
    }
    RecordEnergyFull(false);
    // A second pass reads each entry's own key.
    RecordEnergyFull(true);
}

void LogNotificationController::RecordEnergyFull(bool ownKey) {
    for (const Notification& entry : m_settings.EnergyFullNotifications) {
        const std::string key =
            ownKey ? entry.name : Services::Spots::SpotNames::App::EnergyFullNotificationKey;
        const std::optional<engine::DateTime> moment = NotificationPasses::StoredEnergyMoment(m_engine, key);
        if (!moment || *moment < m_serverTime.Now())
            continue;
        NotificationPasses::LogScheduled(*moment, entry);
        m_scheduledNames.push_back(entry.name);
    }
}

} // namespace net
