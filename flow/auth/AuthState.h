#pragma once
// AuthState: the common ground of the auth scene's states: the screens, the connection-service
// listeners a state holds only while it is current (Listen on entry; all removed on exit and when
// the state goes), and the work it hands to screens and services, disarmed when it is left, so
// nothing a state started reaches it once it is left or destroyed. Main thread only.

#include <functional>
#include <utility>
#include <vector>

#include "core/state/StateWork.h"
#include "engine/core/Boxed.h"
#include "engine/core/Listener.h"
#include "engine/core/MulticastEvent.h"
#include "flow/GameStateMachine.h"
#include "flow/auth/IAuthMediator.h"

namespace flow::auth {

class AuthState : public GameState {
public:
    using Action = IAuthMediator::Action;

    ~AuthState() override { Unlisten(); }

    // The first argument when it is exactly an action, else none.
    static Action EntryAction(const Arguments& args) {
        if (args.empty())
            return {};
        const Action* action = engine::TryAs<Action>(args[0]);
        return action ? *action : Action{};
    }

protected:
    AuthState(GameStateMachine& machine, IAuthMediator& mediator) : GameState(machine), m_mediator(mediator) {}

    IAuthMediator& Mediator() const { return m_mediator; }
    bool IsCurrent() const { return m_current; }

    // Marks the state current; call first in EnterState.
    void BeginVisit() { m_current = true; }
    // Removes the listeners and disarms the work; call in ExitState.
    void EndVisit() {
        m_current = false;
        Unlisten();
        m_work.End();
    }

    // Adds a handler that runs only while this state is current; removed by EndVisit.
    template <class... Args, class F> void Listen(engine::MulticastEvent<Args...>& event, F handler) {
        auto listener = engine::Listener<void(Args...)>::From([this, handler](Args... args) mutable {
            if (m_current)
                handler(args...);
        });
        event.Add(listener);
        m_unlisten.push_back([&event, listener] { event.Remove(listener); });
    }

    // The callback, made to do nothing once this visit has ended.
    template <class F> auto WhileCurrent(F callback) { return m_work.WhileActive(std::move(callback)); }

private:
    void Unlisten() {
        auto unlisten = std::move(m_unlisten);
        m_unlisten.clear();
        for (auto& remove : unlisten)
            remove();
    }

    IAuthMediator& m_mediator;
    bool m_current = false;
    std::vector<std::function<void()>> m_unlisten;
    Selvane::StateWork m_work;
};

} // namespace flow::auth
