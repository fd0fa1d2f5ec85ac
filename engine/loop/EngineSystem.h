#pragma once
// EngineSystem: a per-engine facility that takes part in the frame (scene loading, input,
// physics, tweens, preferences ...). An engine creates each system type once, on first use
// (Engine::System<T>()), and calls every system's hooks in creation order at the frame points
// documented in Engine::Step. Systems die with their engine, after its scenes.

namespace engine {

class Engine;
class Object;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Between frames, before the start pass: finished scene loads activate here.
    virtual void OnSceneActivation(Engine&) {}
    // Input snapshot for the frame.
    virtual void OnInput(Engine&) {}
    // After the fixed-update hooks of one fixed step: the physics step and its reports.
    virtual void OnFixedStep(Engine&, float /*fixedDeltaTime*/) {}
    // After routines, before late update.
    virtual void OnTweens(Engine&) {}
    // After the immediate-mode GUI pass.
    virtual void OnGui(Engine&) {}
    // An object or component was destroyed (its handles already read as absent).
    virtual void OnObjectDestroyed(Engine&, Object&) {}
    // The application quits, after the components' quit hooks.
    virtual void OnQuit(Engine&) {}
};

} // namespace engine
