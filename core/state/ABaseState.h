#pragma once
// The state pattern: an owner (IStateObject) stores its current and previous state; each state
// (ABaseState) knows its owner and the states it may go to, and moves the owner away from itself
// with GotoState. Entering always disables the old state first, then stores and enables the new
// one, so an entry may itself move on at once. What a state starts through Work() (routines,
// tweens, callbacks) ends when it is left and when it is destroyed. States are owned by their
// owner; main thread only.

#include <cxxabi.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/CoreErrors.h"
#include "core/observer/Pack.h"
#include "core/state/StateWork.h"
#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/object/ObjectHeap.h"

namespace Selvane {

class IBaseState {
public:
    virtual ~IBaseState() = default;
    virtual void Enable() = 0;
    virtual void Enable(const Pack& data) = 0;
    virtual void Disable() = 0;
};

// The owner side: it only stores the two values.
template <class S> class IStateObject {
public:
    virtual ~IStateObject() = default;
    virtual S* CurrentState() const = 0;
    virtual void SetCurrentState(S* state) = 0;
    virtual S* PreviousState() const = 0;
    virtual void SetPreviousState(S* state) = 0;
};

namespace detail {
inline std::string RuntimeTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}
} // namespace detail

// TOwner implements IStateObject<TIface>; TState is the common base of the owner's states (it
// derives from this class); TIface (derived from IBaseState) is how the owner sees its state.
template <class TOwner, class TState, class TIface> class ABaseState : public TIface {
public:
    explicit ABaseState(TOwner& owner) : m_owner(owner) {}

    TOwner& StateOwner() const { return m_owner; }
    using StateList = std::vector<TState*, engine::object_heap::Allocator<TState*>>;
    const StateList& AvailableStates() const { return m_availableStates.value(); }
    // The list is kept in the object heap: states set up as objects appear ask nothing of the
    // general heap.
    void SetAvailableStates(std::initializer_list<TState*> states) { m_availableStates.emplace(states); }
    void SetAvailableStates(const std::vector<TState*>& states) { m_availableStates.emplace(states.begin(), states.end()); }

    void Enable() override { Enabled(); }
    void Enable(const Pack& data) override { Enabled(data); }
    // The exit hook, then the end of the work the state started (also when the hook throws).
    void Disable() override {
        const EndWorkOnExit end{m_work};
        Disabled();
    }

    virtual void Enabled() = 0;
    virtual void Enabled(const Pack& data) = 0;
    virtual void Disabled() = 0;
    virtual void SetAsFirstState() { throw NotImplementedError("SetAsFirstState is not implemented"); }

    // Go to this very state object.
    void GotoState(TState* state) { Enter(state, nullptr); }
    void GotoState(TState* state, const Pack& data) { Enter(state, &data); }
    // Go to the first reachable state whose class is exactly T.
    template <class T> void GotoState() { EnterByType<T>(nullptr); }
    template <class T> void GotoState(const Pack& data) { EnterByType<T>(&data); }

    // An error entry naming the method and this state's class.
    void LogException(const std::string& methodName) const {
        engine::Log::Error("State failure in " + methodName + " of state " +
                           std::string(engine::ShortName(detail::RuntimeTypeName(typeid(*this)))));
    }

protected:
    // Routines, tweens and callbacks that must not outlive this state: they end when it is left
    // (after Disabled) or destroyed, as when its owner rebuilds its machine.
    StateWork& Work() { return m_work; }

private:
    struct EndWorkOnExit {
        StateWork& work;
        ~EndWorkOnExit() { work.End(); }
    };

    void LeaveCurrent() {
        auto& owner = static_cast<IStateObject<TIface>&>(m_owner);
        if (TIface* current = owner.CurrentState()) {
            owner.SetPreviousState(current);
            current->Disable();
        }
    }
    void EnterNow(TIface* next, const Pack* data) {
        auto& owner = static_cast<IStateObject<TIface>&>(m_owner);
        owner.SetCurrentState(next);
        TIface* current = owner.CurrentState();
        if (!current)
            throw NullReferenceError("Object reference not set to an instance of an object (state).");
        if (data)
            current->Enable(*data);
        else
            current->Enable();
    }
    void Enter(TState* state, const Pack* data) {
        LeaveCurrent();
        EnterNow(state, data);
    }
    template <class T> void EnterByType(const Pack* data) {
        LeaveCurrent();
        if (!m_availableStates)
            throw std::invalid_argument("AvailableStates of " + detail::RuntimeTypeName(typeid(*this)) +
                                        " was never set");
        for (TState* candidate : *m_availableStates)
            if (candidate && typeid(*candidate) == typeid(T)) {
                EnterNow(candidate, data);
                return;
            }
        throw InvalidOperationError(std::string(engine::FullTypeName<T>()) +
                                    " is not among the available states of " +
                                    detail::RuntimeTypeName(typeid(*this)));
    }

    TOwner& m_owner;
    std::optional<StateList> m_availableStates;
    StateWork m_work;
};

// Plain storage of the two state-holder values, for owners that need nothing more.
template <class TIface> class StateHolder : public IStateObject<TIface> {
public:
    TIface* CurrentState() const override { return m_current; }
    void SetCurrentState(TIface* state) override { m_current = state; }
    TIface* PreviousState() const override { return m_previous; }
    void SetPreviousState(TIface* state) override { m_previous = state; }

private:
    TIface* m_current = nullptr;
    TIface* m_previous = nullptr;
};

} // namespace Selvane
