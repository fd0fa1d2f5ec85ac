#pragma once
// TargetMessage: the run's small timed banner. It starts hidden; ShowMessage shows a text and a
// delayed call on the banner hides it 2 s of scaled time later. Timers are neither cancelled nor
// restarted by a later message: the first pending timer hides the banner, and hiding it ends
// every timer still pending on it. Owned by its scene object; main thread only.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui {

class TargetMessage final : public engine::ComponentOf<TargetMessage> {
public:
    static constexpr float kShowSeconds = 2.0f;

    TargetMessage() = default;
    TargetMessage(const TargetMessage&) = default;

    // Set in content; only the text is used by code, the other two are layout.
    engine::Handle<engine::Image> _back;
    engine::Handle<engine::RectTransform> _messContainer;
    engine::Handle<engine::Text> _ui_tField;

    void ShowMessage(const std::string& text);

    void Awake() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace ui
