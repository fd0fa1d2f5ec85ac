#pragma once
// UICurrencies: the counters of berries, the pending token and gems. While enabled it listens to
// Global_PostData on the game stream; enabling writes the three labels from the player data
// record at once (berries in plain digits), each later event writes its label (berries
// abbreviated, the other two with two decimals), counting up from the last value received when
// the event asks for it. The last values start at 0 and change only through events. Disabling
// stops listening and finishes running counts. Owned by its scene object; main thread only.

#include <cstdint>

#include "core/events/BaseEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "ui/widgets/CountUpText.h"

namespace ui {

class UICurrencies final : public engine::ComponentOf<UICurrencies> {
public:
    UICurrencies() = default;
    UICurrencies(const UICurrencies&) = default;

    // Set in content.
    engine::Handle<engine::Text> _veradivaze_tField;
    engine::Handle<engine::Text> _pendingTrvk_tField;
    engine::Handle<engine::Text> _trovikGems_tField;

    std::int32_t lastBerries = 0;
    double lastPendingToken = 0.0;
    double lastGems = 0.0;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnGlobalPostData(const Selvane::BaseEvent& e);

    CountUpText<float> m_berries;
    CountUpText<double> m_pendingToken;
    CountUpText<double> m_gems;
};

} // namespace ui
