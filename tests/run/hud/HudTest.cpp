/*
 * Checks three pieces of the run's display by driving a simulated engine and reading back texts,
 * colours, positions and object lifetimes. Each world struct builds a small object tree in its
 * constructor, so a test starts from wired objects and then mixes calls or data changes with
 * frames of 1/60 s. The stats bar answers a data change at once, so its texts are read without
 * stepping a frame. The bonus label and the upgrade effect run on time, so their tests look just
 * before and just after the expected end.
 */
#include <gtest/gtest.h>

#include "core/events/GameStream.h"
#include "data/user/GlobalDataKind.h"
#include "run/hero/HeroWorld.h"
#include "run/hud/BonusEnergyViewer.h"
#include "presentation/StatUpgradeFx.h"
#include "run/hud/StatsPointsBar.h"

namespace {

using herotest::HeroWorld;
using Selvane::StreamEventType;

// The reference members are created through the engine of the HeroWorld base, which is constructed
// before them. Among themselves they depend on declaration order: a parent must stand above the
// children created from it.
struct BarWorld : HeroWorld {
    engine::GameObject& barObject = engine.CreateObject("Bar");
    engine::GameObject& stats = barObject.CreateChild("Stats");
    engine::WorldText& power = stats.CreateChild("Power").AddComponent<engine::WorldText>();
    engine::WorldText& health = stats.CreateChild("Health").AddComponent<engine::WorldText>();
    engine::WorldText& points = barObject.CreateChild("Points").AddComponent<engine::WorldText>();
    run::StatsPointsBar* bar = nullptr;

    BarWorld() : HeroWorld(DefaultParams(), false) {
        // These points give the starting texts: power (3 + 1) * 10 = 40 and health (2 + 0) * 5 =
        // 10.
        Data().SetPowerPointsPurchased(3);
        Data().SetPowerPointsByAd(1);
        Data().SetHealthPointsPurchased(2);
        Data().SetHealthPointsByAd(0);
        // The object is switched off before the component is added, so that SetFields can supply
        // the stats object and texts before the bar is built. Adding it to an active object would
        // let it build without them.
        barObject.SetActive(false);
        auto& component = barObject.AddComponent<run::StatsPointsBar>();
        component.SetFields(&stats, &power, &health, &points);
        barObject.SetActive(true); // built at its first activation
        bar = &component;
    }
};

TEST(StatsPointsBar, ShowsAmplifiedStatsAndFollowsRunPoints) {
    BarWorld world;
    EXPECT_TRUE(world.stats.activeSelf());
    EXPECT_FALSE(world.points.gameObject().activeSelf());
    EXPECT_EQ(world.power.text(), "40");
    EXPECT_EQ(world.health.text(), "10");
    // Points of the run add to the bought ones: (3 + 1 + 4) * 10 = 80. Setting them back to 0
    // below must return the text to 40, so the bar shows a fresh total rather than a running sum.
    world.Data().SetTempPowerPoints(4);
    EXPECT_EQ(world.power.text(), "80");
    world.Data().SetTempHealthPoints(1);
    EXPECT_EQ(world.health.text(), "15");
    world.Data().SetTempPowerPoints(0);
    EXPECT_EQ(world.power.text(), "40");
}

TEST(StatsPointsBar, ConvertShowsThePointsOnceAndStopsFollowing) {
    BarWorld world;
    world.Data().SetPowerPointsPurchased(4);
    world.Data().SetPowerPointsByAd(0);
    world.Data().SetTempPowerPoints(4);
    world.Data().SetTempHealthPoints(1);
    // Power counts 4 bought, 0 by ad and 4 from the run, health 2 bought and 1 from the run: 80 +
    // 15 = 95. The call returns this total and also swaps the stats for the points text.
    EXPECT_EQ(world.bar->ConvertStatsIntoPoints(), 10 * (4 + 4) + 5 * (2 + 1));
    EXPECT_FALSE(world.stats.activeSelf());
    EXPECT_TRUE(world.points.gameObject().activeSelf());
    EXPECT_EQ(world.points.text(), "95");
    // A bar still following the data would now show (4 + 0 + 9) * 10 = 130; the text stays at the
    // 80 it had when converted.
    world.Data().SetTempPowerPoints(9);
    EXPECT_EQ(world.power.text(), "80");
    // A repeated conversion yields 0, so a caller adding up the results cannot count the same
    // points twice. Hiding the bar does not make it convertible again, and a second Hide is
    // accepted.
    EXPECT_EQ(world.bar->ConvertStatsIntoPoints(), 0);
    world.bar->Hide();
    EXPECT_FALSE(world.points.gameObject().activeSelf());
    EXPECT_EQ(world.bar->ConvertStatsIntoPoints(), 0);
    world.bar->Hide();
}

TEST(StatsPointsBar, ADestroyedBarLeavesTheStreamAndIsNeverCalled) {
    BarWorld world;
    using Stream = Selvane::GameStream<StreamEventType>;
    ASSERT_TRUE(Stream::HasEventListener(StreamEventType::Global_PostData));
    world.engine.Destroy(world.barObject);
    // The listener is checked after one frame has passed since Destroy. The bar has to be the one
    // listener for this event here, or the stream would still report another.
    world.Frames(1);
    EXPECT_FALSE(Stream::HasEventListener(StreamEventType::Global_PostData));
    world.Data().SetTempPowerPoints(3); // posts a stat change: nobody is left to call
    EXPECT_EQ(world.Data().TempPowerPoints(), 3);
}

struct BonusCase {
    float value;
    const char* text;
    bool green;
};

TEST(BonusEnergyViewer, ShowsTheValueRisesFiveUnitsAndGoes) {
    // Zero belongs to the gains, with a plus sign and green. Fractions are printed without padding
    // zeros, as in +1.25.
    for (const BonusCase& c :
         {BonusCase{0.0f, "+0", true}, BonusCase{-2.5f, "-2.5", false}, BonusCase{1.25f, "+1.25", true}}) {
        engine::Engine engine;
        engine::GameObject& object = engine.CreateObject("Bonus");
        object.transform().SetPosition({0.0f, 1.0f, 0.0f});
        auto& text = object.AddComponent<engine::WorldText>();
        auto& viewer = object.AddComponent<run::BonusEnergyViewer>();
        viewer.SetText(&text);
        viewer.Init(c.value);
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.color(),
                  c.green ? engine::Color(0.0f, 1.0f, 0.0f, 1.0f) : engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        engine::Handle<engine::GameObject> handle(object);
        // 149 frames are about 2.48 s: the object still exists and has risen from y = 1 to nearly
        // 6. Three more frames reach about 2.53 s, by which time it has removed itself.
        engine.RunFrames(149, 1.0 / 60.0);
        ASSERT_TRUE(handle);
        EXPECT_NEAR(object.transform().position().y, 6.0f, 1e-2f);
        engine.RunFrames(3, 1.0 / 60.0);
        // The handle turns false once the object is gone, whereas the reference named object must
        // no longer be used here.
        EXPECT_FALSE(handle);
    }
}

struct FxWorld {
    // The engine has to stay the first member, because the references below are initialised from
    // it in declaration order.
    engine::Engine engine;
    engine::GameObject& panel = engine.CreateObject("Panel");
    engine::GameObject& widget = panel.CreateChild("PowerStat");
    engine::GameObject& button = engine.CreateObject("Button");
    engine::GameObject& item = button.CreateChild("Item");

    FxWorld() {
        panel.transform().SetPosition({10.0f, 0.0f, 0.0f});
        widget.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        button.transform().SetPosition({0.0f, -5.0f, 0.0f});
        item.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        item.SetActive(false);
    }
    // Flying copies are found among the direct children of the panel, by a name containing "Item".
    // The original item hangs under the button and is therefore not counted.
    std::vector<engine::GameObject*> Copies() const {
        std::vector<engine::GameObject*> copies;
        for (std::size_t i = 0; i < panel.ChildCount(); ++i)
            if (panel.GetChild(i).name().find("Item") != std::string::npos && panel.GetChild(i).IsAlive())
                copies.push_back(&panel.GetChild(i));
        return copies;
    }
    void Frames(std::uint32_t n) { engine.RunFrames(n, 1.0 / 60.0); }
};

TEST(StatUpgradeFx, TheItemCopyFliesToTheWidgetWhichPulsesAndSettlesAtOne) {
    FxWorld world;
    const engine::Vector3 target{10.0f, 2.0f, 0.0f};
    run::StatTargetRequest request{run::StatKind::Power, &world.item};
    // The callback expects a boxed pack holding the target position first and a handle to the
    // widget's transform second.
    request.Callback()(engine::Boxed(
        Selvane::Pack::Of(target, engine::Handle<engine::Transform>(world.widget.transform()))));
    auto copies = world.Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0]->activeSelf());
    EXPECT_FALSE(world.item.activeSelf());
    // The copy starts at the item's world position, (1, -5, 0), although it now has a different
    // parent. It is active while the hidden original stays inactive.
    EXPECT_EQ(copies[0]->transform().position(), world.item.transform().position());
    // 23 frames are about 0.38 s, so the copy is still in flight.
    world.Frames(23);
    ASSERT_EQ(world.Copies().size(), 1u);
    world.Frames(3); // past 0.4 s: the copy is gone and the pulse has begun
    EXPECT_TRUE(world.Copies().empty());
    EXPECT_GT(world.widget.transform().localScale().x, 0.8f);
    world.Frames(30);
    // The pulse ends at scale 1, not at the 0.8 the widget had before.
    EXPECT_NEAR(world.widget.transform().localScale().x, 1.0f, 1e-4f);
}

TEST(StatUpgradeFx, TwoPurchasesFlyTwoCopiesAndAnEmptyItemGivesNothing) {
    FxWorld world;
    auto& fx = run::StatUpgradeFx::Instance();
    fx.OnStatBuy(run::StatKind::Power, &world.widget.transform(), &world.item, {10.0f, 2.0f, 0.0f});
    // Six frames are 0.1 s, well within the first flight, so the second purchase must add a copy
    // rather than replace the first.
    world.Frames(6);
    fx.OnStatBuy(run::StatKind::Power, &world.widget.transform(), &world.item, {10.0f, 2.0f, 0.0f});
    EXPECT_EQ(world.Copies().size(), 2u);
    // Either a missing item or a missing widget makes the call do nothing; the count stays at 2.
    fx.OnStatBuy(run::StatKind::Health, &world.widget.transform(), nullptr, {0.0f, 0.0f, 0.0f});
    fx.OnStatBuy(run::StatKind::Health, nullptr, &world.item, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.Copies().size(), 2u);
    world.Frames(90);
    EXPECT_TRUE(world.Copies().empty());
    // Two overlapping pulses must not add up: the widget still settles at 1.
    EXPECT_NEAR(world.widget.transform().localScale().x, 1.0f, 1e-4f);
}

} // namespace
