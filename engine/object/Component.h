#pragma once
// Component: behaviour attached to a GameObject, which owns it. The engine calls its hooks in a
// fixed order (see Engine::Step): Awake once when the object is first active, OnEnable/OnDisable
// on each change of "active and enabled", Start once before the first Update, then Update,
// LateUpdate and FixedUpdate each frame, and OnDestroy when the destroy takes effect.
// Every hook call is guarded: an exception is logged and the loop goes on.
// Derive from ComponentOf<Derived> to get copying for Instantiate and per-phase registration.

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/TypeName.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Engine;
class Routine;
class RoutineHandle;
class CancellationToken;
class CancellationTokenSource;

// Which per-frame hooks a component type overrides; the engine lists it only for those.
enum FramePhaseBits : std::uint8_t {
    kPhaseUpdate = 1 << 0,
    kPhaseLateUpdate = 1 << 1,
    kPhaseFixedUpdate = 1 << 2,
    kPhaseGui = 1 << 3,
    kPhaseAll = 0x0f,
    // Not a frame phase: the type overrides OnTriggerEnter, OnTriggerStay or OnTriggerExit (the
    // physics world hands reports only to components that hear them).
    kPhaseTriggers = 1 << 4,
};

// Remaps handles of a copied hierarchy: a handle to an object of the original points to its copy.
class HandleVisitor {
public:
    template <class T> void Visit(Handle<T>& handle) {
        if (!handle.LifeRecord())
            return;
        if (Object* mapped = Map(handle.LifeRecord()))
            handle = Handle<T>(dynamic_cast<T*>(mapped));
    }

protected:
    ~HandleVisitor() = default;
    // The copy of the original object behind the record, or nullptr to keep the handle.
    virtual Object* Map(const ObjectLife* original) = 0;
};

namespace detail {
// One address per component type, to tell a component's exact type without run-time type
// information.
template <class T> inline constexpr char kExactTypeTag = 0;
} // namespace detail

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // The object is active in the hierarchy and the component is enabled.
    bool isActiveAndEnabled() const;

    virtual std::string_view TypeName() const { return "Component"; }

    // Resumable routines owned by this component; they stop when its object is deactivated or
    // destroyed. The body runs at once up to its first wait. Refused on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Cancelled when this component is destroyed.
    CancellationToken DestroyCancellationToken();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics reports, delivered after the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionStay(Collider& /*other*/) {}

    // A copy with the same field values, for Instantiate; the base refuses.
    virtual std::unique_ptr<Component> CloneComponent() const;
    // Visit every handle field so that a copied hierarchy points into itself.
    virtual void VisitHandles(HandleVisitor& /*visitor*/) {}

    std::uint8_t Phases() const { return m_phases; }
    bool HearsTriggers() const { return (m_phases & kPhaseTriggers) != 0; }
    // This component as a collider, else nullptr: cheaper than a dynamic_cast on paths that
    // look at every component of a moving object each frame.
    virtual Collider* AsCollider() { return nullptr; }
    // The tag of the most derived ComponentOf type this component was made as (nullptr for a type
    // that derives from Component directly).
    const void* ExactTypeTag() const { return m_exactType; }

protected:
    Component(const Component& other);
    void SetExactType(const void* tag) { m_exactType = tag; }
    void SetPhases(std::uint8_t phases) {
        m_phases = phases;
        RefreshWalkPhases();
    }
    // Takes one of the per-frame hooks this type overrides out of the frame's walks, or back in,
    // for a component with nothing to do in it most of its life: a large scene's walks then read
    // only what has work. Back in, the hook is called from the next walk of its phase on, in the
    // place it would have had all along.
    void WantPhase(FramePhaseBits phase, bool wanted);

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    void RefreshWalkPhases() { m_walkPhases = m_enableCalled && IsAlive() ? m_phases : std::uint8_t{0}; }

    // The flags come first, in the tail of Object beside its life flag, and the fields are kept
    // small, so that what a frame walk reads (the virtual table, the flags) and the first fields
    // of a small component share one cache line.
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_startQueued = false;
    std::uint8_t m_phases = kPhaseAll | kPhaseTriggers;
    // The phases whose walks call it now: its phases while it is enabled and alive, else none.
    // Kept up to date with those three, so that a walk tests one byte per component.
    std::uint8_t m_walkPhases = 0;
    std::uint32_t m_routineCount = 0;
    // The engine's phase lists this component was put in (their rebuild number; 0: none yet).
    std::uint32_t m_listedIn = 0;
    GameObject* m_gameObject = nullptr;
    const void* m_exactType = nullptr;
    std::unique_ptr<CancellationTokenSource> m_destroyToken;
};

// `component` as a T, else nullptr. A final component type is told by its tag alone: a search
// for one of the usual final types then reads a word per component, with no run-time type walk.
template <class T> T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T> && requires { typename T::ExactComponentType; }) {
        if constexpr (std::is_same_v<typename T::ExactComponentType, T>)
            return component->ExactTypeTag() == &detail::kExactTypeTag<T> ? static_cast<T*>(component)
                                                                          : nullptr;
        else
            return dynamic_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

namespace detail {
template <class Derived> constexpr std::uint8_t OverriddenPhases() {
    std::uint8_t phases = 0;
    if (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>)
        phases |= kPhaseUpdate;
    if (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>)
        phases |= kPhaseLateUpdate;
    if (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>)
        phases |= kPhaseFixedUpdate;
    if (!std::is_same_v<decltype(&Derived::OnGUI), void (Component::*)()>)
        phases |= kPhaseGui;
    using TriggerHook = void (Component::*)(Collider&);
    if (!std::is_same_v<decltype(&Derived::OnTriggerEnter), TriggerHook> ||
        !std::is_same_v<decltype(&Derived::OnTriggerStay), TriggerHook> ||
        !std::is_same_v<decltype(&Derived::OnTriggerExit), TriggerHook>)
        phases |= kPhaseTriggers;
    return phases;
}
} // namespace detail

// The usual base of a component type: copying by the copy constructor, its own type name,
// and registration only for the per-frame hooks the type overrides.
template <class Derived, class Base = Component> class ComponentOf : public Base {
public:
    using ExactComponentType = Derived;

    ComponentOf() {
        this->SetExactType(&detail::kExactTypeTag<Derived>);
        this->SetPhases(detail::OverriddenPhases<Derived>());
    }
    std::string_view TypeName() const override { return ShortTypeName<Derived>(); }
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    ComponentOf(const ComponentOf&) = default;
};

} // namespace engine
