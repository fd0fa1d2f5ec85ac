#pragma once
// StatsPointsBar: the bar over the leader with the amplified Power and Health and a points text.
// Its three states (stats, points, hidden) are built once when its object first comes to life;
// while it shows the stats it follows the stat changes of the game stream. Its stream listener
// is tied to the bar's life and removed when the bar goes, so a destroyed bar is never called.
// Fields are handles into its own hierarchy; main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/state/ABaseState.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/render/WorldText.h"

namespace run {

class IStatsBarState : public Selvane::IBaseState {
public:
    virtual void Hide() = 0;
    virtual std::int32_t ConvertStatsIntoPoints() = 0;
};

class StatsBarState;

class StatsPointsBar final : public engine::ComponentOf<StatsPointsBar>,
                             public Selvane::StateHolder<IStatsBarState> {
public:
    StatsPointsBar() = default;
    StatsPointsBar(const StatsPointsBar& other);
    ~StatsPointsBar() override;

    // The current state's conversion: the shown stats as one number of points (0 outside stats).
    std::int32_t ConvertStatsIntoPoints();
    void Hide();

    void Awake() override;
    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    void SetFields(engine::GameObject* statsGO, engine::WorldText* power, engine::WorldText* health,
                   engine::WorldText* points);
    engine::GameObject* statsGO() const { return m_statsGO.Get(); }
    engine::WorldText* tFieldPower() const { return m_tFieldPower.Get(); }
    engine::WorldText* tFieldHealth() const { return m_tFieldHealth.Get(); }
    engine::WorldText* tFieldPoints() const { return m_tFieldPoints.Get(); }

private:
    engine::Handle<engine::GameObject> m_statsGO;
    engine::Handle<engine::WorldText> m_tFieldPower;
    engine::Handle<engine::WorldText> m_tFieldHealth;
    engine::Handle<engine::WorldText> m_tFieldPoints;

    std::vector<std::unique_ptr<StatsBarState>> m_states;
};

class StatsBarState : public Selvane::ABaseState<StatsPointsBar, StatsBarState, IStatsBarState> {
public:
    using ABaseState::ABaseState;
    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
    void Hide() override {}
    std::int32_t ConvertStatsIntoPoints() override { return 0; }
};

class StatsBarHiddenState final : public StatsBarState {
public:
    using StatsBarState::StatsBarState;
};

class StatsBarStatsState final : public StatsBarState {
public:
    // Reads the amplifiers of the game parameters, then hides the stats group.
    explicit StatsBarStatsState(StatsPointsBar& bar);
    using StatsBarState::Enabled;
    void Enabled() override;
    void Disabled() override;
    void Hide() override;
    std::int32_t ConvertStatsIntoPoints() override;

    void OnGameData(const Selvane::BaseEvent& e);

private:
    std::int32_t m_powerAmpl = 1;
    std::int32_t m_healthAmpl = 1;
    std::int32_t m_tempPower = 0;
    std::int32_t m_tempHealth = 0;
    std::int32_t m_basePower = 0;
    std::int32_t m_baseHealth = 0;
    Selvane::EventCallback m_listener;
    bool m_listening = false;
};

class StatsBarPointsState final : public StatsBarState {
public:
    // Hides the points text.
    explicit StatsBarPointsState(StatsPointsBar& bar);
    using StatsBarState::Enabled;
    // Data: [int32 points]; a negative value shows 0.
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override;
    void Hide() override;
};

} // namespace run
