/*
 * Checks how pointer input on the screen becomes calls on components: which object a raycast hits,
 * which ancestor gets the event, and when a press ends as a click or a drag. Each test builds its
 * own UiWorld, where coordinates are screen pixels, puts objects in it and drives its EventSystem.
 * Handlers leave their trace in a journal or counter owned by the test, so an expected journal
 * fixes the order of the events as well as their number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing_ui::UiWorld;

// Journals every pointer event it receives as "<label>.<Event>".
class PointerProbe : public ComponentOf<PointerProbe>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    PointerProbe() = default;
    PointerProbe(std::vector<std::string>* journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}

    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

private:
    // The journal belongs to the test and is not checked for null, so a probe that receives events
    // must come from the two-argument constructor.
    void Note(const char* event) { m_journal->push_back(m_label + "." + event); }
    std::vector<std::string>* m_journal = nullptr;
    std::string m_label;
};

// A picture at a place, so that raycasts can hit it.
GameObject& Picture(UiWorld& world, const std::string& name, const Vector2& centre, const Vector2& size,
                    GameObject* parent = nullptr) {
    // The centre counts from the lower-left corner of the parent, or of the root canvas without
    // one, because Place anchors the rectangle there.
    GameObject& object = world.Place(name, centre, size, parent).gameObject();
    object.AddComponent<Image>(name);
    return object;
}

TEST(EventSystem, TheRaycastPicksTheTopObject) {
    UiWorld world;
    // Along x, back covers 300 to 700, front 450 to 550 and popup 650 to 750. So x = 700 is inside
    // popup and exactly on back's right edge, which still counts as a hit.
    GameObject& back = Picture(world, "back", Vector2(500.0f, 1000.0f), Vector2(400.0f, 400.0f));
    GameObject& front = Picture(world, "front", Vector2(500.0f, 1000.0f), Vector2(100.0f, 100.0f));
    Canvas& overlay = CreateCanvas(world.engine, "Overlay", 5);
    GameObject& popup =
        Picture(world, "popup", Vector2(700.0f, 1000.0f), Vector2(100.0f, 100.0f), &overlay.gameObject());

    EXPECT_EQ(world.events().Raycast(Vector2(500.0f, 1000.0f)), &front); // later sibling on top
    EXPECT_EQ(world.events().Raycast(Vector2(350.0f, 1000.0f)), &back);
    EXPECT_EQ(world.events().Raycast(Vector2(700.0f, 1000.0f)), &popup); // higher canvas order
    EXPECT_EQ(world.events().Raycast(Vector2(50.0f, 50.0f)), nullptr);

    front.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(world.events().Raycast(Vector2(500.0f, 1000.0f)), &back);
    // Order -1 puts the overlay below the root canvas. The popup can still be hit: once back's
    // image is disabled, RaycastAll returns the popup alone.
    overlay.SetSortingOrder(-1);
    EXPECT_EQ(world.events().Raycast(Vector2(700.0f, 1000.0f)), &back);
    back.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(world.events().RaycastAll(Vector2(700.0f, 1000.0f)), (std::vector<GameObject*>{&popup}));
}

TEST(EventSystem, EventsGoToTheNearestHandlerAboveTheHit) {
    UiWorld world;
    std::vector<std::string> journal;
    GameObject& row = world.Place("row", Vector2(500.0f, 1000.0f), Vector2(300.0f, 100.0f)).gameObject();
    row.AddComponent<PointerProbe>(&journal, "row");
    // The row has no graphic of its own, so the hit lands on the text, which handles no pointer
    // events, and they climb to the row.
    GameObject& label = CreateUiObject(row, "label", Vector2(100.0f, 50.0f)).gameObject();
    label.AddComponent<Text>("Play");

    EXPECT_TRUE(world.events().Click(Vector2(500.0f, 1000.0f)));
    EXPECT_EQ(journal, (std::vector<std::string>{"row.Down", "row.Up", "row.Click"}));
}

TEST(EventSystem, AReleaseElsewhereIsNoClick) {
    UiWorld world;
    std::vector<std::string> journal;
    Picture(world, "a", Vector2(200.0f, 200.0f), Vector2(100.0f, 100.0f))
        .AddComponent<PointerProbe>(&journal, "a");
    Picture(world, "b", Vector2(800.0f, 200.0f), Vector2(100.0f, 100.0f))
        .AddComponent<PointerProbe>(&journal, "b");
    // The move is 600 pixels long. A threshold of 1000 keeps it from becoming a drag, which leaves
    // the release position as the reason for the missing click.
    world.events().SetDragThreshold(1000.0f);
    world.events().PointerDown(Vector2(200.0f, 200.0f));
    world.events().PointerMove(Vector2(800.0f, 200.0f));
    // The release goes to the object that was pressed: a gets its Up, while b, under the pointer,
    // gets nothing.
    EXPECT_FALSE(world.events().PointerUp(Vector2(800.0f, 200.0f)));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Down", "a.Up"}));
}

TEST(EventSystem, DraggingAListCancelsTheClickOfTheButtonUnderThePointer) {
    UiWorld world;
    // A 400 x 400 view at the screen centre with 1000 pixels of content and a button in it.
    GameObject& view = Picture(world, "view", Vector2(500.0f, 1000.0f), Vector2(400.0f, 400.0f));
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    RectTransform& content = CreateUiObject(view, "content", Vector2(400.0f, 1000.0f));
    content.SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
    content.SetPivot(Vector2(0.5f, 1.0f));
    content.SetSizeDelta(Vector2(0.0f, 1000.0f));
    content.SetAnchoredPosition(Vector2(0.0f));
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    // The view's top edge is at y = 1200, so the button's centre starts at (500, 1100), the point
    // where the first drag presses.
    GameObject& buttonObject =
        CreateUiObject(content.gameObject(), "button", Vector2(200.0f, 100.0f)).gameObject();
    buttonObject.GetComponent<RectTransform>()->SetAnchors(Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f));
    buttonObject.GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(0.0f, -100.0f));
    buttonObject.AddComponent<Image>("button");
    int clicks = 0;
    buttonObject.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
    std::vector<Vector2> positions;
    scroll.onValueChanged().AddListener([&](Vector2 position) { positions.push_back(position); });

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f); // at the top
    world.events().Drag(Vector2(500.0f, 1100.0f), Vector2(500.0f, 1400.0f));
    EXPECT_EQ(clicks, 0);
    // The content follows the pointer by the full 300 pixels. It can travel 1000 - 400 = 600, so
    // the normalized position is 1 - 300 / 600 = 0.5.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 300.0f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
    ASSERT_FALSE(positions.empty());

    // Past the end the content stops at its edge; inertia runs on and StopMovement ends it.
    world.events().Drag(Vector2(500.0f, 1100.0f), Vector2(500.0f, 2000.0f));
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 600.0f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    // The content must leave its end stop first, or an upward velocity would have no room to move
    // it.
    scroll.SetVerticalNormalizedPosition(1.0f);
    scroll.SetVelocity(Vector2(0.0f, 600.0f));
    world.engine.Step(0.1);
    const float moved = content.anchoredPosition().y;
    EXPECT_GT(moved, 0.0f);
    scroll.StopMovement();
    world.engine.Step(0.1);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, moved);

    EXPECT_TRUE(world.events().Click(buttonObject));
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, DragEventsComeInOrderAndOnlyPastTheThreshold) {
    UiWorld world;
    std::vector<std::string> journal;
    GameObject& handle = Picture(world, "handle", Vector2(500.0f, 1000.0f), Vector2(100.0f, 100.0f));
    handle.AddComponent<PointerProbe>(&journal, "h");
    world.events().PointerDown(Vector2(500.0f, 1000.0f));
    world.events().PointerMove(Vector2(505.0f, 1000.0f)); // under the 10 pixel threshold
    // At 30 pixels from the press, this one move yields both BeginDrag and the first Drag; the
    // move to 540 adds the second.
    world.events().PointerMove(Vector2(530.0f, 1000.0f));
    world.events().PointerMove(Vector2(540.0f, 1000.0f));
    world.events().PointerUp(Vector2(540.0f, 1000.0f));
    // Click comes between Up and EndDrag. Here one object takes both press and drag; in the list
    // test the drag belongs to the ScrollRect above the button, and the button loses its click.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Down", "h.BeginDrag", "h.Drag", "h.Drag", "h.Up",
                                                 "h.Click", "h.EndDrag"}));

    journal.clear();
    // The 50 pixels are covered in two steps of 25, so the first step is already past the
    // threshold and each step gives one Drag.
    EXPECT_TRUE(world.events().Drag(handle, Vector2(0.0f, -50.0f), 2));
    // Released on the object it pressed, a drag of one object is also its click.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Down", "h.BeginDrag", "h.Drag", "h.Drag", "h.Up",
                                                 "h.Click", "h.EndDrag"}));
}

class Throwing : public ComponentOf<Throwing>, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

TEST(EventSystem, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    UiWorld world;
    GameObject& object = Picture(world, "both", Vector2(500.0f, 1000.0f), Vector2(100.0f, 100.0f));
    object.AddComponent<Throwing>();
    int clicks = 0;
    object.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
    // The capture has to exist before the click, so that the exception is logged while it listens.
    LogCapture log;
    EXPECT_TRUE(world.events().Click(Vector2(500.0f, 1000.0f)));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("handler broke", LogKind::Exception));
}

TEST(EventSystem, AHandlerThatHidesItsObjectOnPressGetsNoClick) {
    UiWorld world;
    // Deactivates its own object in the middle of a click, between the press and the release.
    struct HideOnDown : ComponentOf<HideOnDown>, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { gameObject().SetActive(false); }
    };
    GameObject& object = Picture(world, "tooltip", Vector2(500.0f, 1000.0f), Vector2(100.0f, 100.0f));
    object.AddComponent<HideOnDown>();
    int clicks = 0;
    object.AddComponent<Button>().onClick().AddListener([&] { ++clicks; });
    // The press was delivered, yet the result is false: it reports whether a click was handled,
    // and an object hidden by then gets none.
    EXPECT_FALSE(world.events().Click(Vector2(500.0f, 1000.0f)));
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace engine
