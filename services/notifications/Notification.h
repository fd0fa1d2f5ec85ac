#pragma once
// The configuration of the game's local notifications: one entry (a value record; equal when
// all eight fields are equal, and the first equal entry of a list gives its position) and the
// settings of one platform. Both read from JSON by their field names (stored configuration).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace net {

struct Notification {
    // The entry's key: the intent data handed to the platform, and for chest entries the
    // preferences key of the chest's opening moment ("chest_opened_N").
    std::string name;
    // Regular entries: whole days ahead (div 86400) plus a local time of day (mod 86400).
    std::int64_t fireDate = 0;
    std::string title;
    std::string message;
    bool isRepeat = false;
    // Seconds; read only when isRepeat is set.
    std::int64_t repeatInterval = 0;
    // One member of each random group is scheduled per pass.
    bool isRandom = false;
    // Entries with equal keys form one group; an empty key is a group of its own.
    std::string randomGroupId;

    bool operator==(const Notification&) const = default;
    ENGINE_JSON_DECLARE_RECORD(Notification)
};

struct NotificationSettings {
    // An entry's position in this list is its platform notification id.
    std::vector<Notification> Notifications;
    // Only name, title and message are read.
    std::vector<Notification> EnergyFullNotifications;
    // Only name, title and message are read; name is the chest's preferences key.
    std::vector<Notification> ChestNotifications;
    // Read by no controller.
    bool IsRegisterForRemote = false;
    // When set, the device controller registers the application's channel at creation.
    bool IsAutoPushRequest = true;
    // Read by no controller.
    float RegistrationDelay = 1.0f;

    ENGINE_JSON_DECLARE_RECORD(NotificationSettings)
};

} // namespace net
