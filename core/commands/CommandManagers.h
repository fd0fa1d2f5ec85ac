/*
 * Steps queued or conditional commands through callbacks on a runner component. Each manager's
 * constructor creates the runner object and points its UpdateAction at RunFrame, so the runner
 * drives the manager. The linear manager is a two-state machine over one list: waiting moves to
 * running when there is a command, and running steps the head and goes back to waiting once it is
 * done. The selective manager has no states; it scans its entries and removes the finished ones
 * after the scan. The callbacks capture the manager's address, so Release clears them before the
 * manager goes away.
 */
#pragma once
// The two command managers. LiniarCommandManager<T> runs its commands one after another, the
// first step of an idle manager's new command inside Add; SelectiveCommandManager<T> runs, each
// frame, every entry whose condition holds, by execution type. Each owns a runner object of class
// T (a HelperExecutionRunner) under the Commandor; Release (or the manager's destruction) empties
// it and destroys that object at the frame's end. Not copyable; main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/ABaseCommand.h"
#include "core/commands/HelperExecutionRunner.h"
#include "core/singletons/Utilities.h"
#include "core/state/ABaseState.h"
#include "engine/loop/Engine.h"

namespace Selvane {

// Prefix of every runner object's name.
inline constexpr const char* kCommandRunnerPrefix = "CommandRunner_";

namespace detail {
// Returns a handle because the object lives in the engine's tree and can be gone before the
// manager is; Release checks Get for null for that reason.
template <class T> engine::Handle<T> CreateRunner(const std::string& objectName) {
    engine::GameObject& holder = Commandor::Instance().gameObject();
    engine::GameObject& object = holder.CreateChild(kCommandRunnerPrefix + objectName);
    return engine::Handle<T>(&object.AddComponent<T>());
}
} // namespace detail

class ICommandState : public IBaseState {
public:
    virtual void OnFrameUpdate() = 0;
    virtual void ExecuteNextCommand() = 0;
};

template <class T> class LiniarCommandManager;

template <class T>
class ACommandState : public ABaseState<LiniarCommandManager<T>, ACommandState<T>, ICommandState> {
public:
    using ABaseState<LiniarCommandManager<T>, ACommandState<T>, ICommandState>::ABaseState;
    void OnFrameUpdate() override {}
    void ExecuteNextCommand() override {}
    void Enabled() override {}
    void Enabled(const Pack&) override {}
    void Disabled() override {}
};

template <class T> class CommandRunState;

template <class T> class CommandWaitState final : public ACommandState<T> {
public:
    CommandWaitState(LiniarCommandManager<T>& owner, bool selfDestruct)
        : ACommandState<T>(owner), m_selfDestruct(selfDestruct) {}
    // Entered after each finished command as well as at construction. If commands are left, the
    // next one starts at once: when A finishes in a frame and B and C need one step each, all
    // three end in that frame.
    void Enabled() override {
        if (!this->StateOwner().CommandsList.empty())
            ExecuteNextCommand();
    }
    void ExecuteNextCommand() override { this->template GotoState<CommandRunState<T>>(); }
    // A frame that finds the manager still waiting has no commands left to run. With self-destruct
    // on, a manager that was given no command before its first unpaused frame is released too.
    void OnFrameUpdate() override {
        if (m_selfDestruct)
            this->StateOwner().Release();
    }

private:
    bool m_selfDestruct;
};

template <class T> class CommandRunState final : public ACommandState<T> {
public:
    using ACommandState<T>::ACommandState;
    void Enabled() override {
        if (!this->StateOwner().CommandsList.empty())
            ExecuteHead();
        else
            this->template GotoState<CommandWaitState<T>>();
    }
    void OnFrameUpdate() override { ExecuteHead(); }

private:
    void ExecuteHead() {
        auto& list = this->StateOwner().CommandsList;
        // This copy keeps the command alive during Execute, even if the command empties the list
        // by calling Release.
        std::shared_ptr<ABaseCommand> head = list.front();
        if (head->Execute()) {
            // The command may have changed the list while it ran, so the head is erased only if it
            // is still the command just executed; otherwise a different one would be lost.
            if (!list.empty() && list.front() == head)
                list.erase(list.begin());
            // Passing through the wait state is what starts the next command, or leaves the
            // manager idle when the list is empty.
            this->template GotoState<CommandWaitState<T>>();
        }
    }
};

template <class T> class LiniarCommandManager final : public StateHolder<ICommandState> {
public:
    LiniarCommandManager(const std::string& objectName, bool selfDestruct)
        : m_runner(detail::CreateRunner<T>(objectName)), m_wait(*this, selfDestruct), m_run(*this) {
        m_runnerObject = engine::Handle<engine::GameObject>(&m_runner->gameObject());
        m_runner->UpdateAction = [this] { RunFrame(); };
        m_runner->Pause = [this] { m_paused = true; };
        m_runner->UnPause = [this] { m_paused = false; };
        m_runner->Release = [this] { Release(); };
        m_wait.SetAvailableStates({&m_run});
        m_run.SetAvailableStates({&m_wait});
        // The links between the states and the current state are set before Enable, which finds an
        // empty list and stays waiting.
        SetCurrentState(&m_wait);
        m_wait.Enable();
    }
    ~LiniarCommandManager() override { Release(); }
    LiniarCommandManager(const LiniarCommandManager&) = delete;
    LiniarCommandManager& operator=(const LiniarCommandManager&) = delete;

    std::vector<std::shared_ptr<ABaseCommand>> CommandsList;

    // While waiting, this runs the new command's first step before returning, even when paused,
    // because the pause flag is checked only in RunFrame. While running, ExecuteNextCommand does
    // nothing and the command waits behind the earlier ones.
    void Add(std::shared_ptr<ABaseCommand> command) {
        CommandsList.push_back(std::move(command));
        CurrentState()->ExecuteNextCommand();
    }
    // Commands still in the list are dropped without being run.
    void Release() {
        CommandsList.clear();
        DetachRunner(m_runner, m_runnerObject);
    }
    std::int32_t GetCommandsCount() const { return static_cast<std::int32_t>(CommandsList.size()); }
    void SetPause(bool paused) { m_paused = paused; }
    bool IsPaused() const { return m_paused; }
    engine::GameObject* RunnerObject() const { return m_runnerObject.Get(); }

private:
    friend class CommandWaitState<T>;
    friend class CommandRunState<T>;

    void RunFrame() {
        if (!m_paused && CurrentState())
            CurrentState()->OnFrameUpdate();
    }
    // The callbacks are cleared first because the runner object lasts until the frame's end and
    // they point to the manager. Resetting both handles leaves a second call, such as the
    // destructor's after an explicit Release, nothing to detach.
    static void DetachRunner(engine::Handle<T>& runner, engine::Handle<engine::GameObject>& object) {
        if (T* alive = runner.Get())
            alive->UpdateAction = alive->Pause = alive->UnPause = alive->Release = nullptr;
        if (engine::GameObject* target = object.Get())
            target->engine().Destroy(*target);
        runner.Reset();
        object.Reset();
    }

    engine::Handle<T> m_runner;
    engine::Handle<engine::GameObject> m_runnerObject;
    bool m_paused = false;
    CommandWaitState<T> m_wait;
    CommandRunState<T> m_run;
};

enum class SelectiveCommandExecutionType : std::int32_t {
    // Removed after its first Execute, whatever that returns.
    SingleRun = 0,
    // Stays until Release; the result of Execute is ignored.
    MultipleRun = 1,
    // Runs on each unpaused frame its condition holds, and is removed once Execute returns true.
    MultipleRunTillCommandEndThenRemoveCommand = 2,
};

struct SelectiveCommand {
    std::function<bool()> ConditionToExecute;
    std::shared_ptr<ABaseCommand> Command;
    // Can be set beside Command; Add then makes two entries with the same condition.
    std::function<void()> CommandAction;
    SelectiveCommandExecutionType ExecutionType = SelectiveCommandExecutionType::SingleRun;
};

template <class T> class SelectiveCommandManager final {
public:
    SelectiveCommandManager(const std::string& objectName, bool selfDestruct)
        : m_runner(detail::CreateRunner<T>(objectName)), m_selfDestruct(selfDestruct) {
        m_runnerObject = engine::Handle<engine::GameObject>(&m_runner->gameObject());
        m_runner->UpdateAction = [this] { RunFrame(); };
        m_runner->Pause = [this] { m_paused = true; };
        m_runner->UnPause = [this] { m_paused = false; };
        m_runner->Release = [this] { Release(); };
    }
    ~SelectiveCommandManager() { Release(); }
    SelectiveCommandManager(const SelectiveCommandManager&) = delete;
    SelectiveCommandManager& operator=(const SelectiveCommandManager&) = delete;

    void Add(const SelectiveCommand& selectiveCommand) {
        if (selectiveCommand.Command)
            m_entries.push_back(selectiveCommand);
        if (selectiveCommand.CommandAction) {
            // An ActionCommand returns true on its first run, so the till-end type would remove it
            // after one run. It is stored as MultipleRun instead, keeps running while its
            // condition holds, and is counted under that type by GetCommandsCountByType.
            auto type = selectiveCommand.ExecutionType ==
                                SelectiveCommandExecutionType::MultipleRunTillCommandEndThenRemoveCommand
                            ? SelectiveCommandExecutionType::MultipleRun
                            : selectiveCommand.ExecutionType;
            m_entries.push_back(SelectiveCommand{
                selectiveCommand.ConditionToExecute,
                std::make_shared<ActionCommand>(selectiveCommand.CommandAction), nullptr, type});
        }
    }
    void Release() {
        m_entries.clear();
        m_marked.clear();
        if (T* alive = m_runner.Get())
            alive->UpdateAction = alive->Pause = alive->UnPause = alive->Release = nullptr;
        if (engine::GameObject* target = m_runnerObject.Get())
            target->engine().Destroy(*target);
        m_runner.Reset();
        m_runnerObject.Reset();
    }
    std::int32_t GetCommandsCount() const { return static_cast<std::int32_t>(m_entries.size()); }
    std::int32_t GetCommandsCountByType(SelectiveCommandExecutionType type) const {
        return static_cast<std::int32_t>(std::count_if(
            m_entries.begin(), m_entries.end(), [type](const auto& e) { return e.ExecutionType == type; }));
    }
    void SetPause(bool paused) { m_paused = paused; }
    engine::GameObject* RunnerObject() const { return m_runnerObject.Get(); }

private:
    void RunFrame() {
        if (m_paused)
            return;
        // Written by the guard's destructor, so it holds the result only after the inner block has
        // closed.
        bool removed = false;
        {
            // An error from a condition or a command ends the step: the entries already run are
            // still removed, so that no mark outlives the step (a mark left behind would make a
            // later step run a single-run entry again and erase other entries, or past the end).
            const RemoveMarkedOnExit removal{*this, removed};
            Utilities::Each(m_entries, [this](const SelectiveCommand& entry, std::int32_t index) {
                // A false condition skips this entry for this frame only; the entry stays in the
                // list.
                if (!entry.ConditionToExecute())
                    return;
                const bool done = entry.Command->Execute();
                // Entries are marked and not erased here, since erasing during the scan would
                // shift the indexes of those still to come.
                if (entry.ExecutionType == SelectiveCommandExecutionType::SingleRun ||
                    (entry.ExecutionType ==
                         SelectiveCommandExecutionType::MultipleRunTillCommandEndThenRemoveCommand &&
                     done))
                    m_marked.push_back(index);
            });
        }
        // Self-destruct needs a removal in this frame, so a manager that has had no entries yet
        // stays alive, unlike an idle linear one.
        if (removed && m_entries.empty() && m_selfDestruct)
            Release();
    }

    struct RemoveMarkedOnExit {
        SelectiveCommandManager& manager;
        bool& removed;
        ~RemoveMarkedOnExit() { removed = manager.RemoveMarked(); }
    };
    // Removes the marked entries, highest index first so that the lower ones stay valid.
    bool RemoveMarked() noexcept {
        if (m_marked.empty())
            return false;
        // With entries 0 to 3 and marks 0 and 2, erasing 2 first leaves entry 0 where it was;
        // erasing 0 first would move entry 2 to index 1.
        std::sort(m_marked.begin(), m_marked.end(), std::greater<>());
        for (std::int32_t index : m_marked)
            m_entries.erase(m_entries.begin() + index);
        m_marked.clear();
        return true;
    }

    engine::Handle<T> m_runner;
    engine::Handle<engine::GameObject> m_runnerObject;
    std::vector<SelectiveCommand> m_entries;
    std::vector<std::int32_t> m_marked;
    bool m_selfDestruct;
    bool m_paused = false;
};

} // namespace Selvane
