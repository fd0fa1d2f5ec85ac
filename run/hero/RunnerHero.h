#pragma once
// RunnerHero: the runner group's root component and the spine of one run. It owns the run state
// machine (before start, gameplay, cat fight, win, lose; rebuilt by every Init), walks the group
// from spline to spline through the SplineMover on its object, starts the leader, hands the group
// to the end-of-track platform, switches the run cameras and reports the end of the run. It asks
// its listener for level data with GetData events answered inside the dispatch. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/observer/EComponent.h"
#include "core/singletons/Ref.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/routine/Routine.h"
#include "run/hero/IRunnerState.h"
#include "run/hero/RunTypes.h"

namespace run {

class LeaderHero;
class SplineMover;
class RunnerState;
struct ParamData;

// One run camera of the editor.
struct VcData {
    RunCameraType Type = RunCameraType::BeforeGameStart;
    engine::Handle<engine::VirtualCamera> VCam;
};

class RunnerHero final : public engine::ComponentOf<RunnerHero, Selvane::EComponent>,
                         public Selvane::StateHolder<IRunnerState> {
public:
    RunnerHero();
    RunnerHero(const RunnerHero& other);
    ~RunnerHero() override;

    // A routine for the caller to run on its own object: the first step (mover, states, start
    // position, cameras) runs at once; the money and ticket views refresh at the end of the frame.
    engine::Routine Init(float runSpeed, float sensitivity);
    // Starts the leader and the run; the gameplay state adds the frame time to runTime each frame.
    void StartRun(Selvane::Ref<float> runTime);
    void OnStatPurchased();
    void SlowRunSpeed(float a, float b);
    void OnEditorDataModified();

    void SwitchCamera(RunCameraType type);
    void SetRunSpeed(float speed);

    // --- Read access for the states ------------------------------------------------------------
    LeaderHero* leaderHero() const;
    SplineMover* splineMover() const;
    // The game parameters of the database provider (read anew on every call).
    ParamData gameParams() const;
    float deltaDeviation() const { return m_deltaDeviation; }
    float sensitivity() const { return m_sensitivity; }
    float runSpeed() const { return m_runSpeed; }
    // The camera of a type, or nullptr when Init found none for it.
    engine::VirtualCamera* Camera(RunCameraType type) const;

    // --- Editor fields ------------------------------------------------------------------------
    void SetLeaderHero(LeaderHero* leader);
    void SetVcData(std::vector<VcData> vcData) { m_vcData = std::move(vcData); }
    const std::vector<VcData>& vcData() const { return m_vcData; }

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    // Observer handlers of the mover and the leader.
    void OnMoverEvent(Selvane::Observable* sender, const Selvane::ERespond& response);
    void OnLeaderEvent(Selvane::Observable* sender, const Selvane::ERespond& response);

private:
    void OnNextSpline(const engine::Boxed& answer);
    void BuildStates();

    std::vector<VcData> m_vcData;
    std::map<RunCameraType, engine::Handle<engine::VirtualCamera>> m_cameras;
    engine::Handle<engine::Component> m_leaderHero;
    engine::Handle<engine::Component> m_splineMover;
    float m_runSpeed = 0.0f;
    float m_sensitivity = 0.0f;
    float m_deltaDeviation = 0.0f;

    std::vector<std::unique_ptr<RunnerState>> m_states;
};

} // namespace run
