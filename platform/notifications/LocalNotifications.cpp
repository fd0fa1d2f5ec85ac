/*
 * Keeps notification channels, sent notifications and the last opened notification in memory,
 * mirrored in one JSON file in the data folder. Methods that use this state call Load first, which
 * reads the file once, and those that change it write the whole file again through Save. No clock
 * is involved: a sent entry stays Scheduled until MarkDelivered is called, and OpenThrough sets
 * what LastRespondedNotification returns. The permission request stays apart from the file and
 * ends through the script.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/PlatformError.h"
#include "platform/storage/PrivateFile.h"
#include "platform/storage/StateFile.h"

namespace platform {

namespace {

// The nesting Save writes is four levels deep (root, list, entry, then notification or vibration
// pattern), so this leaves room while still bounding a damaged file.
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxText = 4096;

// A missing field reads as empty text, but one of the wrong type or above kMaxText bytes throws,
// which rejects the whole file. The other field readers draw the same line between missing and
// malformed.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (!found->is_string() || found->get_ref<const std::string&>().size() > kMaxText)
        throw PlatformError("local notifications file: bad text field");
    return found->get<std::string>();
}

// A number written with a fraction, even 3.0, is refused rather than rounded.
std::int64_t Integer(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end())
        return 0;
    if (!found->is_number_integer())
        throw PlatformError("local notifications file: bad number field");
    return found->get<std::int64_t>();
}

// The entry count is checked before memory is reserved, so the file cannot ask for an arbitrarily
// large list.
std::vector<std::int64_t> IntegerList(const nlohmann::json& object, const char* key, std::size_t maxEntries) {
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (!found->is_array() || found->size() > maxEntries)
        throw PlatformError("local notifications file: bad number list");
    std::vector<std::int64_t> values;
    values.reserve(found->size());
    for (const nlohmann::json& value : *found) {
        if (!value.is_number_integer())
            throw PlatformError("local notifications file: bad number list");
        values.push_back(value.get<std::int64_t>());
    }
    return values;
}

bool Flag(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end())
        return false;
    if (!found->is_boolean())
        throw PlatformError("local notifications file: bad switch field");
    return found->get<bool>();
}

// The keys must match those in NotificationFrom. A key renamed on one side alone raises no error:
// the reader takes it as missing and returns empty text or 0.
nlohmann::json ToJson(const LocalNotification& n) {
    return {{"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTimeTicks},
            {"repeat", n.repeatIntervalSeconds},
            {"intent", n.intentData}};
}

// The values are passed by position, so their order must follow the members of LocalNotification;
// two swapped texts would still compile.
LocalNotification NotificationFrom(const nlohmann::json& j) {
    if (!j.is_object())
        throw PlatformError("local notifications file: a notification is not an object");
    return {Text(j, "title"),       Text(j, "text"),      Text(j, "smallIcon"), Text(j, "largeIcon"),
            Integer(j, "fireTime"), Integer(j, "repeat"), Text(j, "intent")};
}

// Checks the range before narrowing, so 2147483648 throws instead of turning into a different,
// negative id.
std::int32_t Id32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw PlatformError("local notifications file: id out of range");
    return static_cast<std::int32_t>(value);
}

} // namespace

// Does no file access; the file is read when a method first needs the state.
LocalNotifications::LocalNotifications(std::filesystem::path dataFolder)
    : m_file(std::move(dataFolder) / kFileName) {}

void LocalNotifications::Load() {
    if (m_loaded)
        return;
    // The members take what was read only once all of it was: a damaged file leaves nothing.
    StateFile::Read(
        m_file, kMaxFileBytes, "The local notifications file", "starts with no channels or notifications",
        [&](const std::string& bytes) {
            const nlohmann::json root =
                PrivateFile::ParseBounded(bytes, "local notifications file", kMaxFileBytes, kMaxDepth);
            if (!root.is_object())
                throw PlatformError("local notifications file: not an object");
            std::map<std::string, NotificationChannel> channels;
            std::vector<SentNotification> sent;
            // A missing list counts as empty, while one of another type is returned as it is and
            // fails the is_array check below.
            const nlohmann::json channelList = root.value("channels", nlohmann::json::array());
            const nlohmann::json sentList = root.value("sent", nlohmann::json::array());
            if (!channelList.is_array() || !sentList.is_array() || channelList.size() > kMaxEntries ||
                sentList.size() > kMaxEntries)
                throw PlatformError("local notifications file: bad lists");
            for (const nlohmann::json& c : channelList) {
                if (!c.is_object())
                    throw PlatformError("local notifications file: a channel is not an object");
                NotificationChannel channel{Text(c, "id"),
                                            Text(c, "name"),
                                            Text(c, "description"),
                                            static_cast<int>(Integer(c, "importance")),
                                            Flag(c, "bypassDnd"),
                                            Flag(c, "badge"),
                                            Flag(c, "lights"),
                                            Flag(c, "vibration"),
                                            IntegerList(c, "vibrationPattern", kMaxEntries),
                                            static_cast<int>(Integer(c, "lockScreen"))};
                // If the file names a channel id twice, the later entry replaces the earlier.
                channels[channel.id] = std::move(channel);
            }
            for (const nlohmann::json& s : sentList) {
                if (!s.is_object() || !s.contains("notification"))
                    throw PlatformError("local notifications file: a notification is not an object");
                // The number is compared with the two statuses a stored entry may have before it
                // is cast, so no other value can enter the list.
                const std::int64_t status = Integer(s, "status");
                if (status != static_cast<int>(NotificationStatus::Scheduled) &&
                    status != static_cast<int>(NotificationStatus::Delivered))
                    throw PlatformError("local notifications file: bad status");
                sent.push_back({Id32(Integer(s, "id")), Text(s, "channel"),
                                NotificationFrom(s.at("notification")),
                                static_cast<NotificationStatus>(status)});
            }
            // Missing and null both mean that no notification was opened; Save writes null in that
            // case.
            std::optional<LocalNotification> opened;
            if (root.contains("opened") && !root.at("opened").is_null())
                opened = NotificationFrom(root.at("opened"));
            m_channels = std::move(channels);
            m_sent = std::move(sent);
            m_opened = std::move(opened);
        });
    // Set last: if reading leaves with an exception, the next call tries the file again instead of
    // working on, and later saving, empty state.
    m_loaded = true;
}

// Writes the complete state, not a change to it, so callers must have called Load before.
// Otherwise the still empty members would replace what the file holds.
void LocalNotifications::Save() {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& [id, c] : m_channels)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance},
                            {"bypassDnd", c.canBypassDnd},
                            {"badge", c.canShowBadge},
                            {"lights", c.enableLights},
                            {"vibration", c.enableVibration},
                            {"vibrationPattern", c.vibrationPattern},
                            {"lockScreen", c.lockScreenVisibility}});
    nlohmann::json sent = nlohmann::json::array();
    for (const SentNotification& s : m_sent)
        sent.push_back({{"id", s.id},
                        {"channel", s.channel},
                        {"status", static_cast<int>(s.status)},
                        {"notification", ToJson(s.notification)}});
    nlohmann::json root{{"channels", std::move(channels)}, {"sent", std::move(sent)}};
    root["opened"] = m_opened ? ToJson(*m_opened) : nlohmann::json(nullptr);
    PrivateFile::Write(m_file, root.dump());
}

// The pointer leads into m_sent and is valid only until that vector grows or is cleared, so
// callers use it at once and don't keep it.
SentNotification* LocalNotifications::Find(std::int32_t id) {
    auto found =
        std::find_if(m_sent.begin(), m_sent.end(), [id](const SentNotification& s) { return s.id == id; });
    return found == m_sent.end() ? nullptr : &*found;
}

// An unknown id gives a default channel rather than an error. RegisterChannel refuses empty ids,
// so an empty id in the result tells the caller that nothing was found.
NotificationChannel LocalNotifications::GetChannel(const std::string& id) {
    Load();
    m_calls.Record("GetChannel");
    auto found = m_channels.find(id);
    return found == m_channels.end() ? NotificationChannel{} : found->second;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Load();
    m_calls.Record("RegisterChannel");
    if (channel.id.empty())
        throw PlatformError("local notifications: a channel needs an id");
    // Registering a known id again replaces all of its settings.
    m_channels[channel.id] = channel;
    Save();
}

std::int32_t LocalNotifications::Send(const LocalNotification& notification, const std::string& channel,
                                      std::int32_t id) {
    Load();
    m_calls.Record("Send");
    // The scripted outcome is taken before anything changes, so a scripted fault leaves both the
    // list and the file as they were.
    const Outcome outcome = m_script.Next("Send");
    if (outcome.kind == Outcome::Kind::Fault)
        throw PlatformError("local notifications: send failed: " + outcome.error);
    // The device shows nothing posted on a channel it does not know.
    if (m_channels.find(channel) == m_channels.end()) {
        // The caller still gets the id back, with no sign of the drop in the return value. Status
        // then reports Unknown for it, unless an earlier notification already holds that id.
        m_calls.Record("Send dropped: unknown channel");
        return id;
    }
    // Sending under a used id overwrites that entry in place and makes it Scheduled again, even if
    // it was Delivered. The list does not grow, so the limit is checked only for new ids.
    if (SentNotification* existing = Find(id)) {
        *existing = {id, channel, notification, NotificationStatus::Scheduled};
    } else {
        // Load rejects a file with more than kMaxEntries notifications, so the list must stop at
        // that number to be readable again.
        if (m_sent.size() >= kMaxEntries)
            throw PlatformError("local notifications: too many notifications");
        m_sent.push_back({id, channel, notification, NotificationStatus::Scheduled});
    }
    Save();
    return id;
}

std::int32_t LocalNotifications::Send(const LocalNotification& notification, const std::string& channel) {
    Load();
    // Chosen ids start high so that they stay clear of the small ids callers give.
    std::int32_t id = 1'000'000;
    while (Find(id) != nullptr)
        ++id;
    return Send(notification, channel, id);
}

NotificationStatus LocalNotifications::Status(std::int32_t id) {
    Load();
    m_calls.Record("Status");
    const SentNotification* found = Find(id);
    return found == nullptr ? NotificationStatus::Unknown : found->status;
}

void LocalNotifications::CancelAll() {
    Load();
    m_calls.Record("CancelAll");
    // Channels and the last opened notification stay; only the sent list is emptied.
    m_sent.clear();
    Save();
}

std::optional<LocalNotification> LocalNotifications::LastRespondedNotification() {
    Load();
    m_calls.Record("LastRespondedNotification");
    return m_opened;
}

PendingPtr<bool> LocalNotifications::RequestPermission() {
    m_calls.Record("RequestPermission");
    // The permission is copied now, so the request answers with its value at the time of the call
    // even if it changes before the request ends.
    const bool granted = m_permission;
    return Start<bool>(m_alive, m_script, "RequestPermission",
                       [granted] { return std::optional<bool>(granted); });
}

// Returns the live list, not a copy: a later Send or CancelAll changes what the caller sees and
// can invalidate its iterators.
const std::vector<SentNotification>& LocalNotifications::Sent() {
    Load();
    return m_sent;
}

void LocalNotifications::MarkDelivered(std::int32_t id) {
    Load();
    // An unknown id is ignored, and the file is not written.
    if (SentNotification* found = Find(id)) {
        found->status = NotificationStatus::Delivered;
        Save();
    }
}

void LocalNotifications::OpenThrough(std::int32_t id) {
    Load();
    if (const SentNotification* found = Find(id)) {
        // Stores a copy, so the opened notification outlives CancelAll or a new Send under the
        // same id. The entry's status is left unchanged.
        m_opened = found->notification;
        Save();
    }
}

} // namespace platform
