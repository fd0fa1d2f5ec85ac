#pragma once
// Helpers of the account screens: attaching a component's click handler to a button so that it
// is attached once however often it is attached (the same handler is removed first), and the
// button cue played after an action. Main thread only.

#include "engine/ui/Button.h"
#include "presentation/SoundManager.h"

namespace ui::account {

template <class T, class C> void BindClick(engine::Button* button, T* target, void (C::*handler)()) {
    if (!button)
        return;
    button->onClick().RemoveListener(target, handler);
    button->onClick().AddListener(target, handler);
}

inline void PlayButtonCue() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
}

} // namespace ui::account
