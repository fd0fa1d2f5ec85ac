// The notification controllers on a known clock and zone: the device controller cancels all at
// creation and on focus gain and schedules regular, energy-full and chest notices on focus loss;
// unreadable stored moments are logged and skipped without ending the pass; the log-only
// controller records what it would schedule and forgets it on focus gain.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>

#include "engine/app/Application.h"
#include "engine/core/WallClock.h"
#include "engine/log/Log.h"
#include "net/ServerTime.h"
#include "services/notifications/ApplicationFocusRelay.h"
#include "services/notifications/LogNotificationController.h"
#include "services/notifications/NotificationInstaller.h"
#include "platform/PlatformFixture.h"
#include "platform/notifications/LocalNotifications.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using net::AndroidNotificationController;
using net::Notification;
using net::NotificationSettings;
using platform::NotificationStatus;

// 2026-03-10 10:00:00 UTC; the device zone is two hours ahead, so local now is 12:00:00.
const DateTime kUtcNow(2026, 3, 10, 10, 0, 0, 0, DateTimeKind::Utc);
constexpr std::chrono::minutes kOffset{120};
// Regular entries give their time as seconds from today's local midnight: 13 * kHour is 13:00
// today, and kDay + 18 * kHour is 18:00 tomorrow.
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86'400;

std::int64_t UnixSeconds(const DateTime& time) {
    return static_cast<std::int64_t>(time.ToUnixSeconds());
}

// Builds a moment on the device's own clock. Expected fire times are compared as ticks of local
// time, so a UTC value here would be two hours off.
DateTime Local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, 0, DateTimeKind::Local);
}

Notification Regular(const char* name, std::int64_t fireDate, bool repeat = false,
                     std::int64_t interval = 0) {
    // Title and text carry the entry's name behind different letters, so a test can tell that both
    // came from the right entry and were not swapped.
    return {name, fireDate, std::string("T ") + name, std::string("M ") + name, repeat, interval, false, ""};
}

// Each random entry is due at 13:00, an hour after the test's now, so whichever member is picked
// can be scheduled and a missing one is not due to its time.
Notification Random(const char* name, const char* group) {
    return {name, 13 * kHour, name, name, false, 0, true, group};
}

// The time stays 0 because energy-full and chest notices take their moment from the preferences,
// not from the entry.
Notification Named(const char* name) {
    return {name, 0, std::string("T ") + name, std::string("M ") + name, false, 0, false, ""};
}

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.System<engine::Application>().paths().SetPersistentDataPath(folder.path);
        // Now is set by hand instead of read from the machine, which makes the edge cases of
        // exactly now and one second before it testable.
        engine.SetClock(std::make_unique<engine::ManualWallClock>(
            std::chrono::system_clock::time_point{std::chrono::seconds(UnixSeconds(kUtcNow))}, kOffset));
        serverTime = &net::ServerTime::Instance();
        relay = &engine.CreateObject("boot").AddComponent<net::ApplicationFocusRelay>();
    }

    platform::LocalNotifications& Device() { return engine.System<platform::Platform>().Notifications(); }
    engine::PreferencesStore& Prefs() { return engine.System<engine::Application>().Preferences(); }

    // The installer is gone when this returns. A test may drop the result too, because the focus
    // handler registered on the relay also owns the controller and keeps it alive until Dispose.
    std::shared_ptr<AndroidNotificationController> Install(NotificationSettings settings) {
        net::NotificationInstaller installer;
        installer.settingsAndroid = std::move(settings);
        return installer.Install(engine, Device(), *serverTime, *relay);
    }

    // A focus change delivered through the engine loop.
    void Focus(bool focused) {
        engine.SetFocus(focused);
        engine.Step(1.0 / 60.0);
    }

    // Looks a notice up by the entry name it carries as intent data; null means it is not
    // scheduled. The pointer leads into the device's list, so read it before the next focus change
    // alters that list.
    const platform::SentNotification* SentAs(const std::string& intent) {
        for (const platform::SentNotification& sent : Device().Sent())
            if (sent.notification.intentData == intent)
                return &sent;
        return nullptr;
    }

    // The energy-full moment is stored as the decimal text of the binary form of a UTC time. Chest
    // moments differ: they are plain integers of Unix seconds.
    static void StoreEnergyFull(engine::PreferencesStore& prefs, const char* key, const DateTime& utc) {
        prefs.SetString(key, std::to_string(utc.ToBinary()));
    }

    // Declared before the engine, so it is destroyed after it and the folder is still there while
    // the engine shuts down.
    platform_testing::TempFolder folder;
    engine::Engine engine;
    net::ServerTime* serverTime = nullptr;
    net::ApplicationFocusRelay* relay = nullptr;
};

TEST_F(NotificationTest, CreationListsDeliveredCancelsAllRegistersChannelsAndAsksPermission) {
    platform::NotificationChannel old;
    old.id = AndroidNotificationController::DefaultChannel;
    old.importance = 3;
    // The channel must exist before the two sends, as a notice sent to an unregistered channel
    // does not show up.
    Device().RegisterChannel(old);
    Device().Send({"t", "m", "", "", 0, 0, "energy"}, AndroidNotificationController::DefaultChannel, 1);
    // Only id 1 counts as delivered; id 7 stays pending and must not be listed, yet creation
    // cancels it as well.
    Device().MarkDelivered(1);
    Device().Send({"t", "m", "", "", 0, 0, "other"}, AndroidNotificationController::DefaultChannel, 7);

    NotificationSettings settings;
    settings.Notifications = {Regular("first", 13 * kHour), Regular("second", 14 * kHour)};
    auto controller = Install(settings);

    // The name comes from the regular entry at the delivered id, whatever kind was delivered.
    EXPECT_EQ(controller->DeliveredNotifications(), std::vector<std::string>{"second"});
    EXPECT_TRUE(Device().Sent().empty());
    EXPECT_TRUE(Device().GetChannel(AndroidNotificationController::DefaultChannel).Enabled());
    EXPECT_TRUE(Device().GetChannel(AndroidNotificationController::RemoteChannel).Enabled());
    EXPECT_EQ(Device().Calls().Count("RequestPermission"), 1u);
}

TEST_F(NotificationTest, WithoutTheAutomaticRequestNoChannelIsRegistered) {
    NotificationSettings settings;
    settings.IsAutoPushRequest = false;
    settings.Notifications = {Regular("first", 13 * kHour)};
    Install(settings);
    EXPECT_FALSE(Device().GetChannel(AndroidNotificationController::DefaultChannel).Enabled());
    EXPECT_FALSE(Device().GetChannel(AndroidNotificationController::RemoteChannel).Enabled());
    Focus(false);
    EXPECT_TRUE(Device().Sent().empty()) << "nothing shows on an unregistered channel";
}

TEST_F(NotificationTest, FocusLossSchedulesRegularEntriesOnTheServerClockInTheLocalZone) {
    NotificationSettings settings;
    // A time already passed drops the entry even when it repeats: passedRepeat at 9:00 is not
    // moved on to its next round. A time equal to now still counts.
    settings.Notifications = {
        Regular("tomorrow", kDay + 18 * kHour), // next local day at 18:00
        Regular("passed", 11 * kHour),          // 11:00 today: already passed
        Regular("now", 12 * kHour),             // exactly now: scheduled
        Regular("midnight", 0),                 // today's midnight: passed
        Regular("repeat", 20 * kHour, true, 3 * kHour),
        Regular("passedRepeat", 9 * kHour, true, kDay),
        Regular("overridden", 15 * kHour),
        Regular("overriddenEarly", 16 * kHour, true, kDay),
    };
    auto controller = Install(settings);
    // An override replaces the entry's own time before the check against now. So overriddenEarly
    // is dropped for 11:59:59 although its own 16:00 lies ahead, and a name that matches no entry
    // changes nothing.
    controller->ChangeNotificationDateTime("overridden", Local(2026, 3, 12, 8, 30));
    controller->ChangeNotificationDateTime("overriddenEarly", Local(2026, 3, 10, 11, 59, 59));
    controller->ChangeNotificationDateTime("nobody", Local(2026, 3, 12, 8, 30));

    Focus(false);

    struct Expected {
        const char* name;
        std::int32_t id;
        DateTime fire;
        std::int64_t repeat;
    };
    // The id is the entry's position in the settings list, and skipped entries keep theirs, hence
    // 0, 2, 4 and 6. A change in the order of the list changes the ids.
    const Expected expected[] = {
        {"tomorrow", 0, Local(2026, 3, 11, 18), 0},
        {"now", 2, Local(2026, 3, 10, 12), 0},
        {"repeat", 4, Local(2026, 3, 10, 20), 3 * kHour},
        {"overridden", 6, Local(2026, 3, 12, 8, 30), 0},
    };
    // Must stop the test on a mismatch, because the loop below indexes the sent list by the
    // expected count.
    ASSERT_EQ(Device().Sent().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const platform::SentNotification& sent = Device().Sent()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(sent.notification.intentData, expected[i].name);
        EXPECT_EQ(sent.id, expected[i].id);
        EXPECT_EQ(sent.notification.fireTimeTicks, expected[i].fire.Ticks());
        EXPECT_EQ(sent.notification.repeatIntervalSeconds, expected[i].repeat);
        EXPECT_EQ(sent.notification.title, std::string("T ") + expected[i].name);
        EXPECT_EQ(sent.notification.text, std::string("M ") + expected[i].name);
        EXPECT_EQ(sent.notification.smallIcon, AndroidNotificationController::SmallIcon);
        EXPECT_EQ(sent.notification.largeIcon, AndroidNotificationController::LargeIcon);
    }

    Focus(true);
    EXPECT_TRUE(Device().Sent().empty()) << "focus gain removes every notification of the game";
}

TEST_F(NotificationTest, EnergyFullAndChestNoticesComeFromTheStoredMoments) {
    NotificationSettings settings;
    settings.Notifications = {Regular("reminder", 13 * kHour)};
    settings.EnergyFullNotifications = {Named("energy")};
    settings.ChestNotifications = {Named("chest_opened_0"), Named("chest_opened_1"), Named("chest_opened_2"),
                                   Named("chest_opened_3")};
    // 10:00 UTC plus three hours is 13:00 UTC, which the two-hour offset turns into 15:00 on the
    // device.
    StoreEnergyFull(Prefs(), "full_energy", kUtcNow.AddHours(3));
    const std::int64_t now = UnixSeconds(kUtcNow);
    // The chest moments cover the edges: exactly now is scheduled, one second ago is not, ten
    // minutes ahead is, and 0 is not.
    Prefs().SetInt("chest_opened_0", static_cast<std::int32_t>(now));
    Prefs().SetInt("chest_opened_1", static_cast<std::int32_t>(now - 1));
    Prefs().SetInt("chest_opened_2", static_cast<std::int32_t>(now + 600));
    Prefs().SetInt("chest_opened_3", 0);
    Install(settings);
    Focus(false);

    // The energy-full notice shares id 0 with the first reminder and comes later in the pass.
    const std::vector<std::string>& calls = Device().Calls().Calls();
    // Four sends but three notices left: the reminder, the energy notice and two chests are sent,
    // and the energy notice replaces the reminder because both use id 0.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Send"), 4);
    const platform::SentNotification* energy = SentAs("energy");
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->id, 0);
    EXPECT_EQ(SentAs("reminder"), nullptr);
    EXPECT_EQ(energy->notification.fireTimeTicks, Local(2026, 3, 10, 15).Ticks());

    const platform::SentNotification* equal = SentAs("chest_opened_0");
    ASSERT_NE(equal, nullptr);
    EXPECT_EQ(equal->notification.fireTimeTicks, Local(2026, 3, 10, 12).Ticks());
    // A chest notice takes its entry name as the large icon, unlike regular notices, which use the
    // fixed one.
    EXPECT_EQ(equal->notification.largeIcon, "chest_opened_0");
    EXPECT_EQ(SentAs("chest_opened_1"), nullptr);
    ASSERT_NE(SentAs("chest_opened_2"), nullptr);
    EXPECT_EQ(SentAs("chest_opened_2")->notification.fireTimeTicks, Local(2026, 3, 10, 12, 10).Ticks());
    EXPECT_EQ(SentAs("chest_opened_3"), nullptr);
    // The ids must differ, or the later chest notice would replace the earlier one, as happens
    // with the reminder above.
    EXPECT_NE(SentAs("chest_opened_0")->id, SentAs("chest_opened_2")->id);
}

TEST_F(NotificationTest, AnEnergyFullMomentInThePastOrZeroSchedulesNothing) {
    NotificationSettings settings;
    settings.EnergyFullNotifications = {Named("energy")};
    Install(settings);
    // One controller serves the whole loop, as the preferences are read anew at each focus loss.
    // No focus gain is needed in between, since nothing gets scheduled.
    for (const std::string& stored : {std::to_string(kUtcNow.AddSeconds(-1).ToBinary()), std::string("0")}) {
        SCOPED_TRACE(stored);
        Prefs().SetString("full_energy", stored);
        Focus(false);
        EXPECT_TRUE(Device().Sent().empty());
    }
    Prefs().DeleteKey("full_energy");
    Focus(false);
    EXPECT_TRUE(Device().Sent().empty()) << "an absent key reads as 0";
}

TEST_F(NotificationTest, UnreadableStoredMomentsAreLoggedUnquotedAndSkippedAndThePassGoesOn) {
    NotificationSettings settings;
    settings.EnergyFullNotifications = {Named("energy")};
    settings.ChestNotifications = {Named("chest_opened_0"), Named("chest_opened_1")};
    // A text under a key that is read as an integer. It stays in place for the whole loop and so
    // adds one warning to each pass.
    Prefs().SetString("chest_opened_0", "secret-chest-text");
    Prefs().SetInt("chest_opened_1", static_cast<std::int32_t>(UnixSeconds(kUtcNow) + 60));
    Install(settings);

    // Different ways to be unreadable: no number at all, digits followed by a letter, more digits
    // than 64 bits can hold, and a negative value.
    const char* badEnergy[] = {"secret-energy-text", "12x", "", "99999999999999999999", "-5"};
    for (const char* stored : badEnergy) {
        SCOPED_TRACE(stored);
        Prefs().SetString("full_energy", stored);
        engine::LogCapture log;
        EXPECT_NO_THROW(Focus(false));
        EXPECT_EQ(SentAs("energy"), nullptr);
        EXPECT_EQ(SentAs("chest_opened_0"), nullptr);
        EXPECT_NE(SentAs("chest_opened_1"), nullptr) << "the pass goes on after an unreadable moment";
        // One warning for the energy moment and one for the chest holding text; the readable chest
        // adds none.
        EXPECT_EQ(log.Count(engine::LogKind::Warning), 2u);
        // Searching for an empty text succeeds at position 0, so the check that the stored text is
        // not in the log makes sense just for a text with content.
        if (*stored != '\0') {
            EXPECT_EQ(log.AllText().find(stored), std::string::npos);
        }
        EXPECT_EQ(log.AllText().find("secret-chest-text"), std::string::npos);
        // Focus gain clears the device, so a notice found in the next round was scheduled in that
        // round.
        Focus(true);
    }
    // The reverse case: an integer under the key that should hold a text gets its own warning and
    // does not throw either.
    Prefs().SetInt("full_energy", 5);
    engine::LogCapture log;
    EXPECT_NO_THROW(Focus(false));
    EXPECT_TRUE(log.Contains("energy-full moment is not a text", engine::LogKind::Warning));
}

TEST_F(NotificationTest, ARandomGroupYieldsOneMemberPerPassFromTheEngineRandomSource) {
    NotificationSettings settings;
    // Group "g" has three members split around a fixed entry, and "h" has a single one that must
    // be picked each time. Each pass therefore yields three notices out of five entries.
    settings.Notifications = {Random("a", "g"), Regular("fixed", 13 * kHour), Random("b", "g"),
                              Random("c", "g"), Random("alone", "h")};
    Install(settings);
    auto pickedNames = [&] {
        std::vector<std::string> names;
        for (const platform::SentNotification& sent : Device().Sent())
            names.push_back(sent.notification.intentData);
        return names;
    };

    std::set<std::string> seen;
    std::vector<std::vector<std::string>> firstRun;
    // Seeded so that the picks, and with them the check that thirty passes reach each of the three
    // members, come out the same on every run.
    engine.random().Seed(42);
    for (int pass = 0; pass < 30; ++pass) {
        Focus(false);
        const std::vector<std::string> names = pickedNames();
        ASSERT_EQ(names.size(), 3u);
        // List order: the member keeps its place around the fixed entry.
        const std::string member = names[0] == "fixed" ? names[1] : names[0];
        // In the settings "a" stands before the fixed entry while "b" and "c" stand after it, so
        // the expected order depends on which member was picked.
        const std::vector<std::string> inOrder = member == "a"
                                                     ? std::vector<std::string>{"a", "fixed", "alone"}
                                                     : std::vector<std::string>{"fixed", member, "alone"};
        EXPECT_EQ(names, inOrder);
        seen.insert(member);
        firstRun.push_back(names);
        Focus(true);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

    // The same controller gets the same seed again. Equal picks show that they depend on the
    // engine's random source and on nothing kept from earlier passes.
    engine.random().Seed(42);
    for (int pass = 0; pass < 30; ++pass) {
        Focus(false);
        EXPECT_EQ(pickedNames(), firstRun[static_cast<std::size_t>(pass)]) << "seeded picks repeat";
        Focus(true);
    }
}

TEST_F(NotificationTest, TheOpeningNotificationNamesItsEntryAndDisposeEndsTheFocusHandling) {
    NotificationSettings settings;
    settings.ChestNotifications = {Named("chest_opened_2")};
    Prefs().SetInt("chest_opened_2", static_cast<std::int32_t>(UnixSeconds(kUtcNow) + 60));
    auto controller = Install(settings);
    EXPECT_EQ(controller->TryGetLastReceivedNotificationId(), std::nullopt);
    Focus(false);
    ASSERT_EQ(Device().Sent().size(), 1u);
    // Opening the app through a notice is what gives it a last received one; before that the
    // answer is nullopt. The id is translated back to the entry's name.
    Device().OpenThrough(Device().Sent()[0].id);
    EXPECT_EQ(controller->TryGetLastReceivedNotificationId(), std::optional<std::string>("chest_opened_2"));

    const auto id = controller->AddRequestNotificationsHandler([] {});
    EXPECT_EQ(controller->RequestHandlerCount(), 1u);
    controller->RemoveRequestNotificationsHandler(id);
    // The second removal of the same id must be harmless, so a caller need not track whether it
    // has already removed its handler.
    controller->RemoveRequestNotificationsHandler(id);
    EXPECT_EQ(controller->RequestHandlerCount(), 0u);

    std::weak_ptr<AndroidNotificationController> weak = controller;
    // Dispose releases the focus handler's share and the reset below the test's own, after which
    // the controller must be gone. Without Dispose, the handler would keep it alive.
    controller->Dispose();
    controller.reset();
    EXPECT_TRUE(weak.expired()) << "the focus handler was the controller's only other owner";
    // A live controller would cancel the scheduled notice on focus gain; that it is still there
    // shows nobody handles the focus any more.
    Focus(true);
    EXPECT_EQ(Device().Sent().size(), 1u);
}

TEST_F(NotificationTest, TheLogOnlyControllerRecordsWhatItWouldScheduleAndForgetsItOnFocusGain) {
    NotificationSettings settings;
    settings.Notifications = {Regular("later", 13 * kHour), Regular("passed", 11 * kHour),
                              Regular("passedRepeat", 11 * kHour, true, kDay), Regular("early", 14 * kHour),
                              Regular("earlyRepeat", 14 * kHour, true, kDay)};
    settings.EnergyFullNotifications = {Named("energy")};
    settings.ChestNotifications = {Named("chest_opened_0")};
    StoreEnergyFull(Prefs(), "full_energy", kUtcNow.AddHours(1));
    Prefs().SetInt("chest_opened_0", static_cast<std::int32_t>(UnixSeconds(kUtcNow) + 60));

    engine::LogCapture log;
    auto controller = net::LogNotificationController::Create(engine, settings, *serverTime, *relay);
    EXPECT_TRUE(log.Entries().empty()) << "creation writes nothing";
    EXPECT_TRUE(Device().Calls().Calls().empty()) << "creation touches no notification";
    // Both overrides move a 14:00 entry to 11:00, an hour before now. The plain one is dropped by
    // that and the repeating one is kept.
    controller->ChangeNotificationDateTime("early", Local(2026, 3, 10, 11));
    controller->ChangeNotificationDateTime("earlyRepeat", Local(2026, 3, 10, 11));

    Focus(false);
    // Two differences from the device controller: repeating entries stay although their time has
    // passed, and the chest notice due in a minute is not recorded.
    const std::vector<std::string> once{"later", "passedRepeat", "earlyRepeat", "energy"};
    EXPECT_EQ(controller->ScheduledNames(), once);
    // A second focus loss without a gain in between appends the same names again, as the list is
    // emptied by focus gain and not at the start of a pass.
    Focus(false);
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(controller->ScheduledNames(), twice);

    log.Clear();
    Focus(true);
    EXPECT_TRUE(controller->ScheduledNames().empty());
    EXPECT_TRUE(log.Contains(std::string(net::LogNotificationController::ForgetPrefix) + "earlyRepeat"));
    log.Clear();
    // With nothing recorded, another focus gain must write nothing, not even a heading.
    Focus(true);
    EXPECT_TRUE(log.Entries().empty());

    // The second energy pass reads the entry's own key.
    StoreEnergyFull(Prefs(), "energy", kUtcNow.AddHours(2));
    // With the shared key unreadable, the one "energy" in the result comes from the entry's own
    // key, so a bad value in the first does not stop the second.
    Prefs().SetString("full_energy", "not a number");
    Focus(false);
    EXPECT_EQ(controller->ScheduledNames(),
              (std::vector<std::string>{"later", "passedRepeat", "earlyRepeat", "energy"}));

    EXPECT_EQ(controller->TryGetLastReceivedNotificationId(), std::nullopt);
    EXPECT_TRUE(controller->DeliveredNotifications().empty());
    // Equal addresses show that the getter returns a reference to one lasting list, so a caller
    // may hold on to it between calls.
    EXPECT_EQ(&controller->DeliveredNotifications(), &controller->DeliveredNotifications());
    EXPECT_TRUE(Device().Calls().Calls().empty());
}

} // namespace
