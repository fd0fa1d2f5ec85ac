/*
 * Checks that the content registers on a fresh engine and that its files load: remote values,
 * scenes, application version and the data folder itself. Each test builds an engine and calls
 * RegisterAll before asking any system for content, except the folder check, which needs no
 * engine. The data folder is shared by the whole process, so the tests that point it elsewhere put
 * it back before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "content/Content.h"
#include "content/ContentData.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationSettings.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "platform/Platform.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace content {
namespace {

TEST(Content, TheRemoteConfigurationStandInPublishesTheContentValues) {
    engine::Engine engine;
    RegisterAll(engine);
    auto& config = engine.System<platform::Platform>().Config();
    EXPECT_EQ(config.ValuesFile(), DataFolder() / "Settings/RemoteConfigValues.json");
    // Neither operation is waited on by blocking: the engine is run until it reports done. Values
    // are read after the activation, which follows a fetch that has to have completed.
    auto fetch = config.FetchAsync(std::chrono::seconds(0));
    engine.RunUntil([&] { return fetch->IsDone(); }, 10);
    ASSERT_EQ(fetch->Status(), platform::OpStatus::Completed) << fetch->Error();
    auto activate = config.ActivateAsync();
    engine.RunUntil([&] { return activate->IsDone(); }, 10);
    EXPECT_FALSE(config.GetValue("last_version").text.empty());
}

TEST(Content, BootIsSceneZeroAndLogsItsStart) {
    engine::Engine engine;
    RegisterAll(engine);
    auto& scenes = engine.System<engine::SceneManager>();
    // Makes sure a scene exists before index 0 is asked for its name.
    ASSERT_GE(scenes.sceneCountInBuildSettings(), 1);
    EXPECT_EQ(scenes.SceneNameOf(0), "Boot");

    // The capture must be in place before the load, because the message is logged while the scene
    // starts, within the single step below.
    engine::LogCapture capture;
    scenes.LoadScene(0);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(capture.Contains("Boot scene started", engine::LogKind::Plain));
    EXPECT_NE(scenes.GetSceneByName("Boot"), nullptr);
}

// Every registered scene builds and starts without an error of its own, each in an engine of its
// own (the boot scene starts the game flow, whose scene loads would queue before the next one).
TEST(Content, EverySceneLoadsCleanly) {
    // Taken from an engine that closes with this block, so it is gone before the loop builds its
    // own engine for each scene.
    std::int32_t count = 0;
    {
        engine::Engine engine;
        RegisterAll(engine);
        count = engine.System<engine::SceneManager>().sceneCountInBuildSettings();
    }
    for (std::int32_t index = 0; index < count; ++index) {
        engine::Engine engine;
        RegisterAll(engine);
        // The player's record is there before any scene, as the boot sequence makes it, and the
        // profile has the development keys the setup script writes.
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        // The path comes from this round's engine, so the folder and the key file are set up again
        // for each scene.
        const auto keys =
            std::filesystem::path(engine.System<engine::Application>().paths().PersistentDataPath()) /
            "settings";
        std::filesystem::create_directories(keys);
        engine::File::WriteAllText(keys / "profile_keys.json",
                                   R"({"tokenKey": "t3st-k3y-0f-16ch", "keyForHash": 6773216395434868802})");
        auto& scenes = engine.System<engine::SceneManager>();
        // Started after the preparation above, so what is counted comes from loading and starting
        // the scene.
        engine::LogCapture capture;
        auto operation = scenes.LoadSceneAsync(index);
        engine.RunFrames(2);
        // Stops here if the load is still running, because HasFailed says nothing useful until it
        // is done.
        ASSERT_TRUE(operation->IsDone()) << scenes.SceneNameOf(index);
        EXPECT_FALSE(operation->HasFailed()) << scenes.SceneNameOf(index);
        EXPECT_EQ(capture.Count(engine::LogKind::Error) + capture.Count(engine::LogKind::Exception), 0u)
            << scenes.SceneNameOf(index) << ": " << capture.AllText();
    }
}

TEST(Content, ApplicationVersionComesFromTheDataFile) {
    engine::Engine engine;
    RegisterAll(engine);
    EXPECT_FALSE(engine.System<engine::Application>().version().empty());
}

// The shipped files pass the check; a folder without them is refused with where they were looked
// for and how to point elsewhere.
TEST(Content, TheDataFolderCheckNamesTheFolderAndTheSetting) {
    EXPECT_NO_THROW(CheckDataFolder());
    // A copy of the current folder, needed to restore it after SetDataFolder replaces it.
    const std::filesystem::path previous = DataFolder();
    // The random suffix keeps runs at the same time, or leftovers of an earlier one, from sharing
    // the folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("runner-content-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    SetDataFolder(folder);
    // Caught by hand because the message has to be examined. ADD_FAILURE does not leave the test,
    // so the folder is restored even when nothing is thrown.
    try {
        CheckDataFolder();
        ADD_FAILURE() << "an empty folder passed the check";
    } catch (const engine::FileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(folder.string()), std::string::npos) << message;
        EXPECT_NE(message.find("RUNNER_STREAMING_ASSETS"), std::string::npos) << message;
    }
    SetDataFolder(previous);
    std::filesystem::remove_all(folder);
}

TEST(Content, DamagedDataFileIsALoggedFailedLoad) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("runner-content-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder / "Settings");
    const std::filesystem::path previous = DataFolder();
    // Three ways to fail: JSON cut off before its closing brace, valid JSON whose version is a
    // number and not text, and no Application.json at all, just a file of another name.
    const std::pair<const char*, const char*> files[] = {{"Application.json", "{\"version\": 12"},
                                                         {"Application.json", "{\"version\": 12}"},
                                                         {"Other.json", "{}"}};
    for (const auto& [name, text] : files) {
        // Clears the previous round's file. Without it the third case would still find the second
        // one's Application.json. Removing a file that is not there, as in the first round, is no
        // error.
        std::filesystem::remove(folder / "Settings" / "Application.json");
        engine::File::WriteAllText(folder / "Settings" / name, text);
        // Set before the engine is built and the content registered, so this round's load looks in
        // the damaged folder.
        SetDataFolder(folder);
        engine::Engine engine;
        RegisterAll(engine);
        engine::LogCapture capture;
        EXPECT_EQ(engine.System<engine::Resources>().Load<engine::ApplicationSettings>(
                      engine::ApplicationSettings::kPath),
                  nullptr)
            << text;
        // The application still answers after the failed load, with an empty version.
        EXPECT_EQ(engine.System<engine::Application>().version(), "") << text;
        // At least one logged exception is asked for, not an exact number.
        EXPECT_GE(capture.Count(engine::LogKind::Exception), 1u) << text;
    }
    // The shipped folder comes back before the temporary one is deleted, so the setting does not
    // point at a folder that is gone.
    SetDataFolder(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace content
