#include <gtest/gtest.h>

#include "UiFixture.h"
#include "bench/AllocationCounter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

using testing_ui::UiWorld;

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

} // namespace
} // namespace engine
