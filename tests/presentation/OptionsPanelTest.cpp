// The developer options panel over its content templates: it exists only in a debug build whose
// console is enabled, opens from the console and goes back to it, replaces a row of the same
// title in place, and each widget kind shows, clamps and sends as its descriptor says.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTreePrinter.h"
#include "presentation/options/OptionWidgets.h"
#include "presentation/options/OptionsCtrl.h"
#include "presentation/options/OptionsRegistrar.h"

namespace {

using namespace presentation;

// Keeps what the panel hands to the console, so that a test can run the console entry itself and
// see which side is on screen.
class RecordingConsole final : public IDebugConsole {
public:
    bool enabled = true;
    // Follows the last ShowPanel or HidePanel call. It starts true, so reading false later proves
    // that the panel hid the console.
    bool panelShown = true;
    // One inner list per AddOptionContainer call: the outer size counts the containers added, and
    // containers[0].at(0) is the first entry of the first one.
    std::vector<std::vector<DebugConsoleAction>> containers;

    bool IsEnabled() const override { return enabled; }
    void ShowPanel(bool /*entryCheckOn*/) override { panelShown = true; }
    void HidePanel() override { panelShown = false; }
    void AddOptionContainer(std::shared_ptr<const presentation::DebugOptionContainer> container) override {
        // The actions are copied, so an entry can still be run after the caller has let go of the
        // container.
        containers.push_back(container->actions);
    }
    void RemoveOptionContainer(const presentation::DebugOptionContainer&) override {}
};

// Engine, canvas and console belong to one test, while OptionsRegistrar is reached through a
// shared Instance(). The panel pointer is null until a test creates the panel, so Open or
// CreatePanel comes before Register, Only and RowTitles.
class OptionsPanelTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::shared_ptr<RecordingConsole> console = std::make_shared<RecordingConsole>();
    engine::Canvas* canvas = nullptr;
    OptionsCtrl* panel = nullptr;

    void SetUp() override {
        content::RegisterAll(engine);
        // Comes before any CreatePanel call, because outside a debug build CreatePanel returns
        // null.
        engine.SetDebugBuild(true);
        canvas = &engine::CreateCanvas(engine, "Canvas");
    }
    // Creates the panel and opens it through the console's entry.
    void Open() {
        panel = OptionsCtrl::CreatePanel(engine, canvas->transform(), console);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(console->containers.size(), 1u);
        // Runs the recorded entry just as the console would. The panel is created hidden, and this
        // action shows it and hides the console.
        console->containers[0].at(0).action();
        engine.Step(1.0 / 60.0);
    }
    // Goes through the registrar, which passes the group to the panel held in its ctrl, and then
    // runs one frame. After that a test can count rows and children without meeting objects that
    // are waiting to be destroyed.
    void Register(const std::string& title, OptList options) {
        OptionsRegistrar::Instance().RegisterGroup(title, options);
        engine.Step(1.0 / 60.0); // replaced rows and button templates go in the frame's destroy pass
    }
    // Finds the row by title and takes the widget from the single child of its content container.
    // The title must be registered with exactly one option, of the kind that Widget stands for.
    // The reference lasts until the same title is registered again, since that destroys the old
    // row with its widgets.
    template <class Widget> Widget& Only(const std::string& title) {
        Option* row = panel->Row(title);
        EXPECT_NE(row, nullptr);
        engine::GameObject& content = *row->_contentContainer.Get();
        EXPECT_EQ(content.ChildCount(), 1u);
        return *content.GetChild(0).GetComponent<Widget>();
    }
    // Reads the titles from the children of the content rect in child order, so one comparison
    // checks both which rows exist and how they are ordered.
    std::vector<std::string> RowTitles() const {
        std::vector<std::string> titles;
        engine::GameObject& list = panel->_contentRect.Get()->gameObject();
        for (std::size_t i = 0; i < list.ChildCount(); ++i)
            titles.push_back(list.GetChild(i).GetComponent<Option>()->_title_tField.Get()->text());
        return titles;
    }
};

TEST_F(OptionsPanelTest, ThePanelExistsOnlyInADebugBuildWithAnEnabledConsole) {
    // The last two cases each take away one of the two conditions, which shows that neither is
    // enough alone.
    const struct {
        bool debugBuild;
        bool consoleEnabled;
        bool created;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        engine.SetDebugBuild(c.debugBuild);
        console->enabled = c.consoleEnabled;
        // The container list and the registrar's ctrl are reset for each case. Otherwise the panel
        // of the first case would still count when the next case expects none.
        console->containers.clear();
        OptionsRegistrar::Instance().ctrl = {};
        OptionsCtrl* created = OptionsCtrl::CreatePanel(engine, canvas->transform(), console);
        EXPECT_EQ(created != nullptr, c.created) << c.debugBuild << c.consoleEnabled;
        EXPECT_EQ(console->containers.size(), c.created ? 1u : 0u);
        // Covers both outcomes: a created panel has entered itself in the registrar, and a refused
        // one leaves ctrl null.
        EXPECT_EQ(OptionsRegistrar::Instance().ctrl.Get(), created);
        if (created) {
            EXPECT_FALSE(created->gameObject().activeSelf()) << "created hidden";
            // Destruction is carried out in the frame below, so the next case starts on a canvas
            // without a panel.
            engine.Destroy(created->gameObject());
        }
        engine.Step(1.0 / 60.0);
    }
}

TEST_F(OptionsPanelTest, TheConsoleEntryOpensThePanelAndBackReturnsToTheConsole) {
    Open();
    EXPECT_FALSE(console->panelShown);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->_horScroll.Get()->isOn());
    EXPECT_FALSE(panel->_scrollRect.Get()->horizontal()) << "switched off before its handler was attached";
    // Switching the toggle after opening must reach the scroll rect, which shows that the handler
    // is attached by then.
    panel->_horScroll.Get()->SetIsOn(true);
    EXPECT_TRUE(panel->_scrollRect.Get()->horizontal());

    // Slider value 0.5 stands for a scale of 2, and the caption writes it without decimals.
    panel->_scallerSlider.Get()->SetValue(0.5f);
    EXPECT_FLOAT_EQ(panel->_contentRect.Get()->transform().localScale().x, 2.0f);
    EXPECT_EQ(panel->_scallerTField.Get()->text(), "Scale: 2");

    Register("Cheats", {std::make_shared<OptBoolData>("God mode", false, nullptr)});
    // The printed tree is searched for the panel's name and the label, so the row is shown to be
    // part of the visible UI and not just stored.
    const std::string shown = engine::UiTreePrinter::Print(engine);
    EXPECT_NE(shown.find("OptionsPanel"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Text(\"God mode\")"), std::string::npos) << shown;

    EXPECT_TRUE(panel->_btn_back.Get()->Press());
    EXPECT_TRUE(console->panelShown);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // Going back only deactivates the panel: the object is still there, as the line above reads
    // it, but the printer leaves it out.
    EXPECT_EQ(engine::UiTreePrinter::Print(engine).find("OptionsPanel"), std::string::npos);
}

TEST_F(OptionsPanelTest, RegistrationsWithoutALivePanelAreDropped) {
    // Nothing is queued for later: a group registered before the panel exists is still missing
    // after the panel opens.
    OptionsRegistrar::Instance().RegisterGroup("Early", {});
    Open();
    EXPECT_EQ(panel->Row("Early"), nullptr);
    // The frame after Destroy removes the panel, and from then on the registrar's handle gives
    // null.
    engine.Destroy(panel->gameObject());
    engine.Step(1.0 / 60.0);
    OptionsRegistrar::Instance().RegisterGroup("Late", {}); // the registrar's panel is gone
    EXPECT_EQ(OptionsRegistrar::Instance().ctrl.Get(), nullptr);
}

TEST_F(OptionsPanelTest, RowsRegisteredWhileThePanelIsHiddenWorkOnceItOpens) {
    panel = OptionsCtrl::CreatePanel(engine, canvas->transform(), console);
    ASSERT_NE(panel, nullptr);
    std::vector<std::int32_t> sent;
    int resets = 0;
    OptionsRegistrar::Instance().RegisterGroup(
        "Reset", {std::make_shared<OptBtnsData>(
                     std::vector<OptBtnsData::BtnStruct>{{"Reset progress", [&] { ++resets; }}})});
    OptionsRegistrar::Instance().RegisterGroup(
        "Jump", {std::make_shared<OptNumData>(
                    "Level 0..3", 1, 0, 3, [&](std::int32_t v) { sent.push_back(v); }, "Go")});
    // Gives the new rows a whole frame under the inactive panel before the console entry opens it.
    // Their buttons must work afterwards all the same.
    engine.Step(1.0 / 60.0);
    console->containers.at(0).at(0).action();
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"Reset", "Jump"}));
    engine::GameObject& buttons = Only<OptBtns>("Reset").gameObject();
    // One child for one listed button: the template the buttons are made from is gone by now.
    ASSERT_EQ(buttons.ChildCount(), 1u);
    EXPECT_TRUE(buttons.GetChild(0).GetComponent<engine::Button>()->Press());
    EXPECT_EQ(resets, 1);
    OptNum& jump = Only<OptNum>("Jump");
    // The value starts at 1, one press to the right makes it 2, and only the apply press sends it,
    // so the result is a single 2.
    jump._rightBtn.Get()->Press();
    jump._applyBtn.Get()->Press();
    EXPECT_EQ(sent, std::vector<std::int32_t>{2});
}

TEST_F(OptionsPanelTest, ASecondRegistrationOfATitleReplacesItsRowInPlace) {
    Open();
    Register("A", {std::make_shared<OptBoolData>("first", false, nullptr)});
    // Stands between the two registrations of A, so a replacement added at the end would show up
    // as B, A.
    Register("B", {});
    Register("A", {std::make_shared<OptBoolData>("second", true, nullptr)});
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"A", "B"}));
    // The order of titles alone would also fit if the second registration were ignored. The label
    // proves that the new content is in place.
    EXPECT_EQ(Only<OptBool>("A")._label.Get()->text(), "second");
    EXPECT_EQ(panel->Row("B")->_contentContainer.Get()->ChildCount(), 0u)
        << "an empty list shows only the title";
}

TEST_F(OptionsPanelTest, ANumericOptionWithAnApplyCaptionSendsOnlyOnApply) {
    Open();
    std::vector<std::int32_t> sent;
    Register("Level", {std::make_shared<OptNumData>(
                          "Level 0..9", 5, 0, 9, [&](std::int32_t v) { sent.push_back(v); }, "Go")});
    OptNum& widget = Only<OptNum>("Level");
    // Four presses lead from 5 over 6, 7 and 8 to the maximum 9, where the right button goes dead
    // and the left one stays usable.
    for (int i = 0; i < 4; ++i)
        widget._rightBtn.Get()->Press();
    EXPECT_EQ(widget._inputField.Get()->text(), "9");
    EXPECT_FALSE(widget._rightBtn.Get()->interactable());
    EXPECT_TRUE(widget._leftBtn.Get()->interactable());
    EXPECT_EQ(widget._applyBtn_label.Get()->text(), "Go");
    // Four changes have been made and shown, yet none was sent, because a caption for the apply
    // button holds the value back until it is pressed.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(widget._applyBtn.Get()->Press());
    EXPECT_EQ(sent, std::vector<std::int32_t>{9});
}

TEST_F(OptionsPanelTest, ANumericOptionWithoutApplySendsEveryChangeClamped) {
    Open();
    std::vector<std::int32_t> sent;
    Register("N", {std::make_shared<OptNumData>("N", 5, 0, 9, [&](std::int32_t v) { sent.push_back(v); })});
    OptNum& widget = Only<OptNum>("N");
    // Without a caption there is nothing to apply, so the button is hidden and each change is sent
    // at once.
    EXPECT_FALSE(widget._applyBtn.Get()->gameObject().activeSelf());
    for (int i = 0; i < 4; ++i)
        widget._rightBtn.Get()->Press();
    EXPECT_EQ(sent, (std::vector<std::int32_t>{6, 7, 8, 9}));

    // Typed text is handled in three ways. A number is clamped and sent: 42 becomes 9, and " 3"
    // loses its space. Empty text counts as 0. Text that is no number, or one too large for 32
    // bits, stays in the field as typed and sends nothing.
    const struct {
        const char* typed;
        const char* shown;
        std::int32_t sent; // -1: nothing sent
    } edits[] = {
        {"42", "9", 9}, {"", "0", 0}, {"4x", "4x", -1}, {"99999999999", "99999999999", -1}, {" 3", "3", 3}};
    for (const auto& e : edits) {
        // Each edit is judged by its own sends. The first also shows that an accepted edit is sent
        // when the value does not change: the presses above had already reached 9, and 42 clamps
        // to 9 again.
        sent.clear();
        widget._inputField.Get()->EndEdit(e.typed);
        EXPECT_EQ(widget._inputField.Get()->text(), e.shown) << e.typed;
        EXPECT_EQ(sent, e.sent < 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{e.sent})
            << e.typed;
    }
}

TEST_F(OptionsPanelTest, ANumericOptionShowsAnOutOfBoundsStartUnclampedUntilTheFirstChange) {
    Open();
    std::vector<std::int32_t> sent;
    // The start value 12 lies above the maximum 9 and is shown as it is. The right button is off
    // because 12 is past the maximum.
    Register("N", {std::make_shared<OptNumData>("N", 12, 0, 9, [&](std::int32_t v) { sent.push_back(v); })});
    OptNum& widget = Only<OptNum>("N");
    EXPECT_EQ(widget._inputField.Get()->text(), "12");
    EXPECT_FALSE(widget._rightBtn.Get()->interactable());
    EXPECT_TRUE(widget._leftBtn.Get()->interactable());
    // One step down from 12 gives 11, which is clamped to 9, so 9 is the first value sent.
    widget._leftBtn.Get()->Press();
    EXPECT_EQ(sent, std::vector<std::int32_t>{9});

    // With a minimum of 9 and a maximum of 0 no value fits both bounds. The maximum wins, so a
    // typed 3 ends as 0. That is at the maximum and also below the minimum, which turns off both
    // buttons.
    Register("Crossed",
             {std::make_shared<OptNumData>("Crossed", 5, 9, 0, [&](std::int32_t v) { sent.push_back(v); })});
    OptNum& crossed = Only<OptNum>("Crossed");
    crossed._inputField.Get()->EndEdit("3");
    EXPECT_EQ(crossed.Value(), 0) << "min above max: the value ends at max";
    EXPECT_FALSE(crossed._rightBtn.Get()->interactable());
    EXPECT_FALSE(crossed._leftBtn.Get()->interactable());
}

TEST_F(OptionsPanelTest, ASliderRunsBetweenItsBoundsInEitherOrder) {
    Open();
    std::vector<float> sent;
    // The bounds are given as 10 and then 0, and the start value 15 lies outside them. It is
    // clamped to 10, which puts the slider at 1.
    Register("S",
             {std::make_shared<OptSliderData>("S", 15.0f, 10.0f, 0.0f, [&](float v) { sent.push_back(v); })});
    OptSlider& widget = Only<OptSlider>("S");
    EXPECT_FLOAT_EQ(widget._slider.Get()->value(), 1.0f) << "at the right end";
    EXPECT_EQ(sent, std::vector<float>{10.0f}) << "the initial value is sent on building";
    // The slider holds a fraction of the range and the option sends the value: a quarter of the
    // way from 0 to 10 is 2.5.
    widget._slider.Get()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(sent.back(), 2.5f);
    EXPECT_EQ(widget._viewResultField.Get()->text(), "2.5");

    // Cleared before the row is built, so the single 3 expected below covers building and moving
    // the slider together.
    sent.clear();
    Register("Flat", {std::make_shared<OptSliderData>("Flat", 3.0f, 3.0f, 3.0f,
                                                      [&](float v) { sent.push_back(v); })});
    Only<OptSlider>("Flat")._slider.Get()->SetValue(1.0f);
    EXPECT_EQ(sent, std::vector<float>{3.0f}) << "equal bounds send their one value";
}

// Unlike a slider, which sends its start value on building, a toggle only shows it. The first send
// comes from a real change.
TEST_F(OptionsPanelTest, ABoolOptionSendsNothingWhenBuilt) {
    Open();
    std::vector<bool> sent;
    Register("B", {std::make_shared<OptBoolData>("Sound", true, [&](bool v) { sent.push_back(v); })});
    OptBool& widget = Only<OptBool>("B");
    // The toggle sits on the same object as the OptBool widget.
    auto* toggle = widget.gameObject().GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(sent.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(sent, std::vector<bool>{false});
}

TEST_F(OptionsPanelTest, AButtonGroupShowsItsButtonsInListOrderAndNoTemplate) {
    Open();
    std::vector<std::string> pressed;
    std::vector<OptBtnsData::BtnStruct> buttons;
    // Each handler keeps its own copy of the label pointer, which points to a string literal and
    // so stays valid after the loop. The list of presses is captured by reference.
    for (const char* label : {"one", "two", "three"})
        buttons.push_back({label, [&pressed, label] { pressed.emplace_back(label); }});
    Register("G", {std::make_shared<OptBtnsData>(buttons)});
    engine::GameObject& group = Only<OptBtns>("G").gameObject();
    // Three children for three buttons, so no template is left among them. This also bounds the
    // loop below.
    ASSERT_EQ(group.ChildCount(), 3u);
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        // The caption is the text component on the button's first child, not on the button itself.
        captions.push_back(group.GetChild(i).GetChild(0).GetComponent<engine::Text>()->text());
        group.GetChild(i).GetComponent<engine::Button>()->Press();
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"one", "two", "three"}));
    // Equal lists mean that each button ran its own handler, in the order shown.
    EXPECT_EQ(pressed, captions);
}

TEST_F(OptionsPanelTest, AReplacedRowIsDestroyedWithItsWidgets) {
    Open();
    Register("N", {std::make_shared<OptNumData>("N", 1, 0, 9, nullptr)});
    engine::InputField* field = Only<OptNum>("N")._inputField.Get();
    // The handle is made while the field is alive. After the second registration the raw pointer
    // must not be used, but the handle can still be asked whether the field exists.
    engine::Handle<engine::InputField> handle(field);
    Register("N", {});
    EXPECT_FALSE(handle.Get()) << "the old row and its widgets are destroyed";
}

} // namespace
