/*
 * Switches between registered states and runs scene loads and unloads on their behalf. Enter looks
 * a state up by its class, exits the current one, then enters the new one. Both scene functions
 * share one helper that starts the operation and defers the caller's callback to its completion.
 * Errors in scene work are reported to the task scheduler, while an unknown state is only logged.
 */
#include "flow/GameStateMachine.h"

#include <exception>
#include <stdexcept>

#include "core/shared/ColorString.h"
#include "core/state/ABaseState.h"
#include "engine/core/Color.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/TaskScheduler.h"

namespace flow {

namespace {

using Services::SharedUtils::ColorString;

constexpr engine::Color kStateLogColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kSceneLogColour{1.0f, 1.0f, 1.0f, 1.0f};

std::string StateName(const IState& state) {
    return std::string(engine::ShortName(Selvane::detail::RuntimeTypeName(typeid(state))));
}

void RunSceneWork(const IState& state, engine::Engine& engine, const std::string& sceneName,
                  std::function<void()> callback, bool isUnload, engine::LoadSceneMode mode,
                  const char* header) {
    auto& scenes = engine.System<engine::SceneManager>();
    std::shared_ptr<engine::AsyncOperation> operation;
    bool failed = false;
    if (isUnload) {
        operation = scenes.UnloadSceneAsync(sceneName);
        failed = !operation;
    } else {
        auto load = scenes.LoadSceneAsync(sceneName, mode);
        failed = !load;
        if (load)
            load->allowSceneActivation = true;
        operation = load;
    }
    // Built now so that the completion callback carries plain text and needs no reference to the
    // state, which may be gone by then.
    const std::string line = "GameState - " + StateName(state) + (isUnload ? " unload" : " load") +
                             " scene \"" + sceneName + "\"";
    if (failed) {
        // No operation means the work was never started, so there is no completion to wait for and
        // the callback is dropped.
        engine.Tasks().ReportUnobserved(std::make_exception_ptr(
            std::runtime_error("The scene \"" + sceneName + "\" could not be " + (isUnload ? "unloaded" : "loaded"))));
        return;
    }
    engine::Engine* owner = &engine;
    // The cast gives null when the operation is not a scene load, and the failure test in the
    // callback is then skipped.
    auto load = std::dynamic_pointer_cast<engine::SceneLoadOperation>(operation);
    operation->OnCompleted([owner, load, line, header, callback = std::move(callback)] {
        // Catches errors thrown by the caller's callback as well as the failed load, so none
        // escapes into the operation that is completing.
        try {
            if (load && load->HasFailed())
                throw std::runtime_error("A scene load failed");
            if (owner->IsDebugBuild())
                engine::Log::Info(ColorString::Paint(kSceneLogColour, header, line));
            if (callback)
                callback();
        } catch (...) {
            owner->Tasks().ReportUnobserved(std::current_exception());
        }
    });
}

} // namespace

void GameStateMachine::Register(std::type_index type, std::unique_ptr<IState> state) {
    // The map takes the raw pointer before the move empties it. A replaced state leaves the map
    // but stays in m_owned, so m_current may still point to it.
    m_states.insert_or_assign(type, state.get());
    m_owned.push_back(std::move(state));
}

void GameStateMachine::Enter(std::type_index type, const std::string& name, const IState::Arguments& args) {
    // The lookup comes before any exit, so an unknown class leaves the current state running.
    auto found = m_states.find(type);
    if (found == m_states.end()) {
        engine::Log::Error("Can't find state: " + name);
        return;
    }
    // Compares classes, not objects: while a replaced state is still current, entering its
    // replacement does nothing.
    if (m_current && std::type_index(typeid(*m_current)) == type)
        return;
    if (m_current) {
        IState* leaving = m_current;
        leaving->ExitState();
        if (m_engine.IsDebugBuild())
            engine::Log::Info(ColorString::Paint(kStateLogColour, "GameState - " + StateName(*leaving), "exitState"));
    }
    // Set before the entry call, so that a state which moves on from inside EnterState is itself
    // the one exited. The nested call may change m_current, so the log below names whichever state
    // is current afterwards.
    m_current = found->second;
    m_current->EnterState(args);
    if (m_engine.IsDebugBuild() && m_current)
        engine::Log::Info(ColorString::Paint(kStateLogColour, "GameState - " + StateName(*m_current), "enterState"));
}

void GameStateScenes::LoadScene(const IState& state, engine::Engine& engine, const std::string& sceneName,
                                std::function<void()> callback, bool isUnload) {
    RunSceneWork(state, engine, sceneName, std::move(callback), isUnload, engine::LoadSceneMode::Additive,
                 "LoadScene");
}

void GameStateScenes::ReLoadScene(const IState& state, engine::Engine& engine, const std::string& sceneName,
                                  std::function<void()> callback, bool isUnload) {
    RunSceneWork(state, engine, sceneName, std::move(callback), isUnload, engine::LoadSceneMode::Single,
                 "ReLoadScene");
}

} // namespace flow
