#pragma once
// What the notification controllers share: the choice of regular entries for one pass, their
// fire moments from the server clock, and the moments the energy and chest managers leave in
// the preferences. A stored moment that cannot be read is logged (never quoted) and skipped.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"
#include "services/notifications/Notification.h"

namespace engine {
class Engine;
class Random;
} // namespace engine

namespace net {

class ServerTime;

namespace NotificationPasses {

// Read when "full_energy" is absent: schedules nothing.
inline constexpr const char* kDefaultEnergyFullText = "0";
inline constexpr const char* kLogHeader = "Notifications";

// Every non-random entry plus one member of each random group, in list order; the member is
// picked uniformly with `random`.
std::vector<Notification> Pick(const std::vector<Notification>& entries, engine::Random& random);
// The local calendar day `fireDate div 86400` days after the server's local now, at the time of
// day `fireDate mod 86400`.
engine::DateTime FireTime(const Notification& entry, const ServerTime& serverTime);
// FireTime, or the entry's override.
engine::DateTime RegularMoment(const Notification& entry, const ServerTime& serverTime,
                               const std::map<std::string, engine::DateTime>& overrides);
// The local moment stored under `key` in the energy manager's tick form; none when it is 0 or
// cannot be read (logged).
std::optional<engine::DateTime> StoredEnergyMoment(engine::Engine& engine, const std::string& key);
// The whole seconds stored under a chest key; 0 when absent or malformed (logged).
std::int64_t StoredChestSeconds(engine::Engine& engine, const std::string& key);
// The debug line of one handed-over (or recorded) notification.
void LogScheduled(const engine::DateTime& moment, const Notification& entry);
// The first position of an equal entry.
std::int32_t PositionOf(const std::vector<Notification>& entries, const Notification& entry);

} // namespace NotificationPasses
} // namespace net
