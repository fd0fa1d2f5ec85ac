// The level layout reader and builder: items placed on a track section stand on it and turn with
// it, shuttle ends reach the moving obstacle, a layout past its bounds raises JsonError before
// anything is built, and a bad item is logged without quoting the layout's text.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/ContentData.h"
#include "content/run/LevelLayout.h"
#include "content/run/RunPaths.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "run/gates/SingleGate.h"
#include "run/level/LevelManagerObject.h"
#include "run/obstacles/Obstacles.h"

namespace content {
namespace {

namespace paths = runpaths;

// Builds small layouts by hand, passes them to BuildLevelTemplate and looks at the objects,
// positions and log entries that result. Two helpers shorten the setup: one makes a two-point
// section, the other an item placed by section, distance and offset. Bad input falls into two
// groups: a layout out of bounds throws before building, while a single bad item is logged and the
// rest of the level still gets built. The last tests leave hand-made layouts behind and read
// stored text, first a sample and then the scenario levels.
LevelSection Straight(std::array<float, 3> from, std::array<float, 3> to, float width = 2.5f) {
    return LevelSection{{from, to}, width};
}

// The place is relative to a section: distance runs along it from its start and offset goes
// sideways, positive to the right. Position keeps its default, since the track place decides where
// the item stands.
LevelItem OnTrack(const char* path, std::int32_t section, float distance, float offset) {
    LevelItem item;
    item.Template = path;
    item.Track = LevelTrackPlace{section, distance, offset};
    return item;
}

class LevelLayoutTest : public testing::Test {
protected:
    // The templates must be registered before a test builds a level, because items name them by
    // path.
    LevelLayoutTest() { RegisterAll(engine); }
    engine::Engine engine;
};

TEST_F(LevelLayoutTest, AnItemOnASectionStandsOnItAndTurnsWithIt) {
    LevelLayout layout;
    layout.Name = "Turn";
    // The second section runs along +x, so its right-hand side is -z.
    layout.Sections = {Straight({0, 0, 0}, {0, 0, 10}), Straight({0, 0, 10}, {10, 0, 10}, 0.0f)};
    layout.Items = {OnTrack(paths::kSingleGateGood, 1, 5.0f, 1.0f)};
    LevelItem fixed;
    fixed.Template = paths::kGoldCoin;
    fixed.Position = {1.0f, 0.0f, 2.0f};
    // This item has no track place, so its Position is taken as it stands.
    layout.Items.push_back(fixed);

    const auto level = BuildLevelTemplate(engine, layout);
    auto* gate = level->GetComponentInChildren<run::SingleGate>();
    ASSERT_NE(gate, nullptr);
    // Section 1 starts at (0, 0, 10) and runs along +x. Distance 5 leads to (5, 0, 10), and offset
    // 1 to the right, which is -z here, gives x = 5 and z = 9.
    const engine::Vector3 at = gate->transform().localPosition();
    EXPECT_NEAR(at.x, 5.0f, 1e-3f);
    EXPECT_NEAR(at.z, 9.0f, 1e-3f);
    // The gate faces along its section: forward is +x here, where an item that had not been turned
    // would still face +z.
    EXPECT_NEAR(gate->transform().forward().x, 1.0f, 1e-3f);
    // A width of zero has to reach the built spline as zero and not be replaced by the default of
    // 2.5.
    EXPECT_EQ(level->GetComponent<run::LevelManagerObject>()->LevelSplines()[1].DeltaDeviation, 0.0f);
    bool coinFound = false;
    for (std::size_t i = 0; i < level->transform().childCount(); ++i) {
        const engine::Transform& child = level->transform().GetChild(i);
        if (child.gameObject().name() == "GoldCoin") {
            coinFound = true;
            EXPECT_EQ(child.localPosition(), engine::Vector3(1.0f, 0.0f, 2.0f));
        }
    }
    // Without this flag the loop would pass silently if no child carried the coin's name.
    EXPECT_TRUE(coinFound);
}

TEST_F(LevelLayoutTest, ShuttleEndsReachTheMovingObstacleAndAreRefusedElsewhere) {
    LevelLayout layout;
    layout.Sections = {Straight({0, 0, 0}, {0, 0, 20})};
    LevelItem saw = OnTrack(paths::kMovingSaw, 0, 8.0f, 0.0f);
    // The two ends are local positions. They reach the obstacle unchanged, without the saw's
    // distance of 8 being added to them.
    saw.Shuttle = LevelShuttle{{0.5f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    LevelItem coin = OnTrack(paths::kGoldCoin, 0, 4.0f, 0.0f);
    // A coin does not shuttle, so giving it the same ends must produce an error instead of being
    // ignored quietly.
    coin.Shuttle = saw.Shuttle;
    layout.Items = {saw, coin};

    engine::LogCapture log;
    const auto level = BuildLevelTemplate(engine, layout);
    auto* obstacle = level->GetComponentInChildren<run::MovingSaw>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_TRUE(obstacle->UseCustomPosition);
    EXPECT_EQ(obstacle->LocalStartPosition, engine::Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(obstacle->LocalEndPosition, engine::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    // Items are counted from zero in the log: the saw is item 0 and the coin is item 1.
    EXPECT_TRUE(log.Contains("item 1", engine::LogKind::Error));
}

TEST_F(LevelLayoutTest, AMissingTemplateIsLoggedByItsPlaceNotItsText) {
    LevelLayout layout;
    layout.Sections = {Straight({0, 0, 0}, {0, 0, 20})};
    // The bad item comes first, so the coin after it shows that building goes on past a failure.
    layout.Items = {OnTrack("Prefabs/Run/<script>", 0, 4.0f, 0.0f), OnTrack(paths::kGoldCoin, 0, 6.0f, 0.0f)};
    engine::LogCapture log;
    const auto level = BuildLevelTemplate(engine, layout);
    EXPECT_EQ(log.Count(engine::LogKind::Error), 1u);
    EXPECT_TRUE(log.Contains("item 0", engine::LogKind::Error));
    // The path comes from the layout's text, so the log may name the item's index but must not
    // repeat the path.
    EXPECT_FALSE(log.Contains("<script>"));
    EXPECT_EQ(level->transform().childCount(), 2u); // the track and the coin
}

TEST_F(LevelLayoutTest, ALayoutPastItsBoundsIsRefusedBeforeAnythingIsBuilt) {
    // NaN compares false with every number, so a check that only asks whether a value is above the
    // maximum would let it through. That is why points, positions, distances and shuttle ends each
    // have a case with it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case pairs a label with a change that breaks one rule of a valid layout. The case
    // without sections also clears the items, because an item left on section 0 would be a second
    // fault and could hide the first. With one section the valid index is 0, so -1 and 1 test both
    // sides of the range.
    const struct Case {
        const char* what;
        std::function<void(LevelLayout&)> spoil;
    } cases[] = {
        {"no section", [](LevelLayout& l) { l.Sections.clear(); l.Items.clear(); }},
        {"too many sections", [](LevelLayout& l) { l.Sections.resize(kMaxLevelSections + 1, l.Sections[0]); }},
        {"a section of one point", [](LevelLayout& l) { l.Sections[0].Points.resize(1); }},
        {"a section of too many points",
         [](LevelLayout& l) { l.Sections[0].Points.resize(kMaxSectionPoints + 1, {0, 0, 0}); }},
        {"a point that is no number", [nan](LevelLayout& l) { l.Sections[0].Points[1][2] = nan; }},
        {"a point far away", [](LevelLayout& l) { l.Sections[0].Points[1][0] = 2 * kMaxLevelCoordinate; }},
        {"a negative lane", [](LevelLayout& l) { l.Sections[0].DeltaDeviation = -1.0f; }},
        {"a lane too wide", [](LevelLayout& l) { l.Sections[0].DeltaDeviation = 2 * kMaxLaneHalfWidth; }},
        {"too many items", [](LevelLayout& l) { l.Items.resize(kMaxLevelItems + 1, l.Items[0]); }},
        {"a position that is no number", [nan](LevelLayout& l) { l.Items[0].Position[0] = nan; }},
        {"a section below the first", [](LevelLayout& l) { l.Items[0].Track = LevelTrackPlace{-1, 0.0f, 0.0f}; }},
        {"a section past the last", [](LevelLayout& l) { l.Items[0].Track = LevelTrackPlace{1, 0.0f, 0.0f}; }},
        {"a distance that is no number", [nan](LevelLayout& l) { l.Items[0].Track = LevelTrackPlace{0, nan, 0.0f}; }},
        {"an offset far away",
         [](LevelLayout& l) { l.Items[0].Track = LevelTrackPlace{0, 1.0f, 2 * kMaxLevelCoordinate}; }},
        {"a shuttle end that is no number",
         [nan](LevelLayout& l) { l.Items[0].Shuttle = LevelShuttle{{0, 0, 0}, {nan, 0, 0}}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh valid layout for each case keeps one case's damage out of the next, so a throw
        // can only come from the change just made.
        LevelLayout layout;
        layout.Sections = {Straight({0, 0, 0}, {0, 0, 20})};
        layout.Items = {OnTrack(paths::kMovingCyl, 0, 4.0f, 0.0f)};
        c.spoil(layout);
        engine::LogCapture log;
        EXPECT_THROW(BuildLevelTemplate(engine, layout), engine::JsonError);
        // Bad items are logged while the level is being built; an empty error log together with
        // the throw shows that the bounds were checked first.
        EXPECT_EQ(log.Count(engine::LogKind::Error), 0u);
    }
}

TEST_F(LevelLayoutTest, TheStoredTextReadsBackWithItsTrackPlacesAndShuttles) {
    // The numbers chosen, such as 12.5 and -0.5, are exact in binary, so the floats can be
    // compared for equality without a tolerance. Whole numbers such as -1 must also read as
    // floats.
    const auto layout = engine::JsonUtility::FromJson<LevelLayout>(R"({
        "Name": "Sample",
        "Sections": [{"Points": [[0, 0, 0], [0, 0, 30]], "DeltaDeviation": 0}],
        "Items": [{"Template": "Prefabs/Run/MovingCyl", "Track": {"Section": 0, "Distance": 12.5, "Offset": -1},
                   "Shuttle": {"Start": [-2, 0, 0], "End": [-0.5, 0, 0]}},
                  {"Template": "Prefabs/Run/GoldCoin", "Position": [0, 0, 3]}]
    })");
    ASSERT_EQ(layout.Items.size(), 2u);
    ASSERT_TRUE(layout.Items[0].Track.has_value());
    EXPECT_EQ(layout.Items[0].Track->Distance, 12.5f);
    EXPECT_EQ(layout.Items[0].Track->Offset, -1.0f);
    ASSERT_TRUE(layout.Items[0].Shuttle.has_value());
    EXPECT_EQ(layout.Items[0].Shuttle->Start[0], -2.0f);
    // The second item gives only a Position. Its missing keys must leave the optionals empty,
    // since a default track place would move it onto section 0.
    EXPECT_FALSE(layout.Items[1].Track.has_value());
    EXPECT_FALSE(layout.Items[1].Shuttle.has_value());
    EXPECT_EQ(layout.Sections[0].DeltaDeviation, 0.0f);
    EXPECT_NO_THROW(CheckLevelLayout(layout));
}

} // namespace
} // namespace content

namespace content {
namespace {

// The stored scenario levels: each its own layout (no two alike once their names are set aside),
// and between them the track shapes and placements the game plays with.
TEST(ScenarioLevels, EachIsItsOwnLayoutAndTogetherTheyUseEveryKindOfPlace) {
    // Holds each layout as JSON text, so that two equal layouts become equal strings and the set
    // can detect them.
    std::set<std::string> layouts;
    std::set<std::string> templates;
    bool curved = false, narrowed = false, unsteerable = false, shuttled = false;
    for (const char* path : runpaths::kScenarioLevels) {
        SCOPED_TRACE(path);
        // The scenario paths carry no extension, so it is added here to name the data file.
        LevelLayout layout = ReadDataRecord<LevelLayout>(std::string(path) + ".json");
        ASSERT_NO_THROW(CheckLevelLayout(layout));
        for (const LevelSection& section : layout.Sections) {
            // Two points make a straight line; a third is the least that can bend the track.
            curved = curved || section.Points.size() > 2;
            // Narrowed means strictly between 0 and 2.5. A width of 1.5 sets this flag, 2.5 sets
            // neither this one nor the next, and 0 sets only the next.
            narrowed = narrowed || (section.DeltaDeviation > 0.0f && section.DeltaDeviation < 2.5f);
            unsteerable = unsteerable || section.DeltaDeviation == 0.0f;
        }
        for (const LevelItem& item : layout.Items) {
            templates.insert(item.Template);
            shuttled = shuttled || item.Shuttle.has_value();
        }
        // The name is cleared before the layout is turned into text; otherwise two levels
        // differing only in name would count as different.
        layout.Name.clear();
        EXPECT_TRUE(layouts.insert(engine::JsonUtility::ToJson(layout)).second);
    }
    EXPECT_TRUE(curved);
    EXPECT_TRUE(narrowed);
    EXPECT_TRUE(unsteerable);
    EXPECT_TRUE(shuttled);
    // The templates were gathered over all the levels, so a kind needs to appear in just one of
    // them.
    for (const char* kind : {runpaths::kGap, runpaths::kGapSide, runpaths::kJumperSpring, runpaths::kDoubleGateGood,
                             runpaths::kDoubleGateBad, runpaths::kDoubleGate, runpaths::kSingleGateBad,
                             runpaths::kMovingCyl, runpaths::kMovingSaw, runpaths::kRotators,
                             runpaths::kGraterThorns, runpaths::kMagnetPickup})
        EXPECT_TRUE(templates.contains(kind)) << kind;
}

} // namespace
} // namespace content
