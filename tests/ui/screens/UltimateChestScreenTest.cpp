// The ultimate chest announcement: the remote boss count on both pages, which page shows, and which
// callback a close runs.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "net/FirebaseRemoteConfigService.h"
#include "ui/screens/UltimateChestScreen.h"

namespace {

using ui::UltimateChestScreen;

// Builds a chest screen with a Close button and two text pages as a template, then places a copy
// that the tests drive through placed. A test sets the remote count, calls ShowPage1 or ShowPage2,
// and reads the page texts, the active flags and the Close button's listeners. The count goes
// through the remote config service, not the world, so a test that checks it applies a value
// first.
struct ChestWorld {
    ChestWorld() {
        auto root = engine.CreateTemplate("UltimateChest");
        root->AddComponent<engine::RectTransform>();
        auto& screen = root->AddComponent<UltimateChestScreen>();
        engine::GameObject& buttonObject = engine::CreateUiObject(*root, "Close").gameObject();
        auto& button = buttonObject.AddComponent<ui::ButtonComponent>();
        button.button = &buttonObject.AddComponent<engine::Button>();
        screen.button = &button;
        for (const char* name : {"Page1", "Page2"}) {
            engine::GameObject& page = engine::CreateUiObject(*root, name).gameObject();
            auto& text = page.AddComponent<ui::TextComponent>();
            text.text = &page.AddComponent<engine::Text>();
            (std::string(name) == "Page1" ? screen.page1 : screen.page2) = &text;
        }
        // The template is held by a local of this constructor, so the tests work on the placed
        // copy and its own page pointers.
        placed = &engine.Instantiate(screen);
    }

    void SetNeeded(std::string value) {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{"max_boss_death_count", std::move(value)}});
    }
    bool Page1Shown() const { return placed->page1->gameObject().activeSelf(); }
    bool Page2Shown() const { return placed->page2->gameObject().activeSelf(); }
    engine::Button& Close() const { return placed->button->Button(); }

    engine::Engine engine;
    UltimateChestScreen* placed = nullptr;
};

TEST(UltimateChestScreenTest, BothPagesShowTheRemoteCountRoundedHalfToEven) {
    ChestWorld world;
    // 2.5 tells this rule from rounding half up, which would show 3, and 3.5 tells it from
    // truncation, which would show 3. The empty key stands for a count that was not fetched and
    // must show 0.
    const std::map<std::string, std::string> cases = {{"10", "10"}, {"2.5", "2"}, {"3.5", "4"}, {"", "0"}};
    for (const auto& [remote, shown] : cases) {
        if (remote.empty())
            net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({});
        else
            world.SetNeeded(remote);
        world.placed->ShowPage1(nullptr);
        EXPECT_EQ(world.placed->page1->Text().text(), shown) << remote;
        // Page 2 must carry the count although ShowPage1 was the call made.
        EXPECT_EQ(world.placed->page2->Text().text(), shown) << remote;
    }
}

TEST(UltimateChestScreenTest, PagesSwitchAndOneClickRunsOnlyTheLastCallback) {
    ChestWorld world;
    std::vector<int> ran;
    world.placed->ShowPage1([&] { ran.push_back(1); });
    EXPECT_TRUE(world.Page1Shown());
    EXPECT_FALSE(world.Page2Shown());
    world.placed->ShowPage2([&] { ran.push_back(2); });
    EXPECT_FALSE(world.Page1Shown());
    EXPECT_TRUE(world.Page2Shown());
    // The second Show call must not add a second close listener, or one press would run the close
    // twice.
    EXPECT_EQ(world.Close().onClick().ListenerCount(), 1u);
    EXPECT_TRUE(world.Close().Press());
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_FALSE(world.placed->gameObject().activeSelf());
    // Disabled with its object: the close listener is gone until the screen is shown again.
    EXPECT_EQ(world.Close().onClick().ListenerCount(), 0u);
    // Activating the object is enough to listen again, with no new Show call.
    world.placed->gameObject().SetActive(true);
    EXPECT_EQ(world.Close().onClick().ListenerCount(), 1u);
}

TEST(UltimateChestScreenTest, HideBeforeAnyPageOnlyHides) {
    ChestWorld world;
    // No Show call has supplied a callback yet, so Hide must manage without one.
    world.placed->Hide();
    EXPECT_FALSE(world.placed->gameObject().activeSelf());
}

TEST(UltimateChestScreenTest, APageOnAHiddenScreenShowsNothingUntilActivated) {
    ChestWorld world;
    world.SetNeeded("6");
    world.placed->gameObject().SetActive(false);
    world.placed->ShowPage2(nullptr);
    // activeInHierarchy also depends on the parents, so a page chosen under an inactive screen
    // still counts as not shown.
    EXPECT_FALSE(world.placed->page2->gameObject().activeInHierarchy());
    EXPECT_EQ(world.placed->page2->Text().text(), "6");
    world.placed->gameObject().SetActive(true);
    EXPECT_TRUE(world.placed->page2->gameObject().activeInHierarchy());
    EXPECT_FALSE(world.placed->page1->gameObject().activeInHierarchy());
}

} // namespace
