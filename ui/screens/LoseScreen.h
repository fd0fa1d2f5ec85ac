#pragma once
// LoseScreen: the run's lose screen. Activate([passed mechanics (int32)]) plays the common entrance
// and writes the lose caption followed by the count into the title. Owned by its scene object;
// main thread only.

#include <string_view>

#include "engine/ui/Text.h"
#include "ui/screens/AScreen.h"

namespace ui {

class LoseScreen final : public engine::ComponentOf<LoseScreen, AScreen> {
public:
    static constexpr std::string_view kLoseCaption = "Mechanics passed: ";

    LoseScreen() = default;
    LoseScreen(const LoseScreen&) = default;

    // Set in content.
    engine::Handle<engine::Text> _titleScr;

    // The first element must be an int32; anything else raises engine::InvalidCastError (and an
    // empty array std::out_of_range), after the entrance has started.
    void Activate(const ObjectArray& data) override;
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace ui
