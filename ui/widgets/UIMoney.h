#pragma once
// UIMoney: the HUD's money counter. While enabled it listens to Global_PostData: a money change
// shows the money alone, a level-money change the money plus the level money, abbreviated, either
// at once or counting up from the previous total. Enabling writes nothing: the label shows the
// first value posted afterwards. It also carries the bar's background, switched by season mode.
// Disabling stops listening and finishes a running count. Owned by its scene object; main thread.

#include <cstdint>
#include <string>

#include "core/events/BaseEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/widgets/CountUpText.h"

namespace ui {

class UIMoney final : public engine::ComponentOf<UIMoney>, public IMoneyTracker {
public:
    UIMoney() = default;
    UIMoney(const UIMoney&) = default;

    // Set in content; the two pictures are sprite ids.
    engine::Handle<engine::Text> _crystals_tField;
    engine::Handle<engine::Image> _gemsBarImageSource;
    std::string _gemsBar_nonSeason;
    std::string _gemsBar_season;

    std::int64_t money = 0;
    std::int64_t levelMoney = 0;

    // Deactivates the tracker's object (the HUD's DeactivateMoneyTracker command).
    void DeactivateTracker() override;
    // The bar's picture for season mode or outside it.
    void IsSeasonMode(bool season) override;

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnGlobalPostData(const Selvane::BaseEvent& e);

    CountUpText<float> m_count;
};

} // namespace ui
