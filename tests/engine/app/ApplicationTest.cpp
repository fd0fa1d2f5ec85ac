/*
 * Drives an engine's application service against a folder in the temp directory: preferences,
 * opened links, clipboard, device profile, version and data path. App fetches the service from an
 * engine and points it at the test's folder, so two engines in one test share their preferences
 * through the disk. That is how the preference tests tell a saved value from one that lived in
 * memory. Quitting is put off until the engine is stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ApplicationSettings.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// A fresh persistent-data folder per test, removed afterwards.
class ApplicationTest : public ::testing::Test {
protected:
    // Makes up a name but creates nothing, so a test can watch the folder appear; the random
    // suffix keeps concurrent runs apart.
    void SetUp() override {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("runner-app-" + std::to_string(random()));
    }
    // The error_code overload reports instead of throwing, so a folder that is locked or was never
    // created does not fail the test.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // Call it before touching preferences, because the path decides which file they use. The
    // returned reference belongs to the engine and dies with it.
    Application& App(Engine& engine) {
        Application& app = engine.System<Application>();
        app.paths().SetPersistentDataPath(m_folder);
        return app;
    }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

TEST_F(ApplicationTest, PreferencesSavedAtQuitSurviveANewEngine) {
    {
        Engine engine;
        Application& app = App(engine);
        app.Preferences().SetInt("game.seasonMode", 1);
        app.Preferences().SetString("Auth.UserId", "u-17");
        // Quit is a request: no file exists right after it, and the next step carries it out.
        app.Quit();
        EXPECT_FALSE(std::filesystem::exists(Folder() / Application::kPreferencesFileName));
        engine.Step(1.0 / 60);
        EXPECT_TRUE(engine.HasQuit());
    }
    Engine engine;
    Application& app = App(engine);
    EXPECT_EQ(app.Preferences().GetInt("game.seasonMode"), 1);
    EXPECT_EQ(app.Preferences().GetString("Auth.UserId"), "u-17");
}

TEST_F(ApplicationTest, WritesWithoutSaveOrQuitAreLost) {
    {
        Engine engine;
        App(engine).Preferences().SetInt("kept", 1);
        App(engine).Preferences().Save();
        // Set after Save, so it exists in memory only; neither the step nor destroying the engine
        // writes it out.
        App(engine).Preferences().SetInt("lost", 2);
        engine.Step(1.0 / 60); // the process ends without a quit
    }
    Engine engine;
    EXPECT_EQ(App(engine).Preferences().GetInt("kept"), 1);
    EXPECT_FALSE(App(engine).Preferences().HasKey("lost"));
}

TEST_F(ApplicationTest, UrlsAndClipboardAreRecordedAndNeverLogged) {
    Engine engine;
    Application& app = App(engine);
    LogCapture capture;
    app.OpenURL("mailto:help@example.com?body=token-abc");
    app.OpenURL("https://example.com/store");
    app.clipboard().SetText("abandon ability able about");
    EXPECT_EQ(app.OpenedUrls(), (std::vector<std::string>{"mailto:help@example.com?body=token-abc",
                                                          "https://example.com/store"}));
    EXPECT_EQ(app.clipboard().GetText(), "abandon ability able about");
    engine.Step(1.0 / 60);
    EXPECT_EQ(capture.AllText().find("token-abc"), std::string::npos);
    EXPECT_EQ(capture.AllText().find("abandon"), std::string::npos);
}

TEST_F(ApplicationTest, DeviceAndVersionComeFromProfileAndSettings) {
    Engine engine;
    Application& app = App(engine);
    EXPECT_EQ(app.platform(), RuntimePlatform::Android);
    EXPECT_FALSE(app.isEditor());
    EXPECT_EQ(app.version(), ""); // no settings registered

    app.SetDeviceProfile({RuntimePlatform::IPhonePlayer, "iOS 17.1", "Tablet X", DeviceType::Console});
    EXPECT_EQ(app.platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(app.operatingSystem(), "iOS 17.1");
    EXPECT_EQ(app.deviceModel(), "Tablet X");
    EXPECT_EQ(app.deviceType(), DeviceType::Console);

    // The version is looked up when asked for, so the same app object that gave an empty string
    // now sees the new asset.
    engine.System<Resources>().AddAsset(ApplicationSettings::kPath,
                                        [] { return ApplicationSettings{"2.4.1"}; });
    EXPECT_EQ(app.version(), "2.4.1");

    const std::pair<DeviceType, const char*> names[] = {{DeviceType::Unknown, "Unknown"},
                                                        {DeviceType::Handheld, "Handheld"},
                                                        {DeviceType::Console, "Console"},
                                                        {DeviceType::Desktop, "Desktop"}};
    for (const auto& [type, name] : names)
        EXPECT_EQ(ToString(type), name);
}

TEST_F(ApplicationTest, PersistentDataPathIsCreatedOnDemand) {
    Engine engine;
    Application& app = App(engine);
    // Reading the path is what must create the folder, so this comes before the directory check.
    EXPECT_EQ(std::filesystem::path(app.persistentDataPath()), Folder());
    EXPECT_TRUE(std::filesystem::is_directory(Folder()));
}

} // namespace
} // namespace engine
