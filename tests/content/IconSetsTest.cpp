// Icon sets are stored data assets: a set written as content data loads as an IconsConfig with
// its icons in file order, one icon loads as an IconConfig, and a damaged file is a logged
// failed load.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "content/ContentData.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/storage/File.h"
#include "ui/kit/IconsConfig.h"

namespace content {
namespace {

// Writes small JSON files into a data folder of its own and loads them as icon assets through the
// engine's resources. The fixture points the process-wide data folder at that temporary folder
// while a test runs and puts the former one back afterwards. A test first adds a record tying an
// asset type to a path without its extension, then loads by the same type and path.
class IconSetsTest : public ::testing::Test {
protected:
    IconSetsTest() {
        std::filesystem::create_directories(folder / "Icons");
        SetDataFolder(folder);
    }
    ~IconSetsTest() override {
        SetDataFolder(previous);
        std::filesystem::remove_all(folder);
    }

    // The random suffix keeps two runs on one machine apart, so the cleanup of one cannot delete
    // files the other is still reading.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("runner-icons-" + std::to_string(std::random_device{}()));
    // Members are initialised before the constructor body, so this reads the folder in force
    // before SetDataFolder replaces it.
    const std::filesystem::path previous = DataFolder();
    engine::Engine engine;
    engine::Resources& resources = engine.System<engine::Resources>();
};

TEST_F(IconSetsTest, ASetAndAnIconLoadFromTheirDataFiles) {
    engine::File::WriteAllText(folder / "Icons" / "Rewards.json",
                               R"({"icons": [{"Sprite": "Icons/Gold", "Name": "Gold"},
                                             {"Sprite": "Icons/Energy", "Name": "Energy"}]})");
    engine::File::WriteAllText(folder / "Icons" / "Gold.json", R"({"Sprite": "Icons/Gold", "Name": "Gold"})");
    AddDataRecord<ui::IconsConfig<>>(resources, "Icons/Rewards");
    AddDataRecord<ui::IconConfig>(resources, "Icons/Gold");

    const auto set = resources.Load<ui::IconsConfig<>>("Icons/Rewards");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->icons.size(), 2u);
    EXPECT_EQ(set->icons[0].Sprite, "Icons/Gold");
    EXPECT_EQ(set->icons[1].Name, "Energy");
    const auto icon = resources.Load<ui::IconConfig>("Icons/Gold");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Name, "Gold");
}

TEST_F(IconSetsTest, ADamagedOrMissingFileIsALoggedFailedLoad) {
    // The text is valid JSON; it fails because Sprite holds a number where text is expected.
    engine::File::WriteAllText(folder / "Icons" / "Broken.json", R"({"icons": [{"Sprite": 5}]})");
    AddDataRecord<ui::IconsConfig<>>(resources, "Icons/Broken");
    AddDataRecord<ui::IconsConfig<>>(resources, "Icons/Missing");
    engine::LogCapture log;
    EXPECT_EQ(resources.Load<ui::IconsConfig<>>("Icons/Broken"), nullptr);
    EXPECT_EQ(resources.Load<ui::IconsConfig<>>("Icons/Missing"), nullptr);
    // One exception for each failed load: the damaged file and the missing one.
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 2u);
}

} // namespace
} // namespace content
