/*
 * Drives the widgets through pointer clicks by object or by screen position, direct calls such as
 * Press, and plain setters, then checks the resulting state and which listeners ran. The button
 * and event tests share a scene whose own listener counts clicks; other tests add a recording
 * listener and compare the whole sequence of notifications. Each test, and each slider case,
 * builds its own world, so no state carries over. The world is declared before anything that
 * refers into it, because the scenes hold plain references to objects living there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using testing_ui::UiWorld;

// A button under a panel, with a picture so that raycasts hit it, counting its clicks.
struct ButtonScene {
    // Members are initialised in declaration order, and each initialiser uses the member before
    // it: panel, then object, then button. Reordering the fields would read a reference that is
    // not bound yet.
    explicit ButtonScene(UiWorld& world)
        : panel(world.Place("panel", Vector2(500.0f, 1000.0f), Vector2(400.0f, 400.0f)).gameObject()),
          object(CreateUiObject(panel, "button", Vector2(100.0f, 40.0f)).gameObject()),
          button(object.AddComponent<Button>()) {
        object.AddComponent<Image>("button_bg");
        // The listener captures this, so a scene must stay at its address: a copy would leave the
        // clicks counted in the original.
        button.onClick().AddListener([this] { ++clicks; });
    }
    GameObject& panel;
    GameObject& object;
    Button& button;
    int clicks = 0;
};

// The block step is a plain function pointer, so the lambdas in the list below must capture
// nothing. The name becomes part of the test name and has to be unique and made of letters, digits
// or underscores.
struct BlockedCase {
    const char* name;
    void (*block)(ButtonScene&);
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const BlockedCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockedButton : public ::testing::TestWithParam<BlockedCase> {};

// Three routes are tried against each blocked state: a click aimed at the button, a click at the
// screen point where it lies, and a press from code.
TEST_P(BlockedButton, IgnoresClicksDirectAndAtItsPlace) {
    UiWorld world;
    ButtonScene scene(world);
    GetParam().block(scene);
    EXPECT_FALSE(world.events().Click(scene.button));
    // The panel's centre, which is also the button's. The result is not asserted; the click count
    // below covers this route.
    world.events().Click(Vector2(500.0f, 1000.0f));
    EXPECT_FALSE(scene.button.Press());
    EXPECT_EQ(scene.clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedButton,
    ::testing::Values(BlockedCase{"Inactive", [](ButtonScene& s) { s.object.SetActive(false); }},
                      BlockedCase{"ParentInactive", [](ButtonScene& s) { s.panel.SetActive(false); }},
                      BlockedCase{"ComponentDisabled", [](ButtonScene& s) { s.button.SetEnabled(false); }},
                      BlockedCase{"NotInteractable", [](ButtonScene& s) { s.button.SetInteractable(false); }},
                      BlockedCase{"GroupNotInteractable",
                                  [](ButtonScene& s) {
                                      // The group sits on the panel, so the button is blocked by a
                                      // parent while its own flags stay untouched.
                                      s.panel.AddComponent<CanvasGroup>().SetInteractable(false);
                                  }}),
    ::testing::PrintToStringParamName());

TEST(Button, AnActiveButtonCallsEachListenerOncePerClick) {
    UiWorld world;
    ButtonScene scene(world);
    int second = 0;
    scene.button.onClick().AddListener([&] { ++second; });
    EXPECT_TRUE(world.events().Click(scene.button));
    // Off centre by 10 each way, still inside the 100 x 40 button, whose half size is 50 x 20.
    EXPECT_TRUE(world.events().Click(Vector2(510.0f, 1010.0f)));
    EXPECT_EQ(scene.clicks, 2);
    EXPECT_EQ(second, 2);
}

TEST(Button, AGroupThatLetsRaycastsThroughHidesTheButtonFromThePointer) {
    UiWorld world;
    ButtonScene scene(world);
    scene.panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_FALSE(world.events().Click(Vector2(500.0f, 1000.0f)));
    // Naming the button directly does not get round the group: this click is refused like the one
    // by position.
    EXPECT_FALSE(world.events().Click(scene.button));
    EXPECT_EQ(scene.clicks, 0);
    // Pressing from code is not a pointer event; only interactability counts there.
    EXPECT_TRUE(scene.button.Press());
}

// A listener target with an identity: object and method can be compared, removed, or remapped in a
// copy, which a lambda does not offer.
class Counter : public ComponentOf<Counter> {
public:
    void Hit() { ++hits; }
    int hits = 0;
};

TEST(UiEvent, ContentListenersRunFirstAndSurviveRemoveAll) {
    UiWorld world;
    ButtonScene scene(world);
    std::vector<std::string> order;
    struct Journal : ComponentOf<Journal> {
        std::vector<std::string>* order = nullptr;
        void Note() { order->push_back("content"); }
    };
    Journal& journal = scene.object.AddComponent<Journal>();
    journal.order = &order;
    // Drops the scene's counting listener, so that only the two listeners added next can run.
    scene.button.onClick().RemoveAllListeners();
    scene.button.onClick().AddListener([&] { order.push_back("code"); });
    // Added after the code listener but expected to run before it, so the order comes from the
    // kind of listener and not from the time it was added.
    scene.button.onClick().AddPersistentListener(journal, &Journal::Note);
    scene.button.Press();
    EXPECT_EQ(order, (std::vector<std::string>{"content", "code"}));

    scene.button.onClick().RemoveAllListeners();
    order.clear();
    scene.button.Press();
    EXPECT_EQ(order, (std::vector<std::string>{"content"}));
}

TEST(UiEvent, ListenersOfTheSameObjectAndMethodCompareEqual) {
    UiWorld world;
    ButtonScene scene(world);
    Counter& counter = scene.object.AddComponent<Counter>();
    UiEvent<>& click = scene.button.onClick();
    click.AddListener(&counter, &Counter::Hit);
    // This call passes the object and method afresh instead of a handle from AddListener, so
    // removal works only if equal pairs compare equal.
    click.RemoveListener(&counter, &Counter::Hit);
    scene.button.Press();
    EXPECT_EQ(counter.hits, 0);

    // A listener removing itself while the event runs does not disturb the others.
    click.AddListener(&counter, &Counter::Hit);
    // In the first press Hit runs and then this listener removes it; in the second it finds
    // nothing left to remove. The count therefore ends at 1.
    click.AddListener([&click, &counter] { click.RemoveListener(&counter, &Counter::Hit); });
    scene.button.Press();
    scene.button.Press();
    EXPECT_EQ(counter.hits, 1);
}

TEST(UiEvent, AListenerOfADestroyedObjectIsSkipped) {
    UiWorld world;
    ButtonScene scene(world);
    GameObject& other = world.engine.CreateObject("other");
    Counter& counter = other.AddComponent<Counter>();
    scene.button.onClick().AddListener(&counter, &Counter::Hit);
    // The counter dies with its object, so its reference must not be used from here on. The
    // scene's own listener must still be called.
    world.engine.DestroyImmediate(other);
    EXPECT_TRUE(scene.button.Press());
    EXPECT_EQ(scene.clicks, 1);
}

TEST(UiEvent, ACopiedButtonKeepsContentListenersRemappedAndDropsCodeListeners) {
    UiWorld world;
    auto prefab = world.engine.CreateTemplate("prefab");
    prefab->AddComponent<RectTransform>();
    Button& button = prefab->AddComponent<Button>();
    Counter& counter = prefab->AddComponent<Counter>();
    button.onClick().AddPersistentListener(counter, &Counter::Hit);
    int codeCalls = 0;
    button.onClick().AddListener([&] { ++codeCalls; });

    GameObject& copy = world.engine.Instantiate(*prefab, &world.root().transform());
    // The content listener was bound to the prefab's counter. In the copy it has to reach the
    // copy's counter, leaving the prefab's at 0, while the lambda is not carried over.
    EXPECT_TRUE(world.events().Click(copy));
    EXPECT_EQ(copy.GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter.hits, 0);
    EXPECT_EQ(codeCalls, 0);
}

// Two of the six steps notify: the first switch to off, and the click that flips the silently
// restored on state to off again. Setting the present value, the silent setter and a click while
// not interactable add nothing.
TEST(Toggle, NotifiesOnlyOnAChange) {
    UiWorld world;
    GameObject& object = CreateUiObject(world.root(), "toggle").gameObject();
    Toggle& toggle = object.AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged().AddListener([&](bool on) { seen.push_back(on); });

    toggle.SetIsOn(true); // already on
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    world.events().Click(toggle);
    toggle.SetInteractable(false);
    world.events().Click(toggle);
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle.isOn());
}

TEST(InputField, TypedTextIsStoredAndReportedOnlyWhileTheFieldCanReact) {
    UiWorld world;
    InputField& field = CreateUiObject(world.root(), "field").gameObject().AddComponent<InputField>();
    std::vector<std::string> seen;
    field.onEndEdit().AddListener([&](const std::string& text) { seen.push_back(text); });
    // Setting the text from code raises no end-edit event, so "typed" is the sole entry expected.
    field.SetText("set by code");
    EXPECT_TRUE(field.EndEdit("typed"));
    field.SetInteractable(false);
    EXPECT_FALSE(field.EndEdit("refused"));
    EXPECT_EQ(field.text(), "typed");
    EXPECT_EQ(seen, std::vector<std::string>{"typed"});
}

struct SliderCase {
    float minValue;
    float maxValue;
    bool wholeNumbers;
    float set;
    float expected;
};

// Covers values inside, below and above the range, and infinity, which ends at the maximum. With
// whole numbers, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
TEST(Slider, ClampsIntoItsRange) {
    const SliderCase cases[] = {
        {0.0f, 1.0f, false, 0.25f, 0.25f}, {0.0f, 1.0f, false, 1.2f, 1.0f},
        {0.0f, 1.0f, false, -3.0f, 0.0f},  {0.0f, 2.0f, false, 1.2f, 1.2f},
        {0.0f, 10.0f, true, 2.5f, 2.0f},   {0.0f, 10.0f, true, 3.5f, 4.0f},
        {5.0f, 10.0f, false, 0.0f, 5.0f},  {0.0f, 1.0f, false, INFINITY, 1.0f},
    };
    for (const SliderCase& c : cases) {
        UiWorld world;
        Slider& slider = CreateUiObject(world.root(), "slider").gameObject().AddComponent<Slider>();
        // The maximum goes first: for the range 5..10, a minimum of 5 would otherwise exceed the
        // default maximum of 1 for a moment.
        slider.SetMaxValue(c.maxValue);
        slider.SetMinValue(c.minValue);
        slider.SetWholeNumbers(c.wholeNumbers);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected)
            << "set " << c.set << " in " << c.minValue << ".." << c.maxValue;
    }
}

TEST(Slider, NotifiesChangesAndRefusesNaN) {
    UiWorld world;
    Slider& slider = CreateUiObject(world.root(), "slider").gameObject().AddComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged().AddListener([&](float value) { seen.push_back(value); });
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    // NaN is unequal even to itself, so a mere comparison with the old value would take it for a
    // change.
    slider.SetValue(NAN);
    slider.SetValueWithoutNotify(0.7f);
    // The silent 0.7 lies above the new maximum, so it is cut to 0.6 and this time reported. At
    // the top of 0..0.6 the normalized value is 1.
    slider.SetMaxValue(0.6f); // the value follows the new range
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.6f}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
}

TEST(Slider, APressSetsTheValueFromThePointer) {
    UiWorld world;
    RectTransform& rect = world.Place("slider", Vector2(500.0f, 1000.0f), Vector2(200.0f, 20.0f));
    rect.gameObject().AddComponent<Image>("track");
    Slider& slider = rect.gameObject().AddComponent<Slider>();
    // The track is 200 wide around x = 500, from 400 to 600. Pressing at 450 gives 50 / 200 =
    // 0.25, and dragging to 580 gives 180 / 200 = 0.9.
    world.events().PointerDown(Vector2(450.0f, 1000.0f));
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    world.events().PointerMove(Vector2(580.0f, 1000.0f));
    EXPECT_FLOAT_EQ(slider.value(), 0.9f);
    world.events().PointerUp(Vector2(580.0f, 1000.0f));
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    Image image;
    // Inputs and expected results are paired by index, so both arrays need the same length. NaN
    // ends as 0, an empty fill.
    const float inputs[] = {0.5f, 1.5f, -0.5f, NAN};
    const float expected[] = {0.5f, 1.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        image.SetFillAmount(inputs[i]);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected[i]);
    }
}

TEST(CanvasGroup, FlagsCombineUpToAGroupIgnoringItsParents) {
    UiWorld world;
    GameObject& outer = CreateUiObject(world.root(), "outer").gameObject();
    GameObject& inner = CreateUiObject(outer, "inner").gameObject();
    GameObject& leaf = CreateUiObject(inner, "leaf").gameObject();
    CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    outerGroup.SetInteractable(false);
    innerGroup.SetAlpha(0.5f);
    // The leaf has no group itself; the alphas of both groups above it multiply, 0.5 * 0.5 = 0.25,
    // and one group that is not interactable is enough to block it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    // The walk upwards now stops after the inner group, leaving its own alpha of 0.5 and its
    // interactable default.
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    // Disabling also cancels the group's ignore flag, so the outer group is reached again and
    // blocks the leaf.
    innerGroup.SetEnabled(false); // a disabled group does not count
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
}

} // namespace
} // namespace engine
