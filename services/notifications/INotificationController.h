#pragma once
// The interface of every notification controller, and the focus source that drives them.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"

namespace net {

// Raises ApplicationFocusEvent: true when the application gains focus, false when it loses it.
class IApplicationFocusSource {
public:
    using FocusHandler = std::function<void(bool)>;
    using HandlerId = std::uint64_t;
    virtual ~IApplicationFocusSource() = default;
    virtual HandlerId AddFocusHandler(FocusHandler handler) = 0;
    // Removing an id that is not registered changes nothing.
    virtual void RemoveFocusHandler(HandlerId id) = 0;
};

class INotificationController {
public:
    using RequestHandler = std::function<void()>;
    using HandlerId = std::uint64_t;
    virtual ~INotificationController() = default;

    // The handler list may be changed from any thread; the controllers never invoke it.
    virtual HandlerId AddRequestNotificationsHandler(RequestHandler handler) = 0;
    virtual void RemoveRequestNotificationsHandler(HandlerId id) = 0;
    virtual void AuthorizeNotifications() = 0;
    // From the next pass on, the regular entry of that name fires at `newDateTime` (local).
    virtual void ChangeNotificationDateTime(const std::string& notificationId,
                                            const engine::DateTime& newDateTime) = 0;
    // The name of the notification through which the user opened the application.
    virtual std::optional<std::string> TryGetLastReceivedNotificationId() = 0;
    virtual const std::vector<std::string>& DeliveredNotifications() = 0;
};

// The request-notifications handlers of a controller, safe to change from any thread.
class RequestHandlerList {
public:
    INotificationController::HandlerId Add(INotificationController::RequestHandler handler) {
        const std::lock_guard lock(m_mutex);
        m_handlers.emplace(++m_lastId, std::move(handler));
        return m_lastId;
    }
    void Remove(INotificationController::HandlerId id) {
        const std::lock_guard lock(m_mutex);
        m_handlers.erase(id);
    }
    std::size_t Size() const {
        const std::lock_guard lock(m_mutex);
        return m_handlers.size();
    }

private:
    mutable std::mutex m_mutex;
    INotificationController::HandlerId m_lastId = 0;
    std::map<INotificationController::HandlerId, INotificationController::RequestHandler> m_handlers;
};

} // namespace net
