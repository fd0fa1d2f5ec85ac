#pragma once
// LeaderHero: the player's avatar at the head of the runner group. It owns its state machine
// (rebuilt by Init every run), steers sideways inside the lane, and is the contact point of the
// track (gates, coins, obstacles, magnet pickups, springs, gaps) through the contact interfaces.
// Editor fields are handles into its own hierarchy; the magnet is a child it creates. Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/observer/EComponent.h"
#include "engine/animation/Animator.h"
#include "engine/core/Boxed.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "run/contact/IFallable.h"
#include "run/contact/IGateUser.h"
#include "run/contact/IJumper.h"
#include "run/contact/IMoneyCarrier.h"
#include "run/leader/ILeaderState.h"

namespace run {

class DataChangerViewer;
class LeaderState;
class MagneticBehaviour;
class TouchCtrl;

// The sideways step of the run state: takes a finger movement in inches, moves the leader
// (held inside the lane) and returns the move actually made, in world units.
using DeviationFunc = std::function<float(float deltaDepl)>;

class LeaderHero final : public engine::ComponentOf<LeaderHero, Selvane::EComponent>,
                         public Selvane::StateHolder<ILeaderState>,
                         public IGateUser,
                         public IMoneyCarrier,
                         public IJumper,
                         public IFallable {
public:
    LeaderHero();
    LeaderHero(const LeaderHero& other);
    ~LeaderHero() override;

    // --- Run phases ---------------------------------------------------------------------------
    // Builds the leader for a run: deviation function, amplifiers, state machine (idle), crown.
    void Init(float sensitivity);
    // Starts listening to the touch steering, then the state's StartRun.
    void StartRun();
    // Stops listening to the touch steering, then the state's StopRun.
    void StopRun();
    void StartFight();
    void StopFight();
    void OnWin();
    void OnDeath();
    void OnFatalWallHit();
    // PowerAgainstGate = max(0, Power points) x amplifier + max(0, Health points) x amplifier;
    // posts the game screen's final-points command.
    void OnEnterEndGame();
    // Posts the game screen's command that hides its stats viewer.
    void HideSTB();
    void PlayHappyAnimation();

    // --- Contact interfaces -------------------------------------------------------------------
    void Access(StatKind kind, std::int32_t value) override;
    bool CallPay(std::int32_t amount) override;
    engine::Vector3 Position() const override;
    std::int32_t PowerAgainstGate() const override { return m_powerAgainstGate; }
    void SetPowerAgainstGate(std::int32_t power) override { m_powerAgainstGate = power; }
    void InstallMagnet(float lifeTime) override;
    void AddMoney(std::int64_t amount) override;
    void RemMoney(float percent) override;
    void Jump(float power) override;
    void OnFall() override;

    // Half width of the lane (world units), set by the runner group for every spline.
    float Deviation() const { return m_deviation; }
    void SetDeviation(float deviation) { m_deviation = deviation; }

    // --- State machine ------------------------------------------------------------------------

    // The touch handler (PostData [TouchEventKind, movement]).
    void OnTouchEvent(Selvane::Observable* sender, const Selvane::ERespond& response);

    // --- Editor fields ------------------------------------------------------------------------
    engine::Animator* animator() const { return m_animator.Get(); }
    void SetAnimator(engine::Animator* animator) { m_animator = animator; }
    engine::Transform* body() const { return m_body.Get(); }
    void SetBody(engine::Transform* body) { m_body = body; }
    DataChangerViewer* dataChanger() const;
    void SetDataChanger(DataChangerViewer* dataChanger);
    engine::GameObject* crown() const { return m_crown.Get(); }
    void SetCrown(engine::GameObject* crown) { m_crown = crown; }
    // The coin magnet made by InstallMagnet (absent until then, or once it removed itself).
    MagneticBehaviour* magnet() const;
    std::int32_t powerAmpl() const { return m_powerAmpl; }
    std::int32_t healthAmpl() const { return m_healthAmpl; }

    void OnEnable() override;
    void Update() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    // Names of the leader's own animation triggers.
    static std::string BadGateTrigger();
    static std::string HappyTrigger();
    static std::string MoneyLostTrigger();
    static std::string MoneyCutTrigger();

private:
    float DeviationStep(float swipeSensitivity, float deltaDepl);
    void SetTrigger(const std::string& name) const;
    // Tells the spot listeners of a gate's value, from an argument array kept between gates.
    void InvokeGateSpot(std::string_view spot, std::int32_t value);

    std::vector<std::unique_ptr<LeaderState>> m_states;

    engine::Handle<engine::Animator> m_animator;
    engine::Handle<engine::Transform> m_body;
    engine::Handle<engine::Component> m_dataChanger;
    engine::Handle<engine::GameObject> m_crown;
    engine::Handle<TouchCtrl> m_touchCtrl;
    engine::Handle<engine::Component> m_magnet;

    std::int32_t m_powerAmpl = 1;
    std::int32_t m_healthAmpl = 1;
    float m_deviation = 0.0f;
    std::int32_t m_powerAgainstGate = 0;
    engine::ObjectArray m_gateSpotArgs; // [sender, value], made with the leader
    bool m_gateSpotUnderway = false;
};

} // namespace run
