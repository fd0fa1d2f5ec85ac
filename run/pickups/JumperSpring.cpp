/*
 * Launches a jumper that enters the trigger, then retires the spring's collider and plays its
 * feedback.
 */
#include "run/pickups/JumperSpring.h"

#include "core/utils/HiddenStrings.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "presentation/SoundManager.h"
#include "run/contact/IJumper.h"

namespace run {

namespace {
constexpr auto kJumpTrigger = core::HiddenStrings::Hide("Jump");
}

std::string JumperSpring::JumpTrigger() {
    return kJumpTrigger.Text();
}

void JumperSpring::OnTriggerEnter(engine::Collider& other) {
    auto* jumper = other.gameObject().GetComponent<IJumper>();
    if (!jumper)
        return;
    // The jump needs nothing from the spring but its power; the collider and the animator are each
    // optional below.
    jumper->Jump(_power);
    m_spent = true;
    // Only the collider is destroyed, so the object remains to play its animation.
    if (auto* collider = gameObject().GetComponent<engine::Collider>())
        engine().Destroy(*collider);
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::JumperSpring);
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger(JumpTrigger());
}

} // namespace run
