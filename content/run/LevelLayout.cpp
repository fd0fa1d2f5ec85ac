/*
 * Checks a level layout and turns it into a template. BuildLevelTemplate runs CheckLevelLayout
 * before it creates anything, then builds one spline per section, hands the sections to the
 * LevelManagerObject and places the items last, because an item on a track needs its spline. A
 * layout past a bound stops the build with an exception, while a missing item template or an
 * unusable shuttle is logged and the build goes on.
 */
#include "content/run/LevelLayout.h"

#include <cmath>
#include <string>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/spline/Spline.h"
#include "run/level/LevelManagerObject.h"
#include "run/obstacles/AMovingObstacle.h"

namespace content {

namespace {

engine::Vector3 ToVector(const std::array<float, 3>& xyz) {
    return {xyz[0], xyz[1], xyz[2]};
}

// The bound is inclusive and applies to both signs: with a bound of 100, both -100 and 100 pass
// and 100.5 fails. NaN and infinity fail at isfinite.
bool InRange(float value, float bound) {
    return std::isfinite(value) && std::fabs(value) <= bound;
}

// The caller's words go into the message, so "shuttle end" gives "A level layout holds a shuttle
// end out of range".
void CheckPoint(const std::array<float, 3>& point, const char* what) {
    for (float value : point)
        if (!InRange(value, kMaxLevelCoordinate))
            throw engine::JsonError(std::string("A level layout holds a ") + what + " out of range");
}

} // namespace

// Throws at the first problem found and changes nothing in the layout. Counts are tested before
// the loops, so an oversized list is refused without walking it.
void CheckLevelLayout(const LevelLayout& layout) {
    if (layout.Sections.empty())
        throw engine::JsonError("A level layout has no track section");
    if (layout.Sections.size() > kMaxLevelSections)
        throw engine::JsonError("A level layout has too many track sections");
    if (layout.Items.size() > kMaxLevelItems)
        throw engine::JsonError("A level layout places too many items");
    for (const LevelSection& section : layout.Sections) {
        if (section.Points.size() < 2 || section.Points.size() > kMaxSectionPoints)
            throw engine::JsonError("A level layout has a track section without 2 to 256 points");
        for (const auto& point : section.Points)
            CheckPoint(point, "track point");
        // InRange accepts negative values, so the sign needs its own test. A width of exactly 0
        // passes.
        if (!InRange(section.DeltaDeviation, kMaxLaneHalfWidth) || section.DeltaDeviation < 0.0f)
            throw engine::JsonError("A level layout has a lane half-width out of range");
    }
    for (const LevelItem& item : layout.Items) {
        // The position is checked even when a track place will replace it, so a bad number there
        // still rejects the layout.
        CheckPoint(item.Position, "position");
        // With two sections, indices 0 and 1 pass and 2 throws. BuildLevelTemplate indexes its
        // spline list with this number and does not test it again.
        if (item.Track) {
            if (item.Track->Section < 0 ||
                static_cast<std::size_t>(item.Track->Section) >= layout.Sections.size())
                throw engine::JsonError("A level layout places an item on a section it does not have");
            if (!InRange(item.Track->Distance, kMaxLevelCoordinate) ||
                !InRange(item.Track->Offset, kMaxLevelCoordinate))
                throw engine::JsonError("A level layout holds a track place out of range");
        }
        if (item.Shuttle) {
            CheckPoint(item.Shuttle->Start, "shuttle end");
            CheckPoint(item.Shuttle->End, "shuttle end");
        }
    }
}

std::unique_ptr<engine::GameObject> BuildLevelTemplate(engine::Engine& engine, const LevelLayout& layout) {
    CheckLevelLayout(layout);
    auto root = engine.CreateTemplate(layout.Name.empty() ? std::string("Level") : layout.Name);
    auto& manager = root->AddComponent<run::LevelManagerObject>();
    std::vector<run::SplineData> sections;
    // A second list of the same splines, in section order. The first list is moved into the
    // manager before the items are placed, so item placement looks its curves up here. The spline
    // components belong to children of the root.
    std::vector<engine::Spline*> splines;
    for (std::size_t i = 0; i < layout.Sections.size(); ++i) {
        const LevelSection& section = layout.Sections[i];
        auto& spline = root->CreateChild("Track" + std::to_string(i)).AddComponent<engine::Spline>();
        std::vector<engine::Vector3> points;
        for (const auto& point : section.Points)
            points.push_back(ToVector(point));
        spline.SetPoints(std::move(points));
        sections.push_back(run::SplineData{.Spline = &spline, .DeltaDeviation = section.DeltaDeviation});
        splines.push_back(&spline);
    }
    manager.SetLevelSplines(std::move(sections));

    auto& resources = engine.System<engine::Resources>();
    for (std::size_t i = 0; i < layout.Items.size(); ++i) {
        const LevelItem& item = layout.Items[i];
        engine::GameObject* stored = resources.Load<engine::GameObject>(item.Template);
        if (!stored) {
            // The index in the message is the item's 0-based place in the layout's list.
            engine::Log::Error("A level layout's item " + std::to_string(i) +
                               " names no object template; it is left out");
            continue;
        }
        engine::GameObject& placed = engine.Instantiate(*stored, &root->transform());
        if (item.Track) {
            // The root stands at the origin while the template is built, so the curve's world
            // samples are level-space places.
            const engine::Spline& spline = *splines[static_cast<std::size_t>(item.Track->Section)];
            // Travel starts from the beginning of the curve and turns the distance into the place
            // Evaluate samples. The offset is turned by the sample's rotation, so it runs across
            // the track and not along the level's x axis. Where the rotation is identity and the
            // sample is (0, 0, 10), an offset of 2 gives (2, 0, 10).
            const engine::SplineSample sample = spline.Evaluate(spline.Travel(0.0, item.Track->Distance));
            placed.transform().SetLocalPosition(sample.position +
                                                sample.rotation * engine::Vector3(item.Track->Offset, 0.0f, 0.0f));
            placed.transform().SetLocalRotation(sample.rotation);
        } else {
            // Only the position is set here; the copy keeps the rotation it was instantiated with.
            placed.transform().SetLocalPosition(ToVector(item.Position));
        }
        if (item.Shuttle) {
            // The obstacle component is looked up on the placed copy's root object.
            auto* obstacle = placed.GetComponent<run::AMovingObstacle>();
            if (!obstacle) {
                engine::Log::Error("A level layout's item " + std::to_string(i) +
                                   " gives shuttle ends to an object that does not move; they are ignored");
                // The item has already been placed by now, so only its shuttle ends are dropped.
                continue;
            }
            obstacle->UseCustomPosition = true;
            obstacle->LocalStartPosition = ToVector(item.Shuttle->Start);
            obstacle->LocalEndPosition = ToVector(item.Shuttle->End);
        }
    }
    return root;
}

// These lists name the fields that belong to each JSON record. A field added to one of the structs
// has to be added to its list too.
ENGINE_JSON_DEFINE_RECORD(LevelSection, Points, DeltaDeviation)
ENGINE_JSON_DEFINE_RECORD(LevelTrackPlace, Section, Distance, Offset)
ENGINE_JSON_DEFINE_RECORD(LevelShuttle, Start, End)
ENGINE_JSON_DEFINE_RECORD(LevelItem, Template, Position, Track, Shuttle)
ENGINE_JSON_DEFINE_RECORD(LevelLayout, Name, Sections, Items)

} // namespace content
