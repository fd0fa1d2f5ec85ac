// The boot object's debug options: in a debug build they go to the in-game debug console when the
// boot object is created, also for a second boot object that removes itself at once, and each
// boot object takes its own back when it is destroyed; a release build neither adds nor removes
// them. The options show adverts for testers.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/storage/File.h"
#include "flow/BootStart.h"
#include "platform/ads/AdMediation.h"
#include "presentation/options/IDebugConsole.h"

namespace {

using presentation::DebugOptionContainer;

class RecordingConsole final : public presentation::IDebugConsole {
public:
    bool IsEnabled() const override { return true; }
    void ShowPanel(bool) override {}
    void HidePanel() override {}
    void AddOptionContainer(std::shared_ptr<const DebugOptionContainer> container) override {
        shown.push_back(container.get());
        held.push_back(std::move(container));
    }
    void RemoveOptionContainer(const DebugOptionContainer& container) override {
        removed.push_back(&container);
        std::erase(shown, &container);
    }
    std::vector<const DebugOptionContainer*> shown;
    std::vector<const DebugOptionContainer*> removed;
    std::vector<std::shared_ptr<const DebugOptionContainer>> held;
};

class BootStartTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    std::shared_ptr<RecordingConsole> console = std::make_shared<RecordingConsole>();

    void SetUp() override {
        engine.SetDebugBuild(true);
        flow::BootStart::SetDebugConsole(engine, console);
        // What the services it makes need: the profile's keys and the databases' addresses.
        const std::filesystem::path data(engine.System<engine::Application>().paths().PersistentDataPath());
        std::filesystem::create_directories(data / "settings");
        engine::File::WriteAllText(data / "settings/profile_keys.json",
                                   R"({"tokenKey": "t3st-k3y-0f-16ch", "keyForHash": 4242424242424242})");
        database->dataBaseUrlForEditor = database->dataBaseUrlForIOS = database->dataBaseUrlForAndroid =
            "https://main.stand-in.local";
        database->logDataBaseUrl = "https://log.stand-in.local";
    }
    flow::BootStart* Place() {
        engine::GameObject& object = engine.CreateObject("BootStart");
        object.SetActive(false);
        auto& boot = object.AddComponent<flow::BootStart>();
        boot.dataBaseSettings = database;
        object.SetActive(true);
        return &boot;
    }
    std::shared_ptr<net::DataBaseSettings> database = std::make_shared<net::DataBaseSettings>();
};

class BootStartDebugOptions : public BootStartTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BootStartTest::SetUp();
        engine.SetDebugBuild(GetParam());
    }
};

TEST_P(BootStartDebugOptions, GoToTheConsoleInDebugBuildsOnlyAndComeBackWithTheirBootObject) {
    const bool debug = GetParam();
    flow::BootStart* boot = Place();
    const DebugOptionContainer* own = &boot->DebugOptions();
    ASSERT_EQ(flow::BootStart::Owner(engine), boot);
    EXPECT_EQ(console->shown, debug ? std::vector{own} : std::vector<const DebugOptionContainer*>{});

    // A second boot object removes itself at once, and its options with it.
    flow::BootStart* second = Place();
    const DebugOptionContainer* secondOwn = &second->DebugOptions();
    EXPECT_NE(secondOwn, own);
    engine.RunFrames(1);
    EXPECT_EQ(flow::BootStart::Owner(engine), boot);
    EXPECT_EQ(console->shown, debug ? std::vector{own} : std::vector<const DebugOptionContainer*>{});
    EXPECT_EQ(console->removed, debug ? std::vector{secondOwn} : std::vector<const DebugOptionContainer*>{});

    engine.Destroy(boot->gameObject());
    engine.RunFrames(1);
    EXPECT_TRUE(console->shown.empty());
    EXPECT_EQ(console->removed,
              debug ? (std::vector{secondOwn, own}) : std::vector<const DebugOptionContainer*>{});
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

TEST_F(BootStartTest, TheDebugOptionsShowTheAdvertsATesterAsksFor) {
    flow::BootStart* boot = Place();
    std::vector<std::string> names;
    for (const presentation::DebugConsoleAction& entry : boot->DebugOptions().actions)
        names.push_back(entry.name);
    ASSERT_EQ(names, (std::vector<std::string>{"ShowBanner", "ShowInterstital", "ShowReward"}));

    // No ad unit ids are known here: the adverts of the unnamed unit.
    auto& ads = engine.System<platform::AdMediation>();
    ads.CreateBanner("");
    ads.LoadInterstitial("");
    ads.LoadRewarded("");
    engine.RunFrames(2);
    for (const presentation::DebugConsoleAction& entry : boot->DebugOptions().actions)
        entry.action();
    EXPECT_TRUE(ads.IsBannerShown(""));
    EXPECT_EQ(ads.Calls().Count("ShowInterstitial::debug"), 1u);
    EXPECT_EQ(ads.Calls().Count("ShowRewarded::debug"), 1u);
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

INSTANTIATE_TEST_SUITE_P(Builds, BootStartDebugOptions, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return std::string(row.param ? "Debug" : "Release");
                         });

} // namespace
