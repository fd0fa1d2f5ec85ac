#pragma once
// The obstacle kinds of the track: GraterThorns (two thorns spinning apart, no hit zones of its
// own), MovingCyl (a spinning blade on a part shuttling along local x), MovingSaw (two spinning
// blades on a shuttling saw), Rotators (arms spinning about an axis, each with its hit zone).
// Parts are handles into the obstacle's own hierarchy. See ADelayedObstacle. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/object/GameObject.h"
#include "run/obstacles/AMovingObstacle.h"

namespace run {

enum class RotationAxis : std::int32_t { X = 0, Y = 1, Z = 2 };

class GraterThorns final : public engine::ComponentOf<GraterThorns, ADelayedObstacle> {
public:
    GraterThorns() = default;
    GraterThorns(const GraterThorns&) = default;

    engine::Handle<engine::GameObject> _thorn1;
    engine::Handle<engine::GameObject> _thorn2;

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(_thorn1);
        visitor.Visit(_thorn2);
    }

protected:
    void StartMotion() override;
};

class MovingCyl final : public engine::ComponentOf<MovingCyl, AMovingObstacle> {
public:
    MovingCyl() = default;
    MovingCyl(const MovingCyl&) = default;

    // Seconds of one pass of the moving part.
    float _speedMove = 0.0f;
    engine::Handle<engine::GameObject> _movObj;
    engine::Handle<engine::GameObject> _blade;

    void VisitHandles(engine::HandleVisitor& visitor) override;

protected:
    void StartMotion() override;
};

class MovingSaw final : public engine::ComponentOf<MovingSaw, AMovingObstacle> {
public:
    MovingSaw() = default;
    MovingSaw(const MovingSaw&) = default;

    // Seconds of one pass of the moving part.
    float _speedMove = 0.0f;
    engine::Handle<engine::GameObject> _sawObj;
    engine::Handle<engine::GameObject> _sawBlade1;
    engine::Handle<engine::GameObject> _sawBlade2;

    void VisitHandles(engine::HandleVisitor& visitor) override;

protected:
    void StartMotion() override;
};

struct RotStruct {
    engine::Handle<engine::GameObject> RotObj;
    engine::Handle<UserCatcher> Catcher;
    bool ClockWise = true;
    RotationAxis RotAxis = RotationAxis::Y;
};

class Rotators final : public engine::ComponentOf<Rotators, ADelayedObstacle> {
public:
    Rotators() = default;
    Rotators(const Rotators&) = default;

    std::vector<RotStruct> _data;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    void OnCatcherHit(Selvane::Observable* sender, const Selvane::ERespond& response);

protected:
    void StartMotion() override;
};

} // namespace run
