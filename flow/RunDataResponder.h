#pragma once
// RunDataResponder: the game flow's answer to the runner group's requests during a run. Attached
// to a runner group and its level, it answers the group's GetData requests inside the dispatch
// (NextSpline: the level's next section; EndGame: the installed end-game object;
// GetLevelMaxStatsToCollect: the level's MaxStats) and reports the run's end: a Process_End_Finish
// [true, ConfettiType, result values] as a win, [false] as a loss. The run's phases themselves
// arrive with the game flow. A plain object of its owner; detaches when destroyed. Main thread.

#include <functional>

#include "core/observer/ERespond.h"
#include "core/observer/Observable.h"
#include "core/observer/Pack.h"
#include "engine/core/Boxed.h"
#include "engine/object/Handle.h"
#include "run/hero/RunTypes.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"

namespace flow {

class RunDataResponder {
public:
    // results: element [2] of the end event as the group sent it (the fight result, gold, tokens).
    using WinHandler = std::function<void(run::ConfettiType confetti, const engine::Boxed& results)>;
    using LoseHandler = std::function<void()>;

    RunDataResponder() = default;
    RunDataResponder(const RunDataResponder&) = delete;
    RunDataResponder& operator=(const RunDataResponder&) = delete;
    ~RunDataResponder() { Detach(); }

    void SetWinHandler(WinHandler onWin) { m_onWin = std::move(onWin); }
    void SetLoseHandler(LoseHandler onLose) { m_onLose = std::move(onLose); }

    // Listens to the group and answers from the level; replaces an earlier attachment.
    void Attach(run::RunnerHero& runner, run::LevelManagerObject& level);
    void Detach();
    bool IsAttached() const;

    // The group's listener. An unknown request is logged as an error and answered with nothing.
    void OnRunnerEvent(Selvane::Observable* sender, const Selvane::ERespond& response);

private:
    void Answer(const Selvane::ERespond& response);
    void Finish(const Selvane::ERespond& response);

    engine::Handle<run::RunnerHero> m_runner;
    engine::Handle<run::LevelManagerObject> m_level;
    WinHandler m_onWin;
    LoseHandler m_onLose;
};

} // namespace flow
