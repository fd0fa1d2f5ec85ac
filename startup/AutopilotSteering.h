#pragma once
// AutopilotSteering: steers a run's leader as a player would, through the touch input the run
// reads (one finger held on the screen and moved sideways). Once per frame it looks at what lies
// ahead on the level's track (gates with their shown values, obstacles' hit zones over their whole
// motion, gaps, springs, coins) and moves the finger towards the lane place it prefers: the better
// side of a double gate, clear of bad gates, hit zones and gaps, onto a spring that carries the
// runners over a gap, along coins when nothing else matters. It never touches the run's objects.
// The flow makes one per run, once the run has started, and calls Steer before each frame. Main
// thread only; the engine must outlive it, while the hero and the level may go away first (it then
// does nothing).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Handle.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace run {
class AGate;
class LevelManagerObject;
class RunnerHero;
} // namespace run

namespace startup {

class AutopilotSteering {
public:
    struct Options {
        // The swipe sensitivity the hero's run was started with (screen inches to lane units).
        float sensitivity = 1.0f;
        // How far ahead (world units along the track) hazards and gates are weighed.
        float lookAhead = 6.0f;
        // The largest sideways move of one frame, in lane units.
        float maxStepPerFrame = 0.3f;
        std::int32_t fingerId = 9;
    };

    AutopilotSteering(engine::Engine& engine, run::RunnerHero& hero, run::LevelManagerObject& level,
                      Options options);
    AutopilotSteering(engine::Engine& engine, run::RunnerHero& hero, run::LevelManagerObject& level);
    AutopilotSteering(const AutopilotSteering&) = delete;
    AutopilotSteering& operator=(const AutopilotSteering&) = delete;
    // Lifts the finger when it is still down.
    ~AutopilotSteering();

    // Call once per frame before the engine steps: puts the finger down on the first call, then
    // queues the finger's move for the next frame's input.
    void Steer();
    // Lifts the finger (at the next frame's input); a later Steer puts it down again.
    void Release();

    // The lane place (sideways from the centre line) chosen by the last Steer.
    float Target() const { return m_target; }

private:
    struct TrackSample {
        engine::Vector3 position;
        engine::Vector3 right;
        float distance; // along the whole track
    };
    struct Place {
        float distance;
        float lateral;
    };
    enum class ZoneKind { Hazard, Gap };
    // A band of the track to keep out of: lane interval over a stretch of the track.
    struct Zone {
        ZoneKind kind;
        float from, to;    // along the track
        float left, right; // lane interval the leader's body must stay out of
        engine::Handle<engine::GameObject> owner;
    };
    struct Gate {
        engine::Handle<engine::GameObject> object;
        engine::Handle<run::AGate> gate;
        float distance;
        std::vector<float> sides; // lane centre of each side
        float halfWidth;          // of a single gate's catcher
    };
    struct Mark {
        engine::Handle<engine::GameObject> object;
        float distance;
        float lateral;
        float halfWidth;
    };

    void Survey();
    // The track sample nearest to a point, and a point's distance to the right of a sample.
    std::size_t Nearest(const engine::Vector3& world) const;
    float Across(const engine::Vector3& world, std::size_t sample) const;
    Place Project(const engine::Vector3& world) const;
    float LateralAt(const engine::Vector3& world, const engine::Vector3& anchor) const;
    float Cost(float x, float at, float current) const;

    engine::Engine& m_engine;
    engine::Handle<run::RunnerHero> m_hero;
    engine::Handle<run::LevelManagerObject> m_level;
    Options m_options;
    bool m_surveyed = false;
    bool m_fingerDown = false;
    engine::Vector2 m_finger{0.0f};
    float m_target = 0.0f;
    std::vector<TrackSample> m_track;
    std::vector<Zone> m_zones;
    std::vector<Gate> m_gates;
    std::vector<Mark> m_springs;
    std::vector<Mark> m_coins;
};

} // namespace startup
