/*
 * Works out which entries a pass takes and when each one fires, and turns moments stored in the
 * preferences into usable values. A controller first narrows the list with Pick, then asks
 * RegularMoment for each entry, which prefers an override to the computed FireTime. The functions
 * keep no state of their own: the clock, the random source and the overrides come from the caller.
 */
#include "services/notifications/NotificationPasses.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/shared/ColorString.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/ServerTime.h"

namespace net::NotificationPasses {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

engine::PreferencesStore& Preferences(engine::Engine& engine) {
    return engine.System<engine::Application>().Preferences();
}

std::chrono::minutes LocalOffset(engine::Engine& engine) {
    return engine.Clock().LocalOffset();
}

} // namespace

std::vector<Notification> Pick(const std::vector<Notification>& entries, engine::Random& random) {
    std::vector<Notification> picked = entries;
    // Remembers the groups in order of first appearance, so the random draws follow the list and
    // not the map's sorted keys.
    std::vector<std::string> groupOrder;
    std::map<std::string, std::vector<Notification>> groups;
    for (const Notification& entry : entries) {
        if (!entry.isRandom)
            continue;
        auto [found, added] = groups.try_emplace(entry.randomGroupId);
        if (added)
            groupOrder.push_back(entry.randomGroupId);
        found->second.push_back(entry);
    }
    for (const std::string& key : groupOrder) {
        std::vector<Notification>& group = groups[key];
        // The index must be below the group's size, because erase needs an existing element. A
        // group holds at least one entry, as it is created only when one is added.
        const auto chosen = random.Range(0, static_cast<std::int32_t>(group.size()));
        group.erase(group.begin() + chosen);
        // What is left in the group are the entries not chosen. With A, B, C and index 1, A and C
        // are removed from the copy and B stays at its place in the list.
        for (const Notification& other : group) {
            auto equal = std::find(picked.begin(), picked.end(), other);
            if (equal != picked.end())
                picked.erase(equal);
        }
    }
    return picked;
}

engine::DateTime FireTime(const Notification& entry, const ServerTime& serverTime) {
    // Floor division: a negative fireDate means days back, at a time of day still in 0..86399.
    std::int64_t days = entry.fireDate / kSecondsPerDay;
    // For -3600 the division gives day 0 and second -3600, which becomes day -1 and second 82800:
    // yesterday at 23:00. For 90000 it gives tomorrow at 01:00.
    std::int64_t secondOfDay = entry.fireDate % kSecondsPerDay;
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    const engine::DateTime day = serverTime.Now().AddDays(static_cast<double>(days));
    return day.AtTimeOfDay(static_cast<int>(secondOfDay / 3600), static_cast<int>((secondOfDay / 60) % 60),
                           static_cast<int>(secondOfDay % 60));
}

engine::DateTime RegularMoment(const Notification& entry, const ServerTime& serverTime,
                               const std::map<std::string, engine::DateTime>& overrides) {
    auto found = overrides.find(entry.name);
    return found != overrides.end() ? found->second : FireTime(entry, serverTime);
}

std::optional<engine::DateTime> StoredEnergyMoment(engine::Engine& engine, const std::string& key) {
    engine::PreferencesStore& prefs = Preferences(engine);
    // A key held as another type reads as each default in turn; it is not a text.
    if (prefs.HasKey(key) && prefs.GetString(key, "a") != prefs.GetString(key, "b")) {
        engine::Log::Warning("Notifications: the stored energy-full moment is not a text; skipped");
        return std::nullopt;
    }
    const std::string text = prefs.GetString(key, kDefaultEnergyFullText);
    std::int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, ticks);
    // Text after the digits, as in "12x", leaves stop before end, and a number too large for 64
    // bits sets error, so both are refused.
    if (error != std::errc{} || stop != end || text.empty()) {
        engine::Log::Warning(
            "Notifications: the stored energy-full moment is not a decimal integer; skipped");
        return std::nullopt;
    }
    if (ticks == 0)
        return std::nullopt;
    // Checked before a DateTime is built from the ticks, so a damaged value ends as a warning and
    // an empty result.
    if (ticks < engine::DateTime::MinTicks || ticks > engine::DateTime::MaxTicks) {
        engine::Log::Warning("Notifications: the stored energy-full moment is out of range; skipped");
        return std::nullopt;
    }
    return engine::DateTime(ticks, engine::DateTimeKind::Utc).ToLocalTime(LocalOffset(engine));
}

std::int64_t StoredChestSeconds(engine::Engine& engine, const std::string& key) {
    engine::PreferencesStore& prefs = Preferences(engine);
    // An absent key is an ordinary case and gives 0 without a warning, unlike a value of the wrong
    // type.
    if (!prefs.HasKey(key))
        return 0;
    // A key held as another type reads as each default in turn; it is not an integer.
    if (prefs.GetInt(key, 0) != prefs.GetInt(key, 1)) {
        engine::Log::Warning("Notifications: a stored chest opening moment is not an integer; skipped");
        return 0;
    }
    return prefs.GetInt(key, 0);
}

void LogScheduled(const engine::DateTime& moment, const Notification& entry) {
    static constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Log::Info(Services::SharedUtils::ColorString::Paint(kYellow, kLogHeader,
                                                                "Scheduled at " + moment.ToString() + ": " +
                                                                    entry.title + " - " + entry.message));
}

// When no entry is equal the result is the list's size, not -1: a list of three gives 3.
std::int32_t PositionOf(const std::vector<Notification>& entries, const Notification& entry) {
    return static_cast<std::int32_t>(std::find(entries.begin(), entries.end(), entry) - entries.begin());
}

} // namespace net::NotificationPasses
