#pragma once
// JumperSpring: a spring of the track. A body whose collider's object carries an IJumper (the
// leader) is made to jump with the spring's power; the spring then removes its own (first)
// collider, plays its sound and animation trigger and stays in the level, spent. Other bodies are
// ignored. Main thread only.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace run {

class JumperSpring final : public engine::ComponentOf<JumperSpring> {
public:
    JumperSpring() = default;
    JumperSpring(const JumperSpring&) = default;

    // The name of the spring's animation trigger.
    static std::string JumpTrigger();

    float Power() const { return _power; }
    void SetPower(float power) { _power = power; }
    engine::Animator* animator() const { return _animator.Get(); }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    bool Spent() const { return m_spent; }

    void OnTriggerEnter(engine::Collider& other) override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(_animator); }

private:
    float _power = 1.0f;
    engine::Handle<engine::Animator> _animator;
    bool m_spent = false;
};

} // namespace run
