/*
 * Generates the JSON reading of both configuration records from their field lists, so the names
 * here must match the struct members.
 */
#include "services/notifications/Notification.h"

#include "engine/json/JsonUtility.h"

namespace net {

ENGINE_JSON_DEFINE_RECORD(Notification, name, fireDate, title, message, isRepeat, repeatInterval, isRandom,
                          randomGroupId)
ENGINE_JSON_DEFINE_RECORD(NotificationSettings, Notifications, EnergyFullNotifications, ChestNotifications,
                          IsRegisterForRemote, IsAutoPushRequest, RegistrationDelay)

} // namespace net
