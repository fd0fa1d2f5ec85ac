#pragma once
// LocalNotifications: the device's local-notification service. Channels by id; notifications
// sent on a channel with a given id or one the service chooses; the status of an id; cancel
// all (pending and shown); the intent of the notification that opened the application; the
// request for the permission to post. Sent notifications and channels are kept in one file
// under the data folder, rewritten atomically on every change, so a new instance over the same
// folder (a restart) sees them. A damaged file is set aside and the stand-in starts empty
// (StateFile). Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Operation.h"

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // 0 is "none": such a channel, and the empty record of an unknown id, is not enabled.
    int importance = 0;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;

    bool Enabled() const { return importance != 0; }
    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // Local date-time, in 100 ns ticks since 0001-01-01.
    std::int64_t fireTimeTicks = 0;
    // Zero: fires once.
    std::int64_t repeatIntervalSeconds = 0;
    std::string intentData;
    bool operator==(const LocalNotification&) const = default;
};

enum class NotificationStatus : std::uint8_t { Unknown, Scheduled, Delivered };

struct SentNotification {
    std::int32_t id = 0;
    std::string channel;
    LocalNotification notification;
    NotificationStatus status = NotificationStatus::Scheduled;
};

class LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications/local_notifications.json";
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr std::size_t kMaxEntries = 4096;

    explicit LocalNotifications(std::filesystem::path dataFolder);

    // The registered channel, or an empty (not enabled) record.
    NotificationChannel GetChannel(const std::string& id);
    void RegisterChannel(const NotificationChannel& channel);

    // A notification with the same id replaces the earlier one; one on an unregistered channel
    // is dropped (as the device does). Returns the id. A scripted "Send" fault raises PlatformError.
    std::int32_t Send(const LocalNotification& notification, const std::string& channel, std::int32_t id);
    // The service chooses an id no sent notification holds.
    std::int32_t Send(const LocalNotification& notification, const std::string& channel);
    NotificationStatus Status(std::int32_t id);
    // Removes every pending and shown notification of the application.
    void CancelAll();

    // The notification through which the user opened the application, if any.
    std::optional<LocalNotification> LastRespondedNotification();
    // Only begun: the answer arrives later and a caller may ignore it.
    PendingPtr<bool> RequestPermission();

    // For tests: what the device holds, in sending order.
    const std::vector<SentNotification>& Sent();
    // For tests: the device shows the notification of the id (it fired).
    void MarkDelivered(std::int32_t id);
    // For tests: the user opens the application through the notification of the id.
    void OpenThrough(std::int32_t id);
    void SetPermissionAnswer(bool granted) { m_permission = granted; }

    const std::filesystem::path& FilePath() const { return m_file; }
    CallLog& Calls() { return m_calls; }
    Script& Scripted() { return m_script; }

private:
    void Load();
    void Save();
    SentNotification* Find(std::int32_t id);

    std::filesystem::path m_file;
    bool m_loaded = false;
    std::map<std::string, NotificationChannel> m_channels;
    std::vector<SentNotification> m_sent;
    std::optional<LocalNotification> m_opened;
    bool m_permission = true;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    CallLog m_calls;
    Script m_script;
};

} // namespace platform
