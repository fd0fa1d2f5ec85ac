#pragma once
// ForgetTask: lets a task run on without an owner, and hands an error it has already ended with
// (one raised before its first wait) to the engine's unobserved-error handler, as a later error
// would be. Main thread only.

#include <utility>

#include "engine/loop/Engine.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace meta {

template <class T> void ForgetTask(engine::Task<T>&& task) {
    if (task.IsCompleted()) {
        if (auto error = task.Error())
            engine::Engine::Require().Tasks().ReportUnobserved(error);
        return;
    }
    task.Forget();
}

} // namespace meta
