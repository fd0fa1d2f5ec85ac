#pragma once
// LogNotificationController: runs the focus-driven passes of the device controller without the
// device. A focus loss records (and logs) the names of the regular and energy-full entries it
// would schedule; a focus gain logs each recorded name and forgets them. Like the device
// controller it owns itself through its focus handler. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "services/notifications/INotificationController.h"
#include "services/notifications/Notification.h"

namespace engine {
class Engine;
}

namespace net {

class ServerTime;

class LogNotificationController final : public INotificationController {
public:
    static constexpr const char* ForgetPrefix = "Notification cancelled: ";

    // Registers the focus handler (which holds the controller); touches nothing else.
    static std::shared_ptr<LogNotificationController> Create(engine::Engine& engine,
                                                             NotificationSettings settings,
                                                             ServerTime& serverTime,
                                                             IApplicationFocusSource& focusSource);

    HandlerId AddRequestNotificationsHandler(RequestHandler) override { return 0; }
    void RemoveRequestNotificationsHandler(HandlerId) override {}
    void AuthorizeNotifications() override {}
    void ChangeNotificationDateTime(const std::string& notificationId,
                                    const engine::DateTime& newDateTime) override;
    std::optional<std::string> TryGetLastReceivedNotificationId() override { return std::nullopt; }
    const std::vector<std::string>& DeliveredNotifications() override { return m_delivered; }

    void HandleFocusChanged(bool focused);
    const std::vector<std::string>& ScheduledNames() const { return m_scheduledNames; }

private:
    LogNotificationController(engine::Engine& engine, NotificationSettings settings, ServerTime& serverTime)
        : m_engine(engine), m_settings(std::move(settings)), m_serverTime(serverTime) {}

    void Forget();
    void LogPass();
    void RecordEnergyFull(bool ownKey);

    engine::Engine& m_engine;
    NotificationSettings m_settings;
    ServerTime& m_serverTime;
    std::map<std::string, engine::DateTime> m_dateOverrides;
    std::vector<std::string> m_scheduledNames;
    const std::vector<std::string> m_delivered;
};

} // namespace net
