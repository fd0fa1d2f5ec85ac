/*
 * Keeps the device's scheduled notifications in step with application focus. Create wires the
 * controller to the focus source and clears the device; from then on HandleFocusChanged either
 * cancels everything or runs the three scheduling passes. Each pass works out a moment per entry,
 * drops those already past, and sends a record on the default channel. Date overrides are only
 * stored when set, and the regular pass reads them later.
 */
#include "services/notifications/AndroidNotificationController.h"

#include "data/spots/SpotNames.h"
#include "engine/loop/Engine.h"
#include "net/ServerTime.h"
#include "services/notifications/NotificationPasses.h"
#include "platform/notifications/LocalNotifications.h"

namespace net {

namespace {

constexpr const char* kChannelName = "Game";
constexpr const char* kChannelDescription = "Reminders, energy and chests";
constexpr const char* kRemoteChannelName = "News";
constexpr const char* kRemoteChannelDescription = "Messages from the game";
constexpr int kDefaultImportance = 3;

platform::NotificationChannel NewChannel(const char* id, const char* name, const char* description) {
    platform::NotificationChannel channel;
    channel.id = id;
    channel.name = name;
    channel.description = description;
    channel.importance = kDefaultImportance;
    return channel;
}

// Shared by all three passes. The entry's name travels as intentData, which is what
// TryGetLastReceivedNotificationId later hands back; a repeatSeconds of 0 is passed for entries
// that do not repeat.
platform::LocalNotification Record(const Notification& entry, const engine::DateTime& moment,
                                   const std::string& largeIcon, std::int64_t repeatSeconds) {
    platform::LocalNotification record;
    record.title = entry.title;
    record.text = entry.message;
    record.smallIcon = AndroidNotificationController::SmallIcon;
    record.largeIcon = largeIcon;
    record.fireTimeTicks = moment.Ticks();
    record.repeatIntervalSeconds = repeatSeconds;
    record.intentData = entry.name;
    return record;
}

} // namespace

// Only stores its arguments. The engine, device, server clock and focus source are held by
// reference and must outlive the controller; the rest of the set-up needs a shared pointer and so
// is done in Create.
AndroidNotificationController::AndroidNotificationController(engine::Engine& engine,
                                                             platform::LocalNotifications& device,
                                                             NotificationSettings settings,
                                                             ServerTime& serverTime,
                                                             IApplicationFocusSource& focusSource)
    : m_engine(engine), m_device(device), m_settings(std::move(settings)), m_serverTime(serverTime),
      m_focusSource(focusSource) {}

std::shared_ptr<AndroidNotificationController>
AndroidNotificationController::Create(engine::Engine& engine, platform::LocalNotifications& device,
                                      NotificationSettings settings, ServerTime& serverTime,
                                      IApplicationFocusSource& focusSource) {
    // Plain new, because std::make_shared cannot reach the private constructor.
    std::shared_ptr<AndroidNotificationController> controller(
        new AndroidNotificationController(engine, device, std::move(settings), serverTime, focusSource));
    // The handler captures a shared pointer, so the controller stays alive even if the caller
    // drops the returned one.
    controller->m_focusHandler =
        focusSource.AddFocusHandler([self = controller](bool focused) { self->HandleFocusChanged(focused); });
    // The order counts from here: delivered statuses are read before CancelAll clears the device,
    // and the default channel is registered before RegisterExtraChannel, which does nothing unless
    // that channel is enabled.
    controller->CollectDeliveredNotifications();
    controller->m_device.CancelAll();
    if (controller->m_settings.IsAutoPushRequest)
        controller->AuthorizeNotifications();
    controller->RegisterExtraChannel();
    // Only begun: the answer is neither awaited nor read.
    controller->m_device.RequestPermission();
    return controller;
}

void AndroidNotificationController::Dispose() {
    if (!m_focusHandler)
        return;
    const IApplicationFocusSource::HandlerId id = *m_focusHandler;
    // Cleared before the removal, since this object may be gone afterwards. It also makes a second
    // Dispose return at once.
    m_focusHandler.reset();
    // May drop the last owner: nothing of this object is touched after it.
    m_focusSource.RemoveFocusHandler(id);
}

// The passes add records without clearing old ones, so they count on the cancel made at creation
// or at the last focus gain.
void AndroidNotificationController::HandleFocusChanged(bool focused) {
    if (focused)
        m_device.CancelAll();
    else
        ScheduleAll();
}

// Ids are taken as positions in the regular list, so a delivered id 2 is recorded under the third
// entry's name. The list is a snapshot from creation and is not refreshed on focus changes.
void AndroidNotificationController::CollectDeliveredNotifications() {
    m_delivered.clear();
    for (std::size_t id = 0; id < m_settings.Notifications.size(); ++id)
        if (m_device.Status(static_cast<std::int32_t>(id)) == platform::NotificationStatus::Delivered)
            m_delivered.push_back(m_settings.Notifications[id].name);
}

// A channel that is already enabled is registered again just as the device returned it; the
// built-in name and description are used only when it is not enabled.
void AndroidNotificationController::AuthorizeNotifications() {
    platform::NotificationChannel channel = m_device.GetChannel(DefaultChannel);
    if (!channel.Enabled())
        channel = NewChannel(DefaultChannel, kChannelName, kChannelDescription);
    m_device.RegisterChannel(channel);
}

// The remote channel depends on the default one: with IsAutoPushRequest off and no enabled default
// channel on the device, neither is registered during Create. An enabled remote channel is left as
// it is.
void AndroidNotificationController::RegisterExtraChannel() {
    if (!m_device.GetChannel(DefaultChannel).Enabled())
        return;
    if (m_device.GetChannel(RemoteChannel).Enabled())
        return;
    m_device.RegisterChannel(NewChannel(RemoteChannel, kRemoteChannelName, kRemoteChannelDescription));
}

void AndroidNotificationController::ChangeNotificationDateTime(const std::string& notificationId,
                                                               const engine::DateTime& newDateTime) {
    // A later call for the same name replaces the earlier moment. Notifications already handed to
    // the device are not touched.
    m_dateOverrides[notificationId] = newDateTime;
}

std::optional<std::string> AndroidNotificationController::TryGetLastReceivedNotificationId() {
    const std::optional<platform::LocalNotification> opened = m_device.LastRespondedNotification();
    if (!opened)
        return std::nullopt;
    return opened->intentData;
}

void AndroidNotificationController::ScheduleAll() {
    ScheduleRegularNotifications();
    ScheduleEnergyFullNotifications();
    ScheduleChestNotifications();
}

void AndroidNotificationController::ScheduleRegularNotifications() {
    // Read once, so every entry of this pass is judged against the same moment. An entry due
    // exactly now is still sent.
    const engine::DateTime now = m_serverTime.Now();
    for (const Notification& entry : NotificationPasses::Pick(m_settings.Notifications, m_engine.random())) {
        const engine::DateTime moment =
            NotificationPasses::RegularMoment(entry, m_serverTime, m_dateOverrides);
        if (moment < now)
            continue;
        // repeatInterval counts only when isRepeat is set; otherwise 0 is sent, whatever the entry
        // holds.
        const std::int64_t repeat = entry.isRepeat ? entry.repeatInterval : 0;
        m_device.Send(Record(entry, moment, LargeIcon, repeat), DefaultChannel,
                      NotificationPasses::PositionOf(m_settings.Notifications, entry));
        NotificationPasses::LogScheduled(moment, entry);
    }
}

void AndroidNotificationController::ScheduleEnergyFullNotifications() {
    for (const Notification& entry : m_settings.EnergyFullNotifications) {
        // The key is the same for every entry, so all energy entries share one stored moment.
        // Without a readable one, each is skipped.
        const std::optional<engine::DateTime> moment = NotificationPasses::StoredEnergyMoment(
            m_engine, Services::Spots::SpotNames::App::EnergyFullNotificationKey);
        if (!moment || *moment < m_serverTime.Now())
            continue;
        m_device.Send(Record(entry, *moment, LargeIcon, 0), DefaultChannel,
                      NotificationPasses::PositionOf(m_settings.EnergyFullNotifications, entry));
        NotificationPasses::LogScheduled(*moment, entry);
    }
}

void AndroidNotificationController::ScheduleChestNotifications() {
    for (const Notification& entry : m_settings.ChestNotifications) {
        // Each chest entry has its own stored moment, looked up by its name; 0 means there is none
        // to schedule.
        const std::int64_t seconds = NotificationPasses::StoredChestSeconds(m_engine, entry.name);
        if (seconds == 0 || seconds < m_serverTime.CurrentUtcTimeStamp())
            continue;
        // The check above compares UTC seconds with UTC seconds; only then is the moment turned
        // into local time for the record. With an offset of two hours, 10:00 UTC becomes 12:00.
        const engine::DateTime moment =
            engine::DateTime::FromUnixSeconds(static_cast<double>(seconds), engine::DateTimeKind::Utc)
                .ToLocalTime(m_engine.Clock().LocalOffset());
        // The name doubles as the large icon, so renaming a chest entry changes its stored-moment
        // lookup, its icon and its intentData together.
        m_device.Send(Record(entry, moment, entry.name, 0), DefaultChannel);
        NotificationPasses::LogScheduled(moment, entry);
    }
}

} // namespace net
