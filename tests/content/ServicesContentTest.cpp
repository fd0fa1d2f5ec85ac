// The services the content gives their settings: the boot scene installs the local notification
// controller from the content's configuration, so the device's notifications follow the game's
// focus; the game scene's installer hands the round logger the content's round-log settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/flow/FlowContent.h"
#include "content/scenes/GameScene.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "flow/BootStart.h"
#include "flow/GameInstaller.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/notifications/NotificationInstaller.h"

namespace content {
namespace {

class ServicesContent : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;

    void SetUp() override {
        engine.SetDebugBuild(false);
        RegisterAll(engine);
        // The player's record and the profile's keys, as the boot and the setup make them.
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        const auto keys =
            std::filesystem::path(engine.System<engine::Application>().paths().PersistentDataPath()) /
            "settings";
        std::filesystem::create_directories(keys);
        engine::File::WriteAllText(keys / "profile_keys.json",
                                   R"({"tokenKey": "t3st-k3y-0f-16ch", "keyForHash": 6773216395434868802})");
    }
    platform::LocalNotifications& Device() { return engine.System<platform::Platform>().Notifications(); }
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const platform::SentNotification& sent : Device().Sent())
            names.push_back(sent.notification.intentData);
        return names;
    }
    std::size_t CallCount(const std::string& call) { return Device().Calls().Count(call); }
    void ExpectNoErrors() {
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u)
            << log.AllText();
    }
};

TEST_F(ServicesContent, TheBootInstallsTheNotificationControllerAndTheDeviceFollowsFocus) {
    // What the content configures: reminders, a random group, the energy notice, a notice per chest.
    auto installer =
        engine.System<engine::Resources>().Load<net::NotificationInstaller>(flowpaths::kNotifications);
    ASSERT_NE(installer, nullptr);
    const net::NotificationSettings& android = installer->Settings();
    ASSERT_GE(android.Notifications.size(), 2u);
    EXPECT_EQ(android.EnergyFullNotifications.size(), 1u);
    const std::vector<std::string> chestKeys{"chest_opened_0", "chest_opened_1", "chest_opened_2"};
    std::vector<std::string> chestNames;
    for (const net::Notification& chest : android.ChestNotifications)
        chestNames.push_back(chest.name);
    EXPECT_EQ(chestNames, chestKeys) << "chest entries are named by the chest manager's keys";

    // A notification left on the device from the last time the game was away.
    Device().RegisterChannel({"default_channel", "Game", "", 3, false, false, false, false, {}, 0});
    Device().Send(platform::LocalNotification{"Old", "", "", "", 0, 0, "stale"}, "default_channel", 5);
    engine.System<engine::SceneManager>().LoadScene(0);
    engine.RunFrames(2, 1.0 / 60.0);
    const flow::BootStart* boot = flow::BootStart::Owner(engine);
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->Installed().back(), "NotificationController");
    EXPECT_EQ(CallCount("CancelAll"), 1u) << "the controller clears the device when it is made";
    EXPECT_TRUE(SentNames().empty());
    EXPECT_TRUE(Device().GetChannel("default_channel").Enabled());

    // Away: the daily reminder and one of the random group; back: nothing is left.
    engine.SetFocus(false);
    engine.RunFrames(1, 1.0 / 60.0);
    const std::vector<std::string> away = SentNames();
    ASSERT_EQ(away.size(), 2u) << ::testing::PrintToString(away);
    EXPECT_EQ(away[0], android.Notifications[0].name);
    EXPECT_TRUE(away[1] == android.Notifications[1].name || away[1] == android.Notifications[2].name)
        << away[1];
    engine.SetFocus(true);
    engine.RunFrames(1, 1.0 / 60.0);
    EXPECT_TRUE(SentNames().empty());
    EXPECT_EQ(CallCount("CancelAll"), 2u);
    ExpectNoErrors();
}

TEST_F(ServicesContent, TheGameSceneGivesTheRoundLoggerTheRoundLogSettings) {
    auto& scenes = engine.System<engine::SceneManager>();
    std::int32_t game = -1;
    for (std::int32_t index = 0; index < scenes.sceneCountInBuildSettings(); ++index)
        if (scenes.SceneNameOf(index) == kGameSceneName)
            game = index;
    ASSERT_GE(game, 0);
    scenes.LoadScene(game);
    engine.RunFrames(2, 1.0 / 60.0);
    auto* installer = engine.FindFirstObjectByType<flow::GameInstaller>();
    ASSERT_NE(installer, nullptr);
    ASSERT_NE(installer->RoundLog(), nullptr);
    const net::LoggSettings& settings = installer->RoundLog()->Settings();
    EXPECT_EQ(settings.URLDatabase(), installer->loggSettings.urlDatabase);
    EXPECT_EQ(settings.RootPath(), installer->loggSettings.rootPath);
    EXPECT_EQ(settings.URLDatabase().rfind("https://", 0), 0u) << settings.URLDatabase();
    EXPECT_FALSE(settings.RootPath().empty());
    // A database of its own, beside the main one and the player journal.
    EXPECT_NE(settings.URLDatabase(), "https://main.stand-in.local");
    EXPECT_NE(settings.URLDatabase(), "https://log.stand-in.local");
    EXPECT_NO_THROW(engine.System<platform::Platform>().Database(settings.URLDatabase()));
    ExpectNoErrors();
}

} // namespace
} // namespace content
