/*
 * Checks where the horizontal, vertical and grid layout groups put their children, as rectangles
 * in screen pixels. Each test adds a group to a container in a fresh UiWorld, gives it children
 * and runs the layout, either at once through LayoutRebuilder or with the next engine step. Rows
 * and columns fill from the top edge down while y grows upwards, so most expected y values are the
 * container's top edge minus offsets and the child's height.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using testing_ui::ExpectRectNear;
using testing_ui::UiWorld;

// A 400 x 300 container whose lower-left corner is at (300, 850) on the screen.
struct Container {
    // Centred on the 1000 x 2000 canvas: x = (1000 - 400) / 2 and y = (2000 - 300) / 2. The top
    // edge is thus at 1150.
    explicit Container(UiWorld& world)
        : rect(CreateUiObject(world.root(), "container", Vector2(400.0f, 300.0f))) {}

    // The result keeps the order of creation, which is also the sibling order, so index i stays
    // the i-th child even while some are hidden.
    std::vector<RectTransform*> AddChildren(const std::vector<Vector2>& sizes) {
        std::vector<RectTransform*> children;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            children.push_back(&CreateUiObject(rect.gameObject(), "child" + std::to_string(i), sizes[i]));
        return children;
    }
    RectTransform& rect;
};

TEST(LayoutGroups, AHorizontalRowPlacesActiveChildrenInSiblingOrder) {
    UiWorld world;
    Container container(world);
    auto& row = container.rect.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetPadding(RectOffset{10, 0, 20, 0});
    row.SetSpacing(5.0f);
    auto children = container.AddChildren({{50, 40}, {60, 40}, {70, 80}});
    // A hidden child takes neither width nor spacing: the third child starts at 300 + 10 + 50 + 5
    // = 365.
    children[1]->gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(container.rect);

    // Upper left: x from the left edge plus padding, y from the top edge minus padding.
    ExpectRectNear(children[0]->WorldRect(), Rect{310, 1090, 50, 40});
    ExpectRectNear(children[2]->WorldRect(), Rect{365, 1050, 70, 80});

    // The hidden child comes back in its place at the next frame's layout pass.
    children[1]->gameObject().SetActive(true);
    world.engine.Step(1.0 / 60);
    ExpectRectNear(children[1]->WorldRect(), Rect{365, 1090, 60, 40});
    ExpectRectNear(children[2]->WorldRect(), Rect{430, 1050, 70, 80});
}

struct AlignmentCase {
    TextAnchor alignment;
    Rect first;
    Rect second;
};

// For MiddleCenter the column is 50 + 10 + 50 = 110 high, leaving 190 spare, half of it above. The
// first child's bottom is at 1150 - 95 - 50 = 1005. Across, each child is centred by its own
// width.
TEST(LayoutGroups, AVerticalColumnFollowsItsChildAlignment) {
    // Two children 100 x 50 and 50 x 50, 10 apart, in the 400 x 300 container at (300, 850).
    const AlignmentCase cases[] = {
        {TextAnchor::UpperLeft, {300, 1100, 100, 50}, {300, 1040, 50, 50}},
        {TextAnchor::MiddleCenter, {450, 1005, 100, 50}, {475, 945, 50, 50}},
        {TextAnchor::LowerRight, {600, 910, 100, 50}, {650, 850, 50, 50}},
    };
    for (const AlignmentCase& c : cases) {
        UiWorld world;
        Container container(world);
        auto& column = container.rect.gameObject().AddComponent<VerticalLayoutGroup>();
        column.SetSpacing(10.0f);
        column.SetChildAlignment(c.alignment);
        auto children = container.AddChildren({{100, 50}, {50, 50}});
        LayoutRebuilder::ForceRebuildLayoutImmediate(container.rect);
        SCOPED_TRACE(static_cast<int>(c.alignment));
        ExpectRectNear(children[0]->WorldRect(), c.first);
        ExpectRectNear(children[1]->WorldRect(), c.second);
    }
}

TEST(LayoutGroups, AGridFillsRowsWithCellsOfItsSize) {
    UiWorld world;
    Container container(world);
    auto& grid = container.rect.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize(Vector2(100.0f, 50.0f));
    grid.SetSpacing(Vector2(20.0f, 10.0f));
    auto children = container.AddChildren(std::vector<Vector2>(5, Vector2(10.0f, 10.0f)));
    LayoutRebuilder::ForceRebuildLayoutImmediate(container.rect);

    EXPECT_EQ(grid.ColumnCount(), 3); // 3 * 100 + 2 * 20 = 340 fits 400, 4 columns would not
    ExpectRectNear(children[0]->WorldRect(), Rect{300, 1100, 100, 50});
    ExpectRectNear(children[2]->WorldRect(), Rect{540, 1100, 100, 50});
    ExpectRectNear(children[3]->WorldRect(), Rect{300, 1040, 100, 50});

    // Two columns are 220 wide, so centring leaves 90 on the left and x = 390. Child 4 opens the
    // third row: 1150 - 2 * 60 - 50 = 980.
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(container.rect);
    ExpectRectNear(children[0]->WorldRect(), Rect{390, 1100, 100, 50});
    ExpectRectNear(children[4]->WorldRect(), Rect{390, 980, 100, 50});
}

TEST(LayoutGroups, NestedGroupsLayOutParentsFirst) {
    UiWorld world;
    Container container(world);
    auto& column = container.rect.gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(0.0f);
    RectTransform& row = CreateUiObject(container.rect.gameObject(), "row", Vector2(400.0f, 100.0f));
    auto& rowLayout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    rowLayout.SetSpacing(10.0f);
    RectTransform& cell = CreateUiObject(row.gameObject(), "cell", Vector2(30.0f, 30.0f));
    // One step must settle both levels: the row goes to the column's top, and the cell to the
    // row's upper left, 1150 - 30 = 1120.
    world.engine.Step(1.0 / 60);
    ExpectRectNear(row.WorldRect(), Rect{300, 1050, 400, 100});
    ExpectRectNear(cell.WorldRect(), Rect{300, 1120, 30, 30});
}

} // namespace
} // namespace engine
