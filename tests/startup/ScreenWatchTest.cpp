// ScreenWatch: the shown components of a watched kind follow their enable and disable hooks,
// whether the object itself or an ancestor is switched, and those already on show when the kind
// is named are taken in.

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/object/Component.h"
#include "startup/ScreenWatch.h"

namespace {

class Panel final : public engine::ComponentOf<Panel> {};
class Other final : public engine::ComponentOf<Other> {};

TEST(ScreenWatchTest, ShownComponentsFollowTheirHooks) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateObject("Root");
    engine::GameObject& early = engine.CreateObject("Early", &root);
    Panel& before = early.AddComponent<Panel>();
    startup::ScreenWatch watch(engine);
    watch.Watch<Panel>();
    watch.Watch<Other>();
    EXPECT_EQ(watch.Shown<Panel>(), &before) << "on show before it was watched";

    engine::GameObject& late = engine.CreateObject("Late", &root);
    Panel& after = late.AddComponent<Panel>();
    EXPECT_EQ(watch.AllShown<Panel>(), (std::vector<Panel*>{&before, &after}));
    EXPECT_EQ(watch.Shown<Other>(), nullptr);

    early.SetActive(false);
    EXPECT_EQ(watch.Shown<Panel>(), &after);
    root.SetActive(false);
    EXPECT_FALSE(watch.AnyShown<Panel>()) << "an ancestor hid both";
    root.SetActive(true);
    EXPECT_EQ(watch.AllShown<Panel>(), (std::vector<Panel*>{&after}));
    early.SetActive(true);
    EXPECT_EQ(watch.AllShown<Panel>(), (std::vector<Panel*>{&after, &before})) << "in the order shown";

    engine.DestroyImmediate(late);
    EXPECT_EQ(watch.AllShown<Panel>(), (std::vector<Panel*>{&before}));
}

TEST(ScreenWatchTest, AWatchThatIsGoneIsNoLongerTold) {
    engine::Engine engine;
    {
        startup::ScreenWatch watch(engine);
        watch.Watch<Panel>();
    }
    engine::GameObject& object = engine.CreateObject("Panel");
    object.AddComponent<Panel>();
    object.SetActive(false);
    SUCCEED() << "no watcher was called after it was gone";
}

} // namespace
