/*
 * Adds the run's result to the common entrance: after the base call, Activate unboxes the first
 * element and writes it, so 7 gives "Mechanics passed: 7".
 */
#include "ui/screens/LoseScreen.h"

#include <cstdint>
#include <string>

#include "engine/text/Invariant.h"

namespace ui {

void LoseScreen::VisitHandles(engine::HandleVisitor& visitor) {
    AScreen::VisitHandles(visitor);
    visitor.Visit(_titleScr);
}

void LoseScreen::Activate(const ObjectArray& data) {
    AScreen::Activate(data);
    const std::int32_t passed = engine::As<std::int32_t>(data.at(0));
    _titleScr->SetText(std::string(kLoseCaption) + engine::Invariant::ToText(passed));
}

} // namespace ui
