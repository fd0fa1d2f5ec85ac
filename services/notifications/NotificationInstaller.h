#pragma once
// NotificationInstaller: the stored notification configuration (one settings record per
// platform) and Install, which the boot sequence calls once, last: it always creates the device
// controller from the Android settings. The installer keeps no reference to the controller,
// which lives through its focus handler. Read from JSON by its field names (stored configuration).

#include <memory>

#include "engine/json/JsonRecord.h"

#include "services/notifications/AndroidNotificationController.h"
#include "services/notifications/Notification.h"

namespace net {

struct NotificationInstaller {
    NotificationSettings settingsAndroid;
    // Held and read by nothing.
    NotificationSettings settingsIOS;

    const NotificationSettings& Settings() const { return settingsAndroid; }

    // Returns the new controller for callers that want it; holding it is not needed.
    std::shared_ptr<AndroidNotificationController> Install(engine::Engine& engine,
                                                           platform::LocalNotifications& device,
                                                           ServerTime& serverTime,
                                                           IApplicationFocusSource& focusSource) const;

    ENGINE_JSON_DECLARE_RECORD(NotificationInstaller)
};

} // namespace net
