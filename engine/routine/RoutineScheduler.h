#pragma once
// RoutineScheduler: the routines of one engine, in start order. The engine calls Step at the
// routine point of each frame and StepEndOfFrame at the frame's end; a routine started during
// a step is first visited by a later one. Main thread only.

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : m_engine(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& routine);
    void StopAllOf(const Component& owner);

    void Step() { Walk(false); }
    void StepEndOfFrame() { Walk(true); }

    std::size_t RunningCount() const;
    Engine& engine() const { return m_engine; }

private:
    friend struct Routine::promise_type;
    void Walk(bool endOfFrame);
    bool IsDue(const RoutineState& state, bool endOfFrame) const;
    void Resume(RoutineState* state);
    void Finish(RoutineState& state);

    Engine& m_engine;
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    std::uint32_t m_walkDepth = 0;
};

} // namespace engine
