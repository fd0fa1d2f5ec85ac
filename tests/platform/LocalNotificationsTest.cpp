// The local-notifications stand-in: channels, sending with and without an id, statuses, cancel
// all, the opening notification and the permission request, all kept across a restart (a damaged
// file: DamagedStateFileTest).

#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "platform/PlatformError.h"
#include "platform/notifications/LocalNotifications.h"

namespace {

using platform::LocalNotification;
using platform::NotificationChannel;
using platform::NotificationStatus;
using platform_testing::PlatformTest;

// Each test reaches the notifications system through Device(), which looks it up again on every
// call because StartEngine() destroys the engine and builds another. A restart is therefore just a
// second StartEngine() in the middle of a test: the data folder stays, while whatever lived only
// in memory is gone. A channel has to be registered before a send to it leaves a record; marking
// delivered, opening and cancelling then act on that record. Channel() and Note() build fixed
// values, so whole structs can be compared after a reload.
class LocalNotificationsTest : public PlatformTest {
protected:
    platform::LocalNotifications& Device() { return Platform().Notifications(); }

    static NotificationChannel Channel(const char* id) {
        NotificationChannel channel;
        channel.id = id;
        channel.name = "Name";
        channel.description = "Description";
        channel.importance = 3;
        return channel;
    }
    static LocalNotification Note(const char* intent, std::int64_t ticks) {
        return {"Title", "Text", "icon_0", "icon_1", ticks, 0, intent};
    }
};

TEST_F(LocalNotificationsTest, ChannelsAndNotificationsSurviveARestart) {
    EXPECT_FALSE(Device().GetChannel("main").Enabled());
    Device().RegisterChannel(Channel("main"));
    EXPECT_EQ(Device().Send(Note("given", 100), "main", 3), 3);
    // With no id given, Send picks one and returns it; 3 is already taken, so the pick must differ
    // or it would replace the first notification.
    const std::int32_t chosen = Device().Send(Note("chosen", 200), "main");
    EXPECT_NE(chosen, 3);
    Device().MarkDelivered(3);
    Device().OpenThrough(chosen);

    StartEngine();
    EXPECT_EQ(Device().GetChannel("main"), Channel("main"));
    ASSERT_EQ(Device().Sent().size(), 2u);
    EXPECT_EQ(Device().Sent()[0].notification, Note("given", 100));
    EXPECT_EQ(Device().Status(3), NotificationStatus::Delivered);
    // Opening the app through a notification records it as the last one responded to but leaves
    // its status alone, so this one is still Scheduled.
    EXPECT_EQ(Device().Status(chosen), NotificationStatus::Scheduled);
    EXPECT_EQ(Device().Status(99), NotificationStatus::Unknown);
    ASSERT_TRUE(Device().LastRespondedNotification().has_value());
    EXPECT_EQ(Device().LastRespondedNotification()->intentData, "chosen");
}

TEST_F(LocalNotificationsTest, EveryFieldOfAChannelSurvivesARestart) {
    NotificationChannel full = Channel("full");
    full.canBypassDnd = true;
    full.canShowBadge = true;
    full.enableLights = true;
    full.enableVibration = true;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: a trip through floating point
    // would bring back ...992 and fail the comparison.
    full.vibrationPattern = {0, 250, -1, 9007199254740993};
    full.lockScreenVisibility = -1;
    Device().RegisterChannel(full);

    StartEngine();
    EXPECT_EQ(Device().GetChannel("full"), full);
}

TEST_F(LocalNotificationsTest, ASecondSendUnderAnIdReplacesTheFirstAndCancelAllRemovesEverything) {
    Device().RegisterChannel(Channel("main"));
    // Zero is an ordinary id here, not a sign that none was given. The delivered mark belongs to
    // the first send, so the replacement starts again as Scheduled.
    Device().Send(Note("first", 100), "main", 0);
    Device().MarkDelivered(0);
    Device().Send(Note("second", 200), "main", 0);
    ASSERT_EQ(Device().Sent().size(), 1u);
    EXPECT_EQ(Device().Sent()[0].notification.intentData, "second");
    EXPECT_EQ(Device().Status(0), NotificationStatus::Scheduled);

    Device().Send(Note("third", 300), "main");
    Device().CancelAll();
    EXPECT_TRUE(Device().Sent().empty());
    StartEngine();
    EXPECT_TRUE(Device().Sent().empty());
    EXPECT_EQ(Device().GetChannel("main"), Channel("main")) << "channels outlive a cancel";
}

TEST_F(LocalNotificationsTest, ANotificationOnAnUnknownChannelIsNotShownAndAScriptedFaultRaises) {
    Device().Send(Note("lost", 100), "nowhere", 1);
    EXPECT_EQ(Device().Status(1), NotificationStatus::Unknown);
    Device().RegisterChannel(Channel("main"));
    // The channel is registered first, so the scripted fault is the only reason left for Send to
    // throw; nothing may be recorded when it does.
    Device().Scripted().Push("Send", platform::Outcome::Fault("device busy"));
    EXPECT_THROW(Device().Send(Note("x", 1), "main", 0), platform::PlatformError);
    EXPECT_TRUE(Device().Sent().empty());
}

TEST_F(LocalNotificationsTest, ThePermissionRequestEndsOnALaterFrame) {
    Device().SetPermissionAnswer(false);
    auto pending = Device().RequestPermission();
    EXPECT_FALSE(pending->IsDone());
    auto settled = Settle(pending);
    ASSERT_EQ(settled.Status(), platform::OpStatus::Completed);
    // A refusal is a completed request holding false, which differs from one that completed with
    // no value.
    EXPECT_EQ(settled.Value(), std::optional<bool>(false));
    EXPECT_EQ(Device().Calls().Count("RequestPermission"), 1u);
}

} // namespace
