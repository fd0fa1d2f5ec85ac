/*
 * Checks a list view that shows a long run of items with a few reused cells, and the Scroller that
 * moves it. ListScene builds a list of 1000 rows with five visible and one buffered on each side,
 * and its cells journal every binding. The tests move the position, through the view or the
 * scroller, then compare the shown ids, the journal and the number of cells created. Reuse shows
 * in the last two: few bindings and a cell count that stays at the window's size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecycledScrollView.h"
#include "engine/ui/Scroller.h"

namespace engine {
namespace {

using testing_ui::UiWorld;

struct Row {
    std::int32_t id = 0;
};

// Journals "bind <id>" for every content update.
class RowCell : public ComponentOf<RowCell, RecycledCellOf<Row>> {
public:
    RowCell() = default;
    // The scene gives the journal to the template's cell; the cells made from that template write
    // to the same one.
    explicit RowCell(std::vector<std::string>* journal) : m_journal(journal) {}
    void UpdateContent(const Row& row) override {
        shown = row.id;
        m_journal->push_back("bind " + std::to_string(row.id));
    }
    void UpdatePosition(float position) override { lastPosition = position; }

    // Both start values lie outside what the tests expect, so a cell that was not updated stands
    // out.
    std::int32_t shown = -1;
    float lastPosition = -100.0f;

private:
    std::vector<std::string>* m_journal = nullptr;
};

class RowList : public ComponentOf<RowList, RecycledScrollView<Row>> {};

struct ListScene {
    explicit ListScene(UiWorld& world) : cellTemplate(world.engine.CreateTemplate("cell")) {
        cellTemplate->AddComponent<RectTransform>();
        cellTemplate->AddComponent<RowCell>(&journal);
        GameObject& object = CreateUiObject(world.root(), "list", Vector2(400.0f, 500.0f)).gameObject();
        list = &object.AddComponent<RowList>();
        scroller = &object.AddComponent<Scroller>();
        // The template and the window settings must be in place before UpdateContents, which
        // already creates and binds cells.
        list->SetCellTemplate(cellTemplate.get());
        list->SetScroller(scroller);
        list->SetVisibleCount(5);
        list->SetBufferCount(1);
        std::vector<Row> rows(1000);
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].id = static_cast<std::int32_t>(i);
        list->UpdateContents(rows);
        // The scroller keeps an item count of its own, set here to match the rows.
        scroller->SetTotalCount(1000);
    }

    std::vector<std::int32_t> Shown() const {
        std::vector<std::int32_t> shown;
        // The cast holds because the cells come from a template that carries a RowCell. The order
        // is that of the window.
        for (RecycledCell* cell : list->VisibleCells())
            shown.push_back(static_cast<RowCell*>(cell)->shown);
        return shown;
    }

    // Cells hold a pointer to this member, so the scene must stay where it was built.
    std::vector<std::string> journal;
    std::unique_ptr<GameObject> cellTemplate;
    RowList* list = nullptr;
    Scroller* scroller = nullptr;
};

TEST(RecycledScrollView, AThousandItemsCreateOnlyTheWindowsCells) {
    UiWorld world;
    ListScene scene(world);
    // Position 0: items 0..4 visible plus one buffered after them (none exists before 0).
    EXPECT_EQ(scene.Shown(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(scene.list->CreatedCellCount(), 6u);

    scene.list->UpdatePosition(500.5f);
    // A position between items touches six of them, 500 to 505, and the buffer adds one on each
    // side: eight cells, the most this window needs.
    EXPECT_EQ(scene.Shown(), (std::vector<std::int32_t>{499, 500, 501, 502, 503, 504, 505, 506}));
    EXPECT_EQ(scene.list->CreatedCellCount(), 8u);
    EXPECT_EQ(scene.list->gameObject().ChildCount(), 8u);
}

TEST(RecycledScrollView, ScrollingRebindsOnlyTheCellsThatChangeItems) {
    UiWorld world;
    ListScene scene(world);
    scene.list->UpdatePosition(10.0f);
    scene.journal.clear();
    scene.scroller->SetPosition(11.0f); // the scroller drives the view
    // Window 9..15 becomes 10..16: the cell of item 9 takes item 16, the others stay bound.
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"bind 16"}));
    EXPECT_EQ(scene.Shown(), (std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(scene.list->CreatedCellCount(), 7u);

    // Each visible cell gets its place in the window: 0 at the start, 1 at the end.
    const auto cells = scene.list->VisibleCells();
    // Cell 0 is the buffered item 10. Item 11 stands at the position itself, and item 16 is (16 -
    // 11) / 5 = 1 window further.
    EXPECT_FLOAT_EQ(static_cast<RowCell*>(cells[1])->lastPosition, 0.0f);
    EXPECT_FLOAT_EQ(static_cast<RowCell*>(cells[6])->lastPosition, 1.0f);

    scene.journal.clear();
    scene.list->Refresh();
    EXPECT_EQ(scene.journal.size(), 7u);
}

TEST(RecycledScrollView, PositionsPastTheEndAreAcceptedAndShowTheLastItems) {
    UiWorld world;
    ListScene scene(world);
    scene.scroller->SetPosition(997.0f);
    // The window 996 to 1002 is cut at the last item. In the same way -3 gives -4 to 2, of which 0
    // to 2 exist.
    EXPECT_EQ(scene.Shown(), (std::vector<std::int32_t>{996, 997, 998, 999}));
    scene.scroller->SetPosition(5000.0f);
    EXPECT_TRUE(scene.Shown().empty());
    scene.scroller->SetPosition(-3.0f);
    EXPECT_EQ(scene.Shown(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_LE(scene.list->CreatedCellCount(), 8u);
}

TEST(RecycledScrollView, NewContentsRebindTheVisibleCellsAndHideTheRest) {
    UiWorld world;
    ListScene scene(world);
    scene.journal.clear();
    scene.list->UpdateContents({Row{7}, Row{8}});
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"bind 7", "bind 8"}));
    EXPECT_EQ(scene.Shown(), (std::vector<std::int32_t>{7, 8}));
    std::size_t active = 0;
    // Cells left over from the first six stay children of the list but inactive, so they are
    // counted by state.
    for (const auto& child : scene.list->gameObject().Children())
        active += child->activeSelf() ? 1u : 0u;
    EXPECT_EQ(active, 2u);
    scene.list->UpdateContents({});
    EXPECT_TRUE(scene.list->VisibleCells().empty());
}

TEST(RecycledScrollView, ADataSourceCallbackBindsIndexesToCells) {
    UiWorld world;
    ListScene scene(world);
    std::vector<std::int32_t> bound;
    scene.list->SetDataSource(3, [&](RecycledCell& cell, std::int32_t index) {
        bound.push_back(index);
        EXPECT_EQ(cell.Index(), index);
    });
    // The typed view keeps its own item list; a plain base view uses the callback.
    EXPECT_TRUE(bound.empty());

    GameObject& plain = CreateUiObject(world.root(), "plain").gameObject();
    struct PlainList : ComponentOf<PlainList, RecycledScrollViewBase> {};
    PlainList& list = plain.AddComponent<PlainList>();
    list.SetCellTemplate(scene.cellTemplate.get());
    list.SetVisibleCount(2);
    list.SetBufferCount(0);
    list.SetDataSource(1000, [&](RecycledCell&, std::int32_t index) { bound.push_back(index); });
    list.UpdatePosition(3.0f);
    // Setting the source binds 0 and 1 at once, at position 0. Moving to 3 then gives the same two
    // cells items 3 and 4.
    EXPECT_EQ(bound, (std::vector<std::int32_t>{0, 1, 3, 4}));
    EXPECT_EQ(list.CreatedCellCount(), 2u);
}

TEST(RecycledScrollView, AMissingCellTemplateIsAClearError) {
    UiWorld world;
    GameObject& object = CreateUiObject(world.root(), "list").gameObject();
    RowList& list = object.AddComponent<RowList>();
    // No template was set, and one row is enough to need a cell.
    EXPECT_THROW(list.UpdateContents({Row{1}}), std::logic_error);
}

TEST(Scroller, DraggingMovesThePositionWithinTheItemsAndStopsOnRequest) {
    UiWorld world;
    ListScene scene(world);
    // The drag starts with a raycast, which needs a graphic on the list to hit.
    scene.list->gameObject().AddComponent<Image>("list_bg");
    scene.scroller->SetPixelsPerItem(50.0f);
    world.events().Drag(scene.list->gameObject(), Vector2(0.0f, 200.0f), 4);
    // 200 pixels at 50 per item are 4 items; the first shown is 3 because of the buffer.
    EXPECT_FLOAT_EQ(scene.scroller->Position(), 4.0f);
    EXPECT_EQ(scene.Shown().front(), 3);
    world.events().Drag(scene.list->gameObject(), Vector2(0.0f, -1000.0f), 4);
    // The way back would be 20 items, but a drag stops at the first item, unlike SetPosition,
    // which accepts -3.
    EXPECT_FLOAT_EQ(scene.scroller->Position(), 0.0f);
    scene.scroller->StopMovement();
    world.engine.Step(0.1);
    EXPECT_FLOAT_EQ(scene.scroller->Position(), 0.0f);
}

} // namespace
} // namespace engine
