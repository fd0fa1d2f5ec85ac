#pragma once
// WallObj: one wall of the end-of-track walls stage. It carries the power value WallsCtrl gives
// it on a plate (green when the leader can break it, red when not), reports every contact of a
// body carrying IGateUser as Process_Start with that IGateUser, and bursts with its bomb at the
// last hit point when told. Lives with its platform; main thread only.

#include <cstdint>

#include "core/observer/EComponent.h"
#include "engine/fx/Bomb.h"
#include "engine/fx/BreakableBody.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/render/WorldText.h"
#include "engine/spline/SplinePositioner.h"

namespace run {

class WallObj final : public engine::ComponentOf<WallObj, Selvane::EComponent> {
public:
    WallObj() = default;
    WallObj(const WallObj& other) = default;

    struct Parts {
        engine::WorldText* powerText = nullptr;
        engine::GameObject* greenBack = nullptr;
        engine::GameObject* redBack = nullptr;
        engine::Bomb* bomb = nullptr;
        engine::BreakableBody* breakable = nullptr;
        engine::GameObject* wallMono = nullptr;
    };
    void SetParts(const Parts& parts);

    // Shows the breakable model with the value on its plate, green when reachable, else red.
    void AssignPowerValue(std::int32_t power, bool reachable);
    // Moves the bomb to the last hit point and explodes it at once.
    void BombLastHitPos();
    // Hides the value plate (the label's parent object).
    void HideViewedPower();
    // Placement along a spline (walls are placed in content; nothing in the run calls these).
    void Init(engine::Spline* spline);
    void SetPos(float percent);

    std::int32_t PowerVal() const { return m_powerValue; }
    engine::SplinePositioner* SplPositioner();
    const engine::Vector3& LastHitPosition() const { return m_lastHitPosition; }

    engine::WorldText* PowerText() const { return m_powerText.Get(); }
    engine::GameObject* GreenBack() const { return m_greenBack.Get(); }
    engine::GameObject* RedBack() const { return m_redBack.Get(); }
    engine::Bomb* WallBomb() const { return m_bomb.Get(); }
    engine::BreakableBody* Breakable() const { return m_breakable.Get(); }
    engine::GameObject* WallMono() const { return m_wallMono.Get(); }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Handle<engine::WorldText> m_powerText;
    std::int32_t m_powerValue = 0;
    engine::Handle<engine::GameObject> m_greenBack;
    engine::Handle<engine::GameObject> m_redBack;
    engine::Handle<engine::Bomb> m_bomb;
    engine::Handle<engine::BreakableBody> m_breakable;
    engine::Handle<engine::GameObject> m_wallMono;
    engine::Handle<engine::SplinePositioner> m_positioner;
    engine::Vector3 m_lastHitPosition{0.0f};
};

} // namespace run
