/*
 * Builds the device controller from the Android settings, logs that it is in place and returns it.
 * Install is const, so the stored configuration is left as it was read.
 */
#include "services/notifications/NotificationInstaller.h"

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"

namespace net {

ENGINE_JSON_DEFINE_RECORD(NotificationInstaller, settingsAndroid, settingsIOS)

std::shared_ptr<AndroidNotificationController>
NotificationInstaller::Install(engine::Engine& engine, platform::LocalNotifications& device,
                               ServerTime& serverTime, IApplicationFocusSource& focusSource) const {
    auto controller =
        AndroidNotificationController::Create(engine, device, settingsAndroid, serverTime, focusSource);
    engine::Log::Info("Notifications: device notification controller installed");
    return controller;
}

} // namespace net
