// The link components: a fixed-link button, and a rich text whose links open by their ids under
// the current pointer position, only as web addresses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetWorld.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/UrlGuard.h"
#include "ui/kit/RichTextLinks.h"
#include "ui/kit/UrlButtonComponent.h"
#include "ui/kit/UrlTextComponent.h"

namespace {

using namespace widget_test;

class LinksTest : public WidgetWorld {
protected:
    const std::vector<std::string>& Opened() { return engine.System<engine::Application>().OpenedUrls(); }
};

TEST_F(LinksTest, AUrlButtonOpensItsLinkOncePerTapEvenWhenEmpty) {
    engine::GameObject& root = engine.CreateObject("Link");
    auto& button = root.AddComponent<engine::Button>();
    auto& link = root.AddComponent<ui::UrlButtonComponent>();
    link.button = &button;
    link.Url = "https://example.test/terms";
    engine.RunFrames(2);
    button.Press();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://example.test/terms"}));
    EXPECT_EQ(button.onClick().ListenerCount(), 1u);
    link.Url.clear();
    button.Press();
    EXPECT_EQ(Opened().back(), "");
}

TEST(RichTextLinksTest, ParsingCountsVisibleCharactersAndKeepsIds) {
    const ui::RichTextLayout layout = ui::RichTextLinks::Parse(
        "Read <b>our</b> <link=\"https://a.test/x\">terms</link> and <link=b>café</link>");
    EXPECT_EQ(layout.cellCount, std::string("Read our terms and café").size() - 1); // é is one cell
    ASSERT_EQ(layout.links.size(), 2u);
    EXPECT_EQ(layout.links[0].id, "https://a.test/x");
    EXPECT_EQ(layout.links[0].firstCell, 9u);
    EXPECT_EQ(layout.links[0].endCell, 14u);
    EXPECT_EQ(layout.links[1].id, "b");
}

class UrlTextTest : public LinksTest {
protected:
    UrlTextTest() {
        auto& canvas = engine::CreateCanvas(engine, "Canvas");
        // 10 cells of 20 px from x 440 to 640, y 950 to 970 on the default 1080 x 1920 screen.
        auto& rect = engine::CreateUiObject(canvas.gameObject(), "Notice", {200.0f, 20.0f});
        text = &rect.gameObject().AddComponent<engine::Text>(
            "<link=\"https://a.test/terms\">AAAA</link>  <link='https://b.test/privacy'>BBBB</link>");
        rect.gameObject().AddComponent<ui::UrlTextComponent>();
        engine.RunFrames(1);
    }
    // A tap with the pointer at x (y in the label): the event itself carries the centre.
    void TapAt(float x) {
        engine.System<engine::InputSystem>().MoveMouse({x, 960.0f});
        engine.RunFrames(1);
        engine.System<engine::EventSystem>().Click(text->gameObject());
    }
    engine::Text* text = nullptr;
};

TEST_F(UrlTextTest, ATapOpensTheLinkUnderThePointerByItsId) {
    TapAt(600.0f);
    TapAt(450.0f);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://b.test/privacy", "https://a.test/terms"}));
}

TEST_F(UrlTextTest, ATapBetweenLinksOrOffTheLabelOpensNothing) {
    TapAt(540.0f);
    TapAt(700.0f);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(UrlTextTest, ALinkIdThatIsNotAnHttpsAddressIsRefused) {
    for (const char* id : {"javascript:alert(1)", "http://a.test/terms"}) {
        SCOPED_TRACE(id);
        text->SetText(std::string("<link=\"") + id + "\">AAAAAAAAAA</link>");
        engine::LogCapture log;
        TapAt(450.0f);
        EXPECT_TRUE(Opened().empty());
        EXPECT_TRUE(log.Contains("text link", engine::LogKind::Warning));
        EXPECT_FALSE(log.Contains(std::string(id).substr(0, 10)));
    }
}

TEST(UrlGuardTest, OnlyHttpsAddressesPassAsWebAndNodeAddresses) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"https://example.test/a?b=c", true},
        {"HTTPS://example.test", true},
        {"https://127.0.0.1:8899/", true},
        {"HTTP://example.test", false},
        {"http://127.0.0.1:8899/", false},
        {"http://localhost:1/x", false},
        {"http://[::1]:80", false},
        {"http://localhost.evil.test/", false},
        {"https://", false},
        {"ftp://example.test", false},
        {"mailto:a@b.test", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://exa mple.test", false},
        {"https://example.test/\n", false},
        {"/relative/path", false},
        {"http://user@127.0.0.1.evil.test", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::UrlGuard::IsWebUrl(c.url), c.web) << c.url;
    EXPECT_EQ(ui::UrlGuard::Origin("https://user:key@node.test:8899/path?api-key=1"),
              "https://node.test:8899");
    EXPECT_EQ(ui::UrlGuard::Origin("http://node.test:8899/path"), "");
}

} // namespace
