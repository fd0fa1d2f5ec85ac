#pragma once
// ApplicationFocusRelay: a component that raises the focus event for every engine focus change
// it receives. A handler removed during the event (by itself or another) is not called after
// its removal; one added during the event is first called on the next change. Main thread only.

#include <map>

#include "engine/object/Component.h"
#include "services/notifications/INotificationController.h"

namespace net {

class ApplicationFocusRelay final : public engine::ComponentOf<ApplicationFocusRelay>,
                                    public IApplicationFocusSource {
public:
    ApplicationFocusRelay() = default;
    // A copy starts with no handlers: they belong to the original.
    ApplicationFocusRelay(const ApplicationFocusRelay&) : ApplicationFocusRelay() {}

    HandlerId AddFocusHandler(FocusHandler handler) override;
    void RemoveFocusHandler(HandlerId id) override;
    void Raise(bool focused);

    void OnApplicationFocus(bool focused) override { Raise(focused); }

private:
    HandlerId m_lastId = 0;
    std::map<HandlerId, FocusHandler> m_handlers;
};

} // namespace net
