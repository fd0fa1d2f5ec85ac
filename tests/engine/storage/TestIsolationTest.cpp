// The test programs' shared main: each test keeps its data in a fresh folder of its own, the
// player's real folders are out of reach, and a test that writes where the environment points
// fails. The engines made here start their random source from the fixed test seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"
#include "engine/storage/Paths.h"
#include "support/TestProgram.h"

namespace {

using testing_support::DataFolders;

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path relative =
        path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

TEST(TestIsolation, EachTestKeepsItsDataInAFreshFolderAwayFromTheHomeFolder) {
    DataFolders* program = testing_support::ProgramDataFolders();
    ASSERT_NE(program, nullptr);
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    ASSERT_TRUE(IsInside(program->Root(), temporary));

    // The environment leads only into the guard folder.
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_EQ(std::filesystem::path(std::getenv("HOME")), program->Guard());
    EXPECT_TRUE(IsInside(engine::Paths::DefaultPersistentDataPath(), program->Guard()));

    // An engine's data goes into the test's own folder, which starts empty.
    engine::Engine engine;
    const std::filesystem::path data(engine.System<engine::Application>().persistentDataPath());
    EXPECT_EQ(data, program->TestFolder());
    EXPECT_FALSE(IsInside(data, program->Guard()));
    EXPECT_TRUE(std::filesystem::is_empty(data));
    engine.System<engine::Application>().Preferences().SetInt("isolated", 1);
    EXPECT_TRUE(engine.System<engine::Application>().Preferences().Save());
    EXPECT_TRUE(engine::File::Exists(data / engine::Application::kPreferencesFileName));

    EXPECT_EQ(engine.random().seed(), testing_support::kTestSeed);
}

TEST(TestIsolation, FoldersAreFreshPerTestAndWritesIntoTheGuardAreReported) {
    const std::filesystem::path root = DataFolders::MakeRoot();
    const std::filesystem::path programStart = engine::Paths::StartPersistentDataPath();
    {
        DataFolders folders(root);
        const std::filesystem::path first = folders.BeginTest();
        EXPECT_EQ(engine::Paths::StartPersistentDataPath(), first);
        engine::File::WriteAllText(first / "left.txt", "left behind");
        EXPECT_TRUE(folders.EndTest().empty());
        EXPECT_FALSE(std::filesystem::exists(first));
        EXPECT_EQ(engine::Paths::StartPersistentDataPath(), programStart);

        const std::filesystem::path second = folders.BeginTest();
        EXPECT_NE(second, first);
        EXPECT_TRUE(std::filesystem::is_empty(second));
        engine::File::CreateDirectories(folders.Guard() / ".local" / "share" / "runner");
        engine::File::WriteAllText(folders.Guard() / ".local" / "share" / "runner" / "preferences.json",
                                   "{}");
        engine::File::WriteAllText(folders.Guard() / "stray", "x");
        auto written = folders.EndTest();
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, (std::vector<std::string>{".local/share/runner/preferences.json", "stray"}));
        EXPECT_TRUE(folders.EndTest().empty()) << "reported once, then removed";
    }
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_EQ(engine::Paths::StartPersistentDataPath(), programStart);
}

} // namespace
