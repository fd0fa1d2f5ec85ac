// Rows and grids of kit members: which row a new child goes to, the order of Components, the
// row visibility pass, and the callers' reuse rule (hide all, clone only the shortfall).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "ui/kit/GridLayoutContainerComponent.h"
#include "ui/kit/TextComponent.h"

namespace {

// Builds grids from a row template and an item template and checks where clones land, in which
// order they are listed and which rows are visible. Add goes through the grid, which picks or
// creates a row, and the row clones the item under its own container. UpdateLayouts then shows or
// hides each row by its children's own active flags. The fixture owns the templates, which have to
// stay alive as long as the grid clones from them. Fill plays the part of a caller that reuses
// children.
class Piece final : public engine::ComponentOf<Piece, ui::BaseComponent> {
public:
    int id = 0;
};

struct GridWorld {
    explicit GridWorld(std::int32_t maxInLine) {
        rowSource = engine.CreateTemplate("Row");
        auto& row = rowSource->AddComponent<ui::LayoutContainerComponent>();
        // The row's children go into this inner object, not directly under the row.
        row.container = &rowSource->CreateChild("Items").transform();
        itemSource = engine.CreateTemplate("Item");
        item = &itemSource->AddComponent<Piece>();
        auto& object = engine.CreateObject("Grid");
        grid = &object.AddComponent<ui::GridLayoutContainerComponent>();
        grid->maxInLine = maxInLine;
        grid->rowTemplate = &row;
        // The grid's own transform is the container, so its child count equals the number of rows.
        grid->container = &object.transform();
    }

    Piece& Add(int id) {
        // The id is written to the template just before cloning and travels into the copy, so each
        // clone keeps the number it was added with.
        item->id = id;
        return grid->AddComponent(*item);
    }
    // Counts all children of a row, hidden ones included.
    std::vector<std::size_t> RowSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& row : grid->Rows())
            sizes.push_back(row->Components().size());
        return sizes;
    }
    // The grid lists its children row by row, so the ids come out in the order of addition.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& child : grid->Components())
            ids.push_back(child.As<Piece>()->id);
        return ids;
    }

    // Declared first and so destroyed last, after the templates below.
    engine::Engine engine;
    std::unique_ptr<engine::GameObject> rowSource;
    std::unique_ptr<engine::GameObject> itemSource;
    Piece* item = nullptr;
    ui::GridLayoutContainerComponent* grid = nullptr;
};

struct GrowthCase {
    const char* name;
    std::int32_t maxInLine;
    int additions;
    // Expected number of children in each row, first row first.
    std::vector<std::size_t> rows;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const GrowthCase& c, std::ostream* out) {
    *out << c.name;
}

class GridGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

// With a width of three and seven additions, ids 0 to 2 fill the first row, 3 to 5 the second, and
// 6 opens the third.
TEST_P(GridGrowthTest, RowsFillUpToMaxInLine) {
    const GrowthCase& c = GetParam();
    GridWorld world(c.maxInLine);
    for (int i = 0; i < c.additions; ++i)
        world.Add(i);
    EXPECT_EQ(world.RowSizes(), c.rows);
    std::vector<int> expected;
    for (int i = 0; i < c.additions; ++i)
        expected.push_back(i);
    EXPECT_EQ(world.Ids(), expected);
    // Rows sit under the grid's container, children under their row's container.
    EXPECT_EQ(world.grid->transform().childCount(), c.rows.size());
    for (const auto& row : world.grid->Rows())
        EXPECT_EQ(row->container->childCount(), row->Components().size());
}

// With a width of zero or less, a row counts as full from the start, so each addition opens a new
// one. The Empty case shows that no row is made in advance.
INSTANTIATE_TEST_SUITE_P(Grid, GridGrowthTest,
                         ::testing::Values(GrowthCase{"ThreeWide", 3, 7, {3, 3, 1}},
                                           GrowthCase{"ExactlyFull", 2, 4, {2, 2}},
                                           GrowthCase{"OneWide", 1, 3, {1, 1, 1}},
                                           GrowthCase{"ZeroMakesARowEachTime", 0, 3, {1, 1, 1}},
                                           GrowthCase{"NegativeMakesARowEachTime", -2, 2, {1, 1}},
                                           GrowthCase{"Empty", 3, 0, {}}),
                         ::testing::PrintToStringParamName());

TEST(GridLayoutTest, HiddenChildrenStillCountForTheirRow) {
    GridWorld world(3);
    for (int i = 0; i < 5; ++i)
        world.Add(i).Hide();
    // The five hidden children fill the rows as 3 and 2, so this one takes the last place in the
    // second row and the next one opens a third.
    world.Add(5);
    EXPECT_EQ(world.RowSizes(), (std::vector<std::size_t>{3, 3}));
    world.Add(6);
    EXPECT_EQ(world.RowSizes(), (std::vector<std::size_t>{3, 3, 1}));
}

TEST(GridLayoutTest, ClonesKeepTheTemplatesActiveFlag) {
    GridWorld world(3);
    world.itemSource->SetActive(false);
    EXPECT_FALSE(world.Add(0).gameObject().activeSelf());
    world.itemSource->SetActive(true);
    EXPECT_TRUE(world.Add(1).gameObject().activeSelf());
}

TEST(GridLayoutTest, UpdateLayoutsShowsOnlyRowsWithAVisibleChild) {
    GridWorld world(3);
    std::vector<Piece*> pieces;
    for (int i = 0; i < 7; ++i)
        pieces.push_back(&world.Add(i));
    // Rows hold pieces 0 to 2, 3 to 5, and 6. Hiding these leaves 4 visible in the second row and
    // 6 in the third, and nothing in the first.
    for (int i : {0, 1, 2, 3, 5})
        pieces[static_cast<std::size_t>(i)]->Hide();
    int rowHides = 0;
    for (const auto& row : world.grid->Rows())
        row->OnHide.Add(ui::Action::Handler::From([&] { ++rowHides; }));
    // A row hidden by hand with a child whose own flag is set is shown again: the child's own
    // flag counts, not whether it is visible in the hierarchy.
    world.grid->Rows()[2]->Hide();
    // Drops the hide made by hand just above, so that only hides caused by UpdateLayouts are
    // counted.
    rowHides = 0;
    world.grid->UpdateLayouts();
    const auto& rows = world.grid->Rows();
    EXPECT_FALSE(rows[0]->gameObject().activeSelf());
    EXPECT_TRUE(rows[1]->gameObject().activeSelf());
    EXPECT_TRUE(rows[2]->gameObject().activeSelf());
    // Only the first row is hidden by the pass, and it goes through Hide, since OnHide ran.
    EXPECT_EQ(rowHides, 1);
}

// The rule callers follow: hide every existing child, clone only the shortfall, fill and show the
// first N, then UpdateLayouts. Refills never clone more than the most ever needed.
std::size_t Fill(GridWorld& world, std::size_t needed) {
    // A copy taken before cloning, so the loop that adds the shortfall compares against the old
    // count even while the grid grows.
    auto children = world.grid->Components();
    for (const auto& child : children)
        child->Hide();
    for (std::size_t i = children.size(); i < needed; ++i)
        world.Add(0);
    // Read again to include the new clones; the old list would be too short for the loop below.
    children = world.grid->Components();
    for (std::size_t i = 0; i < needed; ++i) {
        children[i].As<Piece>()->id = static_cast<int>(i) + 1;
        children[i]->Show();
    }
    // Has to come last, because rows are judged by the flags that the loops above have set.
    world.grid->UpdateLayouts();
    // The total number of children, hidden ones included, so it can exceed the number needed.
    return children.size();
}

TEST(GridLayoutTest, RefillsReuseChildrenAndRows) {
    GridWorld world(3);
    struct Refill {
        std::size_t needed;
        std::size_t children;
        std::vector<bool> rowsShown;
    };
    // The refills run in order on one grid. Five makes five clones, two and zero reuse them, seven
    // clones only two more, and four then leaves the third row hidden.
    const Refill refills[] = {
        {5, 5, {true, true}},       {2, 5, {true, false}},       {0, 5, {false, false}},
        {7, 7, {true, true, true}}, {4, 7, {true, true, false}},
    };
    for (const Refill& refill : refills) {
        EXPECT_EQ(Fill(world, refill.needed), refill.children) << refill.needed;
        std::vector<bool> shown;
        for (const auto& row : world.grid->Rows())
            shown.push_back(row->gameObject().activeSelf());
        EXPECT_EQ(shown, refill.rowsShown) << refill.needed;
        std::size_t visible = 0;
        for (const auto& child : world.grid->Components())
            if (child->gameObject().activeInHierarchy())
                ++visible;
        EXPECT_EQ(visible, refill.needed);
    }
}

TEST(LayoutContainerTest, RowAppendsClonesUnderItsContainer) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Row");
    auto& row = object.AddComponent<ui::LayoutContainerComponent>();
    row.container = &object.CreateChild("Items").transform();
    auto source = engine.CreateTemplate("Label");
    source->AddComponent<engine::Text>();
    auto& label = source->AddComponent<ui::TextComponent>();
    // Links the template's component to the text on the same object; cloning has to redirect this
    // link to the copy's text.
    label.text = source->GetComponent<engine::Text>();
    ui::TextComponent& first = row.AddComponent(label);
    ui::TextComponent& second = row.AddComponent(label);
    first.SetText("a");
    second.SetText("b");
    ASSERT_EQ(row.Components().size(), 2u);
    EXPECT_EQ(row.Components()[0].Get(), &first);
    EXPECT_EQ(row.Components()[1].Get(), &second);
    EXPECT_EQ(&first.gameObject().transform().parent()->gameObject(), &row.container->gameObject());
    // Each clone's text points into its own copy.
    EXPECT_EQ(first.Text().text(), "a");
    EXPECT_EQ(second.Text().text(), "b");
    // If both clones still pointed at the template's text, the second SetText would have
    // overwritten the first.
    EXPECT_EQ(&first.Text().gameObject(), &first.gameObject());
}

} // namespace
