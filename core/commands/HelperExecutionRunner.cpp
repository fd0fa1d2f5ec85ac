/*
 * Walks the holder's children and calls one chosen action on each runner found there.
 */
#include "core/commands/HelperExecutionRunner.h"

#include "engine/object/GameObject.h"

namespace Selvane {

namespace {
// Children without a runner and runners whose picked action is unset are skipped.
template <class Pick> void ForEachRunner(engine::GameObject& holder, Pick&& pick) {
    for (std::size_t i = 0; i < holder.ChildCount(); ++i)
        if (auto* runner = holder.GetChild(i).GetComponent<HelperExecutionRunner>())
            if (const auto& action = pick(*runner))
                action();
}
} // namespace

void Commandor::PauseAll(bool pause) {
    // The explicit reference return type hands back the runner's own function instead of a copy.
    ForEachRunner(gameObject(), [pause](HelperExecutionRunner& runner) -> const std::function<void()>& {
        return pause ? runner.Pause : runner.UnPause;
    });
}

void Commandor::ReleaseAll() {
    ForEachRunner(gameObject(), [](HelperExecutionRunner& runner) -> const std::function<void()>& {
        return runner.Release;
    });
}

} // namespace Selvane
