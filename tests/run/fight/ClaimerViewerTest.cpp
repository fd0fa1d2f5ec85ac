// The reward multiplier claimer: zones by pin position (marker edges included), the sweep's
// passes over time, the running text only while output is on and only on a zone change, one
// claim per launch, and a launch during a sweep changing nothing but the output and labels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/fight/ClaimerViewer.h"

namespace {

class ClaimerViewerTest : public ::testing::Test {
protected:
    ClaimerViewerTest() {
        auto& root = engine.CreateObject("Claimer");
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>();
        markers.pin = &Marker(root, "Pin", 0.0f);
        markers.x3Start = &Marker(root, "X3", 0.25f);
        markers.x4Start = &Marker(root, "X4", 0.5f);
        markers.x5Start = &Marker(root, "X5", 0.75f);
        markers.pinEndPoint = &Marker(root, "End", 1.0f);
        text = &engine.CreateObject("Amount", &root).AddComponent<engine::Text>();
        std::vector<engine::Text*> labels;
        for (int i = 0; i < 4; ++i)
            labels.push_back(
                &engine.CreateObject("Zone" + std::to_string(i), &root).AddComponent<engine::Text>());
        zoneLabels = labels;
        claimer = &root.AddComponent<run::ClaimerViewer>();
        claimer->SetMarkers(markers);
        claimer->SetText(text);
        claimer->SetZoneLabels(labels);
        root.SetActive(true);
    }

    engine::RectTransform& Marker(engine::GameObject& parent, const std::string& name, float x) {
        auto& rect = engine.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
        rect.SetAnchors({x, 0.0f}, {x, 1.0f});
        return rect;
    }
    void PlacePin(float x) { markers.pin->SetAnchors({x, 0.0f}, {x, 1.0f}); }
    float PinX() const { return markers.pin->anchorMin().x; }

    engine::Engine engine;
    run::ClaimerViewer::Markers markers;
    engine::Text* text = nullptr;
    std::vector<engine::Text*> zoneLabels;
    run::ClaimerViewer* claimer = nullptr;
};

TEST_F(ClaimerViewerTest, MultiplierByPinPosition) {
    struct Case {
        float x;
        float multiplier;
    };
    const Case cases[] = {{0.0f, 2}, {0.1f, 2}, {0.25f, 2}, {0.26f, 3}, {0.49f, 3},
                          {0.5f, 4}, {0.6f, 4}, {0.75f, 5}, {0.9f, 5},  {1.0f, 5}};
    claimer->Launch(100, false);
    for (const Case& c : cases) {
        PlacePin(c.x);
        EXPECT_EQ(claimer->CurrentState()->Multiplier(false), c.multiplier) << "pin at " << c.x;
    }
}

TEST_F(ClaimerViewerTest, IdleGivesOneAndAClaimIsMadeOnce) {
    EXPECT_EQ(claimer->Claim(), 1.0f); // not launched: idle
    claimer->Launch(100, false);
    PlacePin(0.6f);
    EXPECT_EQ(claimer->Claim(), 4.0f);
    // The sweep has ended: a second claim finds the idle state.
    EXPECT_EQ(claimer->Claim(), 1.0f);
    EXPECT_EQ(dynamic_cast<run::ClaimerIdleState*>(claimer->CurrentState()) != nullptr, true);
    // The pin stays where the claim left it.
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(PinX(), 0.6f);
}

TEST_F(ClaimerViewerTest, SweepRunsToTheEndAndBackAndRestartsFromTheStartOnRelaunch) {
    claimer->Launch(100, false);
    engine.RunFrames(24); // 0.4 s into the pass toward the end (in-quad: slow start)
    const float partWay = PinX();
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, 0.5f);
    engine.RunFrames(26); // past 0.75 s: the pass back has begun
    EXPECT_LT(PinX(), 1.0f);
    EXPECT_GT(PinX(), 0.5f);
    engine.RunFrames(41); // back at the start and heading out again
    EXPECT_LT(PinX(), 0.5f);

    claimer->Claim();
    claimer->Launch(100, false);
    engine.RunFrames(1);
    EXPECT_LT(PinX(), 0.01f); // the first pass of a new launch begins at the start position
}

TEST_F(ClaimerViewerTest, RunningTextOnlyWithOutputAndOnZoneChange) {
    claimer->Launch(120, true);
    EXPECT_EQ(text->text(), "");
    for (std::size_t i = 0; i < zoneLabels.size(); ++i)
        EXPECT_EQ(zoneLabels[i]->text(), run::ClaimerViewer::ZoneLabel(static_cast<std::int32_t>(i) + 2,
                                                                       run::ClaimerViewer::MarkFor(true)));

    engine.RunFrames(45); // the pin crosses zones while the output is off
    EXPECT_EQ(text->text(), "");

    claimer->ViewOutput(true);
    EXPECT_EQ(text->text(), ""); // switching on writes nothing by itself
    // Run until the text appears: it shows the amount times the zone under the pin.
    ASSERT_TRUE(engine.RunUntil([&] { return !text->text().empty(); }, 120));
    const auto* sweep = dynamic_cast<run::ClaimerSweepState*>(claimer->CurrentState());
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(text->text(),
              run::ClaimerViewer::RunningText(claimer->CurrencyMark(), 120, sweep->ShownMultiplier()));
    EXPECT_EQ(sweep->ShownMultiplier(),
              static_cast<std::int32_t>(claimer->CurrentState()->Multiplier(false)));
}

TEST_F(ClaimerViewerTest, LaunchDuringASweepOnlyResetsOutputAndLabels) {
    claimer->Launch(100, false);
    claimer->ViewOutput(true);
    engine.RunFrames(20);
    const float before = PinX();
    claimer->Launch(999, true);
    const auto* sweep = dynamic_cast<run::ClaimerSweepState*>(claimer->CurrentState());
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->Amount(), 100);
    EXPECT_FALSE(claimer->CurrentState()->IsOutputOn());
    EXPECT_EQ(zoneLabels[0]->text(), run::ClaimerViewer::ZoneLabel(2, run::ClaimerViewer::MarkFor(true)));
    engine.RunFrames(1);
    EXPECT_GE(PinX(), before); // the pass goes on, not restarted
}

} // namespace
