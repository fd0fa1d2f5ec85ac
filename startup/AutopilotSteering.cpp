/*
 * Steers the runner by dragging one simulated finger. The first Steer call with a leader and a
 * level runs Survey, which samples the level's splines into m_track and files gates, hazards,
 * gaps, springs and coins by two numbers: distance along the track and offset across it. Calls
 * made with the finger down score a row of offsets with Cost and drag towards the cheapest one.
 * Project and LateralAt depend on m_track, so it has to be filled before anything is placed.
 * m_fingerDown tells Steer and Release whether a touch is being held.
 */
#include "startup/AutopilotSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Screen.h"
#include "run/gates/DoubleGate.h"
#include "run/gates/SingleGate.h"
#include "run/hero/RunnerHero.h"
#include "run/leader/LeaderHero.h"
#include "run/level/GapObj.h"
#include "run/level/LevelManagerObject.h"
#include "run/obstacles/Obstacles.h"
#include "run/obstacles/UserCatcher.h"
#include "run/pickups/GoldCoin.h"
#include "run/pickups/JumperSpring.h"

namespace startup {

namespace {

// The leader's body is a capsule of this radius; a little more keeps it clear of an edge.
constexpr float kBodyRadius = 0.4f;
constexpr float kClearance = 0.15f;
constexpr float kSampleStep = 0.25f;
// What the run's steering assumes when the screen reports no density.
constexpr float kDefaultDpi = 240.0f;
// A spring throws the runners about this far along the track.
constexpr float kSpringReach = 18.0f;
constexpr float kCandidateStep = 0.05f;

float HalfExtent(const engine::GameObject& object) {
    if (const auto* box = object.GetComponent<engine::BoxCollider>())
        // A zone may spin about its centre: its reach is half its diagonal on the ground.
        return 0.5f * std::sqrt(box->size().x * box->size().x + box->size().z * box->size().z);
    return 0.5f;
}

float HalfDepth(const engine::GameObject& object) {
    if (const auto* box = object.GetComponent<engine::BoxCollider>())
        return 0.5f * std::max(box->size().z, box->size().x);
    return 0.5f;
}

} // namespace

AutopilotSteering::AutopilotSteering(engine::Engine& engine, run::RunnerHero& hero,
                                     run::LevelManagerObject& level, Options options)
    : m_engine(engine), m_hero(&hero), m_level(&level), m_options(options) {}

AutopilotSteering::AutopilotSteering(engine::Engine& engine, run::RunnerHero& hero,
                                     run::LevelManagerObject& level)
    : AutopilotSteering(engine, hero, level, Options{}) {}

AutopilotSteering::~AutopilotSteering() {
    Release();
}

// Can be called repeatedly, as the flag lets only a held touch be lifted. The destructor relies on
// it so that the input system is not left with a finger down.
void AutopilotSteering::Release() {
    if (!m_fingerDown)
        return;
    m_engine.System<engine::InputSystem>().TouchUp(m_options.fingerId);
    m_fingerDown = false;
}

// Scans every sample and ignores height. Squared distances sort like real ones, so no root is
// needed; on a tie the earlier sample wins. An empty track gives 0, which is no valid index, so
// callers check for that first.
std::size_t AutopilotSteering::Nearest(const engine::Vector3& world) const {
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < m_track.size(); ++i) {
        const float dx = world.x - m_track[i].position.x;
        const float dz = world.z - m_track[i].position.z;
        const float squared = dx * dx + dz * dz;
        if (squared < bestDistance) {
            bestDistance = squared;
            best = i;
        }
    }
    return best;
}

// Dot product with the sample's right direction, so positive is right of the centre line: with the
// sample at the origin and right (1, 0, 0), a point at x 2, z 5 gives 2.
float AutopilotSteering::Across(const engine::Vector3& world, std::size_t sample) const {
    const TrackSample& at = m_track[sample];
    return (world.x - at.position.x) * at.right.x + (world.z - at.position.z) * at.right.z;
}

AutopilotSteering::Place AutopilotSteering::Project(const engine::Vector3& world) const {
    if (m_track.empty())
        return {0.0f, 0.0f};
    const std::size_t sample = Nearest(world);
    return {m_track[sample].distance, Across(world, sample)};
}

float AutopilotSteering::LateralAt(const engine::Vector3& world, const engine::Vector3& anchor) const {
    // Points of one obstacle are measured across the track at the obstacle's own place.
    return m_track.empty() ? 0.0f : Across(world, Nearest(anchor));
}

void AutopilotSteering::Survey() {
    // Set first, even if the level turns out to be gone, so the survey runs only once. Positions
    // are read at that moment; later motion is covered only by widening the zones below.
    m_surveyed = true;
    run::LevelManagerObject* level = m_level.Get();
    if (!level)
        return;
    float start = 0.0f;
    for (const run::SplineData& section : level->LevelSplines()) {
        const engine::Spline* spline = section.Spline.Get();
        if (!spline)
            continue;
        const double length = spline->Length();
        // Truncation makes the real step a little longer than 0.25: a length of 10.1 gives 40
        // steps of 0.2525. At least one step keeps the division by steps valid for a very short
        // section.
        const int steps = std::max(1, static_cast<int>(length / kSampleStep));
        for (int i = 0; i <= steps; ++i) {
            const double percent = static_cast<double>(i) / steps;
            const engine::SplineSample sample = spline->Evaluate(percent);
            m_track.push_back({sample.position, sample.rotation * engine::Vector3(1.0f, 0.0f, 0.0f),
                               start + static_cast<float>(length * percent)});
        }
        start += static_cast<float>(length);
    }

    // The track must be complete from here on: Project gives 0, 0 on an empty one and could pick a
    // wrong place on a partial one.
    engine::GameObject& root = level->gameObject();
    const float pad = kBodyRadius + kClearance;
    for (run::AGate* gate : root.GetComponentsInChildren<run::AGate>()) {
        Gate entry{&gate->gameObject(), gate, Project(gate->transform().position()).distance, {}, 0.0f};
        std::vector<run::GateData*> sides;
        if (auto* twin = engine::ComponentAs<run::DoubleGate>(gate))
            sides = {&twin->GateA(), &twin->GateB()};
        else if (auto* single = engine::ComponentAs<run::SingleGate>(gate))
            sides = {&single->GateA()};
        // Sides are stored in the order A, B; Cost matches them by index with the gate's
        // FinalAmplValue().
        for (run::GateData* side : sides) {
            const run::GateCrowdCatcher* catcher = side->Catcher.Get();
            const engine::Vector3 at =
                catcher ? catcher->transform().position() : gate->transform().position();
            entry.sides.push_back(Project(at).lateral);
            if (catcher)
                if (const auto* box = catcher->gameObject().GetComponent<engine::BoxCollider>())
                    entry.halfWidth = 0.5f * box->size().x;
        }
        // A gate that is neither double nor single has no sides and is left out, so sides[0] can
        // be read unchecked later.
        if (!entry.sides.empty())
            m_gates.push_back(entry);
    }

    // Hit zones, each over the whole of its obstacle's motion.
    for (run::UserCatcher* catcher : root.GetComponentsInChildren<run::UserCatcher>()) {
        engine::GameObject& zone = catcher->gameObject();
        const float reach = HalfExtent(zone);
        const engine::Vector3 here = zone.transform().position();
        auto* obstacle = zone.GetComponentInParent<run::ADelayedObstacle>();
        const engine::Vector3 anchor = obstacle ? obstacle->transform().position() : here;
        float low = LateralAt(here, anchor) - reach;
        float high = LateralAt(here, anchor) + reach;
        auto sweep = [&](const engine::Transform& part, const std::vector<engine::Vector3>& ends) {
            // The zone rides on the part: it is carried to each end of the part's shuttle.
            const engine::Vector3 offset = here - part.position();
            const engine::Transform* parent = part.parent();
            for (const engine::Vector3& end : ends) {
                const engine::Vector3 world = (parent ? parent->TransformPoint(end) : end) + offset;
                const float lateral = LateralAt(world, anchor);
                low = std::min(low, lateral - reach);
                high = std::max(high, lateral + reach);
            }
        };
        // Without custom positions the part is taken to shuttle between local x -1 and 1. With a
        // reach of 0.5 about the centre line that gives -1.5 to 1.5, stored as -2.05 to 2.05 after
        // the pad.
        if (auto* cyl = engine::ComponentAs<run::MovingCyl>(obstacle)) {
            if (engine::GameObject* part = cyl->_movObj.Get()) {
                const engine::Vector3 local = part->transform().localPosition();
                sweep(part->transform(), cyl->UseCustomPosition
                                             ? std::vector{cyl->LocalStartPosition, cyl->LocalEndPosition}
                                             : std::vector{engine::Vector3(-1.0f, local.y, local.z),
                                                           engine::Vector3(1.0f, local.y, local.z)});
            }
        } else if (auto* saw = engine::ComponentAs<run::MovingSaw>(obstacle)) {
            if (engine::GameObject* part = saw->_sawObj.Get())
                sweep(part->transform(),
                      saw->UseCustomPosition
                          ? std::vector{saw->LocalStartPosition, saw->LocalEndPosition}
                          : std::vector{engine::Vector3(0.0f), engine::Vector3(3.25f, 0.0f, 0.0f)});
        } else if (auto* rotators = engine::ComponentAs<run::Rotators>(obstacle)) {
            for (const run::RotStruct& arm : rotators->_data) {
                const engine::GameObject* pivot = arm.RotObj.Get();
                if (!pivot || arm.Catcher.Get() != catcher)
                    continue;
                // The zone circles the arm's pivot.
                const engine::Vector3 centre = pivot->transform().position();
                engine::Vector3 radius = here - centre;
                radius.y = 0.0f;
                // The full circle, including the zone's own reach, is blocked, so the arm's angle
                // when the runner passes does not matter. Height was dropped above because only
                // the ground plane counts.
                const float r = std::sqrt(radius.x * radius.x + radius.z * radius.z) + reach;
                low = std::min(low, LateralAt(centre, anchor) - r);
                high = std::max(high, LateralAt(centre, anchor) + r);
            }
        }
        const float along = Project(anchor).distance;
        const float depth = HalfDepth(zone) + 1.0f + kBodyRadius;
        m_zones.push_back({ZoneKind::Hazard, along - depth, along + depth, low - pad, high + pad, &zone});
    }

    // A bad single gate is kept out of like a hazard.
    for (const Gate& gate : m_gates) {
        auto* single = gate.object ? gate.object->GetComponent<run::SingleGate>() : nullptr;
        // Blocks the gate's width for 0.6 either way along the track: centre 1 and half width 1
        // give -0.55 to 2.55. The gate object is the owner, so Cost skips the zone once it goes
        // inactive.
        if (single && !single->GateA().PositiveStat)
            m_zones.push_back({ZoneKind::Hazard, gate.distance - 0.6f, gate.distance + 0.6f,
                               gate.sides[0] - gate.halfWidth - pad, gate.sides[0] + gate.halfWidth + pad,
                               gate.object});
    }

    for (run::GapObj* gap : root.GetComponentsInChildren<run::GapObj>()) {
        const engine::GameObject& object = gap->gameObject();
        const Place place = Project(object.transform().position());
        engine::Vector3 size{6.0f, 1.0f, 3.0f};
        if (const auto* box = object.GetComponent<engine::BoxCollider>())
            size = box->size();
        m_zones.push_back({ZoneKind::Gap, place.distance - size.z * 0.5f - kBodyRadius,
                           place.distance + size.z * 0.5f + kBodyRadius, place.lateral - size.x * 0.5f - pad,
                           place.lateral + size.x * 0.5f + pad, &gap->gameObject()});
    }

    for (run::JumperSpring* spring : root.GetComponentsInChildren<run::JumperSpring>()) {
        const Place place = Project(spring->transform().position());
        float half = 1.0f;
        if (const auto* box = spring->gameObject().GetComponent<engine::BoxCollider>())
            half = 0.5f * box->size().x;
        m_springs.push_back({&spring->gameObject(), place.distance, place.lateral, half});
    }
    for (run::GoldCoin* coin : root.GetComponentsInChildren<run::GoldCoin>()) {
        const Place place = Project(coin->transform().position());
        m_coins.push_back({&coin->gameObject(), place.distance, place.lateral, 0.5f});
    }
}

// Scores one offset x for a hero at distance `at`; lower is better and only the comparison between
// offsets matters. The terms share one scale, so changing one weight shifts it against all the
// others.
float AutopilotSteering::Cost(float x, float at, float current) const {
    // What lies past the next gate waits until the gate is passed: there is time to move after it.
    float horizon = at + m_options.lookAhead;
    for (const Gate& gate : m_gates) {
        const run::AGate* agate = gate.gate.Get();
        // With the hero at 100 and a look-ahead of 12, a gate at 105 cuts the horizon from 112 to
        // 105.5, so a zone starting at 107 is ignored until Passed() turns true or the gate is
        // more than 0.3 behind.
        if (agate && !agate->Passed() && gate.distance >= at - 0.3f && gate.distance + 0.5f < horizon)
            horizon = gate.distance + 0.5f;
    }
    float cost = 0.05f * std::fabs(x - current);
    for (const Zone& zone : m_zones) {
        if (zone.to < at - 0.5f || zone.from > horizon)
            continue;
        if (!zone.owner || !zone.owner->activeInHierarchy())
            continue;
        if (x > zone.left && x < zone.right) {
            // The nearest zone rules; one further on only breaks ties, as there is time to move
            // between them. A gap ends the run, so it weighs more.
            const float nearness = std::exp(-std::max(0.0f, zone.from - at) / 1.5f);
            // A hazard that starts 3 ahead costs about 135, a gap there about 271; once the zone
            // is reached they cost the full 1000 and 2000.
            cost += (zone.kind == ZoneKind::Gap ? 2000.0f : 1000.0f) * nearness;
        }
    }

    // The nearest gate not passed yet: its better side (by the value it shows).
    for (const Gate& gate : m_gates) {
        if (gate.distance < at - 0.3f || gate.distance > at + m_options.lookAhead + 2.0f)
            continue;
        const run::AGate* agate = gate.gate.Get();
        if (!agate || agate->Passed())
            continue;
        const std::vector<std::int32_t> values = agate->FinalAmplValue();
        if (gate.sides.size() >= 2 && values.size() >= 2) {
            // Equal values choose side 0. For values 5 and 10 at offsets -1.5 and 1.5 the target
            // is 1.5, and x = 0 costs 7.5.
            const float wanted = values[1] > values[0] ? gate.sides[1] : gate.sides[0];
            cost += 5.0f * std::fabs(x - wanted);
        } else if (!values.empty() && values[0] > 0) {
            cost += 1.0f * std::fabs(x - gate.sides[0]);
        }
        break;
    }

    // A spring in reach with a gap beyond it: land on the spring.
    for (const Mark& spring : m_springs) {
        if (spring.distance < at - 0.2f || spring.distance > at + m_options.lookAhead + 2.0f ||
            !spring.object)
            continue;
        const bool gapBeyond = std::any_of(m_zones.begin(), m_zones.end(), [&](const Zone& zone) {
            return zone.kind == ZoneKind::Gap && zone.from > spring.distance &&
                   zone.from < spring.distance + kSpringReach;
        });
        // Free while the body fits on the spring: with a half width of 1 that is 0.6 to either
        // side, and 1.6 off centre costs 8.
        if (gapBeyond)
            cost += 8.0f * std::max(0.0f, std::fabs(x - spring.lateral) - (spring.halfWidth - kBodyRadius));
        break;
    }

    // Along the coins when nothing else pulls.
    for (const Mark& coin : m_coins) {
        if (coin.distance < at || coin.distance > at + 4.0f || !coin.object ||
            !coin.object->activeInHierarchy())
            continue;
        // Capped at 0.3, so a coin far to the side pulls no harder than one a unit away.
        cost += 0.3f * std::min(1.0f, std::fabs(x - coin.lateral));
        break;
    }
    return cost;
}

void AutopilotSteering::Steer() {
    run::RunnerHero* hero = m_hero.Get();
    run::LeaderHero* leader = hero ? hero->leaderHero() : nullptr;
    if (!leader || !m_level.Get())
        return;
    if (!m_surveyed)
        Survey();
    auto& input = m_engine.System<engine::InputSystem>();
    // This call only puts the finger down; dragging starts with the next, so the touch begins at a
    // known place before it moves.
    if (!m_fingerDown) {
        const auto& screen = m_engine.System<engine::Screen>();
        m_finger = {static_cast<float>(screen.width()) * 0.5f, static_cast<float>(screen.height()) * 0.25f};
        input.TouchDown(m_options.fingerId, m_finger);
        m_fingerDown = true;
        return;
    }

    // Progress comes from the hero, the offset from the leader's local x. That x is compared
    // directly with the offsets Survey measured across the track, so both must use the same scale
    // and direction.
    const float at = Project(hero->transform().position()).distance;
    const float current = leader->transform().localPosition().x;
    const float halfWidth = std::max(0.0f, leader->Deviation());
    float best = 0.0f;
    float bestCost = std::numeric_limits<float>::max();
    // Candidates stay inside the leader's Deviation(): 1.02 gives 20 steps each way, so 41 offsets
    // from -1 to 1. With a width of 0 only x = 0 is scored.
    const int steps = static_cast<int>(std::floor(halfWidth / kCandidateStep));
    for (int i = -steps; i <= steps; ++i) {
        const float x = static_cast<float>(i) * kCandidateStep;
        const float cost = Cost(x, at, current);
        // The strict comparison keeps the lowest of equally cheap offsets. When every offset is
        // blocked the cheapest is still chosen, so there is a target in any case.
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    m_target = best;
    const float move = std::clamp(best - current, -m_options.maxStepPerFrame, m_options.maxStepPerFrame);
    // Moves under 0.01 leave the finger still, except in a lane of no width with the leader off
    // centre, where the swipe below is still needed.
    if (std::fabs(move) < 0.01f && !(halfWidth == 0.0f && current != 0.0f))
        return;
    const float dpi = m_engine.System<engine::Screen>().dpi();
    const float sensitivity = m_options.sensitivity == 0.0f ? 1.0f : m_options.sensitivity;
    // A lane with no width takes any swipe as a return to its centre line.
    const float lane = halfWidth == 0.0f ? (current > 0.0f ? -0.1f : 0.1f) : move;
    // TouchMove takes the finger's position, so the steps add up in m_finger. A move of 0.1 at 240
    // dpi and sensitivity 1 is 24 pixels; at sensitivity 2 it is 12.
    m_finger.x += lane * (dpi == 0.0f ? kDefaultDpi : dpi) / sensitivity;
    input.TouchMove(m_options.fingerId, m_finger);
}

} // namespace startup
