#pragma once
// AndroidNotificationController: the device's notifications follow focus. While the game has
// focus the device holds none of them (all are cancelled at creation and at every focus gain);
// at every focus loss one pass hands the device the regular reminders, the energy-full notice
// and the chest notices that should fire while the player is away. Fire moments come from the
// server clock and from moments left in the preferences; a stored moment that cannot be read is
// logged and skipped, and the rest of the pass goes on. The controller owns itself through the
// focus handler it registers: it lives while that registration does (Dispose ends it), and the
// focus source must outlive any Dispose call. Main thread only, except the handler list.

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
namespace platform {
class LocalNotifications;
}

namespace net {

class ServerTime;

class AndroidNotificationController final
    : public INotificationController,
      public std::enable_shared_from_this<AndroidNotificationController> {
public:
    static constexpr const char* DefaultChannel = "default_channel";
    static constexpr const char* RemoteChannel = "remote_channel";
    static constexpr const char* SmallIcon = "icon_0";
    static constexpr const char* LargeIcon = "icon_1";

    // Builds the controller, registers its focus handler (which holds it), lists the delivered
    // notifications, cancels all, registers the channels and begins the permission request.
    static std::shared_ptr<AndroidNotificationController>
    Create(engine::Engine& engine, platform::LocalNotifications& device, NotificationSettings settings,
           ServerTime& serverTime, IApplicationFocusSource& focusSource);

    HandlerId AddRequestNotificationsHandler(RequestHandler handler) override {
        return m_requestHandlers.Add(std::move(handler));
    }
    void RemoveRequestNotificationsHandler(HandlerId id) override { m_requestHandlers.Remove(id); }
    void AuthorizeNotifications() override;
    void ChangeNotificationDateTime(const std::string& notificationId,
                                    const engine::DateTime& newDateTime) override;
    std::optional<std::string> TryGetLastReceivedNotificationId() override;
    const std::vector<std::string>& DeliveredNotifications() override { return m_delivered; }

    // Removes the focus handler; cancels and clears nothing.
    void Dispose();
    void HandleFocusChanged(bool focused);

    std::size_t RequestHandlerCount() const { return m_requestHandlers.Size(); }

private:
    AndroidNotificationController(engine::Engine& engine, platform::LocalNotifications& device,
                                  NotificationSettings settings, ServerTime& serverTime,
                                  IApplicationFocusSource& focusSource);

    void CollectDeliveredNotifications();
    void RegisterExtraChannel();
    void ScheduleAll();
    void ScheduleRegularNotifications();
    void ScheduleEnergyFullNotifications();
    void ScheduleChestNotifications();

    engine::Engine& m_engine;
    platform::LocalNotifications& m_device;
    NotificationSettings m_settings;
    ServerTime& m_serverTime;
    IApplicationFocusSource& m_focusSource;
    std::optional<IApplicationFocusSource::HandlerId> m_focusHandler;
    RequestHandlerList m_requestHandlers;
    std::map<std::string, engine::DateTime> m_dateOverrides;
    std::vector<std::string> m_delivered;
};

} // namespace net
