/*
 * Destroys what the levels database spawned for the last level and then runs the caller's step;
 * the other order would also destroy what the new step spawns.
 */
#include "flow/LevelStep.h"

#include "catalog/DatabaseProvider.h"
#include "catalog/LevelsDatabase.h"
#include "engine/log/Log.h"

namespace flow {

void LevelStep::Advance(const std::function<void()>& runStep) {
    auto levels =
        run::DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(run::DatabaseKind::Levels);
    if (levels)
        levels->ClearUsedObjects();
    else
        engine::Log::Error("Level step: no levels database; the previous level was not cleared");
    if (runStep)
        runStep();
}

} // namespace flow
