#pragma once
// GameStateMachine and GameState: the scene installers' small state machine. A state registers
// itself under its concrete class when it is made (replacing one of the same class); entering a
// class exits the current state first and hands the new one its arguments, so a state may move on
// from inside its own entry. GameStateScenes loads, reloads or unloads a scene for a state and
// calls back when done. The machine owns its states and lives as long as its installer; main
// thread only.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/TypeName.h"

namespace engine {
class Engine;
}

namespace flow {

class GameStateMachine;

class IState {
public:
    using Arguments = std::vector<engine::Boxed>;
    virtual ~IState() = default;
    virtual void Initialize() = 0;
    virtual void EnterState(const Arguments& args) = 0;
    virtual void ExitState() = 0;
};

class GameState : public IState {
public:
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    void Initialize() override {}

protected:
    explicit GameState(GameStateMachine& machine) : m_machine(machine) {}
    GameStateMachine& Machine() const { return m_machine; }

private:
    GameStateMachine& m_machine;
};

class GameStateMachine {
public:
    explicit GameStateMachine(engine::Engine& engine) : m_engine(engine) {}
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    // Makes a state of class T and registers it, replacing a state of the same class (which is
    // kept alive until the machine goes, so a replaced state still running its entry is safe).
    template <class T, class... Args> T& Create(Args&&... args) {
        auto state = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& made = *state;
        Register(typeid(T), std::move(state));
        return made;
    }

    // Exits the current state and enters the one of class T. An unregistered class logs
    // "Can't find state: T"; entering the current class again does nothing.
    template <class T> void EnterState(const IState::Arguments& args = {}) {
        Enter(typeid(T), std::string(engine::ShortName(engine::FullTypeName<T>())), args);
    }

    IState* CurrentState() const { return m_current; }
    engine::Engine& Engine() const { return m_engine; }

private:
    void Register(std::type_index type, std::unique_ptr<IState> state);
    void Enter(std::type_index type, const std::string& name, const IState::Arguments& args);

    engine::Engine& m_engine;
    std::unordered_map<std::type_index, IState*> m_states;
    std::vector<std::unique_ptr<IState>> m_owned;
    IState* m_current = nullptr;
};

// Scene work on behalf of a state; it starts at once and completes on a later frame. An error
// in the work or in the callback goes to the task scheduler's unobserved-error handler; the
// callback does not run after a failed load.
class GameStateScenes {
public:
    GameStateScenes() = delete;

    // Additive load, or unload when isUnload is set.
    static void LoadScene(const IState& state, engine::Engine& engine, const std::string& sceneName,
                          std::function<void()> callback, bool isUnload);
    // Single-mode load (replacing every loaded scene), or unload when isUnload is set.
    static void ReLoadScene(const IState& state, engine::Engine& engine, const std::string& sceneName,
                            std::function<void()> callback, bool isUnload);
};

} // namespace flow
