#pragma once
// WallsCtrl: the walls stage of the fight. Init splits the level's stat total over its walls
// (rising in equal steps, the last wall taking the rest) and colours each by the leader's starting
// power; each wall's first contact is judged once: the leader's PowerAgainstGate bursts the wall
// or smashes into it. A smash ends the stage: Process_End_Finish (no data) is dispatched once per
// stage and later contacts are ignored. Listens to its walls while enabled. Main thread only.

#include <cstdint>
#include <vector>

#include "core/observer/EComponent.h"
#include "run/fight/WallObj.h"

namespace run {

class WallsCtrl final : public engine::ComponentOf<WallsCtrl, Selvane::EComponent> {
public:
    WallsCtrl() = default;
    WallsCtrl(const WallsCtrl& other) : ComponentOf(other), m_walls(other.m_walls) {}

    void SetWalls(const std::vector<WallObj*>& walls);
    std::vector<WallObj*> Walls() const;

    // (stat total, four values not used, the leader's starting power, WallPowerReduce percent).
    void Init(std::int32_t maxStats, std::int32_t powerBought, std::int32_t healthBought,
              std::int32_t powerAmpl, std::int32_t healthAmpl, std::int32_t leaderPower,
              float wallPowerReduce);

    // Whether this stage has already reported its fatal wall.
    bool StageLost() const { return m_stageLost; }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnWallEvent(Selvane::Observable* sender, const Selvane::ERespond& response);
    void Judge(WallObj& wall, const Selvane::ERespond& response);

    std::vector<engine::Handle<WallObj>> m_walls;
    bool m_stageLost = false;
};

} // namespace run
