#pragma once
// Kombat: the fight platform (EndGameType CatFight). The runner group hands it the leader and its
// spline mover at the end of the track; it then runs the walls stage, the boss fight and the end
// with its own state machine (KombatStates.h) and dispatches, once per fight, Process_End_Finish
// with a Pack [int32 result, int32 tokens]: 0 smashed into a wall, 1 the boss won, 2 the boss
// beaten. It also turns the fight camera onto the leader when the track's camera trigger fires
// and sets the music. Built fresh with every level; its routines stop with it. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/spline/Spline.h"
#include "run/fight/AEndGame.h"
#include "run/fight/Boss.h"
#include "run/fight/HealthWarCtrl.h"
#include "run/fight/KombatStates.h"
#include "run/fight/WallsCtrl.h"

namespace run {

class LeaderHero;

class Kombat final : public engine::ComponentOf<Kombat, AEndGame>, public Selvane::StateHolder<IKombatState> {
public:
    // Used for a remote value that is missing or not a number.
    static constexpr std::int32_t kDefaultBossMinLife = 4;
    static constexpr std::int32_t kDefaultBossMaxLife = 7;
    static constexpr float kDefaultWallPowerReduce = 1.0f;
    static constexpr float kCameraChangeSeconds = 1.5f;
    static constexpr float kLeaderFightScale = 6.0f;

    Kombat() = default;
    // A copy takes the content fields; its machine is built by its own Build.
    Kombat(const Kombat& other);
    ~Kombat() override;

    ::run::EndGameType EndGameType() const override { return ::run::EndGameType::CatFight; }
    // remoteData: BossMinLife, BossMaxLife, WallPowerReduce under their remote keys.
    void Build(const ObjectArray& otherData, const RemoteData& remoteData) override;
    // [power points bought + by advert, health points bought + by advert, StatAmpl_power,
    //  StatAmpl_health, level gold (int64)].
    void PostBuild(const ObjectArray& data) override;
    // [LeaderHero, SplineMover, the level's largest stat total (int32)].
    void StartGame(const ObjectArray& data) override;
    // The handler of the track's camera-change trigger.
    void OnStartCamChange();

    struct Parts {
        HealthWarCtrl* healthCtrl = nullptr;
        engine::Spline* runSpline = nullptr;
        WallsCtrl* wallCtrl = nullptr;
        Boss* boss = nullptr;
        engine::VirtualCamera* fightCamera = nullptr;
    };
    void SetParts(const Parts& parts);

    HealthWarCtrl* HealthCtrl() const { return m_healthCtrl.Get(); }
    engine::Spline* RunSpline() const { return m_runSpline.Get(); }
    WallsCtrl* WallCtrl() const { return m_wallCtrl.Get(); }
    Boss* FightBoss() const { return m_boss.Get(); }
    engine::VirtualCamera* FightCamera() const { return m_fightCamera.Get(); }
    LeaderHero* Leader() const;
    float WallPowerReduce() const { return m_wallPowerReduce; }

    // Dispatches the fight's end data.
    void Report(const Selvane::Pack& endData);
    // Points the fight camera at the leader and activates it.
    void FocusCameraOnLeader();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Handle<HealthWarCtrl> m_healthCtrl;
    engine::Handle<engine::Spline> m_runSpline;
    engine::Handle<WallsCtrl> m_wallCtrl;
    engine::Handle<Boss> m_boss;
    engine::Handle<engine::VirtualCamera> m_fightCamera;
    engine::Handle<engine::Component> m_leader;
    float m_wallPowerReduce = kDefaultWallPowerReduce;
    std::int32_t m_powerPointsBought = 0;
    std::int32_t m_healthPointsBought = 0;
    std::int32_t m_powerAmpl = 0;
    std::int32_t m_healthAmpl = 0;

    std::vector<std::unique_ptr<KombatState>> m_states;
};

} // namespace run
