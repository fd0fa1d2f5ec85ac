#pragma once
// What the game scene's routed screens need from the widgets they hold: the info line and money
// counter of the HUD widgets, the stat panels and energy bar of the stat screens, the lottery panel
// of the seasons and the tap catcher of the tutorial widgets. A widget implements the interface
// beside its component base; a screen keeps a Handle<engine::Component> to it and reaches the
// interface through PartAs (absent when the widget is gone or does not offer it). Widgets that
// only report (settings button, sign-in buttons, chest counter and slots, season pop-up) need only
// an observer channel (Selvane::Observable). Interfaces only; main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "core/observer/Observable.h"
#include "engine/core/Boxed.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "catalog/StatKind.h"

namespace ui {

// The data of the sign-in buttons' PostData responds: a Pack with one of these.
enum class GameModeSwitch : std::int32_t {
    SwitchToSeasonMode = 0,
    SwitchToSimpleMode = 1,
};

// Which catcher a tap came from.
enum class TapTargetType : std::int32_t {
    TutorialScreen = 0,
};

// The one-line info text.
class IInfoLine {
public:
    virtual ~IInfoLine() = default;
    // An absent text stands for a null text.
    virtual void SetInfoText(const std::optional<std::string>& text) = 0;
};

// The money counter of the HUD.
class IMoneyTracker {
public:
    virtual ~IMoneyTracker() = default;
    virtual void DeactivateTracker() = 0;
    virtual void IsSeasonMode(bool seasonMode) = 0;
};

// The run's stats panel of the HUD.
class IUserStats {
public:
    virtual ~IUserStats() = default;
    virtual void ShowFinalPoints(std::int32_t points) = 0;
    virtual void HideMe() = 0;
    virtual void SwitchToTempStats() = 0;
    // [landing point (engine::Vector3, world), the stat view (engine::Handle<engine::Transform>)];
    // [zero vector, empty handle] for a stat without a view.
    virtual engine::ObjectArray GetUIStatTargetInfo(run::StatKind stat) = 0;
};

// The stat purchase panel: Init stores the price amplifier. It reports a purchase with a
// Process_End_Finish respond whose Pack is [StatKind, fly-in item template or empty handle].
class IStatsPurchaser {
public:
    virtual ~IStatsPurchaser() = default;
    virtual void Init(float statCostAmpl) = 0;
};

// The lottery panel: refreshes itself in season mode.
class ILotteryPanel {
public:
    virtual ~ILotteryPanel() = default;
    virtual void UpdateView() = 0;
};

// The full-screen tap catcher: it reports a press with a Process_Start respond without data.
class ITapTarget {
public:
    virtual ~ITapTarget() = default;
    virtual TapTargetType TapType() const = 0;
};

// The interface I of the widget behind the handle, or nullptr.
template <class I> I* PartAs(const engine::Handle<engine::Component>& widget) {
    return dynamic_cast<I*>(widget.Get());
}

} // namespace ui
