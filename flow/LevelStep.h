#pragma once
// LevelStep: the run phase controller's move to the next step of its level sequence: everything
// the levels database spawned for the previous level is destroyed before the step runs. The level
// sequence itself arrives with the game flow. Stateless; main thread only.

#include <functional>

namespace flow {

class LevelStep {
public:
    LevelStep() = delete;

    // Clears the levels database's spawned objects, then runs the step. Without a levels
    // database the clearing is skipped with an error line; the step still runs.
    static void Advance(const std::function<void()>& runStep);
};

} // namespace flow
