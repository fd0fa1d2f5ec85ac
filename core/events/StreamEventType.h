#pragma once
// StreamEventType: the event kinds of the game stream and of every observer response. The values
// are fixed: other subsystems post and compare them by number.

#include <cstdint>

namespace Selvane {

enum class StreamEventType : std::int32_t {
    PostData = 0,
    GetData = 1,
    Ping = 2,
    Global_Subscription_Activated = 3,
    Global_Subscription_Deactivated = 4,
    Global_OnSceneStart = 5,
    Global_OnSceneEnd = 6,
    Global_PostData = 7,
    Global_PostData_UI = 8,
    FillBoxWithItems = 9,
    OnChange = 10,
    OnDrag_Continue = 11,
    OnContact = 12,
    OnRemoved = 13,
    OnEvent = 14,
    Process_Start = 15,
    Process_End_Start = 16,
    Process_End_Finish = 17,
    Process_Restart = 18,
};

} // namespace Selvane
