/*
 * Checks how anchors, pivot, anchored position and size give a rectangle's place on the screen,
 * and how that place follows changes of the parent, the transform, the canvas and the screen. Most
 * tests build rectangles under the root canvas of a UiWorld, set a few values and compare
 * WorldRect with numbers worked out by hand. The setters are followed directly by the reads, with
 * no engine step between; one test calls the layout and placement pass itself. The last test
 * covers the Screen's own checks on an engine without a canvas.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using testing_ui::ExpectRectNear;
using testing_ui::UiWorld;

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect expectedScreenRect;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class RectAnchors : public ::testing::TestWithParam<AnchorCase> {};

// The size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at the
// anchor point plus anchoredPosition. For CentredWithOffset the pivot is at (510, 1020); half of
// 100 x 50 less gives the corner (460, 995). For LowerHalfShrunk the anchors span 1000 x 1000, so
// the size is 980 x 960.
TEST_P(RectAnchors, GiveTheExpectedScreenRectangle) {
    const AnchorCase& c = GetParam();
    UiWorld world;
    RectTransform& rect = CreateUiObject(world.root(), "panel");
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    ExpectRectNear(rect.WorldRect(), c.expectedScreenRect);
    // The local size equals the screen size because nothing here is scaled.
    EXPECT_EQ(rect.rect().size(), c.expectedScreenRect.size());
}

// Screen 1000 x 2000; the canvas rectangle is the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectAnchors,
    ::testing::Values(
        AnchorCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
        AnchorCase{"CentredWithOffset",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, 20},
                   {100, 50},
                   {460, 995, 100, 50}},
        AnchorCase{
            "TopLeftPivotTopLeft", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}, {10, 1890, 200, 100}},
        AnchorCase{"BottomRightPivotCentre",
                   {1, 0},
                   {1, 0},
                   {0.5f, 0.5f},
                   {-50, 50},
                   {100, 100},
                   {900, 0, 100, 100}},
        AnchorCase{"StretchedHorizontallyWithInset",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0.5f, 0},
                   {0, 0},
                   {-100, 80},
                   {50, 1000, 900, 80}},
        AnchorCase{
            "LowerHalfShrunk", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 980, 960}}),
    ::testing::PrintToStringParamName());

TEST(RectTransform, OffsetsMoveTheCornersFromTheirAnchors) {
    UiWorld world;
    RectTransform& rect = CreateUiObject(world.root(), "panel");
    rect.SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.5f));
    // Each offset counts from its own anchor corner. The upper one is at (1000, 1000), so the
    // rectangle ends at (970, 960) and measures 960 x 940.
    rect.SetOffsetMin(Vector2(10.0f, 20.0f));
    rect.SetOffsetMax(Vector2(-30.0f, -40.0f));
    ExpectRectNear(rect.WorldRect(), Rect{10, 20, 960, 940});
    EXPECT_EQ(rect.offsetMin(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(rect.offsetMax(), Vector2(-30.0f, -40.0f));
}

TEST(RectTransform, NestedRectanglesFollowTheirParent) {
    UiWorld world;
    RectTransform& parent = CreateUiObject(world.root(), "parent", Vector2(400.0f, 400.0f));
    RectTransform& child = CreateUiObject(parent.gameObject(), "child", Vector2(50.0f, 50.0f));
    // Anchors and pivot are both at the upper right, so the child's corner touches the parent's at
    // (700, 1200).
    child.SetAnchors(Vector2(1.0f), Vector2(1.0f));
    child.SetPivot(Vector2(1.0f));
    ExpectRectNear(parent.WorldRect(), Rect{300, 800, 400, 400});
    ExpectRectNear(child.WorldRect(), Rect{650, 1150, 50, 50});

    // The parent grows: the child keeps its anchored position and stays in the corner.
    parent.SetSizeDelta(Vector2(600.0f, 400.0f));
    // The parent grows by 100 on each side of its centre, so its right edge, and the child with
    // it, moves from 700 to 800.
    ExpectRectNear(child.WorldRect(), Rect{750, 1150, 50, 50});
    EXPECT_EQ(child.anchoredPosition(), Vector2(0.0f));
}

TEST(RectTransform, RotationAndScaleComeFromTheTransform) {
    UiWorld world;
    RectTransform& rect = CreateUiObject(world.root(), "panel", Vector2(100.0f, 50.0f));
    // The turn is about the pivot at the centre, so the width and height change places around
    // (500, 1000).
    rect.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    ExpectRectNear(rect.WorldRect(), Rect{475, 950, 50, 100});
    rect.transform().SetLocalEulerAngles(Vector3(0.0f));
    rect.transform().SetLocalScale(Vector3(2.0f));
    ExpectRectNear(rect.WorldRect(), Rect{400, 950, 200, 100});
    // Without the scale the rectangle would start at x = 450, so a hit at 410 shows that the test
    // point is checked against the scaled shape.
    EXPECT_TRUE(rect.ContainsScreenPoint(Vector2(410.0f, 960.0f)));
    EXPECT_FALSE(rect.ContainsScreenPoint(Vector2(390.0f, 960.0f)));
}

TEST(RectTransform, CornersAreBottomLeftTopLeftTopRightBottomRight) {
    UiWorld world;
    RectTransform& rect = CreateUiObject(world.root(), "panel", Vector2(100.0f, 50.0f));
    const auto corners = rect.WorldCorners();
    EXPECT_EQ(Vector2(corners[0]), Vector2(450.0f, 975.0f));
    EXPECT_EQ(Vector2(corners[1]), Vector2(450.0f, 1025.0f));
    EXPECT_EQ(Vector2(corners[2]), Vector2(550.0f, 1025.0f));
    EXPECT_EQ(Vector2(corners[3]), Vector2(550.0f, 975.0f));
}

TEST(RectTransform, ATransformMovedDirectlyBecomesTheAnchoredPosition) {
    UiWorld world;
    RectTransform& parent = CreateUiObject(world.root(), "parent", Vector2(400.0f, 400.0f));
    RectTransform& rect = CreateUiObject(parent.gameObject(), "moved", Vector2(10.0f, 10.0f));
    rect.SetAnchors(Vector2(0.0f), Vector2(0.0f)); // the parent's lower-left corner, (-200, -200) locally
    // The anchored position is the distance from the anchor: (-150, -100) - (-200, -200) = (50,
    // 100).
    rect.transform().SetLocalPosition(Vector3(-150.0f, -100.0f, 0.0f));
    EXPECT_EQ(rect.anchoredPosition(), Vector2(50.0f, 100.0f));
    // World position too: the canvas maps rectangle points to screen pixels.
    rect.transform().SetPosition(Vector3(500.0f, 0.0f, 0.0f));
    // The parent's centre is at (500, 1000), so the local position is (0, -1000). Less the corner
    // at (-200, -200) that is (200, -800).
    EXPECT_EQ(rect.anchoredPosition(), Vector2(200.0f, -800.0f));
    parent.SetSizeDelta(Vector2(200.0f, 200.0f));
    EXPECT_EQ(rect.anchoredPosition(), Vector2(200.0f, -800.0f));
    // The smaller parent has its corner at (-100, -100). The anchored position is what is kept, so
    // the local position is worked out anew from it: (100, -900).
    EXPECT_EQ(Vector2(rect.transform().localPosition()), Vector2(100.0f, -900.0f));
}

TEST(RectTransform, HorizontalAnchorsMoveAPinAlongItsBar) {
    // The multiplier gauge moves its pin by setting both horizontal anchors and a zero offset.
    UiWorld world;
    RectTransform& bar = CreateUiObject(world.root(), "bar", Vector2(800.0f, 40.0f));
    RectTransform& pin = CreateUiObject(bar.gameObject(), "pin", Vector2(10.0f, 40.0f));
    pin.SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f));
    pin.SetSizeDelta(Vector2(10.0f, 0.0f));
    // A start off both axes makes the loop prove something: x must go to zero while y stays 3.
    pin.SetAnchoredPosition(Vector2(25.0f, 3.0f));
    for (const float x : {0.0f, 0.25f, 1.0f}) {
        pin.SetAnchors(Vector2(x, pin.anchorMin().y), Vector2(x, pin.anchorMax().y));
        pin.SetAnchoredPosition(Vector2(0.0f, pin.anchoredPosition().y));
        EXPECT_FLOAT_EQ(pin.anchorMin().x, x);
        // The bar is centred on the screen, so its left edge is at (1000 - 800) / 2 = 100.
        EXPECT_NEAR(pin.WorldRect().center().x, 100.0f + 800.0f * x, 1e-3f);
        EXPECT_FLOAT_EQ(pin.anchoredPosition().y, 3.0f);
    }
}

TEST(RectTransform, SafeAreaAnchorsCoverTheSafeRectangle) {
    UiWorld world;
    world.engine.System<Screen>().SetResolution(1125, 2436);
    RectTransform& panel = CreateStretchedUiObject(world.root(), "panel");
    // Anchors are fractions of the screen, so the resolution has to be set to the one they were
    // divided by. The height is 2304 - 102 = 2202.
    panel.SetAnchors(Vector2(0.0f, 102.0f / 2436.0f), Vector2(1.0f, 2304.0f / 2436.0f));
    ExpectRectNear(panel.WorldRect(), Rect{0, 102, 1125, 2202}, 1e-2f);
}

TEST(RectTransform, TheRootCanvasFollowsTheScreenAndItsScale) {
    UiWorld world;
    RectTransform& canvasRect = *world.root().GetComponent<RectTransform>();
    world.engine.System<Screen>().SetResolution(800, 600);
    ExpectRectNear(canvasRect.WorldRect(), Rect{0, 0, 800, 600});
    world.canvas->SetScaleFactor(2.0f);
    // At scale 2 one canvas unit covers two pixels: the canvas measures 400 x 300 units but still
    // fills 800 x 600 pixels. A child of 100 units is therefore 200 pixels wide.
    EXPECT_EQ(canvasRect.rect().size(), Vector2(400.0f, 300.0f));
    ExpectRectNear(canvasRect.WorldRect(), Rect{0, 0, 800, 600});
    RectTransform& child = CreateUiObject(world.root(), "child", Vector2(100.0f, 100.0f));
    ExpectRectNear(child.WorldRect(), Rect{300, 200, 200, 200});
}

TEST(RectTransform, ACopyUnderAnotherParentKeepsItsAnchoredPosition) {
    UiWorld world;
    auto prefab = world.engine.CreateTemplate("cell");
    // These values are set while the template has no parent, so they have a place on the screen
    // only once the copy is under the list.
    RectTransform& original = prefab->AddComponent<RectTransform>();
    original.SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    original.SetPivot(Vector2(0.0f, 1.0f));
    original.SetAnchoredPosition(Vector2(5.0f, -5.0f));
    original.SetSizeDelta(Vector2(100.0f, 20.0f));
    RectTransform& list = CreateUiObject(world.root(), "list", Vector2(300.0f, 300.0f));
    GameObject& copy = world.engine.Instantiate(*prefab, &list.transform());
    RectTransform& placed = *copy.GetComponent<RectTransform>();
    EXPECT_EQ(placed.anchoredPosition(), Vector2(5.0f, -5.0f));
    // The list's upper-left corner is at (350, 1150). The pivot goes to (355, 1145), and the
    // height of 20 brings the lower edge to 1125.
    ExpectRectNear(placed.WorldRect(), Rect{355, 1125, 100, 20});
}

TEST(RectTransform, TheFramePassPlacesAShownSubtreeInTheScreenItHasNow) {
    UiWorld world;
    UiSystem& ui = world.engine.System<UiSystem>();
    RectTransform& panel = CreateStretchedUiObject(world.root(), "panel");
    RectTransform& pin = CreateUiObject(panel.gameObject(), "pin", Vector2(10.0f, 10.0f));
    // An object with no rectangle between a rectangle and a canvas of its own.
    GameObject& holder = panel.gameObject().CreateChild("holder");
    Canvas& inner = CreateCanvas(world.engine, "inner");
    inner.transform().SetParent(&holder.transform(), false);
    RectTransform& innerPin = CreateUiObject(inner.gameObject(), "inner pin", Vector2(10.0f, 10.0f));
    ui.UpdateLayoutAndPlacement();
    EXPECT_EQ(Vector2(pin.transform().position()), Vector2(500.0f, 1000.0f));

    // The order matters: the screen changes and a pass runs while the subtree is hidden. Once
    // shown, it must not keep its placement from the 1000 x 2000 screen, down to the pin of the
    // inner canvas.
    panel.gameObject().SetActive(false);
    world.engine.System<Screen>().SetResolution(500, 1000);
    ui.UpdateLayoutAndPlacement();
    panel.gameObject().SetActive(true);
    ui.UpdateLayoutAndPlacement();
    EXPECT_EQ(Vector2(pin.transform().position()), Vector2(250.0f, 500.0f));
    EXPECT_EQ(Vector2(innerPin.transform().position()), Vector2(250.0f, 500.0f));
}

TEST(Screen, RefusesImpossibleValues) {
    Engine engine;
    Screen& screen = engine.System<Screen>();
    EXPECT_THROW(screen.SetResolution(0, 100), std::invalid_argument);
    EXPECT_THROW(screen.SetSafeArea(Rect{0, 0, -1, 10}), std::invalid_argument);
    // NaN compares false with everything, so a check such as width < 0 would not catch it.
    EXPECT_THROW(screen.SetSafeArea(Rect{NAN, 0, 1, 10}), std::invalid_argument);
    EXPECT_THROW(screen.SetDpi(-1.0f), std::invalid_argument);
    // A refused resolution leaves the old width in place.
    EXPECT_EQ(screen.width(), Screen::kDefaultWidth);

    screen.SetResolution(2436, 1125);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::Landscape);
    // With no safe area set, it is the whole screen at the new resolution.
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 2436, 1125}));
    screen.SetSafeArea(Rect{132, 63, 2172, 1062});
    EXPECT_EQ(screen.safeArea(), (Rect{132, 63, 2172, 1062}));
}

} // namespace
} // namespace engine
