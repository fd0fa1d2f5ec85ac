// Safe-area fitting from reported and simulated safe rectangles, the page-indicator dots and the
// hint overlays.

#include <gtest/gtest.h>

#include <vector>

#include "WidgetWorld.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "ui/widgets/BulletPointsSwitcher.h"
#include "ui/widgets/SafeArea.h"
#include "ui/widgets/UIHints.h"

namespace {

using namespace widget_test;
using UISafeArea::SafeArea;
using Device = SafeArea::SimulatedDeviceKind;

class SafeAreaTest : public WidgetWorld {
protected:
    engine::Screen& Screen() { return engine.System<engine::Screen>(); }
    SafeArea& Place(float bottom = 0.0f, float top = 0.0f, bool conformY = true) {
        engine::GameObject& root = engine.CreateObject("Panel");
        root.AddComponent<engine::RectTransform>();
        root.SetActive(false);
        auto& area = root.AddComponent<SafeArea>();
        area.minSafeAreaOffsetBottom = bottom;
        area.minSafeAreaOffsetTop = top;
        area.conformY = conformY;
        root.SetActive(true);
        return area;
    }
    static engine::RectTransform& Panel(SafeArea& area) {
        return *area.gameObject().GetComponent<engine::RectTransform>();
    }
};

TEST_F(SafeAreaTest, SimulatedPhonesGiveTheirPixelRectanglesByOrientation) {
    const struct {
        Device device;
        int width, height;
        engine::Rect expected;
    } cases[] = {
        {Device::iPhoneX, 1125, 2436, {0.0f, 102.0f, 1125.0f, 2202.0f}},
        {Device::iPhoneX, 2436, 1125, {132.0f, 63.0f, 2172.0f, 1062.0f}},
        {Device::iPhoneXsMax, 1242, 2688, {0.0f, 102.0f, 1242.0f, 2454.0f}},
        {Device::iPhoneXsMax, 2688, 1242, {132.0f, 63.0f, 2424.0f, 1179.0f}},
    };
    for (const auto& c : cases) {
        Screen().SetResolution(c.width, c.height);
        const engine::Rect r = SafeArea::GetSafeArea(c.device);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    }
}

TEST_F(SafeAreaTest, WithoutASimulatedDeviceTheReportedAreaIsUsed) {
    Screen().SetResolution(1000, 2000);
    Screen().SetSafeArea({10.0f, 40.0f, 980.0f, 1900.0f});
    EXPECT_EQ(SafeArea::GetSafeArea(Device::None), (engine::Rect{10.0f, 40.0f, 980.0f, 1900.0f}));
    SafeArea& area = Place();
    EXPECT_FLOAT_EQ(Panel(area).anchorMin().x, 0.01f);
    EXPECT_FLOAT_EQ(Panel(area).anchorMin().y, 0.02f);
    EXPECT_FLOAT_EQ(Panel(area).anchorMax().x, 0.99f);
    EXPECT_FLOAT_EQ(Panel(area).anchorMax().y, 0.97f);
}

TEST_F(SafeAreaTest, APortraitPhoneAnchorsThePanelToItsSafeRectangle) {
    Screen().SetResolution(1125, 2436);
    SafeArea::SetSimulatedDevice(Device::iPhoneX);
    SafeArea& area = Place();
    EXPECT_FLOAT_EQ(Panel(area).anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(Panel(area).anchorMin().y, 0.04187192f);
    EXPECT_FLOAT_EQ(Panel(area).anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(Panel(area).anchorMax().y, 0.9458128f);
    EXPECT_NEAR(area.LastSafeArea().y, 102.0f, 1e-3f);
}

TEST_F(SafeAreaTest, MinimumMarginsAndTheVerticalSwitch) {
    Screen().SetResolution(1000, 2000);
    SafeArea& margins = Place(0.05f, 0.1f);
    EXPECT_FLOAT_EQ(Panel(margins).anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(Panel(margins).anchorMax().y, 0.9f);

    SafeArea::SetSimulatedDevice(Device::iPhoneX);
    SafeArea& free = Place(0.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(Panel(free).anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(Panel(free).anchorMax().y, 1.0f);
}

TEST_F(SafeAreaTest, AnchorsAreWrittenOnlyWhenTheSafeAreaChanges) {
    Screen().SetResolution(1125, 2436);
    SafeArea& area = Place();
    engine.RunFrames(3);
    EXPECT_EQ(area.AppliedCount(), 1u);
    // A rotation brings another safe area.
    SafeArea::SetSimulatedDevice(Device::iPhoneX);
    Screen().SetResolution(2436, 1125);
    engine.RunFrames(2);
    EXPECT_EQ(area.AppliedCount(), 2u);
    EXPECT_NEAR(Panel(area).anchorMin().x, 132.0f / 2436.0f, 1e-6f);
}

TEST_F(SafeAreaTest, AnObjectWithoutARectangleLogsAndLosesTheComponent) {
    engine::LogCapture log;
    engine::GameObject& root = engine.CreateObject("Plain");
    root.AddComponent<SafeArea>();
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains("Plain", engine::LogKind::Error));
    EXPECT_EQ(root.GetComponent<SafeArea>(), nullptr);
}

class DotsTest : public WidgetWorld {
protected:
    DotsTest() {
        engine::GameObject& root = engine.CreateObject("Dots");
        switcher = &root.AddComponent<ui::BulletPointsSwitcher>();
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& object = root.CreateChild("Dot");
            auto& dot = object.AddComponent<ui::BulletPointComponent>();
            dot.activeState = &object.CreateChild("Active");
            dot.inactiveState = &object.CreateChild("Inactive");
            switcher->bulletPointComponents.emplace_back(dot);
        }
    }
    // Per dot: '-' hidden, 'o' current, '.' another page.
    std::string Shown() const {
        std::string shown;
        for (const auto& dot : switcher->bulletPointComponents)
            shown += !dot->gameObject().activeSelf() ? '-' : dot->activeState->activeSelf() ? 'o' : '.';
        return shown;
    }
    ui::BulletPointsSwitcher* switcher = nullptr;
};

TEST_F(DotsTest, SetupShowsOneDotPerPageWithTheCurrentOneActive) {
    const struct {
        int count, active;
        const char* shown;
    } cases[] = {{3, 1, ".o.--"}, {0, 0, "-----"}, {7, 4, "....o"}, {3, 5, "...--"}, {2, -1, "..---"}};
    for (const auto& c : cases) {
        switcher->Setup(c.count, c.active);
        EXPECT_EQ(Shown(), c.shown) << c.count << " " << c.active;
    }
    // Hidden dots keep their looks.
    switcher->Setup(5, 4);
    switcher->Setup(3, 0);
    EXPECT_TRUE(switcher->bulletPointComponents[4]->activeState->activeSelf());
    EXPECT_FALSE(switcher->bulletPointComponents[4]->inactiveState->activeSelf());
}

class HintsTest : public WidgetWorld {
protected:
    HintsTest() {
        engine::GameObject& root = engine.CreateObject("Hints");
        root.SetActive(false);
        hints = &root.AddComponent<ui::UIHints>();
        hints->topBarHintScreen = &root.CreateChild("TopBarHint");
        hints->walletHintScreen = &root.CreateChild("WalletHint");
        hints->topBarHintScreen->SetActive(false);
        hints->walletHintScreen->SetActive(false);
        hints->topBarHintButton = &ButtonOn(root, "TopBarOpen");
        hints->topBarHintScreenCloseButton = &ButtonOn(*hints->topBarHintScreen, "TopBarClose");
        hints->walletHintButton = &ButtonOn(root, "WalletOpen");
        hints->walletHintScreenCloseButton = &ButtonOn(*hints->walletHintScreen, "WalletClose");
        hints->knowledgeBaseUrlButton = &ButtonOn(root, "KnowledgeBase");
        hints->knowledgeBaseUrl = "https://docs.example.test/pending-token";
        root.SetActive(true);
    }
    static engine::Button& ButtonOn(engine::GameObject& parent, const char* name) {
        return parent.CreateChild(name).AddComponent<engine::Button>();
    }
    std::vector<engine::Button*> Buttons() const {
        return {&*hints->topBarHintButton, &*hints->topBarHintScreenCloseButton, &*hints->walletHintButton,
                &*hints->walletHintScreenCloseButton, &*hints->knowledgeBaseUrlButton};
    }
    const std::vector<std::string>& Opened() { return engine.System<engine::Application>().OpenedUrls(); }
    ui::UIHints* hints = nullptr;
};

TEST_F(HintsTest, OverlaysOpenAndCloseIndependently) {
    hints->topBarHintButton->Press();
    hints->topBarHintButton->Press();
    EXPECT_TRUE(hints->topBarHintScreen->activeSelf());
    hints->walletHintButton->Press();
    EXPECT_TRUE(hints->topBarHintScreen->activeSelf());
    EXPECT_TRUE(hints->walletHintScreen->activeSelf());
    hints->walletHintScreenCloseButton->Press();
    EXPECT_FALSE(hints->walletHintScreen->activeSelf());
    EXPECT_TRUE(hints->topBarHintScreen->activeSelf());
}

TEST_F(HintsTest, DisablingAndEnablingLeavesOneHandlerPerButton) {
    hints->topBarHintButton->onClick().AddListener([] {});
    hints->gameObject().SetActive(false);
    for (engine::Button* button : Buttons())
        EXPECT_EQ(button->onClick().ListenerCount(), 0u);
    hints->gameObject().SetActive(true);
    for (engine::Button* button : Buttons())
        EXPECT_EQ(button->onClick().ListenerCount(), 1u);
}

TEST_F(HintsTest, TheKnowledgeBaseOpensOnlyAsAWebAddress) {
    hints->knowledgeBaseUrlButton->Press();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "https://docs.example.test/pending-token");
    engine::LogCapture log;
    hints->knowledgeBaseUrl = "file:///etc/passwd";
    hints->knowledgeBaseUrlButton->Press();
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_TRUE(log.Contains("knowledge-base", engine::LogKind::Warning));
    EXPECT_FALSE(log.Contains("passwd"));
}

} // namespace
