#pragma once
// SeasonStartPopup: the invitation to switch the game into season mode, a SimpleWindow with a
// start button that plays the click and dispatches Process_Start (close dispatches
// Process_End_Finish). ShouldOffer holds the start-to-play screen's rule for showing it. Owned
// by its scene object; main thread only.

#include <cstdint>

#include "meta/seasons/SimpleWindow.h"

namespace meta {

class SeasonStartPopup final : public engine::ComponentOf<SeasonStartPopup, SimpleWindow> {
public:
    SeasonStartPopup() = default;
    SeasonStartPopup(const SeasonStartPopup& other) : ComponentOf(other), _start_btn(other._start_btn) {}

    // Set in content.
    engine::Handle<engine::Button> _start_btn;

    void OnStartClick();
    // Whether the pop-up is offered at `levelIndex` with an interval of `interval` levels: from
    // level 2 on, at every level whose index minus 1 is a multiple of the interval; never for an
    // interval of 0 or less.
    static bool ShouldOffer(std::int32_t levelIndex, std::int32_t interval);

    void VisitHandles(engine::HandleVisitor& visitor) override;

protected:
    void WindowEnabled() override;
    void WindowDisabled() override;
};

} // namespace meta
