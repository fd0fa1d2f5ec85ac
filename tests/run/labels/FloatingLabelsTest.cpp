/*
 * Checks the labels that float above a leader when its coins or stats change. Changes enter
 * through the holder, which passes a coin text or a stat value to the matching label; that label
 * shows itself, rises and hides again. The tests count frames of 1/60 s to catch the middle and
 * the end of a showing. Text, colour and active flags change inside the call itself, while height
 * and icon rotation change as frames pass.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "run/labels/CoinDataViewer.h"
#include "run/labels/DataChangerViewer.h"
#include "run/labels/StatChangerViewer.h"
#include "run/labels/StatDataViewer.h"

namespace {

constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr double kDt = 1.0 / 60.0;

// Members are initialised in declaration order, so the engine comes first and each parent precedes
// its children and components.
struct LabelsWorld {
    engine::Engine engine;
    engine::GameObject& leader = engine.CreateObject("Leader");
    run::DataChangerViewer& holder = leader.AddComponent<run::DataChangerViewer>();
    engine::GameObject& coinObject = leader.CreateChild("Coin");
    engine::GameObject& statObject = leader.CreateChild("Stat");
    run::StatChangerViewer& changer = statObject.AddComponent<run::StatChangerViewer>();
    engine::GameObject& power = statObject.CreateChild("Power");
    engine::GameObject& heart = statObject.CreateChild("Heart");

    LabelsWorld() {
        // The two rest positions differ in x and y, so a label that used the other's position
        // would be noticed. The expected heights in the tests are offsets from y = 2 and y = 3.
        coinObject.transform().SetLocalPosition({0.5f, 2.0f, 0.0f});
        statObject.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
        auto& coinText = coinObject.AddComponent<engine::WorldText>();
        power.AddComponent<engine::SpriteRenderer>();
        heart.AddComponent<engine::SpriteRenderer>();
        changer.SetFields(&statObject.CreateChild("Text").AddComponent<engine::WorldText>(), &power, &heart);
        holder.SetFields(&coinText, &changer);
        // One frame lets the components start before a test uses them. After it both labels are
        // hidden and carry their mirrored scale, which the tests take as their starting point.
        engine.RunFrames(1, kDt);
    }
    run::CoinDataViewer& Coin() { return *holder.coinLabel(); }
    run::StatDataViewer& Stat() { return *holder.statLabel(); }
    void Frames(std::uint32_t n) { engine.RunFrames(n, kDt); }
};

struct RiseCase {
    const char* name;
    bool coin;
    float rest;      // P.y
    int framesToEnd; // display time at 60 fps
    // The negative sign mirrors the label along x. The scale must be the same before and after a
    // showing.
    float scaleX;
};

TEST(FloatingLabels, OneChangeRisesFromAQuarterAboveRestToOneAboveAndHides) {
    for (const RiseCase& c :
         {RiseCase{"coin", true, 2.0f, 30, -1.0f}, RiseCase{"stat", false, 3.0f, 60, -1.5f}}) {
        LabelsWorld world;
        engine::GameObject& label = c.coin ? world.coinObject : world.statObject;
        EXPECT_FALSE(label.activeSelf()) << c.name;
        EXPECT_EQ(label.transform().localScale().x, c.scaleX) << c.name;
        if (c.coin)
            world.holder.OnDataChange("+5", kGreen);
        else
            world.holder.OnStatChange(run::StatKind::Power, 5);
        // No frame has run since the change, so the label must become active within the call.
        EXPECT_TRUE(label.activeSelf()) << c.name;
        world.Frames(static_cast<std::uint32_t>(c.framesToEnd / 2));
        // The rise is linear from rest + 0.25 to rest + 1, a path of 0.75, so half the time adds
        // 0.375. For the coin this is 2 + 0.25 + 0.375 = 2.625 after 15 frames.
        EXPECT_NEAR(label.transform().localPosition().y, c.rest + 0.25f + 0.375f, 1e-3f) << c.name;
        // This stops one frame short of the end, 29 of 30 for the coin and 59 of 60 for the stat.
        // The two frames that follow pass the end with one to spare, so rounding in the summed
        // time does not matter.
        world.Frames(static_cast<std::uint32_t>(c.framesToEnd / 2 - 1));
        EXPECT_TRUE(label.activeSelf()) << c.name;
        world.Frames(2);
        EXPECT_FALSE(label.activeSelf()) << c.name;
        // The label is left at the top of its rise when it hides; it is not put back at rest. The
        // next showing therefore has to set its own start height.
        EXPECT_FLOAT_EQ(label.transform().localPosition().y, c.rest + 1.0f) << c.name;
        EXPECT_EQ(label.transform().localPosition().x, c.coin ? 0.5f : 0.0f) << c.name;
        EXPECT_EQ(label.transform().localScale().x, c.scaleX) << c.name;
    }
}

TEST(FloatingLabels, ASecondChangeRestartsTheShowing) {
    LabelsWorld world;
    world.holder.OnDataChange("+1", kGreen);
    world.Frames(12); // 0.2 s
    world.holder.OnDataChange("-3", kRed);
    EXPECT_EQ(world.Coin().text()->text(), "-3");
    EXPECT_EQ(world.Coin().text()->color(), kRed);
    world.Frames(1);
    // The second showing begins again at 2.25, and one of its 30 frames adds 0.75 / 30 = 0.025.
    // Continuing the first one would give 2.25 + 13 * 0.025 = 2.575.
    EXPECT_NEAR(world.coinObject.transform().localPosition().y, 2.25f + 0.75f / 30.0f, 1e-3f);
    // That makes 29 frames since the second change and 41 since the first, so the label would
    // already be hidden if the timer had not restarted.
    world.Frames(28);
    EXPECT_TRUE(world.coinObject.activeSelf());
    world.Frames(2);
    EXPECT_FALSE(world.coinObject.activeSelf());
}

TEST(FloatingLabels, AFrameLongerThanTheDisplayEndsItAtOnce) {
    LabelsWorld world;
    world.holder.OnDataChange("+1", kGreen);
    // One step of 1 s overshoots the coin's 0.5 s. The height must be clamped to 2 + 1 = 3 instead
    // of being carried beyond the end.
    world.engine.Step(1.0);
    EXPECT_FALSE(world.coinObject.activeSelf());
    EXPECT_FLOAT_EQ(world.coinObject.transform().localPosition().y, 3.0f);
}

struct ViewCase {
    run::StatKind kind;
    std::int32_t value;
    const char* text;
    bool green;
};

TEST(FloatingLabels, StatLabelShowsIconSignedValueAndColours) {
    LabelsWorld world;
    world.holder.OnStatChange(run::StatKind::Power, 1);
    world.Frames(1); // the changer starts on its first showing and binds its icons
    // Zero is shown without a sign but in green, and a gain gets a plus sign. The order of the
    // cases switches the icon both ways, so the icon of the previous case has to be hidden again.
    for (const ViewCase& c :
         {ViewCase{run::StatKind::Power, 5, "+5", true}, ViewCase{run::StatKind::Health, 0, "0", true},
          ViewCase{run::StatKind::Health, -3, "-3", false},
          ViewCase{run::StatKind::Power, -1, "-1", false}}) {
        world.holder.OnStatChange(c.kind, c.value);
        const bool power = c.kind == run::StatKind::Power;
        EXPECT_EQ(world.changer.tField()->text(), c.text);
        EXPECT_EQ(world.changer.tField()->color(), c.green ? kGreen : kRed) << c.text;
        EXPECT_EQ(world.power.activeSelf(), power) << c.text;
        EXPECT_EQ(world.heart.activeSelf(), !power) << c.text;
        // The icon takes the same colour as the text; only the icon of the current kind is checked
        // for it.
        engine::SpriteRenderer* icon = power ? world.changer.powerRenderer() : world.changer.heartRenderer();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->color(), c.green ? kGreen : kRed) << c.text;
    }
}

TEST(FloatingLabels, IconsSpinOnlyWhileTheLabelIsShown) {
    LabelsWorld world;
    world.holder.OnStatChange(run::StatKind::Power, 2);
    world.Frames(2);
    // The lambda reads the rotation anew at each call, so the values taken before and after some
    // frames can be compared.
    const auto yaw = [&] { return world.power.transform().localRotation(); };
    const engine::Quaternion a = yaw();
    world.Frames(1);
    EXPECT_NE(yaw(), a);
    // 70 frames exceed the 60 of a stat showing. The exact comparison after five more frames then
    // proves that the hidden icon stands still.
    world.Frames(70); // hidden again
    ASSERT_FALSE(world.statObject.activeSelf());
    const engine::Quaternion b = yaw();
    world.Frames(5);
    EXPECT_EQ(yaw(), b);
}

} // namespace
