#include <gtest/gtest.h>

#include "UiFixture.h"
#include "bench/AllocationCounter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using testing_ui::UiWorld;

constexpr double kFrame = 1.0 / 60.0;

Vector2 LocalXY(const RectTransform& rect) {
    return Vector2(rect.transform().localPosition());
}

void ExpectLocalXY(const RectTransform& rect, const Vector2& expected) {
    EXPECT_NEAR(LocalXY(rect).x, expected.x, 1e-3f) << rect.gameObject().name();
    EXPECT_NEAR(LocalXY(rect).y, expected.y, 1e-3f) << rect.gameObject().name();
}

// A screen stretched over the canvas with an item anchored to its lower-left corner, 10 and 20
// in: the item sits at (-w / 2 + 10, -h / 2 + 20) from the screen's centre.
struct StretchedScreen {
    StretchedScreen(UiWorld& world, const std::string& name)
        : screen(CreateStretchedUiObject(world.root(), name)),
          item(CreateUiObject(screen.gameObject(), name + " item", Vector2(50.0f, 50.0f))) {
        item.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        item.SetAnchoredPosition(Vector2(10.0f, 20.0f));
    }
    static Vector2 ItemAt(float width, float height) {
        return {-0.5f * width + 10.0f, -0.5f * height + 20.0f};
    }

    RectTransform& screen;
    RectTransform& item;
};

// The layout and placement pass runs every frame: once its lists have their room, a frame over a
// canvas with nested layout groups, a hidden screen and a moving element allocates nothing.
TEST(UiSystemPass, ASteadyFrameAllocatesNothing) {
    UiWorld world;
    RectTransform& screen = world.Place("screen", {500.0f, 1000.0f}, {400.0f, 600.0f});
    auto& column = screen.gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(4.0f);
    RectTransform& row = CreateUiObject(screen.gameObject(), "row", Vector2(400.0f, 100.0f));
    row.gameObject().AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i)
        CreateUiObject(row.gameObject(), "cell", Vector2(30.0f, 30.0f));
    RectTransform& grid = CreateUiObject(screen.gameObject(), "grid", Vector2(400.0f, 200.0f));
    grid.gameObject().AddComponent<GridLayoutGroup>();
    for (int i = 0; i < 5; ++i)
        CreateUiObject(grid.gameObject(), "tile", Vector2(50.0f, 50.0f));
    RectTransform& hidden = world.Place("hidden", {500.0f, 1000.0f}, {1000.0f, 2000.0f});
    CreateUiObject(hidden.gameObject(), "hidden child", Vector2(10.0f, 10.0f));
    hidden.gameObject().SetActive(false);
    RectTransform& moving = world.Place("moving", {100.0f, 100.0f}, {20.0f, 20.0f});
    for (int frame = 0; frame < 3; ++frame)
        world.engine.Step(1.0 / 60);

    const std::uint64_t before = bench::AllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        moving.transform().SetLocalPosition(Vector3(static_cast<float>(frame), 0.0f, 0.0f));
        world.engine.Step(1.0 / 60);
    }
    EXPECT_EQ(bench::AllocationCount(), before);
}

// A screen size change re-places every shown object in the next pass, a hidden screen when it is
// shown again; a Transform moved directly is taken over in the pass after the move, so a later
// resize keeps it where it was relative to its anchor.
TEST(UiSystemPass, AScreenResizeReplacesEveryShownObjectAndAHiddenOneWhenShown) {
    UiWorld world;
    StretchedScreen shown(world, "shown");
    StretchedScreen hidden(world, "hidden");
    StretchedScreen moved(world, "moved");
    world.engine.Step(kFrame);
    hidden.screen.gameObject().SetActive(false);
    moved.item.transform().SetLocalPosition(
        Vector3(StretchedScreen::ItemAt(1000.0f, 2000.0f) + Vector2(7.0f, 9.0f), 0.0f));
    world.engine.Step(kFrame);

    world.engine.System<Screen>().SetResolution(800, 1200);
    world.engine.Step(kFrame);
    ExpectLocalXY(shown.item, StretchedScreen::ItemAt(800.0f, 1200.0f));
    ExpectLocalXY(moved.item, StretchedScreen::ItemAt(800.0f, 1200.0f) + Vector2(7.0f, 9.0f));
    ExpectLocalXY(hidden.item, StretchedScreen::ItemAt(1000.0f, 2000.0f)); // waits while hidden

    hidden.screen.gameObject().SetActive(true);
    world.engine.Step(kFrame);
    ExpectLocalXY(hidden.item, StretchedScreen::ItemAt(800.0f, 1200.0f));

    // A canvas scale change is a change of the canvas rectangle too.
    world.canvas->SetScaleFactor(2.0f);
    world.engine.Step(kFrame);
    ExpectLocalXY(shown.item, StretchedScreen::ItemAt(400.0f, 600.0f));
}

// A Transform moved directly under a shown screen, deep or not, is taken over in the next pass
// (also when its screen was hidden and shown again in between).
TEST(UiSystemPass, ADirectMoveUnderAShownScreenIsTakenOverInTheNextPass) {
    struct Case {
        const char* name;
        bool hideAndShow;
    };
    for (const Case& test : {Case{"steady", false}, Case{"hidden and shown", true}}) {
        SCOPED_TRACE(test.name);
        UiWorld world;
        StretchedScreen screen(world, "screen");
        RectTransform& deep = CreateUiObject(screen.item.gameObject(), "deep", Vector2(10.0f, 10.0f));
        deep.SetAnchors(Vector2(1.0f), Vector2(1.0f));
        world.engine.Step(kFrame);
        world.engine.Step(kFrame);
        if (test.hideAndShow)
            screen.screen.gameObject().SetActive(false);
        deep.transform().SetLocalPosition(Vector3(25.0f + 3.0f, 25.0f + 4.0f, 0.0f));
        if (test.hideAndShow) {
            world.engine.Step(kFrame);
            screen.screen.gameObject().SetActive(true);
        }
        world.engine.Step(kFrame);
        // The item grows by 20: deep keeps its new offset from the corner.
        screen.item.SetSizeDelta(Vector2(70.0f, 70.0f));
        world.engine.Step(kFrame);
        ExpectLocalXY(deep, Vector2(35.0f + 3.0f, 35.0f + 4.0f));
    }
}

// An object linked to another parent is placed in its new parent in the next pass, and what is
// under it in its new rectangle: moved there, or copied there.
TEST(UiSystemPass, AnObjectUnderANewParentIsPlacedInItInTheNextPass) {
    struct Case {
        const char* name;
        bool copy;
    };
    for (const Case& test : {Case{"moved", false}, Case{"copied", true}}) {
        SCOPED_TRACE(test.name);
        UiWorld world;
        RectTransform& small = world.Place("small", {500.0f, 1000.0f}, {200.0f, 100.0f});
        RectTransform& large = world.Place("large", {500.0f, 1000.0f}, {600.0f, 400.0f});
        // Along the bottom of its parent, its full width, 5 up and right of the bottom centre.
        RectTransform& bar = CreateUiObject(small.gameObject(), "bar", Vector2(0.0f, 50.0f));
        bar.SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f));
        bar.SetAnchoredPosition(Vector2(5.0f, 5.0f));
        // At the bar's upper right corner.
        RectTransform& corner = CreateUiObject(bar.gameObject(), "corner", Vector2(10.0f, 10.0f));
        corner.SetAnchors(Vector2(1.0f), Vector2(1.0f));
        world.engine.Step(kFrame);
        world.engine.Step(kFrame);
        ExpectLocalXY(bar, Vector2(5.0f, -45.0f));
        ExpectLocalXY(corner, Vector2(100.0f, 25.0f));

        RectTransform* placed = &bar;
        if (test.copy)
            placed = &world.engine.Instantiate(bar, &large.transform(), false);
        else
            bar.transform().SetParent(&large.transform(), false);
        world.engine.Step(kFrame);
        ExpectLocalXY(*placed, Vector2(5.0f, -195.0f));
        ASSERT_EQ(placed->gameObject().ChildCount(), 1u);
        ExpectLocalXY(*placed->gameObject().GetChild(0).GetComponent<RectTransform>(),
                      Vector2(300.0f, 25.0f));
    }
}

// A rectangle added to an object already placed without one gives the objects under it their
// area in the next pass.
TEST(UiSystemPass, ARectangleAddedLaterIsTheAreaOfItsChildrenInTheNextPass) {
    UiWorld world;
    GameObject& plain = world.root().CreateChild("plain");
    RectTransform& child = CreateUiObject(plain, "child", Vector2(10.0f, 10.0f));
    child.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    child.SetAnchoredPosition(Vector2(5.0f, 6.0f));
    world.engine.Step(kFrame);
    world.engine.Step(kFrame);
    ExpectLocalXY(child, Vector2(5.0f, 6.0f)); // no area: measured from the object's origin

    plain.AddComponent<RectTransform>(); // 100 x 100 about its centre
    world.engine.Step(kFrame);
    ExpectLocalXY(child, Vector2(-50.0f + 5.0f, -50.0f + 6.0f));
}

// A pass over a shown tree where nothing changed writes nothing: the kept world values stay.
TEST(UiSystemPass, APassWhereNothingChangedKeepsTheWorldValues) {
    UiWorld world;
    StretchedScreen screen(world, "screen");
    world.engine.Step(kFrame);
    world.engine.Step(kFrame);
    const glm::mat4 before = screen.item.transform().localToWorldMatrix(); // computes and keeps them
    const std::uint32_t stamp = screen.item.transform().worldStamp();
    for (int frame = 0; frame < 3; ++frame)
        world.engine.Step(kFrame);
    EXPECT_EQ(screen.item.transform().worldStamp(), stamp);
    EXPECT_EQ(screen.item.transform().localToWorldMatrix(), before);
}

} // namespace
} // namespace engine
