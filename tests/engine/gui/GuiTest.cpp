/*
 * Runs a small immediate-mode overlay inside a real Engine and checks the record that GuiSystem
 * keeps of a pass. A test queues a press or changes the overlay's fields, steps the engine so that
 * OnGUI runs, then reads the labels, texts or calls of that pass. State changed while OnGUI runs
 * shows in the record one step later, so several tests step once more before they look. The last
 * test does without the overlay and checks style lookup and unbalanced layout calls through the
 * log.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/gui/Gui.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

// A small overlay in the shape developer tools use: a column of collapsible entries in a scroll
// view under a bar with a clear button.
class Overlay : public ComponentOf<Overlay> {
public:
    struct Entry {
        std::string title;
        bool collapsed = true;
    };
    std::vector<Entry> entries;
    Vector2 scroll{0.0f};
    bool scrollToEnd = false;
    GuiSkin skin{"Overlay", {GuiStyle{"title", 20.0f}}};

    void OnGUI() override {
        Gui::SetSkin(skin);
        GuiLayout::BeginArea({0.0f, 25.0f, 400.0f, 100.0f});
        scroll = GuiLayout::BeginScrollView(scroll);
        for (Entry& entry : entries) {
            // The branch is chosen before the press is known, so an entry opened in this pass is
            // still recorded as a button and becomes a box in the next one.
            if (entry.collapsed) {
                if (GuiLayout::Button(entry.title, Gui::skin().GetStyle("title"),
                                      GuiLayout::ExpandWidth(false)))
                    entry.collapsed = false;
            } else {
                GuiLayout::BeginHorizontal();
                GuiLayout::Box(entry.title);
                GuiLayout::EndHorizontal();
            }
            // The gap follows the last entry too, so it counts towards the column's height: five
            // entries make 5 * 30 = 150 pixels.
            GuiLayout::Space(10.0f);
        }
        GuiLayout::EndScrollView();
        // BeginScrollView has already run in this pass, so the infinite position is resolved when
        // the next pass hands it over. Resetting the flag makes the request a single jump, after
        // which the view can be scrolled again.
        if (scrollToEnd) {
            scroll.y = std::numeric_limits<float>::infinity();
            scrollToEnd = false;
        }
        GuiLayout::EndArea();
        // With no entries the && keeps Gui::Button from being called, so no "Clear" label is
        // recorded. Clearing here, after the loop, leaves the references into the vector valid
        // while it is walked.
        if (!entries.empty() && Gui::Button({2.0f, 2.0f, 74.0f, 23.0f}, "Clear"))
            entries.clear();
    }
};

struct OverlayRig {
    // Must stay the first member: members are initialised in declaration order, and both
    // references below are obtained from the engine.
    Engine engine;
    Overlay& overlay = engine.CreateObject("overlay").AddComponent<Overlay>();
    GuiSystem& gui = engine.System<GuiSystem>();
};

TEST(GuiButtons, PressByLabelReachesTheNextPassOnly) {
    OverlayRig rig;
    rig.overlay.entries = {{"first"}, {"second"}};
    rig.engine.Step(1.0 / 60);
    EXPECT_EQ(rig.gui.ButtonLabels(), (std::vector<std::string>{"first", "second", "Clear"}));

    rig.gui.PressButton("second");
    rig.engine.Step(1.0 / 60);
    EXPECT_TRUE(rig.overlay.entries[0].collapsed) << "only the pressed label";
    EXPECT_FALSE(rig.overlay.entries[1].collapsed);
    rig.engine.Step(1.0 / 60);
    EXPECT_EQ(rig.gui.ButtonLabels(), (std::vector<std::string>{"first", "Clear"}));
    EXPECT_EQ(rig.gui.Texts(), (std::vector<std::string>{"second"}));

    // A press that matches no button must not get in the way of the later press of "Clear".
    rig.gui.PressButton("nothing by this name");
    rig.engine.Step(1.0 / 60);
    rig.gui.PressButton("Clear");
    rig.engine.Step(1.0 / 60);
    EXPECT_TRUE(rig.overlay.entries.empty());
    // The pass that took the press had already recorded the button, so it takes another pass to
    // show it gone.
    rig.engine.Step(1.0 / 60);
    EXPECT_TRUE(rig.gui.ButtonLabels().empty()) << "the clear button is gone with the entries";
}

TEST(GuiButtons, RecordKeepsStylesRectanglesAndOptions) {
    OverlayRig rig;
    rig.overlay.entries = {{"only"}};
    rig.gui.PressButton("only");
    rig.engine.Step(1.0 / 60);
    const auto& pass = rig.gui.LastPass();
    // Stops the test before the fixed indexes below could read past the end of a short record.
    ASSERT_GE(pass.size(), 6u);
    EXPECT_EQ(pass[0].kind, GuiCallKind::BeginArea);
    EXPECT_EQ(pass[0].rect, (GuiRect{0.0f, 25.0f, 400.0f, 100.0f}));
    EXPECT_EQ(pass[2].kind, GuiCallKind::Button);
    EXPECT_EQ(pass[2].style, "title");
    EXPECT_FALSE(pass[2].expandWidth);
    EXPECT_TRUE(pass[2].pressed);
    EXPECT_EQ(pass.back().rect, (GuiRect{2.0f, 2.0f, 74.0f, 23.0f}));
    EXPECT_FALSE(pass.back().layout);
}

// Entries are 20 + 10 pixels tall in a 100-pixel view: an infinite position settles on the end
// of the column, or on its top while the column is shorter than the view.
TEST(GuiScrollView, InfinityClampsToTheEndOfTheColumn) {
    struct Case {
        std::size_t entries;
        float expectedY;
    };
    // Expected positions are column height minus view height, never below zero: 2 * 30 = 60 fits
    // and gives 0, 5 * 30 - 100 = 50, and 10 * 30 - 100 = 200.
    for (const Case& c : {Case{2, 0.0f}, Case{5, 50.0f}, Case{10, 200.0f}}) {
        OverlayRig rig;
        rig.overlay.entries.assign(c.entries, Overlay::Entry{"entry"});
        rig.overlay.scrollToEnd = true;
        // The first pass sets the infinite position after its scroll view has closed; the second
        // passes it to BeginScrollView and stores the finite result.
        rig.engine.RunFrames(2);
        EXPECT_EQ(rig.overlay.scroll.y, c.expectedY) << c.entries << " entries";
    }
}

TEST(GuiSkinStyles, MissingStyleWarnsAndUnbalancedPassIsReported) {
    Engine engine;
    LogCapture log;
    const GuiSkin skin("Dev", {GuiStyle{"errorTitle"}});
    EXPECT_EQ(skin.GetStyle("errorTitle").name, "errorTitle");
    // This name is not in the list given to the skin, yet it is found; an unknown name yields the
    // style "none" and a warning instead.
    EXPECT_EQ(skin.GetStyle("button").name, "button");
    EXPECT_EQ(skin.GetStyle("nope").name, "none");
    EXPECT_TRUE(log.Contains("nope", LogKind::Warning));

    // Left without its EndArea on purpose; the next step must log the open area as an error.
    GuiLayout::BeginArea({0.0f, 0.0f, 10.0f, 10.0f});
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.Contains("still open", LogKind::Error));
}

} // namespace
} // namespace engine
