/*
 * Adds a start button to the base window. The base's OnEnable and OnDisable call the virtual hooks
 * overridden here, and each hook runs the base version first, which looks after the pop-in and the
 * close button.
 */
#include "meta/seasons/SeasonStartPopup.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "engine/ui/Button.h"
#include "presentation/SoundManager.h"

namespace meta {

void SeasonStartPopup::VisitHandles(engine::HandleVisitor& visitor) {
    SimpleWindow::VisitHandles(visitor);
    visitor.Visit(_start_btn);
}

void SeasonStartPopup::WindowEnabled() {
    SimpleWindow::WindowEnabled();
    if (engine::Button* start = _start_btn.Get()) {
        start->onClick().RemoveListener(this, &SeasonStartPopup::OnStartClick);
        start->onClick().AddListener(this, &SeasonStartPopup::OnStartClick);
    }
}

void SeasonStartPopup::WindowDisabled() {
    SimpleWindow::WindowDisabled();
    // Drops every listener of the button, including those other code has added.
    if (engine::Button* start = _start_btn.Get())
        start->onClick().RemoveAllListeners();
}

void SeasonStartPopup::OnStartClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_Start, engine::Boxed()));
}

bool SeasonStartPopup::ShouldOffer(std::int32_t levelIndex, std::int32_t interval) {
    // An interval of 0 or less would divide by zero: such a pop-up is never offered.
    if (interval <= 0 || levelIndex < 2)
        return false;
    // Level 1 is excluded above because 0 is a multiple of every interval. With an interval of 3,
    // levels 4, 7 and 10 pass: (7 - 1) % 3 is 0.
    return (levelIndex - 1) % interval == 0;
}

} // namespace meta
